/*
 * Keeps a cover window on each monitor beside the primary one, unless the primary's area leaves
 * nothing of it to cover. start() connects Qt's screen signals, and each of them leads to sync(),
 * which retires, makes and places covers until m_covers matches the monitors, then emits
 * changed(). With m_panes set the covers are panes whose pointers panes() hands out, so a retired
 * pane is only hidden and waits in m_gonePanes until releasePane() gets its number.
 */
#include "MonitorCovers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

#include "MonitorPaneWindow.h"
#include "QtEnvironment.h"
#include "StraightPainting.h"
#include "WaylandOverlay.h"
#include "saver/CoverArea.h"

namespace quillmere {

namespace {

// A cover: plain background, no cursor, and every input handed on.
class Cover : public CoverWindow {
public:
    explicit Cover(const MonitorCovers::Input& input) : CoverWindow(input, QStringLiteral("MonitorCover"))
    {
        setAutoFillBackground(true);
    }
    void setColor(const QColor& c) override
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
        // The straight fill uses m_color, not the palette, so a new colour has to ask for a
        // repaint itself. update() only queues the paint, which therefore finds m_color already
        // set.
        if (m_painter && c != m_color)
            update();
        m_color = c;
    }
    // One colour needs no monitor-sized backing store, where the server lets
    // the cover be filled straight.
    void madeNative() override { m_painter = paintStraightIn(*this); }
    QPaintEngine* paintEngine() const override { return m_painter ? nullptr : QWidget::paintEngine(); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The mask drops the alpha byte that rgb() puts on top: 0xff102030 is filled as 0x102030.
        if (m_painter)
            m_painter->fill(rectsOf(e->region()), m_color.rgb() & 0xffffffu);
        else
            QWidget::paintEvent(e);
    }

private:
    std::unique_ptr<StraightPainter> m_painter;
    QColor m_color = Qt::black;
};

} // namespace

MonitorCovers::MonitorCovers(QColor background, Input input, QObject* parent)
    : QObject(parent), m_background(background), m_input(std::move(input))
{
}

// Panes not yet released go too, so a pointer got from panes() must not be used after this.
MonitorCovers::~MonitorCovers()
{
    for (auto& [screen, slot] : m_covers)
        delete slot.cover.data();
    for (auto& [id, pane] : m_gonePanes)
        delete pane.data();
}

// Hides the cover and settles when it is freed: a pane (number not 0) stays alive until
// releasePane(), a plain cover goes with the next events. The slot is left in m_covers for the
// caller to erase.
void MonitorCovers::retire(const Slot& slot)
{
    QWidget* cover = slot.cover.data();
    if (!cover)
        return;
    cover->hide();
    if (slot.pane != 0) {
        m_gonePanes[slot.pane] = cover;
        return;
    }
    // Through the event loop: the change may be told while the cover's own
    // event is being handled.
    cover->deleteLater();
}

void MonitorCovers::releasePane(PaneId id)
{
    const auto it = m_gonePanes.find(id);
    if (it == m_gonePanes.end())
        return;
    if (it->second)
        it->second->deleteLater();
    m_gonePanes.erase(it);
}

void MonitorCovers::setBackground(QColor background)
{
    m_background = background;
    for (auto& [screen, slot] : m_covers) {
        if (slot.cover)
            static_cast<CoverWindow*>(slot.cover.data())->setColor(background);
    }
}

void MonitorCovers::setCursorVisible(bool visible)
{
    // Kept for covers that sync() makes later.
    m_cursorVisible = visible;
    for (QWidget* cover : covers()) {
        if (visible)
            cover->unsetCursor();
        else
            cover->setCursor(Qt::BlankCursor);
    }
}

void MonitorCovers::start()
{
    // A second start would connect every signal again and run sync() twice for each change.
    if (m_started)
        return;
    m_started = true;
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        sync();
    });
    // Qt may still list a monitor while it says it is going.
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen* s) { sync(s); });
    connect(app, &QGuiApplication::primaryScreenChanged, this, [this] { sync(); });
    for (QScreen* s : QGuiApplication::screens())
        watch(s);
    sync();
}

