#pragma once

#include "larkspan/charts/minute/CandleChartWindow.h"

namespace larkspan {

class FxCandleChartParent;
class FxCandleData;

// The N-minute candle chart of one FX product over one to five FX days of 24 hours from the FX start hour:
// the candle chart with the FX axis, one subscription, no volume, pre-history or indicators, and pen lines
// composed onto the chart by mask and raster operations.
class FxCandleChartWindow : public CandleChartWindow {
    Q_OBJECT

public:
    explicit FxCandleChartWindow(QWidget* owner = nullptr);

    void SetParent(FxCandleChartParent* parent) { fxParent_ = parent; }
    // Applies a push of the window's bar length and range and acknowledges it; others are dropped.
    void AppendFxCandleData(const FxCandleData& data);
    // Rebuilds the hour list from the FX start hour, then ends the subscription and requests again.
    void ClearChart() override;

    QStringList GetConfigPropertyNames() override;

protected:
    void RequestData() override;
    void EndRequests() override;
    void Acknowledge() override;
    void LeaveOwner() override;
    void OpenSibling(Sibling sibling) override;
    OpenEntry OpenChart() const override;
    QString CaptionMonth() const override { return {}; }

private:
    FxCandleChartParent* fxParent_ = nullptr;
};

} // namespace larkspan
