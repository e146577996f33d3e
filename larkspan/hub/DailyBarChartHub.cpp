/*
 * Keeps the main window's four daily-bar chart kinds in four registries indexed by Family. Each
 * registry holds the kind, a parent adapter built from a family traits struct, the open windows
 * keyed by their codes in opening order, and a record of fault-closed charts. Every opener,
 * whether given a product record or a key looked up in the kind's masters, ends in Open. Open
 * brings forward a chart with the same key, or builds, registers and loads a new window, undoing
 * the registration if loading throws. Data pushes reach a window through dispatcher rows that
 * rebuild the same key from the message. CloseAll writes the saved list that ReopenSaved reads
 * back; the parents call back into Send, Forget, the choosers and the sibling openers.
 */
#include "larkspan/hub/DailyBarChartHub.h"

#include "larkspan/charts/common/CursorPointerProbe.h"
#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/CandleChartHub.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/DailyBarParentAdapter.h"
#include "larkspan/hub/IntradayChartHub.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDayReply.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritanceReply.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataExecutedNotify.h"
#include "platform/core/NumberedError.h"
#include "platform/core/NestedLoop.h"

namespace larkspan {

namespace {

// The kinds' parents: their messages and the operation names their traces keep.
struct InheritanceFamily {
    using Request = GetInheritance;
    using End = EndGetInheritanceRequest;
    using Ack = InheritanceDataExecutedNotify;
    // Each name below is a trace operation name kept as a compile-time constant, so the adapter
    // needs no instance of the struct to read it.
    static constexpr const char* GetName = "InheritanceChartParent_GetInheritance";
    static constexpr const char* EndName = "InheritanceChartParent_EndGetInheritance";
    static constexpr const char* RemoveName = "InheritanceChartParent_RemoveInheritanceChartWindow";
    static constexpr const char* AckName = "InheritanceChartParent_InheritanceDataExecutedNotify";
    // Both daily-bar families name the inheritance chooser, matching the link that
    // LoadShnMasterWindow picks for Inheritance and FxInheritance.
    static constexpr const char* ChooserName = "InheritanceChartParent_LoadInheritanceShnMasterWindow";
    // The daily-bar families have no sibling buttons; the two contract-life families set this to
    // true.
    static constexpr bool HasSiblings = false;
};

// Same messages and trace names as InheritanceFamily, but for the FX daily bars.
struct FxInheritanceFamily {
    using Request = GetFxInheritance;
    using End = EndGetFxInheritanceRequest;
    using Ack = FxInheritanceDataExecutedNotify;
    static constexpr const char* GetName = "FxInheritanceChartParent_GetFxInheritance";
    static constexpr const char* EndName = "FxInheritanceChartParent_EndGetFxInheritance";
    static constexpr const char* RemoveName = "FxInheritanceChartParent_RemoveFxInheritanceChartWindow";
    static constexpr const char* AckName = "FxInheritanceChartParent_FxInheritanceDataExecutedNotify";
    static constexpr const char* ChooserName = "FxInheritanceChartParent_LoadInheritanceShnMasterWindow";
    static constexpr bool HasSiblings = false;
};

// FX contract-life family; its sibling buttons go through AppendFxSiblingChartWindow.
struct FxOneDayFamily {
    using Request = GetFxOneDay;
    using End = EndGetFxOneDayRequest;
    using Ack = FxOneDayDataExecutedNotify;
    static constexpr const char* GetName = "FxOneDayChartParent_GetFxOneDay";
    static constexpr const char* EndName = "FxOneDayChartParent_EndGetFxOneDay";
    static constexpr const char* RemoveName = "FxOneDayChartParent_RemoveFxOneDayChartWindow";
    static constexpr const char* AckName = "FxOneDayChartParent_FxOneDayDataExecutedNotify";
    // The contract-life families name the one-day chooser, as LoadShnMasterWindow does for
    // FxOneDay and OneDay.
    static constexpr const char* ChooserName = "FxOneDayChartParent_LoadOneDayShnMasterWindow";
    static constexpr bool HasSiblings = true;
};

// Exchange contract-life family, the only one keyed by contract month as well.
struct OneDayFamily {
    using Request = GetOneDay;
    using End = EndGetOneDayRequest;
    using Ack = OneDayDataExecutedNotify;
    static constexpr const char* GetName = "OneDayChartParent_GetOneDay";
    static constexpr const char* EndName = "OneDayChartParent_EndGetOneDay";
    static constexpr const char* RemoveName = "OneDayChartParent_RemoveOneDayChartWindow";
    static constexpr const char* AckName = "OneDayChartParent_OneDayDataExecutedNotify";
    static constexpr const char* ChooserName = "OneDayChartParent_LoadOneDayShnMasterWindow";
    static constexpr bool HasSiblings = true;
    // Only OneDayFamily declares ContractSiblings; AppendContractSibling serves its buttons, and
    // those buttons also carry the month.
    static constexpr bool ContractSiblings = true;
};

// The range every by-key opener passes, taken from the window's own default rather than from a
// chooser.
constexpr int16_t KeyRange = DailyBarChartWindow::DefaultRange;

// One probe shared by every chart of every kind, created on first use and living until program
// exit.
CursorPointerProbe& Probe()
{
    static CursorPointerProbe probe;
    return probe;
}

template <typename M>
QString KeyText(const M& message)
{
    // Plain concatenation with no separator, in the same order Open uses. For example, codes "T",
    // "S" and "P" give "TSP", which Find compares against the registry keys.
    return message.ToriCD() + message.ShiCD() + message.ShnCD();
}

} // namespace

// The registries are listed in enum order because Of indexes the array by int(family); reordering
// either one would hand a family another kind's windows and parent. Each adapter holds this hub
// and its own Family, and starts with empty Windows and FaultClosed.
DailyBarChartHub::DailyBarChartHub(MainWindow& main)
    : main_(main),
      registries_{{&DailyBarKind::Inheritance(),
                   std::make_unique<DailyBarParentAdapter<InheritanceFamily>>(*this, Family::Inheritance), {}, {}},
                  {&DailyBarKind::FxInheritance(),
                   std::make_unique<DailyBarParentAdapter<FxInheritanceFamily>>(*this, Family::FxInheritance), {}, {}},
                  {&DailyBarKind::FxOneDay(),
                   std::make_unique<DailyBarParentAdapter<FxOneDayFamily>>(*this, Family::FxOneDay), {}, {}},
                  {&DailyBarKind::OneDay(),
                   std::make_unique<DailyBarParentAdapter<OneDayFamily>>(*this, Family::OneDay), {}, {}}}
{
}

// Charts still open when the main window goes are closed with it: they must not call a parent that is gone.
DailyBarChartHub::~DailyBarChartHub()
{
    // The window list is copied before CloseAll, so every window registered at this point is
    // deleted even if closing changes the registry. A QPointer that has already been cleared gives
    // null, and deleting null does nothing.
    for (const Family family : {Family::Inheritance, Family::FxInheritance, Family::FxOneDay, Family::OneDay}) {
        const auto windows = Of(family).Windows;
        CloseAll(family);
        for (const auto& [key, window] : windows)
            delete window.data();
    }
}

DailyBarChartHub::Registry& DailyBarChartHub::Of(Family family)
{
    // No range check: family must be one of the four enum values, which map to 0 through 3.
    return registries_[int(family)];
}

const DailyBarChartHub::Registry& DailyBarChartHub::Of(Family family) const
{
    return registries_[int(family)];
}

void DailyBarChartHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    const auto key = [](const auto& message) { return KeyText(message); };
    // Each row pairs a log label, a key for the message, a lookup of the target window and the
    // window method that takes the data. The three-code families look the window up without a
    // month.
    dispatcher.Add<InheritanceData>(dispatcher.Recovering(
        QStringLiteral("Inheritance Data Come. -> "), key,
        [this](const InheritanceData& m) { return GetInheritanceChartWindow(m.ToriCD(), m.ShiCD(), m.ShnCD()); },
        &DailyBarChartWindow::AppendInheritanceData));
    dispatcher.Add<FxOneDayData>(dispatcher.Recovering(
        QStringLiteral("OneDay Data Come. -> "), key,
        [this](const FxOneDayData& m) { return GetFxOneDayChartWindow(m.ToriCD(), m.ShiCD(), m.ShnCD()); },
        &DailyBarChartWindow::AppendFxOneDayData));
    dispatcher.Add<FxInheritanceData>(dispatcher.Recovering(
        QStringLiteral("Inheritance Data Come. -> "), key,
        [this](const FxInheritanceData& m) { return GetFxInheritanceChartWindow(m.ToriCD(), m.ShiCD(), m.ShnCD()); },
        &DailyBarChartWindow::AppendFxInheritanceData));
    // Contract-life pushes add Gen to both the key and the lookup, so two months of one product
    // reach their own windows.
    dispatcher.Add<OneDayData>(dispatcher.Recovering(
        QStringLiteral("OneDay Data Come. -> "), [](const OneDayData& m) { return KeyText(m) + m.Gen(); },
        [this](const OneDayData& m) { return GetOneDayChartWindow(m.ToriCD(), m.ShiCD(), m.ShnCD(), m.Gen()); },
        &DailyBarChartWindow::AppendOneDayData));
    // Replies are registered with empty handlers, so the dispatcher accepts them and does nothing.
    dispatcher.Add<GetInheritanceReply>([](const GetInheritanceReply&) {});
    // The reply's prices are not used: the chart draws from the pushes alone.
    dispatcher.Add<GetOneDayReply>([](const GetOneDayReply&) {});
}

