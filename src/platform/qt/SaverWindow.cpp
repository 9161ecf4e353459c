#include "SaverWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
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
#include "QtPointer.h"
#include "QtSettingsStore.h"
#include "music/MidiPlaylist.h"
#include "CaptionWidget.h"
#include "overlay/DateLine.h"
#include "music/MidiPlayer.h"
#include "platform/fluidsynth/FluidSynthPlayer.h"
#include "platform/posix/Prefault.h"
#include "WaylandOverlay.h"
#include "platform/wayland/OutputPower.h"
#include "platform/x11/DisplayPower.h"
#include "platform/x11/X11Windows.h"
#include "saver/SaverTimers.h"
#include "saver/SaverParts.h"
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
// forwards the character keys (it holds the focus). The mouse passes
// through it to the window, whose logic knows where Pic lies.
class PicArea : public QWidget {
public:
    explicit PicArea(SaverWindow* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("Pic"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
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

// The date strip: the mouse passes through it to the window, whose logic
// knows where the strip lies. Its pixels, label and all, are drawn once per
// change of text into an image, which is what both ways of presenting show.
class DateStrip : public QWidget {
public:
    DateStrip(QWidget* parent, const QImage& pixels) : QWidget(parent), m_pixels(pixels)
    {
        setObjectName(QStringLiteral("picCal"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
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

private:
    const QImage& m_pixels;
};

} // namespace

SaverWindow::SaverWindow(Options options, PictureDecoder decoder)
    : QWidget(nullptr), m_options(std::move(options)), m_view(std::move(decoder))
{
    m_parts = std::make_unique<SaverParts>(SaverPlatform{
        *this, std::make_unique<QtSettingsStore>(), qtDataFolder(),
        m_options.music ? createMidiPlayer() : std::make_unique<NullMidiPlayer>(), std::make_unique<QtClock>(),
        std::make_unique<QtLocaleNames>(), m_options.embedInto != 0});
    m_main = &m_parts->main();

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
    // The first picture decodes (and is fitted to the screen just found) on
    // a worker thread while the rest of the window and the load run.
    m_main->prepareFirstPicture();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_dpi = quillmere::desktopDpi(*screen);
    m_dateLine = dateLinePixels(m_dpi);
    // The first picture's WorkBuffer, for a picture up to the screen's
    // size, unless its file announced its size (see preparePicture): its
    // pages are touched on another core while the picture decodes into what
    // becomes OrigBuffer, instead of faulting in one by one on the way to
    // the first frame.
    if (!m_view.decoder().preparedSize().isValid())
        m_heap.warmForWorkBuffer(m_screen.width(), m_screen.height());

    m_pic = new PicArea(this);
    m_pic->setGeometry(0, 0, 0, 0);
    createDateLine();
    m_presenter = std::make_unique<FramePresenter>(*m_pic, *m_picCal, m_stripPixels, m_stats);
    m_caption = new CaptionWidget(this, m_dpi);
    m_presenter->addStrip(*m_caption, m_caption->pixels());
    m_presenter->setBackground(m_backColor);
    m_view.attach(*m_pic, *m_presenter, [this] { return m_started; });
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
    m_lblCal->setFont(dateLineFont(m_dpi));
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
    // A Wayland backing store has no pixels between paints: its buffers are
    // shared with the compositor and made when a paint begins.
    if (onWayland())
        return;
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
        QPainter p(this);
        m_presenter->paintBackground(p, e->region() - m_pic->geometry());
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
        if (onWaylandOverlay())
            coverWithOverlay(windowHandle());
        raise();
        activateWindow();
        m_pic->setFocus();
        // Keys must reach the saver wherever the focus was before it started.
        m_pic->grabKeyboard();
        // Every other monitor is covered; input there counts as input over
        // this window's background.
        m_covers = std::make_unique<MonitorCovers>(
            m_backColor, MonitorCovers::Input{[this](const QEvent& e) { pointer(e, PointerWindow::Cover); },
                                              [this](QKeyEvent& e) {
                                                  if (const auto code = characterKeyCode(e))
                                                      picKey(*code);
                                              }});
        m_covers->setCursorVisible(m_cursorVisible);
        m_covers->setPanes(m_monitorPanes);
        connect(m_covers.get(), &MonitorCovers::changed, this, &SaverWindow::followMonitors);
        m_covers->start();
    }
    m_started = true;
    m_stats.started();
    std::optional<PointerPosition> at;
    if (m_options.embedInto == 0) {
        const QPointF p = mapFromGlobal(QPointF(QCursor::pos()));
        at = PointerPosition{p.x(), p.y()};
    }
    m_main->windowShown(at);
    if (m_options.embedInto == 0)
        watchOutputPower();
}

void SaverWindow::watchOutputPower()
{
    if (onWayland()) {
        // The compositor says when an output goes dark or comes back.
        m_outputPower = std::make_unique<wayland::OutputPowerWatch>(
            [this](const std::string& output, OutputPower power) { m_main->displaySleep().report(output, power); },
            [this](const std::string& output) { m_main->displaySleep().forget(output); });
        if (!m_outputPower->watching()) {
            m_outputPower.reset();
            return;
        }
        auto* notifier = new QSocketNotifier(m_outputPower->fd(), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            if (!m_outputPower->dispatch())
                notifier->setEnabled(false);
        });
        return;
    }
    // X11 tells nobody when DPMS darkens the screen: it is asked once a
    // second, so the frames come back within a second of the screen.
    m_dpms = std::make_unique<x11::DpmsWatch>();
    if (!m_dpms->query()) {
        m_dpms.reset();
        return;
    }
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (const auto power = m_dpms->poll())
            m_main->displaySleep().report("dpms", *power);
    });
    timer->start(1000);
}

void SaverWindow::followMonitors()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    if (primary->geometry() != m_screen) {
        m_screen = primary->geometry();
        if (windowHandle() && windowHandle()->screen() != primary)
            windowHandle()->setScreen(primary);
        setGeometry(m_screen);
    }
    m_main->screenChanged();
}

