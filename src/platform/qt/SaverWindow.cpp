#include "SaverWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QDateTime>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "QtClock.h"
#include "QtEnvironment.h"
#include "QtSettingsStore.h"
#include "music/MidiPlaylist.h"
#include "overlay/DateLine.h"
#include "platform/fluidsynth/FluidSynthPlayer.h"
#include "platform/x11/RequestFence.h"
#include "platform/x11/X11Windows.h"
#include "saver/frmMain.h"
#include "settings/PictureList.h"
#include "settings/Settings.h"

namespace quillmere {

namespace {

// Whether rows of the buffer can be copied into `device` as they are.
bool takesRowCopies(const QImage* device)
{
    return device != nullptr && device->devicePixelRatio() == 1.0 &&
           (device->format() == QImage::Format_RGB32 || device->format() == QImage::Format_ARGB32_Premultiplied);
}

// Copies the bottom-up buffer `shown`, placed with its top-left at `at` in
// `device` (a 32-bit RGB image), into `device` over `target` (device
// coordinates, inside both): one memcpy per row, no per-pixel work.
void copyFlippedRows(QImage& device, const QRegion& target, const QImage& shown, QPoint at)
{
    const int h = shown.height();
    // Once per frame: scanLine() would check for a detach on every row.
    uchar* const dst = device.bits();
    const uchar* const src = shown.constBits();
    const qsizetype dstStride = device.bytesPerLine();
    const qsizetype srcStride = shown.bytesPerLine();
    for (const QRect& r : target) {
        if (r.isEmpty())
            continue;
        const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
        const int x = r.x() - at.x();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(dst + y * dstStride + static_cast<qsizetype>(r.x()) * 4,
                        src + (h - 1 - (y - at.y())) * srcStride + static_cast<qsizetype>(x) * 4, bytes);
    }
}

constexpr std::array<SaverTimer, 6> kTimers = {SaverTimer::Timer1, SaverTimer::Timer2, SaverTimer::Timer3,
                                               SaverTimer::Timer4, SaverTimer::TimerMIDI, SaverTimer::TimerCal};

// A player for a saver that must stay silent (embedded in another program).
class SilentPlayer : public MidiPlayer {
public:
    void PlayFile(const std::string&, std::int32_t, std::int32_t) override {}
    void StopPlay() override {}
    bool IsPlaying() override { return false; }
};

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

} // namespace

// The picture area: shows the buffer the engine last handed over, counts its
// own mouse events and receives the character keys (it holds the focus).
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
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QImage& shown = m_owner->m_shown;
        const int h = shown.height();
        if (shown.isNull() || shown.width() != width() || h != height()) {
            p.fillRect(e->rect(), Qt::black);
        } else if (copyRows(p, e->region(), shown)) {
            // Done: rows copied straight into the window's backing store.
        } else {
            // The buffer's rows run bottom-up: drawn through a vertical flip.
            p.setTransform(QTransform(1, 0, 0, -1, 0, h));
            for (const QRect& r : e->region()) {
                const QRect src(r.x(), h - 1 - r.bottom(), r.width(), r.height());
                p.drawImage(src, shown, src);
            }
        }
        ++m_owner->m_paints;
        if (m_owner->m_firstPaintMs < 0 && m_owner->m_started && m_owner->m_stats) {
            qint64 t0 = 0;
            if (const char* v = std::getenv("QUILLMERE_STATS_T0"))
                t0 = std::atoll(v);
            m_owner->m_firstPaintMs =
                t0 > 0 ? (nowNs() - t0) / 1000000 : m_owner->m_clockSinceStart.elapsed();
        }
    }
    // The usual case: the painter draws into a 32-bit RGB image (the
    // backing store) at a plain offset. Each changed row of the bottom-up
    // buffer is then one memcpy to its mirrored row, with no per-pixel work.
    static bool copyRows(QPainter& p, const QRegion& region, const QImage& shown)
    {
        QPaintEngine* engine = p.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster)
            return false;
        auto* device = dynamic_cast<QImage*>(engine->paintDevice());
        const QTransform t = p.deviceTransform();
        if (!takesRowCopies(device) || t.type() > QTransform::TxTranslate)
            return false;
        const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
        // Only where the painter may paint: siblings above Pic (the date
        // strip) are clipped out of it, and must stay untouched.
        QRegion allowed = region.translated(dx, dy) & QRegion(device->rect());
        const QRegion clip = engine->systemClip();
        if (!clip.isEmpty())
            allowed &= clip;
        copyFlippedRows(*device, allowed, shown, QPoint(dx, dy));
        return true;
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        e->accept();
        // Qt makes up a move when a widget appears, moves or resizes under the
        // pointer (a picture change resizes Pic); only the user's moves count.
        if (e->spontaneous())
            m_owner->picMouseMove();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        m_owner->picMousePress();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only keys that produce a character reach the saver's key rules.
        const QString text = e->text();
        if (text.isEmpty()) {
            e->ignore();
            return;
        }
        e->accept();
        m_owner->picKey(static_cast<int>(text.at(0).unicode()));
    }
    // Tab must stay a character key, not move the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    SaverWindow* m_owner;
};

