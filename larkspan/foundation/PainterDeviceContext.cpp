#include "larkspan/foundation/PainterDeviceContext.h"

#include <QPainter>

namespace larkspan {

PainterDeviceContext::PainterDeviceContext(QPainter& painter) : painter_(painter) {}

const QFontMetrics& PainterDeviceContext::Metrics()
{
    const QFont& font = painter_.font();
    if (!metrics_ || !(font == metricsFont_)) {
        metricsFont_ = font;
        metrics_.emplace(font, painter_.device());
    }
    return *metrics_;
}

QSize PainterDeviceContext::TextExtent(const QString& text)
{
    const QFontMetrics& metrics = Metrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void PainterDeviceContext::TextOut(int32_t x, int32_t y, const QString& text)
{
    // QPainter places text by its baseline; the cell's top is one ascent above it.
    painter_.drawText(QPoint(x, y + Metrics().ascent()), text);
}

} // namespace larkspan
