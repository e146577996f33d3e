/*
 * Turns FX candle pushes into candles for the shared candle chart and routes each request, end,
 * acknowledgement, removal and sibling opening to the owner. That owner is given through
 * SetParent, which must be called before any of these run. A push is taken only when its range and
 * bar length match the window's; it is then checked, converted, stored and shown, and only after
 * that acknowledged.
 */
#include "larkspan/charts/minute/FxCandleChartWindow.h"

#include "larkspan/charts/minute/FxCandleChartParent.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

namespace {

const QString ShowKey = QStringLiteral("ShowFxCandles");

} // namespace

FxCandleChartWindow::FxCandleChartWindow(QWidget* owner) : CandleChartWindow(CandleAxis::Fx(), owner) {}

QStringList FxCandleChartWindow::GetConfigPropertyNames()
{
    // Only the first eight of the base chart's property names are kept for the FX chart.
    return CandleChartWindow::GetConfigPropertyNames().mid(0, 8);
}

void FxCandleChartWindow::AppendFxCandleData(const FxCandleData& data)
{
    TraceGuard trace("FxCandleChartWindow", "AppendFxCandleData");
    if (data.Range() != Range() || data.Unit() != Unit())
        return;
    const QList<int32_t>& jikan = data.Jikan();
    const auto count = jikan.size();
    // Every price array must be at least as long as the time list, and each time must lie within
    // the FX axis's TimeMapBound. Either failure throws before StoreAndShow, so a bad push shows
    // nothing and is not acknowledged.
    if (data.HighNedan().size() < count || data.LowNedan().size() < count || data.StartNedan().size() < count
        || data.EndNedan().size() < count)
        throw platform::NumberedError::IndexOutOfRange(QStringLiteral("FxCandleChartWindow"));
    std::vector<std::shared_ptr<Candle>> candles;
    candles.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (jikan[i] < 0 || jikan[i] > CandleAxis::Fx().TimeMapBound)
            throw platform::NumberedError::IndexOutOfRange(QStringLiteral("FxCandleChartWindow"));
        // CandleDeki is never set, since FX pushes carry no volume.
        auto candle = std::make_shared<Candle>();
        candle->CandleTime = jikan[i];
        candle->CandleHigh = data.HighNedan()[i];
        candle->CandleLow = data.LowNedan()[i];
        candle->CandleStart = data.StartNedan()[i];
        candle->CandleEnd = data.EndNedan()[i];
        candles.push_back(std::move(candle));
    }
    StoreAndShow(candles);
    Acknowledge();
}

void FxCandleChartWindow::ClearChart()
{
    // The select time is reset before the base clear runs.
    SetSelectTime();
    CandleChartWindow::ClearChart();
}

void FxCandleChartWindow::RequestData()
{
    fxParent_->GetFxCandle(ToriCD, ShiCD, ShnCD, Unit(), int16_t(Range()));
}

void FxCandleChartWindow::EndRequests()
{
    fxParent_->EndGetFxCandle(ToriCD, ShiCD, ShnCD, Unit());
}

void FxCandleChartWindow::Acknowledge()
{
    fxParent_->FxCandleDataExecutedNotify(ToriCD, ShiCD, ShnCD, Unit());
}

void FxCandleChartWindow::LeaveOwner()
{
    fxParent_->RemoveFxCandleChartWindow(ToriCD, ShiCD, ShnCD);
}

void FxCandleChartWindow::OpenSibling(Sibling sibling)
{
    switch (sibling) {
    case Sibling::Chooser:
        fxParent_->LoadCandleShnMasterWindow();
        break;
    case Sibling::Daily:
        fxParent_->AppendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
        break;
    case Sibling::OneDay:
        fxParent_->AppendFxOneDayChartWindow(ToriCD, ShiCD, ShnCD);
        break;
    case Sibling::Inheritance:
        fxParent_->AppendFxInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
        break;
    }
}

ChartWindowBase::OpenEntry FxCandleChartWindow::OpenChart() const
{
    return {ShowKey, Codes(false)};
}

} // namespace larkspan
