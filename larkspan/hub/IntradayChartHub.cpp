/*
 * Opens exchange and FX intraday chart windows into two registries keyed by their joined codes,
 * and sends the charts' requests and acknowledgements to the server through the main window's
 * session. It also adds the dispatcher rows that route server pushes and replies to the chart
 * found by the same key. It reopens charts from saved lists by looking products up in the master
 * pool. Openings of sibling charts go either to the main window's candle hub or to the optional
 * links. Both registries and one shared pointer probe are the state every chart of this hub
 * shares.
 */
#include "larkspan/hub/IntradayChartHub.h"

#include "larkspan/charts/common/CursorPointerProbe.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/intraday/DailyChartWindow.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"
#include "platform/core/NumberedError.h"
#include "platform/core/Rounding.h"

namespace larkspan {

namespace {

// Created on first use and handed to every chart window of both kinds, so they all share one
// probe.
CursorPointerProbe& Probe()
{
    static CursorPointerProbe probe;
    return probe;
}

// Builds a fresh message of type M with the three product codes set; the four-argument overload
// below adds Gen on top of this one.
template <typename M>
std::shared_ptr<M> Keyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    return message;
}

template <typename M>
std::shared_ptr<M> Keyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    auto message = Keyed<M>(ToriCD, ShiCD, ShnCD);
    message->SetGen(Gen);
    return message;
}

// A day count outside a Byte fails here, back to the calling window.
uint8_t NissuuByte(int16_t Nissuu)
{
    // For example, 30 passes as 30, while -1 or 300 throws before any request is built, so nothing
    // is sent.
    if (Nissuu < 0 || Nissuu > 255)
        throw platform::NumberedError::Overflow(QStringLiteral("MainWindow"));
    return uint8_t(Nissuu);
}

} // namespace

IntradayChartHub::IntradayChartHub(MainWindow& main) : main_(main) {}

IntradayChartHub::~IntradayChartHub()
{
    // Both registries are given Codes, the same key function they use when closing, for the
    // windows they still hold.
    windows_.DeleteAll(Codes);
    fxWindows_.DeleteAll(Codes);
}

// The fields of a chart's key and saved entry: four for an exchange chart, three for FX. For
// ToriCD "A", ShiCD "B", ShnCD "C" and Gen "D", joining them gives "ABCD", the key Open stores and
// GetDailyChartWindow looks up.
QStringList IntradayChartHub::Codes(const DailyChartWindow& window)
{
    QStringList codes{window.ToriCD, window.ShiCD, window.ShnCD};
    if (window.Kind().HasGen)
        codes << window.Gen;
    return codes;
}

void IntradayChartHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // Each finder looks a message's chart up by the codes in the message; a null result means that
    // no open chart matches.
    const auto find = [this](const auto& message) {
        return GetDailyChartWindow(message.ToriCD(), message.ShiCD(), message.ShnCD(), message.Gen());
    };
    const auto findFx = [this](const auto& message) {
        return GetFxDailyChartWindow(message.ToriCD(), message.ShiCD(), message.ShnCD());
    };
    // An FX push waits for the reply to the chart's current request; until then it is dropped unanswered.
    const auto findDrawingFx = [findFx](const FxDailyData& message) {
        DailyChartWindow* window = findFx(message);
        return window && window->CanDraw() ? window : nullptr;
    };
    // Pushes append to the found chart. The exchange reply calls SetOwari, and the FX reply calls
    // StartDraw, which is the step that findDrawingFx waits for before it lets FX pushes through.
    dispatcher.Add<DailyData>(dispatcher.Recovering(find, &DailyChartWindow::AppendDailyData));
    dispatcher.Add<FxDailyData>(dispatcher.Recovering(findDrawingFx, &DailyChartWindow::AppendFxDailyData));
    dispatcher.Add<GetDailyReply>(MessageDispatcher::Plain(find, &DailyChartWindow::SetOwari));
    dispatcher.Add<GetFxDailyReply>(
        MessageDispatcher::Plain(findFx, [](DailyChartWindow& window, const GetFxDailyReply&) { window.StartDraw(); }));
}

// The key is a plain concatenation with no separator, built in the same order as the key Open
// makes with codes.join.
DailyChartWindow* IntradayChartHub::GetDailyChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                        const QString& ShnCD, const QString& Gen) const
{
    return windows_.Find(ToriCD + ShiCD + ShnCD + Gen);
}

DailyChartWindow* IntradayChartHub::GetFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                          const QString& ShnCD) const
{
    return fxWindows_.Find(ToriCD + ShiCD + ShnCD);
}

