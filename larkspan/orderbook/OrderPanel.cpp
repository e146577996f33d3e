/*
 * Runs a five-row grid under a ladder where the user chooses side, method and condition and sets
 * the order and maximum quantities. InitPanel locks the grid, types the value cells and unlocks
 * them; it must run before SetMaisu, which fills the combos of those cells. OrderButtonClick
 * checks the quantity, then the selections, and only then sends. EditChange and Wheel pass
 * quantity edits to the host through Report and keep Maisu and MaxMaisu in step.
 */
#include "larkspan/orderbook/OrderPanel.h"

#include "larkspan/grid/GridControl.h"
#include "larkspan/orderbook/LadderNumber.h"
#include "larkspan/orderbook/LadderOrderTarget.h"

namespace larkspan {

namespace {

// kLabels[row - 1] labels rows 1 to 5 in order.
const QString kLabels[] = {QStringLiteral("売買"), QStringLiteral("注文方法"), QStringLiteral("執行条件"),
                           QStringLiteral("注文枚数"), QStringLiteral("最大注文枚数")};

} // namespace

OrderPanel::OrderPanel(GridControl& panel, LadderOrderTarget& target) : panel_(panel), target_(target) {}

void OrderPanel::InitPanel(int32_t minQuantity, int32_t maxQuantity)
{
    panel_.SetMaxCols(5);
    panel_.SetMaxRows(5);
    // Locking every cell first leaves only the value cells, which the loop unlocks, editable.
    panel_.SetCol(GridControl::All);
    panel_.SetRow(GridControl::All);
    panel_.SetLock(true);
    for (int32_t row = SideRow; row <= MaxMaisuRow; ++row) {
        // Columns 2 to 4 stay empty: the label stands in column 1 and takes their room, which the narrow
        // columns of the wide layout need for "最大注文枚数".
        panel_.AddCellSpan(1, row, 4, 1);
        panel_.SetCol(ValueCol);
        panel_.SetRow(row);
        // Rows 1 to 3 are combos and rows 4 and 5 are integers.
        panel_.SetCellType(row <= ConditionRow ? GridControl::CellType::ComboBox : GridControl::CellType::Integer);
        if (row >= MaisuRow) {
            panel_.SetTypeIntegerMin(minQuantity);
            panel_.SetTypeIntegerMax(maxQuantity);
        }
        panel_.SetLock(false);
    }
}

void OrderPanel::SetMaisu(const Lists& lists)
{
    target_.GetMaisu(Maisu);
    target_.GetMaxMaisu(MaxMaisu);
    const QStringList* combos[] = {&lists.sides, &lists.methods, &lists.conditions};
    // Only the method row shows a chosen item. QStringList::value returns an empty string when the
    // position is out of range.
    const int shown[] = {0, lists.shownMethod, 0};
    hasConditions_ = lists.hasConditions;
    for (int32_t row = SideRow; row <= MaxMaisuRow; ++row) {
        // The whole row is skipped, label included.
        if (row == ConditionRow && !hasConditions_)
            continue;
        if (row <= ConditionRow) {
            panel_.SetCol(ValueCol);
            panel_.SetRow(row);
            panel_.TypeComboBoxClear();
            for (const QString& item : *combos[row - 1])
                panel_.TypeComboBoxAddItem(item);
        }
        panel_.SetText(1, row, kLabels[row - 1]);
        for (int32_t col = 2; col <= 4; ++col)
            panel_.SetText(col, row, {});
        const QString value = row <= ConditionRow ? combos[row - 1]->value(shown[row - 1]) : row == MaisuRow ? Maisu : MaxMaisu;
        panel_.SetText(ValueCol, row, value);
    }
}

QString OrderPanel::CodeOf(int32_t row) const
{
    panel_.SetCol(ValueCol);
    panel_.SetRow(row);
    const int32_t index = panel_.TypeComboBoxCurSel();
    // Gives the 1-based position as text: selection 0 gives "1", and no selection (-1) gives an
    // empty code.
    return index >= 0 && index < panel_.TypeComboBoxList().size() ? QString::number(index + 1) : QString();
}

void OrderPanel::OrderButtonClick()
{
    const QString text = panel_.GetText(ValueCol, MaisuRow);
    const auto quantity = LadderNumber::PositiveQuantity(text);
    if (!quantity) {
        target_.Refused(QStringLiteral("枚数不正のため未発注"), QStringLiteral("注文枚数 \"%1\"").arg(text));
        return;
    }
    // The order keeps the parsed quantity as plain number text, even if the selection check below
    // then refuses the order.
    Maisu = QString::number(*quantity);
    const QString side = CodeOf(SideRow);
    const QString method = CodeOf(MethodRow);
    // Without conditions, the order carries an empty condition code.
    const QString condition = hasConditions_ ? CodeOf(ConditionRow) : QString();
    if (side.isEmpty() || method.isEmpty() || (hasConditions_ && condition.isEmpty())) {
        target_.Refused(QStringLiteral("未選択項目のため未発注"),
                        QStringLiteral("売買 \"%1\"、注文方法 \"%2\"、執行条件 \"%3\"").arg(side, method, condition));
        return;
    }
    target_.SendOrderButton(side, method, condition, Maisu);
}

void OrderPanel::Report(int32_t row, const QString& value)
{
    if (row == MaisuRow)
        target_.SetItaMaisu(value);
    else
        target_.SetItaMaxMaisu(value);
}

void OrderPanel::EditChange(int32_t col, int32_t row)
{
    if (col != ValueCol || (row != MaisuRow && row != MaxMaisuRow))
        return;
    // The host hears the value before Maisu or MaxMaisu takes it.
    const QString value = QString::number(panel_.GetInteger(ValueCol, row));
    Report(row, value);
    (row == MaisuRow ? Maisu : MaxMaisu) = value;
}

void OrderPanel::Click(int32_t, int32_t row)
{
    panel_.SetActiveCell(ValueCol, row);
}

void OrderPanel::Wheel(int32_t delta)
{
    panel_.SetBlockMode(false);
    const int32_t row = panel_.ActiveRow();
    panel_.SetActiveCell(ValueCol, row);
    if (row != MaisuRow && row != MaxMaisuRow)
        return;
    // Partial deltas carry over: 60 and then 60 make one notch with rest 0, and -200 gives -1
    // notch with rest -80, because division truncates toward zero.
    wheelRest_ += delta;
    const int32_t notches = wheelRest_ / WheelNotch;
    wheelRest_ -= notches * WheelNotch;
    const QString text = panel_.GetText(ValueCol, row).trimmed();
    // The rest is kept even when nothing steps.
    if (notches == 0 || text.isEmpty())
        return;
    // Selecting the cell makes TypeIntegerMax and TypeIntegerMin read the bounds that InitPanel
    // set.
    panel_.SetCol(ValueCol);
    panel_.SetRow(row);
    int32_t v = panel_.GetInteger(ValueCol, row);
    // The value moves one step however many notches arrived. A delta of 360 still adds only 1,
    // within the cell's bounds.
    v = notches > 0 ? std::min(v + 1, panel_.TypeIntegerMax()) : std::max(v - 1, panel_.TypeIntegerMin());
    panel_.SetText(ValueCol, row, QString::number(v));
    Report(row, QString::number(v));
}

} // namespace larkspan
