#pragma once

#include "larkspan/charts/common/ChartWindowBase.h"
#include "larkspan/charts/common/ChartZoom.h"
#include "larkspan/charts/common/LayerPicture.h"
#include "larkspan/charts/common/SlotTable.h"
#include "larkspan/charts/intraday/DailyDrawMethod.h"
#include "larkspan/charts/intraday/IntradayKind.h"
#include "larkspan/charts/intraday/PlotPool.h"

#include <QRegion>
#include <QSize>
#include <memory>

namespace larkspan {

class DailyChartParent;
class DailyData;
class FxDailyChartParent;
class FxDailyData;
class GetDailyReply;

// The intraday line chart ("日中足") of one exchange contract or FX product over the last one to five days:
// price line, volume bars (exchange), closing prices (exchange), pen lines, zoom from 100 % to 900 % with
// panning, and a read-out at the pointer or at a picked time. The kind decides exchange or FX. The owner sets
// the key fields, the parent of the kind and the probe, then calls Load; it hands the window the server's
// pushes and replies, and the window answers through the parent. A push is applied only for the day count
// shown and acknowledged last; an FX push only after the reply to the current request (CanDraw).
class DailyChartWindow : public ChartWindowBase {
    Q_OBJECT
    Q_PROPERTY(int Nissuu READ Nissuu WRITE SetNissuu)

public:
    // Pixels an enlarged picture may take (4 bytes each). The system lends memory it may not have, so a huge
    // image seldom fails where it is made; beyond this budget the zoom fails at once and falls back to 100 %.
    static constexpr int64_t DefaultPixelBudget = int64_t(128) << 20;
    void SetPixelBudget(int64_t pixels) { pixelBudget_ = pixels; }

    explicit DailyChartWindow(const IntradayKind& kind = IntradayKind::Exchange(), QWidget* owner = nullptr);
    ~DailyChartWindow() override;

    // ---- Set by the owner before Load ----
    void SetParent(DailyChartParent* parent) { dailyParent_ = parent; }
    void SetParent(FxDailyChartParent* parent) { fxParent_ = parent; }
    // The codes run together: the owner's registry key.
    QString Key() const override;
    const IntradayKind& Kind() const { return kind_; }
    int Nissuu() const { return nissuu_; }
    // Day counts other than 1 to 5 are refused and the value stays, so a damaged settings file keeps the
    // owner's choice.
    void SetNissuu(int nissuu);

    // ---- From the owner; errors go back to it ----
    void AppendDailyData(const DailyData& data);
    void AppendFxDailyData(const FxDailyData& data);
    void SetOwari(const GetDailyReply& reply);
    void StartDraw() { canDraw_ = true; }
    void StopDraw() { canDraw_ = false; }
    bool CanDraw() const { return canDraw_; }
    // Ends the request and asks again for the day count shown, with an empty chart. For FX (a day roll) the
    // hour picker follows the new start hour, keeping the clock hour picked.
    void ClearChart();

    // ---- Painting ----
    void RefreshDailyData() { RefreshChart(); }
    void RefreshDailyDataForce() { RefreshChartForce(); }
    void PaintPrimary() override;
    void UpdateCaption();
    void UpdatePointData() override;

    // ---- Zoom, one step of +100 or -100, or ChartZoom::ResetStep ----
    void ChangeEnlargeRatio(int32_t step);
    const ChartZoom& Zoom() const { return zoom_; }

    // Pen lines (the chassis's) run in seconds of the frame and prices.

    QString GetJikanText(int32_t jikan) const { return kind_.TimeText(jikan); }
    QString GetNedanText(int64_t price) const;
    int32_t TimeMapAt(int32_t slot) const { return timeMap_.At(slot); }
    PlotPool* Pool() const override { return pool_.get(); }
    DailyDrawMethod* DrawMethod() const override { return drawMethod_.get(); }
    const QImage& ChartImage() const { return chart_.Image(); }
    const LayerPicture& Secondary() const { return secondary_; }

