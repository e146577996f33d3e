#include "larkspan/orderbook/ItaResizeMethod.h"

#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/grid/GridControl.h"

#include <algorithm>

namespace larkspan {

namespace {

constexpr std::array<int32_t, 33> kHeights{2025,  2325,  2625,  5425,  6025,  6575,  7125,  7975,  8525,
                                           9075,  9925,  10475, 11025, 11875, 12425, 12975, 13825, 14375,
                                           14925, 15775, 16075, 16375, 18225, 19075, 19325, 20175, 20725,
                                           21275, 22125, 22675, 23225, 24075, 24625};
// Widths by groups of three sizes; the narrow layout has no sizes 32 and 33.
constexpr std::array<int32_t, 11> kWideWidths{1670, 2630, 3590, 4550, 5510, 6470, 7430, 8390, 9350, 10310, 11270};
constexpr std::array<int32_t, 11> kNarrowWidths{1400, 2120, 2840, 3560, 4280, 5000, 5720, 6440, 7160, 7880, 8600};

} // namespace

int32_t ItaResizeMethod::FontSizeFor(int32_t Width, int32_t Height) const
{
    const int32_t last = wide_ ? kSizes : 31;
    int32_t size = 0;
    for (int32_t s = 1; s <= last; ++s) {
        const int32_t minWidth = (wide_ ? kWideWidths : kNarrowWidths)[size_t((s - 1) / 3)];
        if (Width >= minWidth && Height >= kHeights[size_t(s - 1)])
            size = s;
    }
    return size;
}

void ItaResizeMethod::ResizeSpread(GridControl& itaSpr1, GridControl& itaSpr2, int32_t Width, int32_t Height,
                                   int32_t BorderWidth, int32_t)
{
    TraceGuard trace(wide_ ? "ItaResaizeWide" : "ItaResizeMethod", "ItaResizeMethod_ResizeSpread");
    const int32_t size = FontSizeFor(Width, Height);
    itaSpr1.SetCol(GridControl::All);
    itaSpr1.SetRow(GridControl::All);
    itaSpr1.SetFontSize(size);
    itaSpr1.SetLeft(0);
    itaSpr1.SetTop(0);
    double a = 0;
    for (int32_t col = 2; col <= 4; ++col)
        a = std::max(a, itaSpr1.MaxTextColWidth(col));
    // The side columns are half as wide and must still hold their texts, the market row's "成行" in column 5
    // among them (column 1 shares its rows below the ladder with the summary labels).
    if (wide_)
        a = std::max(a, 2 * itaSpr1.MaxTextColWidth(5));
    const double side = wide_ ? a / 2 : 0;
    itaSpr1.SetColWidth(1, side);
    for (int32_t col = 2; col <= 4; ++col)
        itaSpr1.SetColWidth(col, a);
    itaSpr1.SetColWidth(5, side);
    itaSpr1.SetReDraw(true);
    itaSpr1.SetAutoSize(false);
    itaSpr1.SetAutoSize(true);
    // Centred as the table means it; a ladder taller or wider than the room keeps its top left corner in view
    // (our rows are taller than the table's font sizes assume).
    itaSpr1.SetLeft(std::max(0, (Width - itaSpr1.Width() - BorderWidth) / 2));
    itaSpr1.SetTop(std::max(0, (Height - itaSpr1.Height() - 600) / 2 - 800));
    if (wide_) {
        itaSpr1.SetBlockMode(true);
        itaSpr1.SetRow(4);
        itaSpr1.SetRow2(13);
        for (int32_t col : {1, 5}) {
            itaSpr1.SetCol(col);
            itaSpr1.SetCol2(col);
            itaSpr1.SetFontBold(true);
        }
        itaSpr1.SetBlockMode(false);
    }
    itaSpr1.SetReDraw(false);

    itaSpr2.SetReDraw(false);
    itaSpr2.SetVisible(false);
    itaSpr2.SetLeft(0);
    itaSpr2.SetTop(0);
    itaSpr2.SetCol(GridControl::All);
    itaSpr2.SetRow(GridControl::All);
    itaSpr2.SetFontSize(size);
    const double panelWidths[] = {wide_ ? a / 2 : a, wide_ ? a / 2 : 0, wide_ ? a : 0, a, a};
    for (int32_t col = 1; col <= 5; ++col)
        itaSpr2.SetColWidth(col, panelWidths[col - 1]);
    itaSpr2.SetVisibleRows(5);
    itaSpr2.SetVisibleCols(5);
    itaSpr2.SetReDraw(true);
    itaSpr2.SetAutoSize(false);
    itaSpr2.SetAutoSize(true);
    itaSpr2.SetReDraw(false);
    itaSpr2.SetWidth(itaSpr1.Width());
    itaSpr2.SetLeft(itaSpr1.Left());
    itaSpr2.SetTop(itaSpr1.Top() + itaSpr1.Height());
    itaSpr2.SetReDraw(true);
}

} // namespace larkspan
