#pragma once

#include "larkspan/grid/GridEdge.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

// What the grid keeps of one cell. Only the left and the top edge are kept: the right edge of a cell is the
// left edge of its neighbour, so a later border wins on a shared edge whichever side wrote it.
struct GridCell {
    // A colour not given: the row's parity colour.
    static constexpr uint32_t NoColor = 0xFFFFFFFFu;

    QString text;
    QString buttonText;
    QStringList comboItems;
    uint32_t back = NoColor;
    uint32_t fore = NoColor;
    uint16_t font = 0;
    int16_t type = 0;
    int16_t align = 0;
    bool locked = false;
    bool emphasis = false;
    int32_t comboSel = -1;
    int32_t intMin = -99999999;
    int32_t intMax = 99999999;
    GridEdge left;
    GridEdge top;
};

} // namespace larkspan
