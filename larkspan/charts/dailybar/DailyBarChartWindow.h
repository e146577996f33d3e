#pragma once

#include "larkspan/charts/common/ChartLayers.h"
#include "larkspan/charts/common/ChartWindowBase.h"
#include "larkspan/charts/common/SlotTable.h"
#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/charts/dailybar/DailyBarDrawMethod.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"
#include "larkspan/charts/dailybar/DailyBarPool.h"

#include <QMap>
#include <memory>

namespace larkspan {

class FxInheritanceData;
class FxOneDayData;
class InheritanceData;
class OneDayData;

// A daily-bar chart window of one product: a candle per trading day over the last one to six months, with
// volume where the kind has it, a read-out of the day under the pointer or of a picked month and day, pen
// lines, translucency and top-most. The kind gives its names, prices and extras. The owner sets the key
// fields, the parent and the probe, then calls Load; it hands the window the pushes of its key, and the
// window answers through the parent. A push is applied only when it answers the current range, and
// acknowledged last.
class DailyBarChartWindow : public ChartWindowBase {
    Q_OBJECT
    Q_PROPERTY(int Range READ Range WRITE SetRange)

public:
    static constexpr int32_t DefaultRange = 3;

    explicit DailyBarChartWindow(const DailyBarKind& kind = DailyBarKind::Inheritance(), QWidget* owner = nullptr);
    ~DailyBarChartWindow() override;

    const DailyBarKind& Kind() const { return kind_; }

    // ---- Set by the owner before Load ----
    void SetParent(DailyBarChartParent* parent) { parent_ = parent; }
    QString Key() const override { return ToriCD + ShiCD + ShnCD + Gen; }
    int Unit() const { return 1; }
    int Range() const { return range_; }
    // Ranges other than 1 to 6 are refused and the value stays, so a damaged settings file keeps the
    // owner's choice.
    void SetRange(int range);

    // ---- Pushes from the owner; errors go back to it ----
    void AppendInheritanceData(const InheritanceData& data);
    void AppendFxInheritanceData(const FxInheritanceData& data);
    void AppendFxOneDayData(const FxOneDayData& data);
    void AppendOneDayData(const OneDayData& data);
    // Ends the subscription and requests again with the range shown.
    void ClearChart();

    // ---- Painting steps ----
    void RefreshData() { RefreshChart(); }
    void RefreshDataForce() { RefreshChartForce(); }
    void PaintPrimary() override;
    void UpdateCaption();
    void UpdatePointData() override;

    // The read-out's text of a price, unpadded.
    QString GetNedanText(int64_t price) const;
    int32_t JikanIndexAt(int32_t slot) const { return jikanIndex_.At(slot); }
    const QImage& ChartImage() const { return layers_.Chart.Image(); }
    DailyBarPool* Pool() const override { return pool_.get(); }
    DailyBarDrawMethod* DrawMethod() const override { return drawMethod_.get(); }

    QStringList GetConfigPropertyNames() override;

protected:
    // Codes holding "]", CR or LF would make a settings section that cannot be written back.
    bool Savable() const override;
    OpenEntry OpenChart() const override { return {kind_.ListKey, Codes(kind_.HasGen), true}; }
    void ResizeChart(int width, int height) override;
    void PlaceKindControls(const ChartWindowLayout::Places& places) override;
    void ShortCutKeyPressed() override;

private:
    // The arrays of a push, whatever its message class; shared, not copied.
    struct Push {
        int32_t Range = 0;
        QList<int32_t> High, Low, Start, End, Deki, Jikan;
        QList<int16_t> Hiduke;
    };
    // A picked month's days and their slots, in pool order.
    struct MonthDays {
        QList<int32_t> Days;
        QList<int32_t> Jikans;
    };

    void BuildControls();
    void BuildPanel();
    void BuildOptionGroups();
    void ConnectControls();
    void InitControl() override;
    // A new pool, draw method and slot table; the pen lines and the day picker's lists go.
    void InitChartResource() override;
    void ResetDrawMethod() override;
    void ReleaseChart() override;
    // The subscription of the range shown, through the parent.
    void RequestData() override;
    void EndRequests() override;
    void LeaveOwner() override;
    void PaintSecondary() override;
    void PaintUserLine() override;
    // A push that replaced days alone redraws their columns and composes them; anything else, everything.
    void RefreshPushed();
    void RedrawChangedDays();
    void ApplyPush(const Push& push);
    void AppendPool(const Push& push);
    void CheckPush(const Push& push) const;
    void OnRangeChosen();
    void OnUseMouseToggled();
    void OnMonthChosen();
    void SetSelectMonth();
    void SetSelectDay();
    std::shared_ptr<DailyBar> GetSelectTimeData() const;

    const DailyBarKind& kind_;
    DailyBarChartParent* parent_ = nullptr;
    int range_ = DefaultRange;
    std::unique_ptr<DailyBarPool> pool_;
    std::unique_ptr<DailyBarDrawMethod> drawMethod_;
    SlotTable jikanIndex_;
    ChartLayers layers_;
    // The secondary layer as the last full redraw left it before the days were drawn, and whether it is
    // still that of the draw method, the pool and the size: replaced days are drawn again over it.
    LayerPicture frame_;
    bool frameKept_ = false;
    QMap<int32_t, MonthDays> selectDays_;
    int32_t selectedMonth_ = 0;
    int32_t monthListSize_ = 0;
    int32_t monthListRange_ = 0;

    QComboBox* cmbRange_ = nullptr;
    QComboBox* cmbSelectMonth_ = nullptr;
    QComboBox* cmbSelectDay_ = nullptr;
    QLabel* lblSelect_[5] = {};
    LineGroup nedan_, deki_, pen_;
};

} // namespace larkspan