void IntradayChartHub::Open(Registry& registry, const IntradayKind& kind, const QStringList& codes,
                            const QString& ShnMei, const QString& NedanKbn, int32_t Nissuu)
{
    const QString key = codes.join(QString());
    // BringForward comes first, so an already open chart is raised even when WindowOpening would
    // refuse a new one.
    if (registry.BringForward(key) || WindowOpening::Refused())
        return;
    auto* window = new DailyChartWindow(kind);
    // HasGen chooses which parent interface the chart calls back through: exchange charts reach
    // GetDaily and its siblings, and FX charts reach GetFxDaily and its siblings.
    if (kind.HasGen)
        window->SetParent(static_cast<DailyChartParent*>(this));
    else
        window->SetParent(static_cast<FxDailyChartParent*>(this));
    window->SetShortCutKeyParent(&main_.Settings());
    window->SetPointerProbe(&Probe());
    window->ToriCD = codes[0];
    window->ShiCD = codes[1];
    window->ShnCD = codes[2];
    // value(3) gives an empty Gen for the three-field FX list, where codes[3] would be out of
    // range.
    window->Gen = codes.value(3);
    window->ShnMei = ShnMei;
    window->NedanKbn = NedanKbn;
    window->SetNissuu(Nissuu);
    connect(window, &DailyChartWindow::ZoomOutOfMemory, this,
            [this] { main_.ShowMessageWindow(Registry::OutOfMemoryText()); });
    // The callback lets the registry report a failed load through the main window's message
    // window.
    registry.Open(key, window, [this](const QString& text) { main_.ShowMessageWindow(text); });
}

void IntradayChartHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                              int32_t Nissuu)
{
    TraceGuard trace("MainWindow", "AppendDailyChartWindow");
    Open(windows_, IntradayKind::Exchange(), {ToriCD, ShiCD, ShnCD, Gen}, ShnMei, NedanKbn, Nissuu);
}

void IntradayChartHub::AppendDailyChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                   const QString& ShnCD, const QString& Gen)
{
    // Nothing opens when the intraday masters are not loaded, or when they have no record, or a
    // null one, for the product. The lookup uses only the three product codes, so any Gen is
    // accepted, and the day count is always 1.
    const auto masters = MasterPool::Current().GetDailyMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    if (!record || !*record)
        return;
    AppendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen, (*record)->ShnMei(), (*record)->NedanKbn(), 1);
}

void IntradayChartHub::AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& ShnMei, const QString& NedanKbn, int32_t Nissuu)
{
    TraceGuard trace("MainWindow", "AppendFxDailyChartWindow");
    Open(fxWindows_, IntradayKind::Fx(), {ToriCD, ShiCD, ShnCD}, ShnMei, NedanKbn, Nissuu);
}

void IntradayChartHub::AppendFxDailyChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                     const QString& ShnCD)
{
    // Same as the exchange opener, but against the FX masters and with no Gen.
    const auto masters = MasterPool::Current().GetFxDailyMasters();
    if (!masters)
        return;
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    if (!record || !*record)
        return;
    AppendFxDailyChartWindow(ToriCD, ShiCD, ShnCD, (*record)->ShnMei(), (*record)->NedanKbn(), 1);
}

void IntradayChartHub::ReopenSaved(const QString& showDailys, const QString& showFxDailys)
{
    for (const QString& entry : OpenChartList::Entries(showDailys)) {
        // The last character of each entry is dropped before splitting on ':'. For example,
        // "A:B:C:D" plus one trailing character gives four fields and reopens an exchange chart.
        // Entries with any other field count are skipped, and a product the masters no longer list
        // opens nothing.
        const QStringList fields = entry.chopped(1).split(u':');
        if (fields.size() == 4)
            AppendDailyChartWindowByKey(fields[0], fields[1], fields[2], fields[3]);
    }
    for (const QString& entry : OpenChartList::Entries(showFxDailys)) {
        const QStringList fields = entry.chopped(1).split(u':');
        if (fields.size() == 3)
            AppendFxDailyChartWindowByKey(fields[0], fields[1], fields[2]);
    }
}

QString IntradayChartHub::CloseAll()
{
    return windows_.CloseAll(Codes);
}

QString IntradayChartHub::CloseAllFx()
{
    return fxWindows_.CloseAll(Codes);
}

bool IntradayChartHub::KeepFaultClosed(const QWidget* window, const QString& reason)
{
    // A match is found only by pointer identity. The registry holding the chart logs the close
    // under its kind's window name.
    for (Registry* registry : {&windows_, &fxWindows_}) {
        for (const DailyChartWindow* chart : registry->Windows()) {
            if (chart == window)
                return registry->KeepFaultClosed(window, QString::fromLatin1(chart->Kind().WindowName), Codes, reason);
        }
    }
    return false;
}

