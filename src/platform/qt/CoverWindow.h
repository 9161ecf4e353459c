// A window over a monitor beside the primary: frameless, top-most, no focus,
// and every mouse event and key press handed to the saver window, whose
// logic decides what each means. A plain cover and a monitor's pane are the
// two kinds. Decides nothing itself.
#pragma once

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace quillmere {

struct CoverInput {
    std::function<void(const QEvent&)> pointer;
    std::function<void(QKeyEvent&)> key;
};

class CoverWindow : public QWidget {
public:
    CoverWindow(const CoverInput& input, const QString& name) : QWidget(nullptr), m_input(input)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Quillmere"));
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
    virtual void setColor(const QColor& c) = 0;
    // The native window exists and has its monitor.
    virtual void madeNative() {}

    // On Wayland: each configuration the compositor gives the window takes
    // effect with the window's next frame, and the compositor may hold the
    // output's picture until then. Qt answers it with an expose, which for
    // a window whose pixels have not changed would only show the frame the
    // compositor still holds, and Qt then drops it: a cover draws a new one.
    void redrawOnEachExpose()
    {
        if (QWindow* handle = windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == windowHandle() && e->type() == QEvent::Expose)
            update();
        return QWidget::eventFilter(watched, e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e); }
    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e); }
    void keyPressEvent(QKeyEvent* e) override
    {
        e->accept();
        if (m_input.key)
            m_input.key(*e);
    }

private:
    void forward(QMouseEvent* e)
    {
        e->accept();
        if (m_input.pointer)
            m_input.pointer(*e);
    }

    const CoverInput& m_input;
};

} // namespace quillmere
