/*
 * Owns the open candle chart windows, keyed by the joined ToriCD, ShiCD, ShnCD and Gen codes, and
 * links them to the rest of the client. AddDispatchRows routes each incoming candle message to the
 * window of its codes. The windows call back into the hub to send their requests and notifications
 * through the main window's session, or to open related charts. PruneSaved trims the saved chart
 * settings and open list against the daily masters, and ReopenSaved rebuilds windows from the kept
 * list.
 */
#include "larkspan/hub/CandleChartHub.h"

#include "larkspan/charts/common/CursorPointerProbe.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/minute/CandleChartWindow.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/DailyBarChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/CandlePreDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/EndGetCandlePreRequest.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "platform/core/NumberedError.h"

#include <QSet>

namespace larkspan {

namespace {

// Every new window starts with unit NewUnit; windows opened by key, including reopened saved ones,
// get range NewRange.
constexpr int32_t NewUnit = 5;
constexpr int16_t NewRange = 1;

CursorPointerProbe& Probe()
{
    // One probe, made on first use, is shared by every candle window the hub opens.
    static CursorPointerProbe probe;
    return probe;
}

template <typename M>
QString KeyText(const M& message)
{
    // Joined with no separator, the same way the registry keys its windows.
    return message.ToriCD() + message.ShiCD() + message.ShnCD() + message.Gen();
}

template <typename M>
std::shared_ptr<M> Keyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                         int32_t Unit)
{
    // Only the four codes and the unit are set here; callers add anything else, such as the range.
    auto message = std::make_shared<M>();
    message->SetToriCD(ToriCD);
    message->SetShiCD(ShiCD);
    message->SetShnCD(ShnCD);
    message->SetGen(Gen);
    message->SetUnit(Unit);
    return message;
}

// The wire carries the range as one byte: a value it cannot hold raises before anything is sent.
uint8_t RangeByte(int16_t Range)
{
    // E.g. a Range of 300 or -1 throws before a request is built, while 255 passes as the byte
    // 255.
    if (Range < 0 || Range > 255)
        throw platform::NumberedError::Overflow(QStringLiteral("MainWindow"));
    return uint8_t(Range);
}

} // namespace

CandleChartHub::CandleChartHub(MainWindow& main) : main_(main) {}

CandleChartHub::~CandleChartHub()
{
    windows_.DeleteAll(Codes);
}

QStringList CandleChartHub::Codes(const CandleChartWindow& window)
{
    // Same order as the joined registry key: ToriCD, ShiCD, ShnCD, Gen.
    return {window.ToriCD, window.ShiCD, window.ShnCD, window.Gen};
}

void CandleChartHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // Every dispatch row finds its window by the message's four codes, so a message for a chart
    // that is not open finds none.
    const auto find = [this](const auto& message) {
        return GetCandleChartWindow(message.ToriCD(), message.ShiCD(), message.ShnCD(), message.Gen());
    };
    const auto key = [](const auto& message) { return KeyText(message); };
    // The two data streams go through Recovering, which also takes a log prefix and the key text;
    // the two replies use Plain with only the finder and the handler.
    dispatcher.Add<CandleData>(
        dispatcher.Recovering(QStringLiteral("Candle Data Come. -> "), key, find, &CandleChartWindow::AppendCandleData));
    dispatcher.Add<CandlePreData>(dispatcher.Recovering(QStringLiteral("Candle Pre Data Come. -> "), key, find,
                                                        &CandleChartWindow::AppendCandlePreData));
    dispatcher.Add<GetCandleReply>(MessageDispatcher::Plain(find, &CandleChartWindow::SetOwari));
    dispatcher.Add<GetCandlePreReply>(MessageDispatcher::Plain(find, &CandleChartWindow::SetCandleStartIndex));
}

CandleChartWindow* CandleChartHub::GetCandleChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                        const QString& ShnCD, const QString& Gen) const
{
    return windows_.Find(ToriCD + ShiCD + ShnCD + Gen);
}

