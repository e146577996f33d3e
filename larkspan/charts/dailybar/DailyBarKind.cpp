#include "larkspan/charts/dailybar/DailyBarKind.h"

namespace larkspan {

namespace {

DailyBarKind FxKind()
{
    DailyBarKind kind;
    kind.Prices = PriceClassTable::Fx();
    kind.Ladder = PriceLadder::Short();
    kind.Ladder.AvoidOverlap = false;
    // Grid texts drawn without the overlap test would run into the ends' texts with our fonts.
    kind.Ladder.ClearOfEnds = true;
    kind.PositiveLowsOnly = false;
    kind.BlankPricesWithoutClose = false;
    kind.HasVolume = false;
    kind.KeepsVolume = false;
    return kind;
}

} // namespace

const DailyBarKind& DailyBarKind::Inheritance()
{
    static const DailyBarKind kind = [] {
        DailyBarKind k;
        k.Ladder.AvoidOverlap = false;
        // Grid texts drawn without the overlap test would run into the ends' texts with our fonts.
        k.Ladder.ClearOfEnds = true;
        return k;
    }();
    return kind;
}

const DailyBarKind& DailyBarKind::FxInheritance()
{
    static const DailyBarKind kind = [] {
        DailyBarKind k = FxKind();
        k.WindowName = "FxInheritanceChartWindow";
        k.InitDrawTraceName = "OneDayDrawMethod";
        k.AppendDataName = "AppendFxInheritanceData";
        k.ListKey = QStringLiteral("ShowFxInheritances");
        return k;
    }();
    return kind;
}

const DailyBarKind& DailyBarKind::FxOneDay()
{
    static const DailyBarKind kind = [] {
        DailyBarKind k = FxKind();
        k.WindowName = "FxOneDayChartWindow";
        k.RecordName = "OneDay";
        k.DrawTraceName = "OneDayDrawMethod";
        k.InitDrawTraceName = "OneDayDrawMethod";
        k.AppendDataName = "AppendFxOneDayData";
        k.ListKey = QStringLiteral("ShowFxOneDays");
        k.Pattern = QStringLiteral("一代足");
        k.PatternWidth = 585;
        k.MonthLines = false;
        k.CaptionSeparator = QStringLiteral(" - ") + QStringLiteral(" - ");
        k.SiblingButtons = true;
        return k;
    }();
    return kind;
}

// The exchange contract-life chart: the daily bars' tables, keyed by contract month, candles only.
const DailyBarKind& DailyBarKind::OneDay()
{
    static const DailyBarKind kind = [] {
        DailyBarKind k = Inheritance();
        k.WindowName = "OneDayChartWindow";
        k.RecordName = "OneDay";
        k.DrawTraceName = "OneDayDrawMethod";
        k.InitDrawTraceName = "OneDayDrawMethod";
        k.AppendDataName = "AppendOneDayData";
        k.ListKey = QStringLiteral("ShowOneDays");
        k.Pattern = QStringLiteral("一代足");
        k.PatternWidth = 585;
        k.HasGen = true;
        k.LastPushSlot = LastSlot + 1;
        k.HasVolume = false;
        k.ShowsIdleVolumeGroup = true;
        k.MonthLines = false;
        k.SiblingButtons = true;
        return k;
    }();
    return kind;
}

} // namespace larkspan
