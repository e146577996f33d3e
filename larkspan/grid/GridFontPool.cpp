#include "larkspan/grid/GridFontPool.h"

#include "larkspan/foundation/FontTable.h"

namespace larkspan {

const QString GridFontPool::DefaultFace = QStringLiteral("ＭＳ ゴシック");

GridFontPool::GridFontPool()
{
    GridFontSpec spec;
    spec.face = DefaultFace;
    spec.size = DefaultSize;
    Index(spec);
}

uint16_t GridFontPool::Index(const GridFontSpec& spec)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].spec == spec) {
            return static_cast<uint16_t>(i);
        }
    }
    QFont font = FontTable::Font(spec.face, spec.size, spec.bold);
    font.setItalic(spec.italic);
    font.setStrikeOut(spec.strikethru);
    font.setUnderline(spec.underline);
    QFont bold = font;
    bold.setBold(true);
    entries_.push_back(Entry{spec, font, bold, QFontMetrics(font)});
    return static_cast<uint16_t>(entries_.size() - 1);
}

const QFont& GridFontPool::Font(uint16_t index, bool emphasis) const
{
    return emphasis ? entries_[index].bold : entries_[index].font;
}

} // namespace larkspan
