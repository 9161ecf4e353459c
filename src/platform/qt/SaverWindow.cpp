#include "SaverWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>

#include "FramePresenter.h"
#include "MonitorCovers.h"
#include "ProcessEnd.h"
#include "QtCharacterKey.h"
#include "QtClock.h"
#include "QtEnvironment.h"
#include "QtSettingsStore.h"
#include "music/MidiPlaylist.h"
#include "overlay/DateLine.h"
#include "platform/MidiPlayer.h"
#include "platform/fluidsynth/FluidSynthPlayer.h"
#include "platform/posix/Prefault.h"
#include "platform/x11/X11Windows.h"
#include "saver/SaverTimers.h"
#include "saver/frmMain.h"
#include "settings/Product.h"
#include "settings/Settings.h"

namespace quillmere {

namespace {

QColor qColor(Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

} // namespace

// The picture area: shows the buffer the engine last handed over, and
// forwards its own mouse events and the character keys (it holds the focus).
// Every other mouse event over it is swallowed, so nothing reaches the
// background.
class PicArea : public QWidget {
public:
    explicit PicArea(SaverWindow* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("Pic"));
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Drawn straight into, the window paints Pic itself.
        if (m_owner->m_presenter->direct())
            return;
        QPainter p(this);
        m_owner->m_presenter->paint(p, e->region(), m_owner->m_started);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        e->accept();
        // Qt makes up a move when a widget appears, moves or resizes under the
        // pointer (a picture change resizes Pic); only the user's moves count.
        if (e->spontaneous())
            m_owner->m_main->Pic_MouseMove();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        m_owner->m_main->Pic_MouseDown();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only character keys, as the saver's platform makes them, reach the
        // saver's key rules.
        const std::optional<int> code = characterKeyCode(*e);
        if (!code) {
            e->ignore();
            return;
        }
        e->accept();
        m_owner->picKey(*code);
    }
    // Tab must stay a character key, not move the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    SaverWindow* m_owner;
};

namespace {

// The date strip: deaf to the mouse (input over it ends nothing). Its
// pixels, label and all, are drawn once per change of text into an image,
// which is what both ways of presenting show.
class DateStrip : public QWidget {
public:
    DateStrip(QWidget* parent, const QImage& pixels) : QWidget(parent), m_pixels(pixels)
    {
        setObjectName(QStringLiteral("picCal"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipRegion(e->region());
        p.drawImage(QPoint(0, 0), m_pixels);
    }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

private:
    const QImage& m_pixels;
};

} // namespace

SaverWindow::SaverWindow(Options options, PictureDecoder decoder)
    : QWidget(nullptr), m_options(std::move(options)), m_decoder(std::move(decoder))
{
    m_folder = std::make_unique<DataFolder>(qtDataFolder());
    auto store = std::make_unique<QtSettingsStore>();
    m_settings = std::make_unique<Settings>(*store);
    m_store = std::move(store);
    if (m_options.music)
        m_player = createMidiPlayer();
    else
        m_player = std::make_unique<NullMidiPlayer>();
    m_music = std::make_unique<MidiPlaylist>(*m_player, *m_settings, *m_folder);
    m_clock = std::make_unique<QtClock>();
    m_locale = std::make_unique<QtLocaleNames>();
    m_main = std::make_unique<frmMain>(frmMain::Services{*this, *m_settings, *m_folder, *m_music, *m_clock, *m_locale,
                                                         m_options.embedInto != 0});
    // The first picture decodes on a worker thread while the rest of the
    // window and the load run.
    m_main->prepareFirstPicture();

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(kProductName));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackColor(BackColor::Black);