DailyBarChartWindow* DailyBarChartHub::Find(Family family, const QString& key) const
{
    // Linear scan in opening order that returns the first entry with the key. Its window is null
    // if the chart has already been destroyed.
    for (const auto& [windowKey, window] : Of(family).Windows) {
        if (windowKey == key)
            return window;
    }
    return nullptr;
}

DailyBarChartWindow* DailyBarChartHub::GetInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                                 const QString& ShnCD) const
{
    // No month here. This matches Open, where Gen defaults to empty for this kind and so adds
    // nothing to the key.
    return Find(Family::Inheritance, ToriCD + ShiCD + ShnCD);
}

DailyBarChartWindow* DailyBarChartHub::GetFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                                   const QString& ShnCD) const
{
    return Find(Family::FxInheritance, ToriCD + ShiCD + ShnCD);
}

DailyBarChartWindow* DailyBarChartHub::GetFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                              const QString& ShnCD) const
{
    return Find(Family::FxOneDay, ToriCD + ShiCD + ShnCD);
}

DailyBarChartWindow* DailyBarChartHub::GetOneDayChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                            const QString& ShnCD, const QString& Gen) const
{
    // The month joins the key last, exactly as Open builds it. For example, "T", "S", "P" and
    // month "G" give "TSPG".
    return Find(Family::OneDay, ToriCD + ShiCD + ShnCD + Gen);
}

