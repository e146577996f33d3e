/*
 * Builds each of the eight choosers as a ShnMasterWindow and wires its two hooks to a parent
 * interface. The request hook calls the parent's list request, and the choose hook maps the
 * clicked row's hidden cells to one of the parent's open calls. The three chart choosers share one
 * template that splits rows on ToriCD "99" into FX and exchange calls and passes a fixed first
 * range; the others write their lambdas inline. Each parent is captured by reference, so it must
 * outlive the window built from it.
 */
#include "larkspan/choosers/ShnMasterWindows.h"

#include "larkspan/choosers/CandleShnMasterParent.h"
#include "larkspan/choosers/DailyShnMasterParent.h"
#include "larkspan/choosers/InheritanceShnMasterParent.h"
#include "larkspan/choosers/ItaSCOShnMasterParent.h"
#include "larkspan/choosers/ItaShnMasterParent.h"
#include "larkspan/choosers/NedanShnMasterParent.h"
#include "larkspan/choosers/OneDayShnMasterParent.h"
#include "larkspan/foundation/GuiLogic.h"

namespace larkspan {

namespace {

using Family = ShnMasterWindow::Family;

// QStringList::value gives an empty string for a missing index, so an empty cell list counts as
// exchange, not FX.
bool IsFx(const QStringList& cells)
{
    return cells.value(0) == u"99";
}

// A chart chooser's click: cells are ToriCD, ShiCD, ShnCD, the month ("------" for none), the name and the
// price class.
template <typename Parent, typename Exchange, typename Fx>
std::unique_ptr<ShnMasterWindow> Chart(Family family, Parent& parent, CommonShortCutKeyParent* keys,
                                       void (Parent::*request)(), Exchange exchange, Fx fx, int16_t range)
{
    // Both hooks call the parent through pointers to members. The FX call leaves out the month
    // cell c[3], while the exchange call passes it through GuiLogic::DashesToZeros.
    return std::make_unique<ShnMasterWindow>(
        family, keys, [&parent, request] { (parent.*request)(); },
        [&parent, exchange, fx, range](const QStringList& c) {
            if (IsFx(c))
                (parent.*fx)(c[0], c[1], c[2], c[4], c[5], range);
            else
                (parent.*exchange)(c[0], c[1], c[2], GuiLogic::DashesToZeros(c[3]), c[4], c[5], range);
        });
}

} // namespace

// The daily chooser's charts start at range 1.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::Daily(DailyShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    using P = DailyShnMasterParent;
    return Chart(Family::Daily, parent, keys, &P::GetDailyShnMaster, &P::AppendDailyChartWindow,
                 &P::AppendFxDailyChartWindow, 1);
}

std::unique_ptr<ShnMasterWindow> ShnMasterWindows::Candle(CandleShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    using P = CandleShnMasterParent;
    return Chart(Family::Candle, parent, keys, &P::GetCandleShnMaster, &P::AppendCandleChartWindow,
                 &P::AppendFxCandleChartWindow, 1);
}

// The one-day chooser's charts start at range 3.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::OneDay(OneDayShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    using P = OneDayShnMasterParent;
    return Chart(Family::OneDay, parent, keys, &P::GetOneDayShnMaster, &P::AppendOneDayChartWindow,
                 &P::AppendFxOneDayChartWindow, 3);
}

// FX and exchange rows pass the same five cells; only the call differs. Both use range 3.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::Inheritance(InheritanceShnMasterParent& parent,
                                                               CommonShortCutKeyParent* keys)
{
    // Cells: ToriCD, ShiCD, ShnCD, the name and the price class; no month.
    return std::make_unique<ShnMasterWindow>(
        Family::Inheritance, keys, [&parent] { parent.GetInheritanceShnMaster(); },
        [&parent](const QStringList& c) {
            if (IsFx(c))
                parent.AppendFxInheritanceChartWindow(c[0], c[1], c[2], c[3], c[4], 3);
            else
                parent.AppendInheritanceChartWindow(c[0], c[1], c[2], c[3], c[4], 3);
        });
}

// No FX split: each row goes to AppendItaWindow.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::Ita(ItaShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    // Cells: ToriCD, ShiCD, ShnCD, the month as listed and the name; every row opens an order book.
    return std::make_unique<ShnMasterWindow>(
        Family::Ita, keys, [&parent] { parent.GetItaShnMaster(); },
        [&parent](const QStringList& c) { parent.AppendItaWindow(c[0], c[1], c[2], c[3], c[4]); });
}

std::unique_ptr<ShnMasterWindow> ShnMasterWindows::ItaSCO(ItaSCOShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    // Cells: ToriCD, ShiCD, ShnCD, SCOCD, the 12-character month pair and the short name.
    return std::make_unique<ShnMasterWindow>(
        Family::ItaSCO, keys, [&parent] { parent.GetItaSCOShnMaster(); },
        [&parent](const QStringList& c) { parent.AppendItaSCOWindow(c[0], c[1], c[2], c[3], c[4], c[5]); });
}

// An FX row passes four cells, without the months, which ReflectAll leaves empty for FX Nedan rows
// anyway.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::Nedan(NedanShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    // Cells: ToriCD, ShiCD, ShnCD, the name and the months joined by ",".
    return std::make_unique<ShnMasterWindow>(
        Family::Nedan, keys, [&parent] { parent.GetNedanShnMaster(); },
        [&parent](const QStringList& c) {
            if (IsFx(c))
                parent.AppendFxNedanWindow(c[0], c[1], c[2], c[3]);
            else
                parent.AppendNedanWindow(c[0], c[1], c[2], c[3], c[4]);
        });
}

// This uses the same list request as Nedan; the window's FavNedan family is what sends the reply
// down the favourites path in ReflectAll.
std::unique_ptr<ShnMasterWindow> ShnMasterWindows::FavNedan(NedanShnMasterParent& parent, CommonShortCutKeyParent* keys)
{
    // Cells: ToriCD, ShiCD, ShnCD, the month as listed and the name.
    return std::make_unique<ShnMasterWindow>(
        Family::FavNedan, keys, [&parent] { parent.GetNedanShnMaster(); },
        [&parent](const QStringList& c) { parent.AppendFavNedan(c[0], c[1], c[2], c[3], c[4]); });
}

} // namespace larkspan