// The date strip: black, and deaf to the mouse (input over it ends nothing).
class DateStrip : public QWidget {
public:
    explicit DateStrip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picCal"));
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

SaverWindow::SaverWindow(Options options) : QWidget(nullptr), m_options(std::move(options))
{
    m_clockSinceStart.start();
    m_stats = qEnvironmentVariableIntValue("QUILLMERE_STATS") != 0;
    m_folder = std::make_unique<DataFolder>(qtDataFolder());
    // The load shows the list's first entry: its decoding starts now, on a
    // worker thread, while the rest of the window and the load run.
    preparePicture(setUpSaverPictureList(*m_folder).entries.front());
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillmere"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackColor(BackColor::Black);

    if (m_options.embedInto != 0) {
        const auto size = x11::windowSize(m_options.embedInto);
        m_screen = size ? QRect(0, 0, size->width, size->height) : QRect(0, 0, 0, 0);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_screen = QRect(QPoint(0, 0), screen->geometry().size());
    }
    // The first picture's two buffers (for its size as its file announces
    // it, or the screen's): their pages are touched on another core while
    // the picture decodes, instead of faulting in one by one on the way to
    // the first frame.
    if (m_preparedSize.isValid())
        warmHeapForBuffers(m_preparedSize.width(), m_preparedSize.height());
    else
        warmHeapForBuffers(m_screen.width(), m_screen.height());

    m_pic = new PicArea(this);
    m_pic->setGeometry(0, 0, 0, 0);
    m_picCal = new DateStrip(this);
    m_picCal->setGeometry(DateLineGeometry::stripLeft, 0, DateLineGeometry::stripWidth, DateLineGeometry::stripHeight);
    m_picCal->hide();
    m_lblCal = new QLabel(m_picCal);
    m_lblCal->setObjectName(QStringLiteral("lblCal"));
    m_lblCal->setGeometry(DateLineGeometry::labelLeft, DateLineGeometry::labelTop, DateLineGeometry::labelWidth,
                          DateLineGeometry::labelHeight);
    m_lblCal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblCal->setAttribute(Qt::WA_TranslucentBackground);
    m_lblCal->setMouseTracking(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(DateLineGeometry::fontPoints);
    font.setBold(true);
    font.setItalic(true);
    m_lblCal->setFont(font);
    QPalette lp = m_lblCal->palette();
    lp.setColor(QPalette::WindowText, QColor(255, 255, 0));
    m_lblCal->setPalette(lp);
    m_picCal->raise();

    for (std::size_t i = 0; i < kTimers.size(); ++i) {
        const SaverTimer t = kTimers[i];
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(timerName(t)));
        timer->setInterval(frmMain::interval(t));
        timer->setTimerType(t == SaverTimer::Timer1 ? Qt::PreciseTimer : Qt::CoarseTimer);
        connect(timer, &QTimer::timeout, this, [this, t] { tick(t); });
        m_timers[i] = timer;
        m_timerWanted[i] = frmMain::enabledAtCreation(t);
    }

    auto store = std::make_unique<QtSettingsStore>();
    m_settings = std::make_unique<Settings>(*store);
    m_store = std::move(store);
    if (m_options.music)
        m_player = createMidiPlayer();
    else
        m_player = std::make_unique<SilentPlayer>();
    m_music = std::make_unique<MidiPlaylist>(*m_player, *m_settings, *m_folder);
    m_clock = std::make_unique<QtClock>();
    m_locale = std::make_unique<QtLocaleNames>();
    m_main = std::make_unique<frmMain>(frmMain::Services{*this, *m_settings, *m_folder, *m_music, *m_clock, *m_locale});
}

SaverWindow::~SaverWindow()
{
    releaseWarmHeap();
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
    // touched now, the main thread does it while the first picture decodes
    // on another; the window is not on the screen yet.
    create();
    QBackingStore* store = backingStore();
    if (!store)
        return;
    const QRect all(QPoint(0, 0), m_screen.size());
    store->resize(all.size());
    store->beginPaint(all);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter p(device);
        p.fillRect(all, Qt::black);
    }
    store->endPaint();
}

