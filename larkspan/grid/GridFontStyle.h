#pragma once

#include <QString>

namespace larkspan {

// A cell's font as the windows give it: the original face name, the point size and the four styles.
struct GridFontStyle {
    QString face;
    double size = 9.0;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;

    bool operator==(const GridFontStyle&) const = default;
};

} // namespace larkspan
