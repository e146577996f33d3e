/*
 * Keeps a grid's distinct fonts in a vector. Each font is built once, with a bold twin and metrics
 * for both, and its vector position is the 16-bit index that cells store.
 */
#include "larkspan/grid/GridFontPool.h"

#include "larkspan/foundation/FontTable.h"

namespace larkspan {

const QString GridFontPool::DefaultFace = QStringLiteral("ＭＳ ゴシック");

GridFontPool::GridFontPool()
{
    GridFontStyle style;
    style.face = DefaultFace;
    style.size = DefaultSize;
    // Registered first, so the default face and size always sit at index 0.
    Index(style);
}

uint16_t GridFontPool::Index(const GridFontStyle& style)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].style == style) {
            return static_cast<uint16_t>(i);
        }
    }
    QFont font = FontTable::Font(style.face, style.size, style.bold);
    font.setItalic(style.italic);
    font.setStrikeOut(style.strikethru);
    font.setUnderline(style.underline);
    QFont bold = font;
    bold.setBold(true);
    entries_.push_back(Entry{style, font, bold, QFontMetrics(font), QFontMetrics(bold)});
    return static_cast<uint16_t>(entries_.size() - 1);
}

const QFont& GridFontPool::Font(uint16_t index, bool emphasis) const
{
    // index must come from Index on this pool; it is not checked.
    return emphasis ? entries_[index].bold : entries_[index].font;
}

} // namespace larkspan