void DailyBarChartHub::Open(Family family, const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                            const QString& ShnMei, const QString& NedanKbn, int16_t Range, const QString& Gen)
{
    // For the three kinds without a month, Gen is empty, so the key is just the three codes.
    const QString key = ToriCD + ShiCD + ShnCD + Gen;
    // A chart already open for the key is unminimized, activated and raised, never duplicated.
    if (DailyBarChartWindow* open = Find(family, key)) {
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->activateWindow();
        open->raise();
        return;
    }
    // Nothing opens when WindowOpening::Refused() says so; this check comes after the
    // bring-forward path, so an open chart can still be brought forward.
    if (WindowOpening::Refused())
        return;
    Registry& registry = Of(family);
    // Drops whatever FaultClosed holds under this key before a new window takes it.
    registry.FaultClosed.Forget(key);
    auto* window = new DailyBarChartWindow(*registry.Kind);
    window->SetParent(registry.Parent.get());
    window->SetShortCutKeyParent(&main_.Settings());
    window->SetPointerProbe(&Probe());
    // Registered before Load, so pushes that arrive during loading already find the window, and
    // Forget can remove it if loading throws.
    registry.Windows.append({key, window});
    window->ToriCD = ToriCD;
    window->ShiCD = ShiCD;
    window->ShnCD = ShnCD;
    window->Gen = Gen;
    window->ShnMei = ShnMei;
    window->NedanKbn = NedanKbn;
    window->SetRange(Range);
    // The window itself is the connection context, so the handler goes away with the window;
    // deletion waits for NestedLoop rather than happening inside the signal.
    connect(window, &DailyBarChartWindow::Unloaded, window, [window] { platform::NestedLoop::DeleteLater(window); });
    // The hub is the context here, so the message shows even though the window may be going.
    connect(window, &DailyBarChartWindow::LowMemory, this, [this] {
        main_.ShowMessageWindow(MessageDispatcher::FailureText(
            platform::NumberedError(MessageDispatcher::OutOfImageMemory, QString())));
    });
    try {
        window->Load();
        window->show();
        window->raise();
        window->activateWindow();
    } catch (...) {
        // The error is converted first, while std::current_exception is still the caught one. Only
        // then is the window unloaded and its entry removed, so the same key can open again.
        const platform::NumberedError error = EventBoundary::ToNumberedError(std::current_exception());
        window->Unload();
        Forget(family, key);
        main_.ShowMessageWindow(MessageDispatcher::FailureText(error));
    }
}