    if (m_options.embedInto != 0) {
        const auto size = x11::windowSize(m_options.embedInto);
        m_screen = size ? QRect(0, 0, size->width, size->height) : QRect(0, 0, 0, 0);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The saver's screen is the primary monitor, where it lies on the
        // desktop; the other monitors get covers when the window shows.
        m_screen = screen->geometry();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_dateLine = dateLinePixels(desktopDpi(*screen));
    // The first picture's WorkBuffer, for a picture up to the screen's
    // size, unless its file announced its size (see preparePicture): its
    // pages are touched on another core while the picture decodes into what
    // becomes OrigBuffer, instead of faulting in one by one on the way to
    // the first frame.
    if (!m_decoder.preparedSize().isValid())
        m_heap.warmForWorkBuffer(m_screen.width(), m_screen.height());

    m_pic = new PicArea(this);
    m_pic->setGeometry(0, 0, 0, 0);
    createDateLine();
    m_presenter = std::make_unique<FramePresenter>(*m_pic, *m_picCal, m_stripPixels, m_stats);
    m_presenter->setBackground(m_backColor);
    createTimers();
}

SaverWindow::~SaverWindow() = default;

void SaverWindow::createDateLine()
{
    m_picCal = new DateStrip(this, m_stripPixels);
    // Twips at the desktop's dpi: the strip grows as the desktop's text does.
    m_picCal->setGeometry(m_dateLine.stripLeft, 0, m_dateLine.stripWidth, m_dateLine.stripHeight);
    m_picCal->hide();
    m_lblCal = new QLabel(m_picCal);
    m_lblCal->setObjectName(QStringLiteral("lblCal"));
    m_lblCal->setGeometry(m_dateLine.labelLeft, m_dateLine.labelTop, m_dateLine.labelWidth, m_dateLine.labelHeight);
    m_lblCal->setAttribute(Qt::WA_TranslucentBackground);
    m_lblCal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label never paints itself: the strip's image is drawn from it.
    m_lblCal->hide();
    QFont font(QString::fromUtf8(DateLineStyle::fontFamily));
    font.setPixelSize(m_dateLine.fontPixels);
    font.setBold(DateLineStyle::bold);
    font.setItalic(DateLineStyle::italic);
    m_lblCal->setFont(font);
    QPalette lp = m_lblCal->palette();
    lp.setColor(QPalette::WindowText, qColor(DateLineStyle::foreColor));
    m_lblCal->setPalette(lp);
    m_picCal->raise();
    drawDateStrip();
}

void SaverWindow::drawDateStrip()
{
    const double ratio = m_picCal->devicePixelRatioF();
    QImage pixels(m_picCal->size() * ratio, QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    pixels.fill(qColor(DateLineStyle::backColor));
    m_lblCal->render(&pixels, m_lblCal->pos(), QRegion(), QWidget::DrawChildren);
    m_stripPixels = std::move(pixels);
    m_picCal->update();
    if (m_presenter)
        m_presenter->stripChanged();
}

void SaverWindow::createTimers()
{
    for (const SaverTimerSpec& entry : kSaverTimers) {
        const auto i = static_cast<std::size_t>(entry.timer);
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(entry.name));
        timer->setInterval(entry.intervalMs);
        // The animation's short interval needs Qt's precise timer to keep its pace.
        timer->setTimerType(entry.intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
        connect(timer, &QTimer::timeout, this, [this, t = entry.timer] { tick(t); });
        m_timers[i] = timer;
        m_timerWanted[i] = entry.enabledAtCreation;
    }
}

void SaverWindow::load()
{
    if (m_options.embedInto == 0)
        prepareTopLevel();
    m_main->Form_Load();
}

void SaverWindow::prepareTopLevel()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Window);
    // Without a window manager a full-screen request alone leaves a small
    // window: the geometry is set first.
    setGeometry(m_screen);
    // The backing store is as large as the screen, and the first paint would
    // fault its pages in one by one (a tenth of a second at 4K). Made and
    // made resident now, in one call, the main thread does it while the
    // first picture decodes on another; the window is not on the screen yet,
    // and its first paint covers all of it.
    create();
    if (QScreen* primary = QGuiApplication::primaryScreen())
        windowHandle()->setScreen(primary);
    if (drawStraightIn())
        return; // no backing store to prepare
    QBackingStore* store = backingStore();
    if (!store)
        return;
    const QRect all(QPoint(0, 0), m_screen.size());
    store->resize(all.size());
    QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        // constBits: the pages are only made present, and a shared image
        // must not detach into a copy for it.
        const auto* image = static_cast<const QImage*>(device);
        prefaultForWriting(const_cast<uchar*>(image->constBits()), static_cast<std::size_t>(image->sizeInBytes()));
    }
}

bool SaverWindow::drawStraightIn()
{
    // Qt no longer paints this window, and keeps no copy of it: exposes
    // come to paintEvent, which has the presenter draw what lies there.
    m_presenter->attach();
    if (!m_presenter->direct())
        return false;
    // Children get no paint events of their own here. Were they opaque, Qt
    // would leave their part out of the window's.
    m_pic->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_picCal->setAttribute(Qt::WA_OpaquePaintEvent, false);
    return true;
}

QPaintEngine* SaverWindow::paintEngine() const
{
    return m_presenter && m_presenter->direct() ? nullptr : QWidget::paintEngine();
}

void SaverWindow::paintEvent(QPaintEvent* e)
{
    if (!m_presenter->direct()) {
        QWidget::paintEvent(e);
        return;
    }
    m_presenter->expose(e->region());
}

void SaverWindow::start()
{
    if (m_options.embedInto != 0) {
        setAttribute(Qt::WA_NativeWindow);
        winId();
        if (QWindow* parent = QWindow::fromWinId(static_cast<WId>(m_options.embedInto)))
            windowHandle()->setParent(parent);
        drawStraightIn();
        setGeometry(m_screen);
        show();
    } else {
        // Flags and geometry were set as the load began.
        showFullScreen();
        raise();
        activateWindow();
        m_pic->setFocus();
        // Keys must reach the saver wherever the focus was before it started.
        m_pic->grabKeyboard();
        // Every other monitor is covered; input there counts as input over
        // this window's background.
        m_covers = std::make_unique<MonitorCovers>(
            m_backColor,
            MonitorCovers::Input{[this] { m_main->Form_MouseMove(); }, [this] { m_main->Form_MouseUp(); },
                                 [this] { m_main->Form_DblClick(); },
                                 [this](QKeyEvent& e) {
                                     if (const auto code = characterKeyCode(e))
                                         picKey(*code);
                                 }});
        m_covers->setCursorVisible(m_cursorVisible);
        m_covers->start();
    }
    m_started = true;
    m_stats.started();
    for (const SaverTimerSpec& entry : kSaverTimers) {
        const auto i = static_cast<std::size_t>(entry.timer);
        if (m_timerWanted[i])
            m_timers[i]->start();
    }
}

bool SaverWindow::timerActive(SaverTimer timer) const
{
    return m_timers[static_cast<std::size_t>(timer)]->isActive();
}

void SaverWindow::tick(SaverTimer timer)
{
    frmMain& m = *m_main;
    switch (timer) {
    case SaverTimer::Timer1: m_stats.measure(FrameStats::Handler::AnimationTick, [&] { m.Timer1_Timer(); }); break;
    case SaverTimer::Timer2: m_stats.measure(FrameStats::Handler::OtherTick, [&] { m.Timer2_Timer(); }); break;
    case SaverTimer::Timer3: m_stats.measure(FrameStats::Handler::OtherTick, [&] { m.Timer3_Timer(); }); break;
    case SaverTimer::Timer4: m_stats.measure(FrameStats::Handler::OtherTick, [&] { m.Timer4_Timer(); }); break;
    case SaverTimer::TimerMIDI: m_stats.measure(FrameStats::Handler::OtherTick, [&] { m.TimerMIDI_Timer(); }); break;
    case SaverTimer::TimerCal: m_stats.measure(FrameStats::Handler::OtherTick, [&] { m.TimerCal_Timer(); }); break;
    }
}

void SaverWindow::picKey(int code)
{
    m_stats.measure(FrameStats::Handler::Key, [&] { m_main->Pic_KeyPress(code); });
}

void SaverWindow::setBackColor(BackColor color)
{
    QColor c = Qt::black;
    if (color == BackColor::White)
        c = Qt::white;
    else if (color == BackColor::ButtonFace)
        c = QApplication::palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    m_backColor = c;
    if (m_presenter)
        m_presenter->setBackground(c);
    if (m_covers)
        m_covers->setBackground(c);
}

void SaverWindow::preparePicture(const std::string& path, long long maxPixels)
{
    m_decoder.prepare(path, maxPixels);
    const QSize next = m_decoder.preparedSize();
    if (next.isValid() && static_cast<long long>(next.width()) * next.height() >
                              static_cast<long long>(m_main->engine().width()) * m_main->engine().height()) {
        // A picture larger than the buffers: its change allocates a new
        // WorkBuffer while the old one still lives (the decoded picture
        // becomes OrigBuffer), and memory the process has never touched
        // costs a page fault per 4 KiB, tens of milliseconds at screen size.
        // Touched now, off the animating thread, the heap hands the same
        // pages to the new buffer. A picture that fits reuses the
        // WorkBuffer it already has, and warms nothing.
        m_heap.warmForWorkBuffer(next.width(), next.height());
    }
}

std::optional<PictureSize> SaverWindow::loadPicture(const std::string& path, long long maxPixels, std::string* error)
{
    m_stats.pictureLoaded();
    // The buffers this picture gets are made right after this returns.
    m_heap.release();
    return m_decoder.load(path, maxPixels, error);
}

bool SaverWindow::scalePicture(int width, int height)
{
    return m_decoder.picBack().scale(m_decoder.codec(), width, height);
}

void SaverWindow::placePic(double left, double top, int width, int height)
{
    // Half pixels are placed by rounding half to even, like every other
    // conversion to whole pixels in this program.
    m_pic->setGeometry(static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top)), width, height);
}

