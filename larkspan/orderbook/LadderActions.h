#pragma once

#include "larkspan/orderbook/LadderOrderTarget.h"

#include <QString>
#include <cstdint>

namespace larkspan {

class GridControl;

// The user's clicks on a ladder book turned into orders and cancels. A click, a double click and a right
// click each act on their own (a double click arrives as a click and then a double click, whose second order
// or cancel goes only at the price its click saw); the quantity is read from the order panel at the moment
// of the action. An action whose price or quantity is not a real one sends nothing and tells the trader
// why, so that a click never places an order the user did not mean.
class LadderActions {
public:
    static constexpr int32_t MarketRow = 2;
    static constexpr int32_t UpperRow = 3;
    static constexpr int32_t FirstPriceRow = 4;
    static constexpr int32_t LastPriceRow = 23;
    static constexpr int32_t LowerRow = 24;
    static constexpr int32_t QuantityRow = 4;
    static constexpr int32_t ValueCol = 5;

    struct Options {
        // A double click on the header row opens the intraday chart (the plain book).
        bool chartOnHeader = true;
        // A cancel beyond the range names both bounds of the shown range (the SCO book's host asks for
        // both); otherwise only the bound of the clicked side.
        bool bothBounds = false;
    };

    LadderActions(GridControl& ladder, GridControl& panel, LadderOrderTarget& target, Options options);

    void Click(int32_t col, int32_t row);
    void DblClick(int32_t col, int32_t row);
    void RightClick(int16_t clickType, int32_t col, int32_t row);

    // The range the last paint summed the open orders outside of (price texts of its top and bottom,
    // clamped to the price limits): the bounds of a cancel from rows 3 and 24.
    void SetOutRange(const QString& top, const QString& bottom)
    {
        top_ = top;
        bottom_ = bottom;
    }
    // The quantity of the last order, as decimal text.
    const QString& Maisu() const { return maisu_; }
    void SetMaisu(const QString& Maisu) { maisu_ = Maisu; }

private:
    // The cell of the last click and the price its row showed when it came.
    struct Clicked {
        int32_t col = 0;
        int32_t row = 0;
        QString price;
    };

    bool ShowsClickedPrice(const Clicked& click, int32_t col, int32_t row);
    bool MayOrder(LadderOrderTarget::OrderCheck check);
    static bool IsPriceRow(int32_t row) { return row >= FirstPriceRow && row <= LastPriceRow; }
    static QString SideOf(int32_t col);
    bool ReadQuantity();
    void SendNariyuki(int32_t col, bool rightClick);
    void SendSashine(int32_t col, int32_t row, bool rightClick);
    void SendCancel(int32_t col, int32_t row);
    void SendCancelOutRange(int32_t col, int32_t row);

    GridControl& ladder_;
    GridControl& panel_;
    LadderOrderTarget& target_;
    Options options_;
    QString top_;
    QString bottom_;
    QString maisu_;
    Clicked clicked_;
};

} // namespace larkspan