void DailyBarChartHub::AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                    const QString& ShnCD, const QString& ShnMei,
                                                    const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendInheritanceChartWindow");
    // Gen is left at its default, so the key has three codes only.
    Open(Family::Inheritance, ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void DailyBarChartHub::AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD, const QString& ShnMei,
                                                      const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendFxInheritanceChartWindow");
    Open(Family::FxInheritance, ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void DailyBarChartHub::AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD,
                                                 const QString& ShnCD, const QString& ShnMei,
                                                 const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendFxOneDayChartWindow");
    Open(Family::FxOneDay, ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void DailyBarChartHub::AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                               const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                               int16_t Range)
{
    TraceGuard trace("MainWindow", "AppendOneDayChartWindow");
    // The month comes fourth in this opener's arguments but last in Open's.
    Open(Family::OneDay, ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range, Gen);
}

template <typename Masters>
void DailyBarChartHub::OpenByKey(Family family, const Masters& masters, const QString& ToriCD,
                                 const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    // A kind whose masters are not loaded opens nothing.
    if (!masters)
        return;
    // The masters are keyed by the three codes only, so for OneDay any month of a listed product
    // finds the record.
    const auto* record = masters->Find(ToriCD + ShiCD + ShnCD);
    // Both a missing entry and an entry holding a null record open nothing.
    if (!record || !*record)
        return;
    // The name and price kind come from the record, not from the caller, and the range is always
    // KeyRange.
    Open(family, ToriCD, ShiCD, ShnCD, (*record)->ShnMei(), (*record)->NedanKbn(), KeyRange, Gen);
}

void DailyBarChartHub::AppendInheritanceChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                         const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "AppendInheritanceChartWindowByKey");
    OpenByKey(Family::Inheritance, MasterPool::Current().GetInheritanceMasters(), ToriCD, ShiCD, ShnCD);
}

void DailyBarChartHub::AppendFxInheritanceChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                           const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "AppendFxInheritanceChartWindowByKey");
    OpenByKey(Family::FxInheritance, MasterPool::Current().GetFxInheritanceMasters(), ToriCD, ShiCD, ShnCD);
}

void DailyBarChartHub::AppendFxOneDayChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                      const QString& ShnCD)
{
    TraceGuard trace("MainWindow", "AppendFxOneDayChartWindowByKey");
    OpenByKey(Family::FxOneDay, MasterPool::Current().GetFxOneDayMasters(), ToriCD, ShiCD, ShnCD);
}

