#pragma once

#include "larkspan/charts/common/ChartLayers.h"
#include "larkspan/charts/common/ChartWindowBase.h"
#include "larkspan/charts/common/SlotTable.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingParent.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingWindow.h"
#include "larkspan/charts/indicators/TechnicalChartDrawMethod.h"
#include "larkspan/charts/indicators/TechnicalChartPool.h"
#include "larkspan/charts/minute/CandleAxis.h"
#include "larkspan/charts/minute/CandleDrawMethod.h"
#include "larkspan/charts/minute/CandlePool.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace larkspan {

class CandleChartParent;
class CandleData;
class CandlePreData;
class GetCandlePreReply;
class GetCandleReply;

// The N-minute candle chart of one exchange product and contract month: 1 to 10-minute candles over the
// last one to five trading days with volume, previous closes, pen lines, a cross-hair read-out or a read-out
// of a chosen time. The owner sets the key fields, the parent and the probe, then calls Load; it hands the
// window the server's pushes and replies, and the window answers through the parent. A push is applied
// only when it answers the current bar length and range, and acknowledged last. Moving averages and
// Ichimoku lines, computed from the pre-history and the candles, are drawn over the candles while shown;
// their periods are set in the indicator settings window, which calls back through the settings parent.
class CandleChartWindow : public ChartWindowBase, public TechnicalChartConfigSettingParent {
    Q_OBJECT
    Q_PROPERTY(int Range READ Range WRITE SetRange)
    Q_PROPERTY(int Unit READ Unit WRITE SetUnit)
    Q_PROPERTY(bool IsMovingAverageShow MEMBER isMovingAverageShow_)
    Q_PROPERTY(int TecConfParamMovingAverageMV1 READ TecConfParamMovingAverageMV1 WRITE SetTecConfParamMovingAverageMV1)
    Q_PROPERTY(int TecConfParamMovingAverageMV2 READ TecConfParamMovingAverageMV2 WRITE SetTecConfParamMovingAverageMV2)
    Q_PROPERTY(bool IsIchimokuShow MEMBER isIchimokuShow_)
    Q_PROPERTY(int TecConfParamIchimokuKijun READ TecConfParamIchimokuKijun WRITE SetTecConfParamIchimokuKijun)
    Q_PROPERTY(int TecConfParamIchimokuTenkan READ TecConfParamIchimokuTenkan WRITE SetTecConfParamIchimokuTenkan)
    Q_PROPERTY(int TecConfParamIchimokuChiko READ TecConfParamIchimokuChiko WRITE SetTecConfParamIchimokuChiko)
    Q_PROPERTY(int TecConfParamIchimokuSenko1 READ TecConfParamIchimokuSenko1 WRITE SetTecConfParamIchimokuSenko1)
    Q_PROPERTY(int TecConfParamIchimokuSenko2 READ TecConfParamIchimokuSenko2 WRITE SetTecConfParamIchimokuSenko2)

public:
    static constexpr const char* WindowName = "CandleChartWindow";

    explicit CandleChartWindow(const CandleAxis& axis = CandleAxis::Exchange(), QWidget* owner = nullptr);
    ~CandleChartWindow() override;

    // ---- Set by the owner before Load ----
    void SetParent(CandleChartParent* parent) { parent_ = parent; }
    QString Key() const override { return ToriCD + ShiCD + ShnCD + Gen; }
    int Unit() const { return unit_; }
    // Bar lengths other than 1, 3, 5 and 10 are refused and the value stays, so a damaged settings file
    // keeps the owner's choice.
    void SetUnit(int unit);
    int Range() const { return range_; }
    // Ranges other than 1 to 5 are refused likewise.
    void SetRange(int range);

