#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

class GridControl;
class LadderOrderTarget;

// The order panel under a ladder: side, method and execution condition to choose, the order quantity and
// the maximum quantity, which the host owns. The user's changes go to the host; the "発注" button sends the
// panel's order. Quantities that are not whole numbers of at least one unit are never sent.
class OrderPanel {
public:
    static constexpr int32_t SideRow = 1;
    static constexpr int32_t MethodRow = 2;
    static constexpr int32_t ConditionRow = 3;
    static constexpr int32_t MaisuRow = 4;
    static constexpr int32_t MaxMaisuRow = 5;
    static constexpr int32_t ValueCol = 5;
    static constexpr int32_t WheelNotch = 120;

    struct Lists {
        QStringList sides;
        QStringList methods;
        QStringList conditions;
        // The method shown after a refill (position in methods).
        int shownMethod = 0;
        // Without conditions the condition row is left as it is and the order passes no condition code.
        bool hasConditions = true;
    };

    OrderPanel(GridControl& panel, LadderOrderTarget& target);

    // Prepares the grid: labels, combo and integer cells and their bounds.
    void InitPanel(int32_t minQuantity, int32_t maxQuantity);
    // Asks the host for both quantities and fills the panel with the lists' first items and them.
    void SetMaisu(const Lists& lists);
    void OrderButtonClick();
    void EditChange(int32_t col, int32_t row);
    void Click(int32_t col, int32_t row);
    // A wheel turn over the panel: whole notches only (touchpads and fine wheels add up), one step per
    // notch message within the cell's bounds, and the host hears the new value. A step that computes
    // nothing raises nothing.
    void Wheel(int32_t delta);

    QString Maisu;
    QString MaxMaisu;

private:
    QString CodeOf(int32_t row) const;
    void Report(int32_t row, const QString& value);

    GridControl& panel_;
    LadderOrderTarget& target_;
    int32_t wheelRest_ = 0;
    bool hasConditions_ = true;
};

} // namespace larkspan