void DailyBarChartHub::AppendOneDayChartWindowByKey(const QString& ToriCD, const QString& ShiCD,
                                                    const QString& ShnCD, const QString& Gen)
{
    TraceGuard trace("MainWindow", "AppendOneDayChartWindowByKey");
    OpenByKey(Family::OneDay, MasterPool::Current().GetOneDayMasters(), ToriCD, ShiCD, ShnCD, Gen);
}

void DailyBarChartHub::ReopenSaved(Family family, const QString& list)
{
    // Four fields when the kind keeps a month, otherwise three, the same count that Codes writes.
    const qsizetype fieldCount = Of(family).Kind->HasGen ? 4 : 3;
    for (const QString& entry : OpenChartList::Entries(list)) {
        // The entry's last character is dropped before it is split on colons. For example,
        // "T:S:P:G" plus one trailing character gives four fields.
        const QStringList fields = entry.chopped(1).split(u':');
        // Entries with the wrong field count are skipped without a message; the rest of the list
        // still opens.
        if (fields.size() != fieldCount)
            continue;
        // This branch reads a fourth field, so it relies on the OneDay kind's HasGen being set;
        // otherwise fieldCount is 3 and fields[3] is out of range.
        if (family == Family::OneDay)
            AppendOneDayChartWindowByKey(fields[0], fields[1], fields[2], fields[3]);
        else if (family == Family::Inheritance)
            AppendInheritanceChartWindowByKey(fields[0], fields[1], fields[2]);
        else if (family == Family::FxInheritance)
            AppendFxInheritanceChartWindowByKey(fields[0], fields[1], fields[2]);
        else
            AppendFxOneDayChartWindowByKey(fields[0], fields[1], fields[2]);
    }
}

QString DailyBarChartHub::CloseAll(Family family)
{
    QString list;
    // Iterates a copy, since closing a window can change the registry while the loop runs.
    const auto windows = Of(family).Windows;
    for (const auto& [key, window] : windows) {
        if (!window)
            continue;
        // The entry is written before close, while the window and its codes still exist.
        list += OpenChartList::Entry(Codes(family, *window));
        // Unminimized first, so the window closes from its normal state.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->close();
    }
    // The list passes through FaultClosed.Listed, which is how the charts kept by KeepFaultClosed
    // stay in the kind's saved list.
    return Of(family).FaultClosed.Listed(list);
}

QStringList DailyBarChartHub::Codes(Family family, const DailyBarChartWindow& window) const
{
    // Fields are in the order ReopenSaved reads them back: the three codes, then the month.
    QStringList fields{window.ToriCD, window.ShiCD, window.ShnCD};
    if (Of(family).Kind->HasGen)
        fields << window.Gen;
    return fields;
}

// Searches all four kinds and stops at the first entry whose window is this one; windows that are
// already gone never match.
bool DailyBarChartHub::KeepFaultClosed(const QWidget* window, const QString& reason)
{
    for (const Family family : {Family::Inheritance, Family::FxInheritance, Family::FxOneDay, Family::OneDay}) {
        Registry& registry = Of(family);
        for (const auto& [key, chart] : registry.Windows) {
            if (chart && chart.data() == window) {
                // The chart is told to stay listed when it unloads, and its kind's window name,
                // codes and reason are kept for CloseAll.
                chart->KeepListedAtUnload();
                registry.FaultClosed.Keep(QString::fromLatin1(registry.Kind->WindowName), Codes(family, *chart),
                                          reason);
                return true;
            }
        }
    }
    return false;
}

void DailyBarChartHub::ClearCharts(Family family)
{
    // Iterates a copy and skips windows that are already gone, so a chart that changes the
    // registry while clearing cannot break the loop.
    const auto windows = Of(family).Windows;
    for (const auto& [key, window] : windows) {
        if (window)
            window->ClearChart();
    }
}