void SaverWindow::start()
{
    if (m_options.embedInto != 0) {
        setAttribute(Qt::WA_NativeWindow);
        winId();
        if (QWindow* parent = QWindow::fromWinId(static_cast<WId>(m_options.embedInto)))
            windowHandle()->setParent(parent);
        setGeometry(m_screen);
        show();
        // Nobody tells a child that its foreign parent went away: look once
        // a second, and end with it rather than live on unseen.
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this] {
            if (!x11::windowSize(m_options.embedInto))
                endProcess();
        });
        watch->start(1000);
    } else {
        // Flags and geometry were set as the load began.
        showFullScreen();
        raise();
        activateWindow();
        m_pic->setFocus();
        // Keys must reach the saver wherever the focus was before it started.
        m_pic->grabKeyboard();
    }
    m_started = true;
    m_startedNs = m_clockSinceStart.nsecsElapsed();
    for (std::size_t i = 0; i < kTimers.size(); ++i)
        if (m_timerWanted[i])
            m_timers[i]->start();
}

bool SaverWindow::timerActive(SaverTimer timer) const
{
    return m_timers[static_cast<std::size_t>(timer)]->isActive();
}

void SaverWindow::tick(SaverTimer timer)
{
    QElapsedTimer t;
    t.start();
    const long long loadsBefore = m_loads;
    switch (timer) {
    case SaverTimer::Timer1:
        ++m_ticks;
        // The event loop has just run everything pending: inside the frame,
        // events are looked at again only once it has lasted a millisecond.
        m_lastEventsNs = steadyNs();
        m_main->Timer1_Timer();
        break;
    case SaverTimer::Timer2: m_main->Timer2_Timer(); break;
    case SaverTimer::Timer3: m_main->Timer3_Timer(); break;
    case SaverTimer::Timer4: m_main->Timer4_Timer(); break;
    case SaverTimer::TimerMIDI: m_main->TimerMIDI_Timer(); break;
    case SaverTimer::TimerCal: m_main->TimerCal_Timer(); break;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (timer == SaverTimer::Timer1)
        m_longestTickMs = std::max(m_longestTickMs, ms);
    if (m_loads != loadsBefore && timer != SaverTimer::Timer1)
        noteChange(ms);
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
}

namespace {

// Reads a picture file into what PicBack holds: RGB32, transparent parts on
// black. Safe to run on any thread.
SaverWindow::Decoded decodePicture(const QString& path, long long maxPixels)
{
    SaverWindow::Decoded out;
    // Only a plain file is opened: opening a FIFO named like a picture would
    // block until a writer comes (forever), and a device never ends.
    const QFileInfo info(path);
    if (!info.isFile()) {
        out.error = info.exists() ? "not a plain file" : "no such file";
        return out;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Qt's default refuses pictures above 128 MB; the buffers hold up to 2 GB.
    reader.setAllocationLimit(2048);
    const QSize announced = reader.size();
    if (announced.isValid() && static_cast<long long>(announced.width()) * announced.height() > maxPixels) {
        out.error = "the picture is too large";
        return out;
    }
    QImage img;
    if (!reader.read(&img) || img.isNull()) {
        out.error = reader.errorString().toStdString();
        return out;
    }
    if (static_cast<long long>(img.width()) * img.height() > maxPixels) {
        out.error = "the picture is too large";
        return out;
    }
    if (img.hasAlphaChannel()) {
        QImage back(img.size(), QImage::Format_RGB32);
        if (back.isNull()) {
            out.error = "not enough memory";
            return out;
        }
        back.fill(Qt::black);
        QPainter p(&back);
        p.drawImage(0, 0, img);
        p.end();
        out.image = std::move(back);
    } else {
        img.convertTo(QImage::Format_RGB32);
        if (img.isNull()) {
            out.error = "not enough memory";
            return out;
        }
        out.image = std::move(img);
    }
    return out;
}

// Touches every page of a heap block, as huge pages where the kernel allows.
void* warmHeapBlock(void* block, std::size_t bytes)
{
    constexpr std::uintptr_t huge = 2u << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto alignedStart = (start + huge - 1) & ~(huge - 1);
    const auto alignedEnd = (start + bytes) & ~(huge - 1);
    if (alignedEnd > alignedStart)
        ::madvise(reinterpret_cast<void*>(alignedStart), alignedEnd - alignedStart, MADV_HUGEPAGE);
    auto* p = static_cast<volatile char*>(block);
    for (std::size_t i = 0; i < bytes; i += 4096)
        p[i] = 0;
    return block;
}

} // namespace

void SaverWindow::warmHeapForBuffers(int width, int height)
{
    // Both pixel buffers of a picture of that size.
    std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
                        sizeof(Pixel) * 2;
    if (bytes < (4u << 20))
        return;
    releaseWarmHeap();
    // Taken from the heap here, on the thread whose arena the buffers come
    // from; only the touching runs elsewhere. The slack covers the heap's
    // own header on each buffer, without which the second would not fit.
    bytes += 64u << 10;
    void* block = std::malloc(bytes);
    if (!block)
        return;
    m_warmHeap = std::async(std::launch::async, [block, bytes] { return warmHeapBlock(block, bytes); });
}

void SaverWindow::releaseWarmHeap()
{
    // The heap keeps what is freed (see the saver start), so the next
    // buffers reuse these touched pages.
    if (m_warmHeap.valid())
        std::free(m_warmHeap.get());
}

void SaverWindow::preparePicture(const std::string& path)
{
    if (m_prepared.valid() && m_preparedPath == path)
        return;
    if (m_prepared.valid())
        m_prepared.wait();
    m_preparedPath = path;
    const QString file = QString::fromStdString(path);
    // Only a plain file is opened (see decodePicture); the header alone is read here.
    m_preparedSize = QFileInfo(file).isFile() ? QImageReader(file).size() : QSize();
    if (m_main && m_preparedSize.isValid() &&
        static_cast<long long>(m_preparedSize.width()) * m_preparedSize.height() >
            static_cast<long long>(m_main->engine().width()) * m_main->engine().height()) {
        // A larger picture than the buffers hold: the change allocates both
        // new buffers while the old ones still live, and memory never
        // touched costs a page fault per 4 KiB, a tenth of a second or more
        // at screen size. Touched now, off the animating thread, the heap
        // hands the same pages to the new buffers. A picture that fits is
        // drawn into the buffers it already has.
        warmHeapForBuffers(m_preparedSize.width(), m_preparedSize.height());
    }
    const long long maxPixels = m_maxPixels;
    m_prepared = std::async(std::launch::async, [p = file, maxPixels] {
        return decodePicture(p, maxPixels);
    });
}

std::optional<PictureSize> SaverWindow::loadPicture(const std::string& path, long long maxPixels, std::string* error)
{
    ++m_loads;
    m_maxPixels = maxPixels;
    Decoded d;
    // The buffers this picture gets are made right after this returns.
    releaseWarmHeap();
    if (m_prepared.valid() && m_preparedPath == path) {
        d = m_prepared.get();
        m_preparedPath.clear();
    } else {
        d = decodePicture(QString::fromStdString(path), maxPixels);
    }
    if (d.image.isNull()) {
        if (error) *error = d.error;
        return std::nullopt;
    }
    m_picBack = std::move(d.image);
    return PictureSize{m_picBack.width(), m_picBack.height()};
}

void SaverWindow::placePic(double left, double top, int width, int height)
{
    // Half pixels are placed by rounding half to even, like every other
    // conversion to whole pixels in this program.
    m_pic->setGeometry(static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top)), width, height);
}

