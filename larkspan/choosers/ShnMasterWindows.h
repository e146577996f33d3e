#pragma once

#include "larkspan/choosers/ShnMasterWindow.h"

#include <memory>

namespace larkspan {

class CandleShnMasterParent;
class CommonShortCutKeyParent;
class DailyShnMasterParent;
class InheritanceShnMasterParent;
class ItaSCOShnMasterParent;
class ItaShnMasterParent;
class NedanShnMasterParent;
class OneDayShnMasterParent;

// The eight product choosers: each is a ShnMasterWindow of its family whose list request and "追加" button
// call its parent interface. The chart choosers open the FX chart for a row whose ToriCD is "99" and pass
// the chart's first range (the intraday and N-minute charts 1, the contract-life and daily-bar charts 3).
// keys gives the reload key.
class ShnMasterWindows {
public:
    static std::unique_ptr<ShnMasterWindow> Daily(DailyShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> Candle(CandleShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> OneDay(OneDayShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> Inheritance(InheritanceShnMasterParent& parent,
                                                        CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> Ita(ItaShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> ItaSCO(ItaSCOShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> Nedan(NedanShnMasterParent& parent, CommonShortCutKeyParent* keys);
    static std::unique_ptr<ShnMasterWindow> FavNedan(NedanShnMasterParent& parent, CommonShortCutKeyParent* keys);
};

} // namespace larkspan