MonitorPaneList SaverWindow::monitorPanes()
{
    return m_covers ? m_covers->panes() : MonitorPaneList{};
}

void SaverWindow::releasePane(PaneId id)
{
    if (m_covers)
        m_covers->releasePane(id);
}

bool SaverWindow::timerActive(SaverTimer timer) const
{
    const QTimer* t = m_timers[static_cast<std::size_t>(timer)];
    return t && t->isActive();
}

void SaverWindow::startTimer(SaverTimer timer, int intervalMs)
{
    QTimer*& t = m_timers[static_cast<std::size_t>(timer)];
    if (!t) {
        t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(timerName(timer)));
        connect(t, &QTimer::timeout, this, [this, timer] {
            m_stats.measure(timer == SaverTimer::Timer1 ? FrameStats::Handler::AnimationTick
                                                        : FrameStats::Handler::OtherTick,
                            [&] { m_main->timerTick(timer); });
        });
    }
    // The animation's short interval needs Qt's precise timer to keep its pace.
    t->setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    t->start(intervalMs);
}

void SaverWindow::stopTimer(SaverTimer timer)
{
    if (QTimer* t = m_timers[static_cast<std::size_t>(timer)])
        t->stop();
}

bool SaverWindow::event(QEvent* e)
{
    // Every mouse event of the window (Pic and the strip let them through)
    // goes to frmMain, which decides where it landed and what it means.
    if (pointerAction(e->type())) {
        e->accept();
        pointer(*e, PointerWindow::Saver);
        return true;
    }
    return QWidget::event(e);
}

void SaverWindow::pointer(const QEvent& e, PointerWindow window)
{
    if (const auto event = pointerEvent(e, window, *this))
        m_main->pointer(*event);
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

void SaverWindow::preparePicture(const std::string& path, long long maxPixels, const FitRule& fit)
{
    m_view.prepare(path, maxPixels, fit);
    const QSize next = m_view.decoder().preparedSize();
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

std::optional<LoadedPicture> SaverWindow::loadPicture(const std::string& path, long long maxPixels, const FitRule& fit,
                                                    std::string* error)
{
    m_stats.pictureLoaded();
    // The buffers this picture gets are made right after this returns.
    m_heap.release();
    const std::optional<LoadedPicture> size = m_view.load(path, maxPixels, fit, error);
    // A damaged colour profile is named once, in the saver's own words.
    if (const auto note = m_view.decoder().picBack().takeNote())
        report(*note);
    return size;
}

void SaverWindow::placePic(int left, int top, int width, int height)
{
    m_view.place(left, top, width, height);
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

void SaverWindow::setCaption(const CaptionStrip& caption)
{
    m_caption->show(caption, *m_presenter);
}

int SaverWindow::textWidth(const std::string& text) const
{
    return m_caption->textWidth(text);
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

} // namespace quillmere