void IntradayChartHub::ClearCharts()
{
    // Clears only the exchange charts; ClearFxCharts does the same for the FX registry.
    windows_.ForEach([](DailyChartWindow& window) { window.ClearChart(); });
}

void IntradayChartHub::ClearFxCharts()
{
    fxWindows_.ForEach([](DailyChartWindow& window) { window.ClearChart(); });
}

// ---- DailyChartParent ----------------------------------------------------------------------------------

void IntradayChartHub::TileDailyChartWindow()
{
    windows_.Tile({});
}

// NissuuByte may throw before the request is sent; for example, a Nissuu of 5 goes out as the byte
// 5.
void IntradayChartHub::GetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                const QString& Gen, int16_t Nissuu)
{
    TraceGuard trace("MainWindow", "DailyChartParent_GetDaily");
    auto request = Keyed<larkspan::GetDaily>(ToriCD, ShiCD, ShnCD, Gen);
    request->SetNissuu(NissuuByte(Nissuu));
    main_.Session().SendInfoData(request);
}

void IntradayChartHub::EndGetDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen)
{
    TraceGuard trace("MainWindow", "DailyChartParent_EndGetDaily");
    main_.Session().SendInfoData(Keyed<EndGetDailyRequest>(ToriCD, ShiCD, ShnCD, Gen));
}

void IntradayChartHub::DailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen)
{
    TraceGuard trace("MainWindow", "DailyChartParent_DailyDataExecutedNotify");
    // The debug line is written only while debug output is shown, as the joined codes followed by
    // " ExecutedNotify."; the notice itself is always sent.
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + Gen + QStringLiteral(" ExecutedNotify."));
    main_.Session().SendInfoData(Keyed<larkspan::DailyDataExecutedNotify>(ToriCD, ShiCD, ShnCD, Gen));
}

void IntradayChartHub::RemoveDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen)
{
    // Removes the chart by the same concatenated key that Open stored it under.
    windows_.Remove(ToriCD + ShiCD + ShnCD + Gen);
}

void IntradayChartHub::LoadDailyShnMasterWindow()
{
    // An unset link opens nothing.
    if (links_.loadDailyShnMasterWindow)
        links_.loadDailyShnMasterWindow();
}

void IntradayChartHub::AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen)
{
    // Candle charts are opened directly through the main window's candle hub, not through a link.
    main_.CandleCharts().AppendCandleChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
}

void IntradayChartHub::AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen)
{
    if (links_.appendOneDayChartWindow)
        links_.appendOneDayChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void IntradayChartHub::AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                    const QString& ShnCD)
{
    if (links_.appendInheritanceChartWindow)
        links_.appendInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
}

// ---- FxDailyChartParent --------------------------------------------------------------------------------

void IntradayChartHub::TileFxDailyChartWindow()
{
    fxWindows_.Tile({});
}

void IntradayChartHub::GetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  int16_t Nissuu)
{
    // The FX request carries no Gen but passes through the same day-count check as GetDaily.
    TraceGuard trace("MainWindow", "FxDailyChartParent_GetFxDaily");
    auto request = Keyed<larkspan::GetFxDaily>(ToriCD, ShiCD, ShnCD);
    request->SetNissuu(NissuuByte(Nissuu));
    main_.Session().SendInfoData(request);
}

void IntradayChartHub::EndGetFxDaily(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxDailyChartParent_EndGetFxDaily");
    main_.Session().SendInfoData(Keyed<EndGetFxDailyRequest>(ToriCD, ShiCD, ShnCD));
}

void IntradayChartHub::FxDailyDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "FxDailyChartParent_FxDailyDataExecutedNotify");
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + QStringLiteral(" ExecutedNotify."));
    main_.Session().SendInfoData(Keyed<larkspan::FxDailyDataExecutedNotify>(ToriCD, ShiCD, ShnCD));
}

void IntradayChartHub::RemoveFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    // Uses the three-code FX key, matching the key Open built from the three-field list.
    fxWindows_.Remove(ToriCD + ShiCD + ShnCD);
}

void IntradayChartHub::AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    // Like the other links, this does nothing until the main window wires it.
    if (links_.appendFxCandleChartWindow)
        links_.appendFxCandleChartWindow(ToriCD, ShiCD, ShnCD);
}

void IntradayChartHub::AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    if (links_.appendFxOneDayChartWindow)
        links_.appendFxOneDayChartWindow(ToriCD, ShiCD, ShnCD);
}

void IntradayChartHub::AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD)
{
    if (links_.appendFxInheritanceChartWindow)
        links_.appendFxInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
}

} // namespace larkspan
