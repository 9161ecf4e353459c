#include "PreviewWindow.h"

#include <QPainter>

// Resources of a static library must be registered by name from outside any
// namespace before their first use.
static void registerPreviewResource()
{
    Q_INIT_RESOURCE(preview);
}

namespace quillmere {

PreviewWindow::PreviewWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
    , m_picture(builtInPicture())
{
    setObjectName("PreviewForm");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

QPixmap PreviewWindow::builtInPicture()
{
    registerPreviewResource();
    return QPixmap(QStringLiteral(":/quillmere/preview.jpg"));
}

void PreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace quillmere
