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

MonitorCovers::~MonitorCovers()
{
    for (auto& [screen, cover] : m_covers)
        delete cover.data();
}

void MonitorCovers::retire(QWidget* cover)
{
    if (!cover)
        return;
    // Off the screen now, gone once the change is told: the saver's logic
    // lets go of a pane only when it hears of the change, and a pane made
    // meanwhile must not take the address of one it still holds.
    cover->hide();
    cover->deleteLater();
}

void MonitorCovers::setBackground(QColor background)
{
    m_background = background;
    for (auto& [screen, cover] : m_covers) {
        if (cover)
            static_cast<CoverWindow*>(cover.data())->setColor(background);
    }
}

void MonitorCovers::setCursorVisible(bool visible)
{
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

std::vector<PictureHost*> MonitorCovers::panes() const
{
    std::vector<PictureHost*> out;
    if (!m_panes)
        return out;
    for (QScreen* s : QGuiApplication::screens()) {
        const auto it = m_covers.find(s);
        if (it != m_covers.end() && it->second)
            out.push_back(static_cast<MonitorPaneWindow*>(it->second.data()));
    }
    return out;
}

std::vector<QWidget*> MonitorCovers::covers() const
{
    std::vector<QWidget*> out;
    for (const auto& [screen, cover] : m_covers) {
        if (cover)
            out.push_back(cover.data());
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

    for (auto it = m_covers.begin(); it != m_covers.end();) {
        if (!screens.contains(it->first) || it->first == primary) {
            retire(it->second.data());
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
        QPointer<QWidget>& slot = m_covers[s];
        if (shown.empty()) {
            retire(slot.data());
            m_covers.erase(s);
            continue;
        }
        if (!slot) {
            CoverWindow* cover = m_panes ? static_cast<CoverWindow*>(new MonitorPaneWindow(m_input)) : new Cover(m_input);
            cover->winId(); // the native window, so that it can be given its screen
            cover->windowHandle()->setScreen(s);
            cover->madeNative();
            if (onWayland())
                cover->redrawOnEachExpose();
            slot = cover;
            if (!m_cursorVisible)
                cover->setCursor(Qt::BlankCursor);
        }
        auto* cover = static_cast<CoverWindow*>(slot.data());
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
            continue;
        }
        if (coversWholeMonitor(shown, area.width(), area.height())) {
            cover->clearMask();
        } else {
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
    emit changed();
}

} // namespace quillmere
