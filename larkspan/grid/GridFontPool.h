#pragma once

#include "larkspan/grid/GridFontStyle.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <vector>

namespace larkspan {

// The distinct fonts of one grid. Cells keep a small index instead of a QFont, so a paint of a thousand
// cells looks its fonts up instead of building them, and a width measure reuses one metrics object per font.
class GridFontPool {
public:
    static const QString DefaultFace;
    static constexpr double DefaultSize = 9.0;

    GridFontPool();

    // The index of the font, added when it is new. Index 0 is the grid's default font.
    uint16_t Index(const GridFontStyle& style);
    const GridFontStyle& Style(uint16_t index) const { return entries_[index].style; }
    const QFont& Font(uint16_t index, bool emphasis = false) const;
    const QFontMetrics& Metrics(uint16_t index, bool emphasis = false) const
    {
        return emphasis ? entries_[index].boldMetrics : entries_[index].metrics;
    }

private:
    struct Entry {
        GridFontStyle style;
        QFont font;
        QFont bold;
        QFontMetrics metrics;
        QFontMetrics boldMetrics;
    };
    std::vector<Entry> entries_;
};

} // namespace larkspan