void SaverWindow::setDateLineVisible(bool visible)
{
    const QRect before = m_picCal->isVisibleTo(this) ? m_picCal->geometry() : QRect();
    m_picCal->setVisible(visible);
    m_picCal->raise();
    m_presenter->stripChanged(before);
}

void SaverWindow::setDateLineTop(int top)
{
    const QRect before = m_picCal->isVisibleTo(this) ? m_picCal->geometry() : QRect();
    m_picCal->move(m_dateLine.stripLeft, top);
    m_presenter->stripChanged(before);
}

void SaverWindow::setDateText(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (t == m_lblCal->text())
        return;
    m_lblCal->setText(t);
    drawDateStrip();
}

void SaverWindow::setCursorVisible(bool visible)
{
    if (visible)
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
    m_cursorVisible = visible;
    if (m_covers)
        m_covers->setCursorVisible(visible);
}

void SaverWindow::setTimerEnabled(SaverTimer timer, bool enabled)
{
    const auto i = static_cast<std::size_t>(timer);
    m_timerWanted[i] = enabled;
    // Before the window is shown the timers only remember it: none fires
    // during the load.
    if (!m_started)
        return;
    if (enabled && !m_timers[i]->isActive())
        m_timers[i]->start();
    else if (!enabled)
        m_timers[i]->stop();
}