    // Indicator periods: values outside 1 to 100 are refused and the value stays.
    int TecConfParamMovingAverageMV1() const { return movingAverageMV1_; }
    void SetTecConfParamMovingAverageMV1(int value) { SetPeriod(movingAverageMV1_, value); }
    int TecConfParamMovingAverageMV2() const { return movingAverageMV2_; }
    void SetTecConfParamMovingAverageMV2(int value) { SetPeriod(movingAverageMV2_, value); }
    int TecConfParamIchimokuKijun() const { return ichimokuKijun_; }
    void SetTecConfParamIchimokuKijun(int value) { SetPeriod(ichimokuKijun_, value); }
    int TecConfParamIchimokuTenkan() const { return ichimokuTenkan_; }
    void SetTecConfParamIchimokuTenkan(int value) { SetPeriod(ichimokuTenkan_, value); }
    int TecConfParamIchimokuChiko() const { return ichimokuChiko_; }
    void SetTecConfParamIchimokuChiko(int value) { SetPeriod(ichimokuChiko_, value); }
    int TecConfParamIchimokuSenko1() const { return ichimokuSenko1_; }
    void SetTecConfParamIchimokuSenko1(int value) { SetPeriod(ichimokuSenko1_, value); }
    int TecConfParamIchimokuSenko2() const { return ichimokuSenko2_; }
    void SetTecConfParamIchimokuSenko2(int value) { SetPeriod(ichimokuSenko2_, value); }

    // ---- Pushes and replies from the owner; errors go back to it ----
    void AppendCandleData(const CandleData& data);
    void AppendCandlePreData(const CandlePreData& data);
    void SetOwari(const GetCandleReply& reply);
    void SetCandleStartIndex(const GetCandlePreReply& reply);
    // Ends the subscriptions and requests again with the bar length and range shown.
    virtual void ClearChart();

    // ---- Painting steps ----
    void RefreshCandleData() { RefreshChart(); }
    void RefreshCandleDataForce() { RefreshChartForce(); }
    void RefreshUserLine();
    void PaintPrimary() override;
    void UpdateCaption();
    void UpdatePointData() override;

    // Pen lines (the chassis's) run in axis minutes and prices.
    QString GetJikanText(int32_t candleTime) const;
    QString GetNedanText(int64_t price) const;
    int32_t TimeMapAt(int32_t slot) const { return timeMap_.At(slot); }
    int32_t CandleStartIndex() const { return candleStartIndex_; }
    const QImage& ChartImage() const { return layers_.Chart.Image(); }
    CandlePool* Pool() const override { return pool_.get(); }
    CandleDrawMethod* DrawMethod() const override { return drawMethod_.get(); }
    // The indicator pool under the key ("0" moving averages, "1" Ichimoku), or null while not shown.
    TechnicalChartPool* IndicatorPool(const QString& key) const;
    TechnicalChartConfigSettingWindow* SettingWindow() const { return settingWindow_; }
    const QImage& IndicatorImage() const { return layers_.TechnicalChart.Image(); }

    // ---- The indicator settings window's parent ----
    QList<std::shared_ptr<TechnicalChartConfig>> GetTechnicalChartConfigs() override;
    std::shared_ptr<TechnicalChartConfig> GetTechnicalChartConfig(int32_t index) override;
    void ReflectTechnicalChartConfig(const TechnicalChartConfig::Collection& ModifiedTecConfs) override;
    void RemoveTechnicalChartConfigSettingWindow() override;
    // Opens the settings window, or brings the open one forward.
    void ShowTechnicalChartConfig();

    QStringList GetConfigPropertyNames() override;

protected:
    enum class Sibling { Chooser, Daily, OneDay, Inheritance };

    // What the kinds of candle chart ask of their owners: the pre-history, then the candles.
    void RequestData() override;
    void EndRequests() override;
    virtual void Acknowledge();
    void LeaveOwner() override;
    virtual void OpenSibling(Sibling sibling);
    OpenEntry OpenChart() const override;
    void InitControl() override;
    void InitChartResource() override;
    void ReleaseChart() override;
    // The contract month as the caption shows it.
    virtual QString CaptionMonth() const;
    // Stores the candles of an accepted push and shows them: time map, price range, indicators, repaint,
    // caption and read-out.
    void StoreAndShow(const std::vector<std::shared_ptr<Candle>>& candles);
    void SetSelectTime();

