/*
 * Keeps one product chooser per family, builds it on first use and holds it in a slot chosen by
 * the family. A chooser's master request shows its wait label and goes to the server through the
 * session. The reply comes back through a dispatcher row that looks the chooser up by family when
 * it arrives. A pick in a chooser reaches an opener here, which passes it on to a link the main
 * window set, or to the boards hub for price boards. Releasing a chooser unloads it through the
 * main window and deletes it later, which leaves its slot empty for the next load.
 */
#include "larkspan/hub/ChooserHub.h"

#include "larkspan/choosers/ShnMasterWindows.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/messages/charts/intraday/DailyDataAppendedNotify.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxNedanShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "platform/core/NestedLoop.h"

#include <QPointer>

namespace larkspan {

// Only the main window reference is kept; no chooser is built here.
ChooserHub::ChooserHub(MainWindow& main)
    : main_(main)
{
}

// Defined in this file after the chooser headers, so the slots' unique_ptr deleters see the
// complete window type.
ChooserHub::~ChooserHub() = default;

void ChooserHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // The row gets a getter rather than a window, so the slot is read when each reply arrives. A
    // chooser built after these rows were added is found that way, and a released one reads as
    // null.
    const auto chooser = [this](Family family) { return [this, family] { return Chooser(family); }; };
    dispatcher.Add<GetDailyShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::Daily)));
    dispatcher.Add<GetCandleShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::Candle)));
    dispatcher.Add<GetOneDayShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::OneDay)));
    dispatcher.Add<GetInheritanceShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::Inheritance)));
    dispatcher.Add<GetItaShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::Ita)));
    dispatcher.Add<GetItaSCOShnMasterReply>(MessageDispatcher::ChooserReply(chooser(Family::ItaSCO)));
    // One reply fills both price-board choosers, the price boards' own first.
    dispatcher.Add<GetNedanShnMasterReply>(
        MessageDispatcher::ChooserReply(chooser(Family::Nedan), chooser(Family::FavNedan)));
    // Any appended-daily-data notice releases every chooser that is open at that moment.
    dispatcher.Add<DailyDataAppendedNotify>([this](const DailyDataAppendedNotify&) { CloseOpenChoosers(); });
}

// ---- Choosers -----------------------------------------------------------------------------------------

std::unique_ptr<ShnMasterWindow> ChooserHub::Make(Family family)
{
    // Every chooser gets the main settings as its shortcut-key parent and this hub as the parent
    // for its requests and picks.
    CommonShortCutKeyParent* keys = &main_.Settings();
    switch (family) {
    case Family::Daily:
        return ShnMasterWindows::Daily(*this, keys);
    case Family::Candle:
        return ShnMasterWindows::Candle(*this, keys);
    case Family::OneDay:
        return ShnMasterWindows::OneDay(*this, keys);
    case Family::Inheritance:
        return ShnMasterWindows::Inheritance(*this, keys);
    case Family::Ita:
        return ShnMasterWindows::Ita(*this, keys);
    case Family::ItaSCO:
        return ShnMasterWindows::ItaSCO(*this, keys);
    case Family::Nedan:
        return ShnMasterWindows::Nedan(*this, keys);
    case Family::FavNedan:
        return ShnMasterWindows::FavNedan(*this, keys);
    }
    // Only a value outside the listed families reaches here.
    return nullptr;
}

void ChooserHub::LoadChooser(Family family)
{
    // A reference to the slot itself, so that a chooser built below stays in it.
    auto& slot = windows_[Index(family)];
    // A chooser already built and loaded is shown again without asking. Any other case first asks
    // WindowOpening, and on a refusal nothing is built or shown.
    if (!(slot && slot->IsLoaded()) && WindowOpening::Refused())
        return;
    if (!slot) {
        slot = Make(family);
        // The chooser can ask whether an opener for its family, domestic or FX, has been wired.
        // For example, a Candle chooser asking with fx true learns whether
        // appendFxCandleChartWindow is set.
        slot->SetOffers([this, family](bool fx) { return Offers(family, fx); });
    }
    // A kept chooser is loaded again too, then raised, activated and shown.
    ShnMasterWindow* window = slot.get();
    window->Load();
    window->raise();
    window->activateWindow();
    window->show();
}

void ChooserHub::LoadDailyShnMasterWindow()
{
    // Each loader below only traces and hands its family to LoadChooser; the trace names give
    // MainWindow as the class.
    TraceGuard trace("MainWindow", "LoadDailyShnMasterWindow");
    LoadChooser(Family::Daily);
}

void ChooserHub::LoadCandleShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadCandleShnMasterWindow");
    LoadChooser(Family::Candle);
}

void ChooserHub::LoadOneDayShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadOneDayShnMasterWindow");
    LoadChooser(Family::OneDay);
}

void ChooserHub::LoadInheritanceShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadInheritanceShnMasterWindow");
    LoadChooser(Family::Inheritance);
}

void ChooserHub::LoadItaShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadItaShnMasterWindow");
    LoadChooser(Family::Ita);
}