    QStringList GetConfigPropertyNames() override;

signals:
    // A zoom could not be drawn and the chart went back to 100 %: the owner explains why.
    void ZoomOutOfMemory();

protected:
    // Makes the layers for the shown size and the enlarged picture; a surface that cannot be made, or an
    // enlarged picture beyond the pixel budget, raises 480.
    virtual void AllocateLayers(QSize shown, QSize enlarged);
    void resizeEvent(QResizeEvent* event) override;
    void ResizeChart(int width, int height) override;
    void PlaceKindControls(const ChartWindowLayout::Places& places) override;
    void ShortCutKeyPressed() override;
    OpenEntry OpenChart() const override { return {kind_.ListKey, Codes(kind_.HasGen), true}; }

private:
    void BuildControls();
    void BuildPanel();
    void BuildReadOut();
    void ConnectControls();
    void InitControl() override;
    // A new pool, draw method and time map; the pen lines go.
    void InitChartResource() override;
    void ResetDrawMethod() override;
    void ReleaseChart() override;
    void ApplyZoom(int32_t step);
    bool CanPaintSecondary() const;
    void PaintSecondary() override;
    void DrawEnlarged(int32_t ahead);
    // Draws the chart with the enlarged picture's writes kept to the region.
    void DrawValuesWithin(const QRegion& region);
    void ShowPannedView();
    void PaintUserLine() override;
    template <typename Push>
    void AppendPush(const Push& data, bool withDeki);
    template <typename Push>
    void AppendPlotPool(const Push& data, bool withDeki);
    void OnDayRangeChosen();
    void OnUseMouseToggled();
    void OnMouseDown(Qt::MouseButton button, int x, int y);
    void OnMouseUp(Qt::MouseButton button, int x, int y);
    void OnMouseMove(int x, int y);
    int SelectedDayRange() const;
    void SetSelectDay();
    void SetSelectTime();
    std::shared_ptr<Plot> GetSelectTimeData() const;
    // ---- The parent of the kind ----
    void RequestData() override;
    // Also stops drawing until the reply to the next request.
    void EndRequests() override;
    void Acknowledge();
    void LeaveOwner() override;
    void OpenSibling(SiblingButton button);

    const IntradayKind& kind_;
    DailyChartParent* dailyParent_ = nullptr;
    FxDailyChartParent* fxParent_ = nullptr;
    int nissuu_ = 1;
    bool canDraw_ = false;
    int64_t pixelBudget_ = DefaultPixelBudget;

    std::unique_ptr<PlotPool> pool_;
    std::unique_ptr<DailyDrawMethod> drawMethod_;
    SlotTable timeMap_;
    ChartZoom zoom_;
    QSize shown_;
    bool composeAll_ = true;  // the next composition copies the whole chart (new layers, zoomed)
    // Zoomed: the parts of the enlarged picture that show the chart as it is now. Pans add parts; past
    // MaxDrawnParts rectangles they start anew from the view, which keeps a push's restricted drawing cheap.
    QRegion drawn_;
    static constexpr int MaxDrawnParts = 16;
    // How far past the view a pan draws the enlarged picture.
    static constexpr int32_t PanAhead = 160;
    LayerPicture chart_;
    LayerPicture secondary_;
    LayerPicture line_{0, 0, 0x000000};
    LayerPicture lineMask_;

    QComboBox* cmbDayRange_ = nullptr;
    QPushButton* cmdReduce_ = nullptr;
    QLabel* lblEnlargeRatio_ = nullptr;
    QPushButton* cmdEnlarge_ = nullptr;
    QComboBox* cmbSelectDay_ = nullptr;
    QComboBox* cmbSelectTime_ = nullptr;
    QComboBox* cmbSelectMinute_ = nullptr;
    QComboBox* cmbSelectSecond_ = nullptr;
    QLabel* lblSelectJikan_ = nullptr;
    QLabel* lblSelectNedan_ = nullptr;
    LineGroup nedan_, deki_, pen_;
};

} // namespace larkspan