qsizetype DailyBarChartHub::Count(Family family) const
{
    // Counts registry entries, which includes any whose window is already gone but not yet
    // forgotten.
    return Of(family).Windows.size();
}

void DailyBarChartHub::Send(const std::shared_ptr<brindle::StandardData>& message)
{
    // Every kind's requests leave through the main window's session.
    main_.Session().SendInfoData(message);
}

void DailyBarChartHub::LoadShnMasterWindow(Family family)
{
    // Both contract-life kinds share the one-day chooser; the daily-bar kinds share the
    // inheritance chooser.
    const auto& load =
        family == Family::FxOneDay || family == Family::OneDay ? links_.loadOneDayShnMasterWindow : links_.loadInheritanceShnMasterWindow;
    if (load)
        load();
}

void DailyBarChartHub::AppendFxSiblingChartWindow(DailyBarChartParent::Sibling sibling, const QString& ToriCD,
                                                  const QString& ShiCD, const QString& ShnCD)
{
    using Sibling = DailyBarChartParent::Sibling;
    // Each button has its own trace. FX daily bars open from this hub by key, while intraday and
    // N-minute charts go through links that do nothing when unset.
    switch (sibling) {
    case Sibling::Inheritance: {
        TraceGuard trace("MainWindow", "FxOneDayChartParent_AppendFxInheritanceChartWindow");
        AppendFxInheritanceChartWindowByKey(ToriCD, ShiCD, ShnCD);
        return;
    }
    case Sibling::Daily: {
        TraceGuard trace("MainWindow", "FxOneDayChartParent_AppendFxDailyChartWindow");
        if (links_.appendFxDailyChartWindow)
            links_.appendFxDailyChartWindow(ToriCD, ShiCD, ShnCD);
        return;
    }
    case Sibling::Candle: {
        TraceGuard trace("MainWindow", "FxOneDayChartParent_AppendFxCandleChartWindow");
        if (links_.appendFxCandleChartWindow)
            links_.appendFxCandleChartWindow(ToriCD, ShiCD, ShnCD);
        return;
    }
    }
}

// Removes only the first entry with the key and does nothing if none has it.
void DailyBarChartHub::Forget(Family family, const QString& key)
{
    auto& windows = Of(family).Windows;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows[i].first == key) {
            windows.removeAt(i);
            return;
        }
    }
}

void DailyBarChartHub::LogAcknowledgement(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          int32_t Unit)
{
    // The line is built only while debug lines show. For example, "T", "S", "P" and Unit 5 give
    // "TSP5 ExecutedNotify."
    if (main_.IsDebugShown())
        main_.DebugAppend(ToriCD + ShiCD + ShnCD + QString::number(Unit) + QStringLiteral(" ExecutedNotify."));
}

// The contract-life chart's buttons: the daily bars run across months, the intraday and N-minute charts
// keep the month.
void DailyBarChartHub::AppendContractSibling(DailyBarChartParent::Sibling sibling, const QString& ToriCD,
                                             const QString& ShiCD, const QString& ShnCD, const QString& Gen)
{
    using Sibling = DailyBarChartParent::Sibling;
    // Daily bars are keyed without a month, so Gen is dropped for that kind and kept for the
    // intraday and N-minute charts.
    if (sibling == Sibling::Inheritance) {
        TraceGuard trace("MainWindow", "OneDayChartParent_AppendInheritanceChartWindow");
        AppendInheritanceChartWindowByKey(ToriCD, ShiCD, ShnCD);
    } else if (sibling == Sibling::Daily) {
        TraceGuard trace("MainWindow", "OneDayChartParent_AppendDailyChartWindow");
        main_.IntradayCharts().AppendDailyChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
    } else {
        TraceGuard trace("MainWindow", "OneDayChartParent_AppendCandleChartWindow");
        main_.CandleCharts().AppendCandleChartWindowByKey(ToriCD, ShiCD, ShnCD, Gen);
    }
}

} // namespace larkspan