void SaverWindow::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void SaverWindow::endProcess()
{
    m_stats.print();
    if (m_options.endProcess) {
        m_options.endProcess();
        return;
    }
    endProcessNow();
}

void SaverWindow::report(const std::string& message)
{
    std::fprintf(stderr, "quillmere: %s\n", message.c_str());
}

double SaverWindow::picInnerWidth() const
{
    return m_pic->width();
}

double SaverWindow::picInnerHeight() const
{
    return m_pic->height();
}

bool SaverWindow::readPicture(Pixel* dst, int width, int height)
{
    // The engine reads the picture once, right after it is loaded (and
    // scaled): nothing reads PicBack again before the next load.
    const bool read = m_decoder.picBack().read(dst, width, height);
    m_decoder.picBack().release();
    return read;
}

bool SaverWindow::takePicture(std::vector<Pixel>& buffer, int width, int height)
{
    return m_decoder.picBack().take(buffer, width, height);
}

void SaverWindow::showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed)
{
    m_presenter->show(src, width, height, changed, m_started);
}

// Every event goes to frmMain, which decides what it means.
void SaverWindow::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (e->spontaneous())
        m_main->Form_MouseMove();
}

void SaverWindow::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void SaverWindow::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    m_main->Form_MouseUp();
}

void SaverWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    m_main->Form_DblClick();
}

} // namespace quillmere