void CandleChartHub::AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                             int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendCandleChartWindow");
    // An open window of the same key is raised instead of a second one being made, and
    // WindowOpening::Refused can also stop the opening; either way nothing is created.
    if (windows_.BringForward(ToriCD + ShiCD + ShnCD + Gen) || WindowOpening::Refused())
        return;
    auto* window = new CandleChartWindow();
    // The parent, shortcut settings, probe, codes, unit and range are all set before Open, which
    // registers and loads the window.
    window->SetParent(this);
    window->SetShortCutKeyParent(&main_.Settings());
    window->SetPointerProbe(&Probe());
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->Gen = Gen;
    window->ShnMei = ShnMei;
    window->NedanKbn = NedanKbn;
    window->SetUnit(NewUnit);
    window->SetRange(Range);
    // The key matches what GetCandleChartWindow searches; the last argument routes any text Open
    // reports to the main window's message window.
    windows_.Open(ToriCD + ShiCD + ShnCD + Gen, window, [this](const QString& text) { main_.ShowMessageWindow(text); });
}

void CandleChartHub::AppendCandleChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                  const QString& ShnCD, const QString& Gen)
{
    // With no candle masters loaded, nothing is opened.
    const auto masters = MasterPool::Current().GetCandleMasters();
    if (!masters)
        return;
    // The master is found by three codes without Gen, so every Gen of a contract takes its name
    // and NedanKbn from one record.
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    // A missing entry and an empty record both skip the opening.
    if (!record || !*record)
        return;
    AppendCandleChartWindow(ToriCD, ShiCD, ShnCD, Gen, (*record)->ShnMei(), (*record)->NedanKbn(), NewRange);
}

QString CandleChartHub::PruneSaved()
{
    // Contracts of the intraday masters, letter case ignored as the registries ignore it.
    QSet<QString> contracts;
    // With no daily masters the set stays empty, so every saved section with a dot and every saved
    // entry is dropped.
    if (const auto masters = MasterPool::Current().GetDailyMasters()) {
        for (const auto& [key, record] : *masters) {
            for (const QString& gen : record->Gens())
                contracts.insert((record->ToriCD() + record->ShiCD() + record->ShnCD() + gen).toLower());
        }
    }
    ConfigUtil store;
    store.SetPath(QString::fromLatin1(CandleChartWindow::WindowName));
    // Section names are gathered into a list first, so removing sections does not disturb the
    // walk.
    QStringList sections;
    store.EnumSections(sections);
    for (const QString& section : std::as_const(sections)) {
        // Sections without a dot are left alone; for one named "A.B.C" the second field "B" must
        // be a known contract, compared in lower case.
        if (section.contains(u'.') && !contracts.contains(section.section(u'.', 1, 1).toLower()))
            store.RemoveSection(section);
    }
    // Entries are matched whole: dropping "1:2:3:201503," never touches "11:2:3:201503,".
    ConfigUtil main;
    // The open-chart list lives under key ShowCandles of section MainWindow of the main settings.
    const QString saved = main.GetKeyProperty(QStringLiteral("ShowCandles"), QStringLiteral("MainWindow"));
    QString kept;
    for (const QString& entry : OpenChartList::Entries(saved)) {
        // An entry "A:B:C:D," loses its last character and its colons, and "abcd" is looked up
        // among the contracts.
        if (contracts.contains(entry.chopped(1).remove(u':').toLower()))
            kept += entry;
    }
    // The settings are written only when the kept list differs from the saved one.
    if (kept != saved)
        main.SaveKeyProperty(kept, QStringLiteral("ShowCandles"), QStringLiteral("MainWindow"));
    // Returns the kept list, the form ReopenSaved takes.
    return kept;
}

void CandleChartHub::ReopenSaved(const QString& showCandles)
{
    for (const QString& entry : OpenChartList::Entries(showCandles)) {
        // Entries that do not split into exactly four fields are skipped silently; "A:B:C:D,"
        // gives A, B, C and D.
        const QStringList fields = entry.chopped(1).split(u':');
        if (fields.size() == 4)
            AppendCandleChartWindowByKey(fields[0], fields[1], fields[2], fields[3]);
    }
}

QString CandleChartHub::CloseAll()
{
    return windows_.CloseAll(Codes);
}

bool CandleChartHub::KeepFaultClosed(const QWidget* window, const QString& reason)
{
    return windows_.KeepFaultClosed(window, QString::fromLatin1(CandleChartWindow::WindowName), Codes, reason);
}

void CandleChartHub::ClearCharts()
{
    // Each open window's chart is cleared; the windows stay registered.
    windows_.ForEach([](CandleChartWindow& window) { window.ClearChart(); });
}

