#pragma once

#include <cstdint>

namespace larkspan {

// One drawn edge of a cell: its style (0 none) and its colour, 0xFFFFFFFF for the grid-line colour.
struct GridEdge {
    uint32_t color = 0xFFFFFFFFu;
    int16_t style = 0;

    bool operator==(const GridEdge&) const = default;
};

} // namespace larkspan