    void ResizeChart(int width, int height) override;
    void PlaceKindControls(const ChartWindowLayout::Places& places) override;
    void ShortCutKeyPressed() override;

private:
    void BuildControls();
    void BuildPanel();
    void BuildIndicatorFrame();
    void ConnectControls();
    void ConnectIndicatorControls();
    void ResetDrawMethod() override;
    void PaintSecondary() override;
    void PaintUserLine() override;
    void RefleshDraw();
    void AppendDraw();
    void AppendCandlePool(const std::vector<std::shared_ptr<Candle>>& candles);
    void Resubscribe(bool unitChanged);
    void OnUnitChosen();
    void OnRangeChosen();
    void OnUseMouseToggled();
    void SetSelectDay();
    void SetSelectMinuts();
    std::shared_ptr<Candle> GetSelectTimeData() const;

    // ---- Indicators ----
    struct Indicator {
        QString Key;
        std::unique_ptr<TechnicalChartPool> Pool;
        std::unique_ptr<TechnicalChartDrawMethod> DrawMethod;
    };
    void InitTechnicalChartConfig();
    void SetMovingAverage(const TechnicalChartConfig& config);
    void SetIchimoku(const TechnicalChartConfig& config);
    void ReplaceIndicator(const TechnicalChartConfig& config, std::unique_ptr<TechnicalChartPool> pool,
                          const TechnicalChartPool::ParamContext& poolContext,
                          std::unique_ptr<TechnicalChartDrawMethod> drawMethod,
                          const TechnicalChartPool::ParamContext& drawContext);
    void CalcrateTechnicalChart();
    void CalcrateTechnicalChartForce();
    void InitTechnicalChartBasePoint();
    void RefreshCandleDataTechnicalChartForce();
    void OnIndicatorToggled(int32_t index, bool checked);
    void CloseSettingWindow();
    static void SetPeriod(int& period, int value);

    const CandleAxis& axis_;
    CandleChartParent* parent_ = nullptr;
    int unit_ = 5;
    int range_ = 1;
    bool isMovingAverageShow_ = false;
    int movingAverageMV1_ = 12;
    int movingAverageMV2_ = 48;
    bool isIchimokuShow_ = false;
    int ichimokuKijun_ = 26;
    int ichimokuTenkan_ = 9;
    int ichimokuChiko_ = 26;
    int ichimokuSenko1_ = 26;
    int ichimokuSenko2_ = 52;
    int32_t candleStartIndex_ = 0;
    std::shared_ptr<TechnicalChartConfig> tecConfs_[2];
    std::vector<Indicator> indicators_;
    bool reflecting_ = false;
    QPointer<TechnicalChartConfigSettingWindow> settingWindow_;

    std::unique_ptr<CandlePool> pool_;
    std::unique_ptr<CandleDrawMethod> drawMethod_;
    SlotTable timeMap_;
    ChartLayers layers_;

    QComboBox* cmbUnit_ = nullptr;
    QLabel* lblUnit_ = nullptr;
    QComboBox* cmbRange_ = nullptr;
    QComboBox* cmbSelectDay_ = nullptr;
    QComboBox* cmbSelectTime_ = nullptr;
    QComboBox* cmbSelectMinute_ = nullptr;
    QLabel* lblSelect_[5] = {};
    LineGroup nedan_, deki_, pen_;
    QCheckBox* chkShowMovingAverage_ = nullptr;
    QCheckBox* chkShowIchimoku_ = nullptr;
    QPushButton* cmdShowTechnicalChartConfig_ = nullptr;
};

} // namespace larkspan
