// The Qt window that realises PreviewForm: a frameless child of the host's
// window showing the built-in still picture unscaled at its top-left corner
// and its own background elsewhere. It never takes the focus and lets every
// input event through to the host; it knows nothing of settings or media.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace quillmere {

class PreviewWindow : public QWidget {
public:
    PreviewWindow();

    // The picture compiled into the executable (153 x 115).
    static QPixmap builtInPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace quillmere
