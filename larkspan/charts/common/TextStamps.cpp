/*
 * Caches, for each text, its extent under the current font and, on demand, a drawn mask with the
 * bounding box of its ink; a font change empties the cache, and so does a full cache before the
 * next new text.
 */
#include "larkspan/charts/common/TextStamps.h"

#include <QPainter>
#include <algorithm>

namespace larkspan {

void TextStamps::SetFont(const QFont& font)
{
    // Setting the same font again keeps the cache, but only once metrics have been made.
    if (metrics_ && font == font_)
        return;
    font_ = font;
    metrics_.reset();
    stamps_.clear();
}

const QFontMetrics& TextStamps::Metrics()
{
    if (!metrics_)
        metrics_.emplace(font_);
    return *metrics_;
}

TextStamps::Stamp& TextStamps::Entry(const QString& text)
{
    const auto found = stamps_.find(text);
    if (found != stamps_.end())
        return *found;
    if (stamps_.size() >= Capacity)
        stamps_.clear();
    Stamp stamp;
    stamp.Extent = QSize(Metrics().horizontalAdvance(text), Metrics().height());
    return *stamps_.insert(text, std::move(stamp));
}

QSize TextStamps::Extent(const QString& text)
{
    return Entry(text).Extent;
}

// The text is drawn as a layer draws it, at a whole-pixel offset, onto a clear image with room around its
// cell: a glyph reaching past its cell still lands whole.
const TextStamps::Stamp& TextStamps::StampOf(const QString& text)
{
    Stamp& stamp = Entry(text);
    // The extent comes with the entry; the mask is drawn only on the first StampOf for a text.
    if (!stamp.Mask.isNull())
        return stamp;
    const QFontMetrics& metrics = Metrics();
    const int ascent = metrics.ascent();
    // The cell covers both the glyphs' bounds and the advance box, with the baseline at ascent.
    stamp.Cell = metrics.boundingRect(text).translated(0, ascent).united(QRect(QPoint(0, 0), stamp.Extent));
    const int room = 4;
    stamp.Origin = stamp.Cell.topLeft() - QPoint(room, room);
    stamp.Mask = QImage(stamp.Cell.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
    stamp.Mask.fill(Qt::transparent);
    QPainter painter(&stamp.Mask);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(-stamp.Origin.x(), ascent - stamp.Origin.y()), text);
    painter.end();
    // Ink grows over every pixel with any alpha, then moves from mask coordinates to text
    // coordinates through Origin.
    for (int y = 0; y < stamp.Mask.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stamp.Mask.constScanLine(y));
        for (int x = 0; x < stamp.Mask.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                stamp.Ink |= QRect(x, y, 1, 1);
        }
    }
    stamp.Ink.translate(stamp.Origin);
    return stamp;
}

} // namespace larkspan