void SaverWindow::setDateLineVisible(bool visible)
{
    m_picCal->setVisible(visible);
    m_picCal->raise();
}

void SaverWindow::setDateLineTop(int top)
{
    m_picCal->move(DateLineGeometry::stripLeft, top);
}

void SaverWindow::setDateText(const std::string& text)
{
    m_lblCal->setText(QString::fromStdString(text));
}

void SaverWindow::setCursorVisible(bool visible)
{
    if (visible)
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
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
    // A frame offers to run pending events about twenty times; asking the
    // event loop that often costs more CPU than drawing the rings. Input and
    // timers still get their turn within a millisecond.
    const std::int64_t now = steadyNs();
    if (now - m_lastEventsNs < 1'000'000)
        return;
    m_lastEventsNs = now;
    QCoreApplication::processEvents();
}

void SaverWindow::endProcess()
{
    if (m_stats)
        printStats();
    if (m_options.endProcess) {
        m_options.endProcess();
        return;
    }
    std::fflush(nullptr);
    // At once: no handler of any window or timer runs after this, and the
    // music ends with the process. Every setting was stored when it changed.
    ::_exit(0);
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
    if (m_picBack.isNull())
        return false;
    // PicBack is top row first; the buffer is bottom row first. RGB32 in
    // memory is blue, green, red, 0xff: the buffer's own pixel layout.
    const int w = std::min(width, m_picBack.width());
    for (int y = 0; y < height; ++y) {
        Pixel* row = dst + static_cast<std::size_t>(y) * width;
        const int srcY = height - 1 - y;
        if (srcY < m_picBack.height() && w > 0)
            std::memcpy(row, m_picBack.constScanLine(srcY), static_cast<std::size_t>(w) * 4);
        if (w < width)
            std::fill(row + w, row + width, Pixel{});
    }
    // OrigBuffer holds it now; every later rebuild loads its picture first.
    m_picBack = QImage();
    return true;
}