void ChooserHub::LoadItaSCOShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadItaSCOShnMasterWindow");
    LoadChooser(Family::ItaSCO);
}

void ChooserHub::LoadNedanShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadNedanShnMasterWindow");
    LoadChooser(Family::Nedan);
}

void ChooserHub::LoadFavNedanShnMasterWindow()
{
    TraceGuard trace("MainWindow", "LoadFavNedanShnMasterWindow");
    LoadChooser(Family::FavNedan);
}

ShnMasterWindow* ChooserHub::OpenChooser(Family family) const
{
    // A chooser counts as open only when it is built and listed among the loaded forms. A built
    // chooser that is not loaded gives null, so no wait label or release is aimed at it.
    ShnMasterWindow* window = Chooser(family);
    return window && LoadedForms::Contains(window) ? window : nullptr;
}

bool ChooserHub::Offers(Family family, bool fx) const
{
    // The answer follows the link the matching opener below would call, so a chooser offers only
    // picks that will be passed on.
    switch (family) {
    case Family::Daily:
        return fx ? bool(links_.appendFxDailyChartWindow) : bool(links_.appendDailyChartWindow);
    case Family::Candle:
        return fx ? bool(links_.appendFxCandleChartWindow) : bool(links_.appendCandleChartWindow);
    case Family::OneDay:
        return fx ? bool(links_.appendFxOneDayChartWindow) : bool(links_.appendOneDayChartWindow);
    case Family::Inheritance:
        return fx ? bool(links_.appendFxInheritanceChartWindow) : bool(links_.appendInheritanceChartWindow);
    case Family::Ita:
        return bool(links_.appendItaWindow);
    case Family::ItaSCO:
        return bool(links_.appendItaSCOWindow);
    case Family::Nedan:
    case Family::FavNedan:
        // Price-board picks go to the boards hub rather than to a link, so both price-board
        // choosers always offer them.
        return true;
    }
    return false;
}

void ChooserHub::Release(Family family)
{
    // After this, the slot is empty, so the next LoadChooser of the family builds a fresh chooser.
    std::unique_ptr<ShnMasterWindow>& slot = windows_[Index(family)];
    // A family never built, or already released, returns here; releasing twice does nothing more.
    if (!slot)
        return;
    // The form goes as a guarded pointer, which turns null if the chooser is destroyed while it is
    // being unloaded.
    QPointer<QWidget> form = slot.get();
    main_.UnloadChildForm(form);
    // The unload may run inside one of the chooser's own handlers: the object goes once they are done.
    platform::NestedLoop::DeleteLater(slot.release());
}

void ChooserHub::CloseOpenChoosers()
{
    TraceGuard trace("MainWindow", "CloseShnMasterWindows");
    // Only loaded choosers are released, board choosers first; built but unloaded ones keep their
    // slots.
    for (Family family : {Family::Ita, Family::ItaSCO, Family::Nedan, Family::FavNedan, Family::Daily, Family::Candle,
                          Family::OneDay, Family::Inheritance}) {
        if (OpenChooser(family))
            Release(family);
    }
}

void ChooserHub::UnloadAll()
{
    // Every family is released whether loaded or not, so afterwards no slot holds a chooser.
    for (Family family : {Family::Daily, Family::Candle, Family::OneDay, Family::Inheritance, Family::Ita,
                          Family::ItaSCO, Family::Nedan, Family::FavNedan})
        Release(family);
}

// ---- Master requests ----------------------------------------------------------------------------------

template <typename M> void ChooserHub::RequestMasters(Family waiting)
{
    // Only an open chooser shows its wait label, but the request is sent either way. Each call
    // sends a new message of type M, and the reply row later finds the chooser again by family.
    if (ShnMasterWindow* window = OpenChooser(waiting))
        window->ShowWaitLabel();
    main_.Session().SendInfoData(std::make_shared<M>());
}

void ChooserHub::GetDailyShnMaster()
{
    // Each master request below traces and sends its own message type, waiting on the chooser of
    // the same family.
    TraceGuard trace("MainWindow", "DailyShnMasterParent_GetDailyShnMaster");
    RequestMasters<larkspan::GetDailyShnMaster>(Family::Daily);
}

void ChooserHub::GetCandleShnMaster()
{
    TraceGuard trace("MainWindow", "CandleShnMasterParent_GetCandleShnMaster");
    RequestMasters<larkspan::GetCandleShnMaster>(Family::Candle);
}

void ChooserHub::GetOneDayShnMaster()
{
    TraceGuard trace("MainWindow", "OneDayShnMasterParent_GetOneDayShnMaster");
    RequestMasters<larkspan::GetOneDayShnMaster>(Family::OneDay);
}

void ChooserHub::GetInheritanceShnMaster()
{
    TraceGuard trace("MainWindow", "InheritanceShnMasterParent_GetInheritanceShnMaster");
    RequestMasters<larkspan::GetInheritanceShnMaster>(Family::Inheritance);
}

