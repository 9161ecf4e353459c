// The caption strip in Qt: a child of the saver window or of a pane that
// holds the strip's pixels (the text on the date line's black, in its font
// and colour) for the presenter to put over Pic. Where it goes and what it
// says are frmMain's (CaptionStrip); the mouse passes through it.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <string>

#include "overlay/Caption.h"

namespace quillmere {

class FramePresenter;

class CaptionWidget : public QWidget {
public:
    // `dpi` is the desktop's, which the date line's font follows.
    CaptionWidget(QWidget* parent, double dpi);
    // The strip's pixels, for the presenter (FramePresenter::addStrip).
    const QImage& pixels() const { return m_pixels; }
    // Shows `caption` (or hides the strip); `presenter` puts it on the screen.
    void show(const CaptionStrip& caption, FramePresenter& presenter);
    int textWidth(const std::string& text) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont m_font;
    QImage m_pixels;
    CaptionStrip m_shown;
};

// The date line's font at `dpi`, as both strips draw it.
QFont dateLineFont(double dpi);

} // namespace quillmere
