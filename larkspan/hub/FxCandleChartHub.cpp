/*
 * Owns the FX candle chart windows, keyed by their three codes run together. The dispatcher
 * delivers candle data to the window found by those codes, through a recovering path. Opening a
 * chart brings an existing window forward or builds a new one. The parent calls that windows make
 * send keyed messages over the main window's session. Calls that open other chart kinds go through
 * optional links and do nothing when no link is set. Saved lists reopen charts from the master
 * records, and close-all and fault-close go through windows_ using the same three codes.
 */
#include "larkspan/hub/FxCandleChartHub.h"

#include "larkspan/charts/common/CursorPointerProbe.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/minute/CandleAxis.h"
#include "larkspan/charts/minute/FxCandleChartWindow.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

namespace {

// Every new window starts with this unit; the range differs by path, with NewRange used only when
// opening by key.
constexpr int32_t NewUnit = 5;
constexpr int16_t NewRange = 1;

// A single probe built on first use and shared by every candle window.
CursorPointerProbe& Probe()
{
    static CursorPointerProbe probe;
    return probe;
}

// Like the daily-bar helper but without Gen, since candle messages carry only the three codes and
// the unit.
template <typename M>
std::shared_ptr<M> Keyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    message->SetUnit(Unit);
    return message;
}

} // namespace

FxCandleChartHub::FxCandleChartHub(MainWindow& main) : main_(main) {}

FxCandleChartHub::~FxCandleChartHub()
{
    // Codes gives each window's key fields as windows_ deletes them.
    windows_.DeleteAll(Codes);
}

QStringList FxCandleChartHub::Codes(const FxCandleChartWindow& window)
{
    return {window.ToriCD, window.ShiCD, window.ShnCD};
}

void FxCandleChartHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // Both lambdas take any message with the three code getters, so the same pair can serve
    // further rows.
    const auto find = [this](const auto& message) {
        return GetFxCandleChartWindow(message.ToriCD(), message.ShiCD(), message.ShnCD());
    };
    const auto key = [](const auto& message) { return message.ToriCD() + message.ShiCD() + message.ShnCD(); };
    // Each data message is found by its codes and appended, and the prefix starts its arrival
    // line. Recovering is also given key, to name the chart when an append must be recovered.
    dispatcher.Add<FxCandleData>(dispatcher.Recovering(QStringLiteral("Candle Data Come. -> "), key, find,
                                                       &FxCandleChartWindow::AppendFxCandleData));
    // The FX day roll: the new start hour first, then every FX chart starts again on it.
}

FxCandleChartWindow* FxCandleChartHub::GetFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                              const QString& ShnCD) const
{
    return windows_.Find(ToriCD + ShiCD + ShnCD);
}

void FxCandleChartHub::AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                 const QString& ShnMei, const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendFxCandleChartWindow");
    // An open chart is only brought forward, and a refused opening builds nothing; both return
    // before any window is created.
    if (windows_.BringForward(ToriCD + ShiCD + ShnCD) || WindowOpening::Refused())
        return;
    auto* window = new FxCandleChartWindow();
    // The hub is the window's parent interface, so its calls land in the methods below.
    window->SetParent(this);
    window->SetShortCutKeyParent(&main_.Settings());
    window->SetPointerProbe(&Probe());
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->ShnMei = ShnMei;
    window->NedanKbn = NedanKbn;
    window->SetUnit(NewUnit);
    window->SetRange(Range);
    // The key here must match the one Find and Remove build from the same codes; opening messages
    // are shown through the main window.
    windows_.Open(ToriCD + ShiCD + ShnCD, window, [this](const QString& text) { main_.ShowMessageWindow(text); });
}

void FxCandleChartHub::AppendFxCandleChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD)
{
    // Without loaded candle masters, opening by key does nothing.
    const auto masters = MasterPool::Current().GetFxCandleMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    // A missing record or an empty one is skipped silently.
    if (!record || !*record)
        return;
    AppendFxCandleChartWindow(ToriCD, ShiCD, ShnCD, (*record)->ShnMei(), (*record)->NedanKbn(), NewRange);
}

void FxCandleChartHub::ReopenSaved(const QString& showFxCandles)
{
    for (const QString& entry : OpenChartList::Entries(showFxCandles)) {
        // chopped(1) drops each entry's last character before splitting, so only an entry such as
        // "T:S:N" plus one closing character yields three fields. Any other count is skipped.
        const QStringList fields = entry.chopped(1).split(u':');
        if (fields.size() == 3)
            AppendFxCandleChartWindowByKey(fields[0], fields[1], fields[2]);
    }
}

QString FxCandleChartHub::CloseAll()
{
    return windows_.CloseAll(Codes);
}

bool FxCandleChartHub::KeepFaultClosed(const QWidget* window, const QString& reason)
{
    // The kind's window name tags the log line and the kept entry.
    return windows_.KeepFaultClosed(window, QString::fromLatin1(CandleAxis::Fx().WindowName), Codes, reason);
}

void FxCandleChartHub::ClearCharts()
{
    windows_.ForEach([](FxCandleChartWindow& window) { window.ClearChart(); });
}

void FxCandleChartHub::TileFxCandleChartWindow()
{
    windows_.Tile({});
}

void FxCandleChartHub::GetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit,
                                   int16_t Range)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_GetFxCandle");
    // The same one-byte bound as the daily-bar requests; an out-of-range value raises before any
    // message is built.
    if (Range < 0 || Range > 255)
        throw platform::NumberedError::Overflow(QStringLiteral("MainWindow"));
    auto request = Keyed<larkspan::GetFxCandle>(ToriCD, ShiCD, ShnCD, Unit);
    request->SetRange(uint8_t(Range));
    main_.Session().SendInfoData(request);
}

void FxCandleChartHub::EndGetFxCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, int32_t Unit)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_EndGetFxCandle");
    main_.Session().SendInfoData(Keyed<EndGetFxCandleRequest>(ToriCD, ShiCD, ShnCD, Unit));
}

void FxCandleChartHub::RemoveFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_RemoveFxCandleChartWindow");
    windows_.Remove(ToriCD + ShiCD + ShnCD);
}

void FxCandleChartHub::FxCandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                  int32_t Unit)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_FxCandleDataExecutedNotify");
    // The debug line is built only while it would be shown.
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + QString::number(Unit) + QStringLiteral(" ExecutedNotify."));
    main_.Session().SendInfoData(Keyed<larkspan::FxCandleDataExecutedNotify>(ToriCD, ShiCD, ShnCD, Unit));
}

void FxCandleChartHub::LoadCandleShnMasterWindow()
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_LoadCandleShnMasterWindow");
    // Each link may be unset, and then the call ends after its trace with nothing opened.
    if (links_.loadCandleShnMasterWindow)
        links_.loadCandleShnMasterWindow();
}

void FxCandleChartHub::AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_AppendFxDailyChartWindow");
    if (links_.appendFxDailyChartWindow)
        links_.appendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
}

void FxCandleChartHub::AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_AppendFxOneDayChartWindow");
    if (links_.appendFxOneDayChartWindow)
        links_.appendFxOneDayChartWindow(ToriCD, ShiCD, ShnCD);
}

void FxCandleChartHub::AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxCandleChartParent_AppendFxInheritanceChartWindow");
    if (links_.appendFxInheritanceChartWindow)
        links_.appendFxInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
}

} // namespace larkspan
