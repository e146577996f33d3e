#include "larkspan/orderbook/LadderActions.h"

#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "larkspan/orderbook/LadderOrderTarget.h"

#include <utility>

namespace larkspan {

LadderActions::LadderActions(GridControl& ladder, GridControl& panel, LadderOrderTarget& target, Options options)
    : ladder_(ladder), panel_(panel), target_(target), options_(options)
{
}

QString LadderActions::SideOf(int32_t col)
{
    if (col == 1 || col == 2)
        return QStringLiteral("1");
    if (col == 4 || col == 5)
        return QStringLiteral("2");
    return {};
}

void LadderActions::Click(int32_t col, int32_t row)
{
    // What the row showed before this click's own call to the host, during which the ladder may repaint.
    clicked_ = {col, row, IsPriceRow(row) ? ladder_.GetText(3, row) : QString()};
    if (row == MarketRow) {
        if (col == 3)
            target_.SwitchFollowMode();
        else if (!ladder_.GetText(1, MarketRow).isEmpty())
            SendNariyuki(col, false);
    } else if (row == UpperRow || row == LowerRow) {
        SendCancelOutRange(col, row);
    } else if (IsPriceRow(row)) {
        if (col == 1 || col == 5)
            SendCancel(col, row);
        else if (col == 2 || col == 4)
            SendSashine(col, row, false);
    }
}

// The host is asked first, whatever the cell: while it says so (or cannot answer) a double click orders
// nothing, and its click has already acted on its own.
void LadderActions::DblClick(int32_t col, int32_t row)
{
    const Clicked click = std::exchange(clicked_, Clicked{});
    const LadderOrderTarget::OrderCheck check = target_.CheckOrderEnabled();
    if (row == 1) {
        if (options_.chartOnHeader)
            target_.OpenDailyChart();
    } else if (row == MarketRow) {
        if (col != 3 && !ladder_.GetText(1, MarketRow).isEmpty() && MayOrder(check))
            SendNariyuki(col, false);
    } else if (row == UpperRow) {
        SendCancelOutRange(col, row);
    } else if (IsPriceRow(row)) {
        const bool cancel = (col == 1 || col == 5) && !ladder_.GetText(col, row).trimmed().isEmpty();
        const bool order = (col == 2 || col == 4) && MayOrder(check);
        if ((cancel || order) && !ShowsClickedPrice(click, col, row))
            return;
        if (cancel)
            SendCancel(col, row);
        else if (order)
            SendSashine(col, row, false);
    }
}

// The host's answer decides silently; a check without an answer leaves the trader a reason, which tells a
// silent host from an end of the session that stopped the wait.
bool LadderActions::MayOrder(LadderOrderTarget::OrderCheck check)
{
    if (check == LadderOrderTarget::OrderCheck::NoAnswer)
        target_.Refused(QStringLiteral("ホスト無応答のため未発注"), QStringLiteral("ダブルクリックの注文を止めました"));
    if (check == LadderOrderTarget::OrderCheck::Ended)
        target_.Refused(QStringLiteral("終了処理中のため未発注"), QStringLiteral("ホストの応答を待たずにダブルクリックの注文を止めました"));
    return check == LadderOrderTarget::OrderCheck::Allowed;
}

// The second action of a double click goes at the price of its click only: the ladder may have moved while
// the host handled the click or answered the check, and a row that no longer shows that price acts no more.
bool LadderActions::ShowsClickedPrice(const Clicked& click, int32_t col, int32_t row)
{
    if (click.col == col && click.row == row && ladder_.GetText(3, row) == click.price)
        return true;
    const bool cancel = col == 1 || col == 5;
    target_.Refused(cancel ? QStringLiteral("板移動のため未取消") : QStringLiteral("板移動のため未発注"),
                    QStringLiteral("ダブルクリックの%1: クリック時 \"%2\"、今 \"%3\"")
                        .arg(cancel ? QStringLiteral("取消") : QStringLiteral("注文"), click.price,
                             ladder_.GetText(3, row)));
    return false;
}

void LadderActions::RightClick(int16_t clickType, int32_t col, int32_t row)
{
    if (clickType != 0)
        return;
    if (row == MarketRow) {
        SendNariyuki(col, true);
    } else if (row == UpperRow) {
        SendCancelOutRange(col, row);
    } else if (IsPriceRow(row)) {
        if (col == 2 || col == 4)
            SendSashine(col, row, true);
        else if (col == 1 || col == 5)
            SendCancel(col, row);
    }
}

// The quantity of an order is the panel's at this moment; one that is not a whole number of at least one
// unit places no order and leaves the panel as it is.
bool LadderActions::ReadQuantity()
{
    const QString text = panel_.GetText(ValueCol, QuantityRow);
    const auto quantity = LadderNumber::PositiveQuantity(text);
    if (!quantity) {
        target_.Refused(QStringLiteral("枚数不正のため未発注"), QStringLiteral("注文枚数 \"%1\"").arg(text));
        return false;
    }
    maisu_ = QString::number(*quantity);
    return true;
}

void LadderActions::SendNariyuki(int32_t col, bool rightClick)
{
    const QString side = SideOf(col);
    if (side.isEmpty() || !ReadQuantity())
        return;
    target_.SendNariyuki(rightClick, side, maisu_);
}

void LadderActions::SendSashine(int32_t col, int32_t row, bool rightClick)
{
    const QString side = SideOf(col);
    if (side.isEmpty())
        return;
    const QString cell = ladder_.GetText(3, row);
    const auto price = LadderNumber::Parse(cell);
    if (!price || *price == 0.0) {
        target_.Refused(QStringLiteral("値段なしのため未発注"), QStringLiteral("値段 \"%1\"").arg(cell));
        return;
    }
    if (!ReadQuantity())
        return;
    target_.SendSashine(rightClick, side, LadderNumber::Shortest(*price), maisu_);
}

void LadderActions::SendCancel(int32_t col, int32_t row)
{
    if (ladder_.GetText(col, row).trimmed().isEmpty())
        return;
    const QString price = ladder_.GetText(3, row).trimmed();
    if (price.isEmpty())
        return;
    target_.KobetsuCancel(SideOf(col), price, {}, {});
}

// Only a cell that shows a sum of the user's own open orders cancels, and only the orders of that sum:
// those above the range in row 3, those below it in row 24, the bounds being the ones the sums used.
void LadderActions::SendCancelOutRange(int32_t col, int32_t row)
{
    if (col != 1 && col != 5)
        return;
    const QString shown = ladder_.GetText(col, row).trimmed();
    if (!shown.startsWith(u'(') || top_.isEmpty() || bottom_.isEmpty())
        return;
    if (options_.bothBounds)
        target_.KobetsuCancel(SideOf(col), {}, top_, bottom_);
    else if (row == UpperRow)
        target_.KobetsuCancel(SideOf(col), {}, top_, {});
    else
        target_.KobetsuCancel(SideOf(col), {}, {}, bottom_);
}

} // namespace larkspan
