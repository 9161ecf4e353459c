#include "CaptionWidget.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "FramePresenter.h"
#include "overlay/DateLine.h"

namespace quillmere {

namespace {

QColor qColor(Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

} // namespace

QFont dateLineFont(double dpi)
{
    QFont font(QString::fromUtf8(DateLineStyle::fontFamily));
    font.setPixelSize(dateLinePixels(dpi).fontPixels);
    font.setBold(DateLineStyle::bold);
    font.setItalic(DateLineStyle::italic);
    return font;
}

CaptionWidget::CaptionWidget(QWidget* parent, double dpi) : QWidget(parent), m_font(dateLineFont(dpi))
{
    setObjectName(QStringLiteral("picCaption"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not opaque: where the saver draws straight into its window, Qt would
    // leave an opaque child's part out of the window's exposes, and this
    // strip gets no paint events of its own there.
    hide();
}

int CaptionWidget::textWidth(const std::string& text) const
{
    return QFontMetrics(m_font).horizontalAdvance(QString::fromStdString(text));
}

void CaptionWidget::show(const CaptionStrip& caption, FramePresenter& presenter)
{
    if (caption.shown() == m_shown.shown() && caption.text == m_shown.text &&
        caption.strip.left == m_shown.strip.left && caption.strip.top == m_shown.strip.top &&
        caption.strip.width == m_shown.strip.width && caption.strip.height == m_shown.strip.height)
        return;
    const QRect before = isVisibleTo(parentWidget()) ? geometry() : QRect();
    m_shown = caption;
    if (!caption.shown()) {
        hide();
        presenter.stripChanged(before);
        return;
    }
    const PixelRect& s = caption.strip;
    setGeometry(s.left, s.top, s.width, s.height);
    const double ratio = devicePixelRatioF();
    QImage pixels(QSize(s.width, s.height) * ratio, QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    pixels.fill(qColor(DateLineStyle::backColor));
    {
        QPainter p(&pixels);
        p.setFont(m_font);
        p.setPen(qColor(DateLineStyle::foreColor));
        const PixelRect& l = caption.label;
        // A little room on the right for the italic's lean; the strip's inset holds it.
        p.drawText(QRect(l.left, l.top, s.width - l.left, l.height), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(caption.text));
    }
    m_pixels = std::move(pixels);
    QWidget::show();
    raise();
    update();
    presenter.stripChanged(before);
}

void CaptionWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(e->region());
    p.drawImage(QPoint(0, 0), m_pixels);
}

} // namespace quillmere