template <typename M>
void CandleChartHub::SendKeyed(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, int32_t Unit)
{
    // Keyed fills in the four codes and the unit; the message is handed to the main window's
    // session to send.
    main_.Session().SendInfoData(Keyed<M>(ToriCD, ShiCD, ShnCD, Gen, Unit));
}

void CandleChartHub::TileCandleChartWindow()
{
    windows_.Tile({});
}

void CandleChartHub::GetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               const QString& Gen, int32_t Unit, int16_t Range)
{
    TraceGuard trace("MainWindow", "CandleChartParent_GetCandle");
    // Converted first, so an out-of-range value throws before the request exists or anything is
    // sent.
    const uint8_t range = RangeByte(Range);
    auto request = Keyed<larkspan::GetCandle>(ToriCD, ShiCD, ShnCD, Gen, Unit);
    request->SetRange(range);
    main_.Session().SendInfoData(request);
}

void CandleChartHub::EndGetCandle(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, int32_t Unit)
{
    TraceGuard trace("MainWindow", "CandleChartParent_EndGetCandle");
    SendKeyed<EndGetCandleRequest>(ToriCD, ShiCD, ShnCD, Gen, Unit);
}

void CandleChartHub::RemoveCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen)
{
    TraceGuard trace("MainWindow", "CandleChartParent_RemoveCandleChartWindow");
    windows_.Remove(ToriCD + ShiCD + ShnCD + Gen);
}

void CandleChartHub::CandleDataExecutedNotify(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& Gen, int32_t Unit)
{
    TraceGuard trace("MainWindow", "CandleChartParent_CandleDataExecutedNotify");
    // The debug line is built only while the debug window is shown, so otherwise the string joins
    // cost nothing.
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + Gen + QString::number(Unit) + QStringLiteral(" ExecutedNotify."));
    SendKeyed<larkspan::CandleDataExecutedNotify>(ToriCD, ShiCD, ShnCD, Gen, Unit);
}

void CandleChartHub::LoadCandleShnMasterWindow()
{
    TraceGuard trace("MainWindow", "CandleChartParent_LoadCandleShnMasterWindow");
    // Choosing a contract is left to the main window's chooser hub.
    main_.Choosers().LoadCandleShnMasterWindow();
}

void CandleChartHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                            const QString& Gen)
{
    TraceGuard trace("MainWindow", "CandleChartParent_AppendDailyChartWindow");
    // With no link set, the request is dropped without notice.
    if (links_.appendDailyChartWindow)
        links_.appendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen);
}

void CandleChartHub::AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "CandleChartParent_AppendInheritanceChartWindow");
    // As with daily charts, a missing link drops the request.
    if (links_.appendInheritanceChartWindow)
        links_.appendInheritanceChartWindow(ToriCD, ShiCD, ShnCD);
}

void CandleChartHub::GetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& Gen, int32_t Unit, int16_t Range)
{
    TraceGuard trace("MainWindow", "CandleChartParent_GetCandlePre");
    // The same range check as GetCandle: nothing is sent for a value outside 0 to 255.
    const uint8_t range = RangeByte(Range);
    auto request = Keyed<larkspan::GetCandlePre>(ToriCD, ShiCD, ShnCD, Gen, Unit);
    request->SetRange(range);
    main_.Session().SendInfoData(request);
}

void CandleChartHub::CandlePreDataExecutedNotify(const QString& ToriCD, const QString& ShiCD,
                                                 const QString& ShnCD, const QString& Gen, int32_t Unit)
{
    TraceGuard trace("MainWindow", "CandleChartParent_CandlePreDataExecutedNotify");
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + Gen + QString::number(Unit)
                          + QStringLiteral(" Pre ExecutedNotify."));
    SendKeyed<larkspan::CandlePreDataExecutedNotify>(ToriCD, ShiCD, ShnCD, Gen, Unit);
}

void CandleChartHub::EndGetCandlePre(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, int32_t Unit)
{
    TraceGuard trace("MainWindow", "CandleChartParent_EndGetCandlePre");
    SendKeyed<EndGetCandlePreRequest>(ToriCD, ShiCD, ShnCD, Gen, Unit);
}

void CandleChartHub::AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                             const QString& Gen)
{
    TraceGuard trace("MainWindow", "CandleChartParent_AppendOneDayChartWindow");
    // One-day charts are opened directly through the main window's daily-bar hub, not through a
    // link.
    main_.DailyBarCharts().AppendOneDayChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
}

} // namespace larkspan
