/*
 * Shows one picture by either of two routes, chosen by the presenter's direct(). Through Qt, the
 * pane paints the background around the picture and the child Area paints the picture itself; in
 * direct mode neither opens a painter and the pane only passes exposed regions to the presenter.
 * The constructor ties child widgets, presenter and view together, and madeNative attaches the
 * presenter and then looks at direct() again.
 */
#include "MonitorPaneWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QPainter>

#include "CaptionWidget.h"
#include "FramePresenter.h"
#include "QtEnvironment.h"

namespace quillmere {

// The pane's Pic: painted by the presenter when Qt paints; the mouse passes
// through to the pane, which hands it on.
class MonitorPaneWindow::Area : public QWidget {
public:
    explicit Area(MonitorPaneWindow* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("Pic"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (m_owner->m_presenter->direct())
            return;
        QPainter p(this);
        m_owner->m_presenter->paint(p, e->region(), m_owner->isVisible());
    }

private:
    MonitorPaneWindow* m_owner;
};

MonitorPaneWindow::MonitorPaneWindow(const CoverInput& input) : CoverWindow(input, QStringLiteral("MonitorPane"))
{
    setAutoFillBackground(true);
    m_pic = new Area(this);
    // Empty until the picture is placed, so paintEvent treats the whole pane as background.
    m_pic->setGeometry(0, 0, 0, 0);
    // The saver's own dpi rule: the primary monitor's, which the date line follows.
    const QScreen* primary = QGuiApplication::primaryScreen();
    m_caption = new CaptionWidget(this, primary ? desktopDpi(*primary) : 96);
    m_presenter = std::make_unique<FramePresenter>(*m_pic, *m_caption, m_caption->pixels(), m_stats);
    m_view.attach(*m_pic, *m_presenter, [this] { return isVisible(); });
}

// Defaulted here, where FramePresenter is complete, as the unique_ptr needs to delete it. The
// presenter goes before m_view and m_stats; the child widgets it was given go last, with the
// QWidget base.
MonitorPaneWindow::~MonitorPaneWindow() = default;

void MonitorPaneWindow::setColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    m_presenter->setBackground(c);
    if (c != m_color)
        update();
    m_color = c;
}

void MonitorPaneWindow::madeNative()
{
    m_presenter->attach();
    // In direct mode Area paints nothing, so its promise to fill all its pixels is withdrawn.
    if (m_presenter->direct())
        m_pic->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MonitorPaneWindow::setCaption(const CaptionStrip& caption)
{
    m_caption->show(caption, *m_presenter);
}

int MonitorPaneWindow::textWidth(const std::string& text) const
{
    return m_caption->textWidth(text);
}

QPaintEngine* MonitorPaneWindow::paintEngine() const
{
    // The null test covers calls made before the constructor has built the presenter.
    return m_presenter && m_presenter->direct() ? nullptr : QWidget::paintEngine();
}

void MonitorPaneWindow::paintEvent(QPaintEvent* e)
{
    if (!m_presenter->direct()) {
        QPainter p(this);
        // A picture 1440 wide at x 240 in a pane of 1920 leaves two strips of 240 to fill.
        m_presenter->paintBackground(p, e->region() - m_pic->geometry());
        return;
    }
    m_presenter->expose(e->region());
}

} // namespace quillmere