void ChooserHub::GetItaShnMaster()
{
    TraceGuard trace("MainWindow", "ItaShnMasterParent_GetItaShnMaster");
    RequestMasters<larkspan::GetItaShnMaster>(Family::Ita);
}

void ChooserHub::GetItaSCOShnMaster()
{
    TraceGuard trace("MainWindow", "ItaSCOShnMasterParent_GetItaSCOShnMaster");
    RequestMasters<larkspan::GetItaSCOShnMaster>(Family::ItaSCO);
}

void ChooserHub::GetNedanShnMaster()
{
    // The favourites chooser asks through here too; the wait picture shown is the price boards' chooser's.
    TraceGuard trace("MainWindow", "NedanShnMasterParent_GetNedanShnMaster");
    RequestMasters<larkspan::GetNedanShnMaster>(Family::Nedan);
}

void ChooserHub::GetFxNedanShnMaster()
{
    TraceGuard trace("MainWindow", "NedanShnMasterParent_GetFxNedanShnMaster");
    // FX price-board masters also show their wait label on the price boards' chooser.
    RequestMasters<larkspan::GetFxNedanShnMaster>(Family::Nedan);
}

// ---- Openers ------------------------------------------------------------------------------------------

void ChooserHub::AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                        int16_t Nissuu)
{
    TraceGuard trace("MainWindow", "DailyShnMasterParent_AppendDailyChartWindow");
    // A pick is dropped without notice when no link is set. Offers checks the same link, so a
    // chooser can know this beforehand.
    if (links_.appendDailyChartWindow)
        links_.appendDailyChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Nissuu);
}

void ChooserHub::AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& ShnMei, const QString& NedanKbn, int16_t Nissuu)
{
    TraceGuard trace("MainWindow", "DailyShnMasterParent_AppendFxDailyChartWindow");
    // FX openers take no Gen and use their own link, separate from the domestic one.
    if (links_.appendFxDailyChartWindow)
        links_.appendFxDailyChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Nissuu);
}

void ChooserHub::AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                         int16_t Range)
{
    TraceGuard trace("MainWindow", "CandleShnMasterParent_AppendCandleChartWindow");
    // Range goes through unchanged; the candle hub decides the bar length itself.
    if (links_.appendCandleChartWindow)
        links_.appendCandleChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& ShnMei, const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "CandleShnMasterParent_AppendFxCandleChartWindow");
    if (links_.appendFxCandleChartWindow)
        links_.appendFxCandleChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                         const QString& Gen, const QString& ShnMei, const QString& NedanKbn,
                                         int16_t Range)
{
    TraceGuard trace("MainWindow", "OneDayShnMasterParent_AppendOneDayChartWindow");
    if (links_.appendOneDayChartWindow)
        links_.appendOneDayChartWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& ShnMei, const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "OneDayShnMasterParent_AppendFxOneDayChartWindow");
    if (links_.appendFxOneDayChartWindow)
        links_.appendFxOneDayChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                              const QString& ShnMei, const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "InheritanceShnMasterParent_AppendInheritanceChartWindow");
    if (links_.appendInheritanceChartWindow)
        links_.appendInheritanceChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                                const QString& ShnMei, const QString& NedanKbn, int16_t Range)
{
    TraceGuard trace("MainWindow", "InheritanceShnMasterParent_AppendFxInheritanceChartWindow");
    if (links_.appendFxInheritanceChartWindow)
        links_.appendFxInheritanceChartWindow(ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range);
}

void ChooserHub::AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                 const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "ItaShnMasterParent_AppendItaWindow");
    // Board-window picks depend on their links in the same way as the chart picks.
    if (links_.appendItaWindow)
        links_.appendItaWindow(ToriCD, ShiCD, ShnCD, Gen, ShnMei);
}

void ChooserHub::AppendItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "ItaSCOShnMasterParent_AppendItaSCOWindow");
    if (links_.appendItaSCOWindow)
        links_.appendItaSCOWindow(ToriCD, ShiCD, ShnCD, SCOCD, Gen, ShnMei);
}

void ChooserHub::AppendNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& Gens)
{
    TraceGuard trace("MainWindow", "NedanShnMasterParent_AppendNedanWindow");
    // Price-board picks go straight to the boards hub through the main window, with no link to
    // check, which matches Offers answering true for them.
    main_.Boards().AppendNedanWindow(ToriCD, ShiCD, ShnCD, ShnMei, Gens);
}

void ChooserHub::AppendFavNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "NedanShnMasterParent_AppendFavNedan");
    // Favourite picks use a single Gen, while the board opener above takes Gens for the whole
    // window.
    main_.Boards().AppendFavNedan(ToriCD, ShiCD, ShnCD, Gen, ShnMei);
}

void ChooserHub::AppendFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& ShnMei)
{
    TraceGuard trace("MainWindow", "NedanShnMasterParent_AppendFxNedanWindow");
    // FX boards carry neither Gen nor Gens.
    main_.Boards().AppendFxNedanWindow(ToriCD, ShiCD, ShnCD, ShnMei);
}

} // namespace larkspan