void SaverWindow::showBuffer(const Pixel* src, int width, int height, std::span<const Region> changed)
{
    ++m_frames;
    if (m_stats) {
        const qint64 now = m_clockSinceStart.nsecsElapsed();
        if (m_lastFrameNs >= 0 && m_started) {
            const auto bucket = std::min<qint64>((now - m_lastFrameNs) / 100000, 1000);
            ++m_intervalHistogram[static_cast<std::size_t>(bucket)];
        }
        m_lastFrameNs = now;
    }
    // The buffer is shown where it lies: no copy, no conversion. It stays
    // valid until the engine rebuilds, which shows the new one at once.
    if (m_shown.constBits() != reinterpret_cast<const uchar*>(src) || m_shown.width() != width ||
        m_shown.height() != height) {
        m_shown = width > 0 && height > 0
                      ? QImage(reinterpret_cast<const uchar*>(src), width, height, static_cast<qsizetype>(width) * 4,
                               QImage::Format_RGB32)
                      : QImage();
    }
    if (width <= 0 || height <= 0)
        return;
    QRegion dirty;
    auto add = [&](const Region& r) {
        const int x0 = std::max(0, r.x0), x1 = std::min(width, r.x1);
        const int y0 = std::max(0, r.y0), y1 = std::min(height, r.y1);
        if (x1 > x0 && y1 > y0)
            dirty += QRect(x0, height - y1, x1 - x0, y1 - y0);
    };
    if (changed.empty())
        add(Region{0, 0, width, height});
    else
        for (const Region& r : changed)
            add(r);
    // Shown at once, as the engine expects: the frame is on the screen before
    // the next event runs.
    if (m_stats)
        for (const QRect& r : dirty)
            m_uploadedPixels += static_cast<long long>(r.width()) * r.height();
    if (m_started && !dirty.isEmpty() && m_pic->isVisible() && !presentFrame(dirty))
        m_pic->repaint(dirty);
}

