#pragma once

#include "larkspan/foundation/ChartDrawMethod.h"

#include <QString>
#include <cstdint>

namespace larkspan {

// The colour, width and show choices of a chart's price, volume and pen lines, as the settings panel sets
// them, and the draw-method parameters they become. Colours are indexes into ColorTags.
struct ChartLineOptions {
    static constexpr uint32_t ColorTags[3] = {0xFF0000, 0x0000FF, 0x009900};  // blue, red, green

    int NedanColor = 0;
    int DekiColor = 2;
    int PenColor = 1;
    bool NedanShow = true;
    bool DekiShow = true;
    bool PenShow = true;
    int NedanWidth = 1;
    int DekiWidth = 2;
    int PenWidth = 1;

    // Adds NEDANLINECOLOR to PENLINEWIDTH; DEKISHOW is false where the kind has no volume to show.
    void AddTo(ChartDrawMethod::ParamContext& context, bool hasVolume = true) const;
    // A colour as the "&HBBGGRR" text the draw methods read.
    static QString ColorTag(uint32_t color);
};

} // namespace larkspan