void MonitorCovers::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] { sync(); });
}

MonitorPaneList MonitorCovers::panes() const
{
    MonitorPaneList out;
    if (!m_panes)
        return out;
    // Follows Qt's screen list, so the panes come in its order. The cast holds because sync()
    // makes nothing but panes while m_panes is set.
    for (QScreen* s : QGuiApplication::screens()) {
        const auto it = m_covers.find(s);
        if (it != m_covers.end() && it->second.cover)
            out.shown.push_back(PaneOnMonitor{it->second.pane, static_cast<MonitorPaneWindow*>(it->second.cover.data())});
    }
    for (const auto& [id, pane] : m_gonePanes)
        out.gone.push_back(id);
    return out;
}

std::vector<QWidget*> MonitorCovers::covers() const
{
    std::vector<QWidget*> out;
    for (const auto& [screen, slot] : m_covers) {
        if (slot.cover)
            out.push_back(slot.cover.data());
    }
    return out;
}

void MonitorCovers::sync(QScreen* gone)
{
    QList<QScreen*> screens = QGuiApplication::screens();
    screens.removeAll(gone);
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect p = primary ? primary->geometry() : QRect();
    const PixelRect primaryArea{p.x(), p.y(), p.width(), p.height()};

    // A monitor that has become the primary loses its cover here, just as one that has gone does.
    for (auto it = m_covers.begin(); it != m_covers.end();) {
        if (!screens.contains(it->first) || it->first == primary) {
            retire(it->second);
            it = m_covers.erase(it);
        } else {
            ++it;
        }
    }
    for (QScreen* s : screens) {
        if (s == primary)
            continue;
        const QRect area = s->geometry();
        const std::vector<PixelRect> shown =
            coverArea(primaryArea, PixelRect{area.x(), area.y(), area.width(), area.height()});
        // This makes an empty slot for a new monitor, so the branch below must erase it again;
        // retire() does nothing for a slot without a cover.
        Slot& slot = m_covers[s];
        if (shown.empty()) {
            retire(slot);
            m_covers.erase(s);
            continue;
        }
        if (!slot.cover) {
            CoverWindow* cover = m_panes ? static_cast<CoverWindow*>(new MonitorPaneWindow(m_input)) : new Cover(m_input);
            cover->winId(); // the native window, so that it can be given its screen
            cover->windowHandle()->setScreen(s);
            cover->madeNative();
            if (onWayland())
                cover->redrawOnEachExpose();
            slot.cover = cover;
            // Counted up before use and never down, so a new pane cannot take the number of one
            // still in m_gonePanes; 0 marks a plain cover.
            slot.pane = m_panes ? ++m_panesMade : 0;
            if (!m_cursorVisible)
                cover->setCursor(Qt::BlankCursor);
        }
        auto* cover = static_cast<CoverWindow*>(slot.cover.data());
        cover->setColor(m_background);
        cover->setGeometry(area);
        if (onWayland()) {
            // A Wayland compositor places windows itself, and puts one on a
            // given monitor only as that monitor's full-screen window.
            if (!cover->isVisible()) {
                cover->showFullScreen();
                if (onWaylandOverlay())
                    coverWithOverlay(cover->windowHandle());
            }
            // Skips the mask, so on Wayland the cover fills its monitor even where the primary
            // overlaps it.
            continue;
        }
        if (coversWholeMonitor(shown, area.width(), area.height())) {
            // A mask left from an earlier layout would go on cutting the cover.
            cover->clearMask();
        } else {
            // Qt reads a mask in the window's own coordinates, so these rectangles count from the
            // monitor's corner: left 0 on a monitor at x 1920 is desktop column 1920.
            QRegion visible;
            for (const PixelRect& r : shown)
                visible += QRect(r.left, r.top, r.width, r.height);
            cover->setMask(visible);
        }
        if (!cover->isVisible()) {
            cover->show();
            cover->raise();
        }
    }
    // Sent last, and even if nothing moved, so that a listener calling panes() finds the finished
    // layout.
    emit changed();
}

} // namespace quillmere