bool SaverWindow::presentFrame(const QRegion& dirty)
{
    // A repaint of Pic would sync with the X server on every frame (its
    // region always meets the one just flushed), and run the whole widget
    // paint for a few row copies. Writing the rows into the backing store
    // and flushing them does the same with no round trip. Qt's own paints
    // (exposes, the date strip) still come through paintEvent.
    // Until Qt has painted the window once, its backing store is not sized.
    if (!m_directFrames || m_paints == 0)
        return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    QBackingStore* store = top->backingStore();
    if (!handle || !handle->isExposed() || !store)
        return false;
    auto* device = dynamic_cast<QImage*>(store->paintDevice());
    if (!takesRowCopies(device) || handle->devicePixelRatio() != 1.0) {
        m_directFrames = false;
        return false;
    }
    if (m_shown.isNull() || m_shown.size() != m_pic->size())
        return false;
    if (!m_fence) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) {
            m_directFrames = false;
            return false;
        }
        m_fence = std::make_unique<x11::RequestFence>(x11->connection());
    }
    const QPoint at = m_pic->mapTo(top, QPoint(0, 0));
    QRegion target = dirty.translated(at) & QRegion(device->rect());
    // The date strip lies above Pic and keeps its own pixels.
    if (m_picCal->isVisible())
        target -= QRegion(m_picCal->geometry());
    if (target.isEmpty())
        return true;
    m_fence->wait();
    copyFlippedRows(*device, target, m_shown, at);
    store->flush(target, handle);
    m_fence->mark();
    ++m_paints;
    return true;
}

void SaverWindow::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (m_options.embedInto == 0 && e->spontaneous())
        m_main->Form_MouseMove();
}

void SaverWindow::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void SaverWindow::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (m_options.embedInto == 0)
        m_main->Form_MouseUp();
}

void SaverWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (m_options.embedInto == 0)
        m_main->Form_DblClick();
}

void SaverWindow::picMouseMove()
{
    if (m_options.embedInto == 0)
        m_main->Pic_MouseMove();
}

void SaverWindow::picMousePress()
{
    if (m_options.embedInto == 0)
        m_main->Pic_MouseDown();
}

void SaverWindow::picKey(int code)
{
    if (m_options.embedInto != 0)
        return;
    QElapsedTimer t;
    t.start();
    const long long loadsBefore = m_loads;
    m_main->Pic_KeyPress(code);
    if (m_loads != loadsBefore)
        noteChange(t.nsecsElapsed() / 1e6);
}

void SaverWindow::noteChange(double ms)
{
    ++m_changes;
    m_longestChangeMs = std::max(m_longestChangeMs, ms);
    if (m_changeMs.size() < 32)
        m_changeMs.push_back(ms);
}

void SaverWindow::printStats()
{
    const double seconds = std::max(1e-9, (m_clockSinceStart.nsecsElapsed() - m_startedNs) / 1e9);
    long long intervals = 0;
    for (auto n : m_intervalHistogram)
        intervals += n;
    double p95 = 0;
    long long seen = 0;
    for (std::size_t i = 0; i < m_intervalHistogram.size(); ++i) {
        seen += m_intervalHistogram[i];
        if (intervals > 0 && seen * 100 >= intervals * 95) {
            p95 = (static_cast<double>(i) + 1) / 10.0;
            break;
        }
    }
    std::fprintf(stderr,
                 "quillmere stats: seconds=%.2f ticks=%lld frames=%lld paints=%lld ticks_per_s=%.1f "
                 "frames_per_s=%.1f paints_per_s=%.1f p95_frame_interval_ms=%.1f first_picture_ms=%lld "
                 "changes=%lld longest_change_ms=%.1f longest_tick_ms=%.1f uploaded_pixels_per_frame=%.0f\n",
                 seconds, m_ticks, m_frames, m_paints, m_ticks / seconds, m_frames / seconds, m_paints / seconds, p95,
                 static_cast<long long>(m_firstPaintMs), m_changes, m_longestChangeMs, m_longestTickMs,
                 m_frames > 0 ? static_cast<double>(m_uploadedPixels) / static_cast<double>(m_frames) : 0.0);
    std::string each;
    for (double ms : m_changeMs)
        each += (each.empty() ? "" : ",") + std::to_string(static_cast<int>(std::lround(ms)));
    std::fprintf(stderr, "quillmere stats: change_ms=%s\n", each.c_str());
    std::fflush(stderr);
}

} // namespace quillmere
