#pragma once

#include "larkspan/choosers/CandleShnMasterParent.h"
#include "larkspan/choosers/DailyShnMasterParent.h"
#include "larkspan/choosers/InheritanceShnMasterParent.h"
#include "larkspan/choosers/ItaSCOShnMasterParent.h"
#include "larkspan/choosers/ItaShnMasterParent.h"
#include "larkspan/choosers/NedanShnMasterParent.h"
#include "larkspan/choosers/OneDayShnMasterParent.h"
#include "larkspan/choosers/ShnMasterWindow.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace larkspan {

class MainWindow;
class MessageDispatcher;

// The product choosers of the main window: one object per chooser, made on its first request and kept over
// the user's closes; their parent operations (the master requests with the wait picture, and the openers of
// the chosen products), the dispatcher rows of the replies, and the closing of the choosers when the server
// appends a day's data or the main window unloads.
//
// The price boards, the favourites board and the N-minute candle charts open through their hubs. Every
// other target opens through a link the main window sets once its family exists; until then the choosers
// offer no "追加" button for it.
class ChooserHub : public DailyShnMasterParent,
                   public CandleShnMasterParent,
                   public OneDayShnMasterParent,
                   public InheritanceShnMasterParent,
                   public ItaShnMasterParent,
                   public ItaSCOShnMasterParent,
                   public NedanShnMasterParent {
public:
    using Family = ShnMasterWindow::Family;
    // (ToriCD, ShiCD, ShnCD, Gen, ShnMei, NedanKbn, Range or Nissuu)
    using ChartOpener = std::function<void(const QString&, const QString&, const QString&, const QString&,
                                           const QString&, const QString&, int16_t)>;
    // (ToriCD, ShiCD, ShnCD, ShnMei, NedanKbn, Range or Nissuu): FX charts and the daily-bar charts
    using ProductChartOpener =
        std::function<void(const QString&, const QString&, const QString&, const QString&, const QString&, int16_t)>;
    struct Links {
        ChartOpener appendDailyChartWindow;
        ProductChartOpener appendFxDailyChartWindow;
        ChartOpener appendCandleChartWindow;
        ProductChartOpener appendFxCandleChartWindow;
        ChartOpener appendOneDayChartWindow;
        ProductChartOpener appendFxOneDayChartWindow;
        ProductChartOpener appendInheritanceChartWindow;
        ProductChartOpener appendFxInheritanceChartWindow;
        // (ToriCD, ShiCD, ShnCD, Gen, ShnMei)
        std::function<void(const QString&, const QString&, const QString&, const QString&, const QString&)>
            appendItaWindow;
        // (ToriCD, ShiCD, ShnCD, SCOCD, Gen, ShnMei)
        std::function<void(const QString&, const QString&, const QString&, const QString&, const QString&,
                           const QString&)>
            appendItaSCOWindow;
    };

    explicit ChooserHub(MainWindow& main);
    ~ChooserHub() override;
    ChooserHub(const ChooserHub&) = delete;
    ChooserHub& operator=(const ChooserHub&) = delete;

    // Links set after a chooser has listed its rows show on its next refill.
    void SetLinks(Links links) { links_ = std::move(links); }
    Links& GetLinks() { return links_; }
    void AddDispatchRows(MessageDispatcher& dispatcher);

    // The loaders: make the chooser on its first request, load it (a loaded one stays as it is), bring it
    // forward and show it.
    void LoadDailyShnMasterWindow();
    void LoadCandleShnMasterWindow();
    void LoadOneDayShnMasterWindow();
    void LoadInheritanceShnMasterWindow();
    void LoadItaShnMasterWindow();
    void LoadItaSCOShnMasterWindow();
    void LoadNedanShnMasterWindow();
    void LoadFavNedanShnMasterWindow();

    // The chooser object of the family, or null while there is none.
    ShnMasterWindow* Chooser(Family family) const { return windows_[Index(family)].get(); }
    // Whether the chooser's target can be opened (fx: the FX target of a chart chooser).
    bool Offers(Family family, bool fx) const;

    // Closes every open chooser and lets go of it, in the order the server's append notice asks for; a
    // chooser that is not open stays.
    void CloseOpenChoosers();
    // Closes every chooser and lets go of all of them (the main window's unload).
    void UnloadAll();

    // DailyShnMasterParent
    void GetDailyShnMaster() override;
    void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                const QString& ShnMei, const QString& NedanKbn, int16_t Nissuu) override;
    void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                  const QString& ShnMei, const QString& NedanKbn, int16_t Nissuu) override;
    // CandleShnMasterParent
    void GetCandleShnMaster() override;
    void AppendCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                 const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    void AppendFxCandleChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    // OneDayShnMasterParent
    void GetOneDayShnMaster() override;
    void AppendOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                 const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    void AppendFxOneDayChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    // InheritanceShnMasterParent
    void GetInheritanceShnMaster() override;
    void AppendInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    void AppendFxInheritanceChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& ShnMei, const QString& NedanKbn, int16_t Range) override;
    // ItaShnMasterParent
    void GetItaShnMaster() override;
    void AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                         const QString& ShnMei) override;
    // ItaSCOShnMasterParent
    void GetItaSCOShnMaster() override;
    void AppendItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& SCOCD,
                            const QString& Gen, const QString& ShnMei) override;
    // NedanShnMasterParent
    void GetNedanShnMaster() override;
    void AppendNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& ShnMei,
                           const QString& Gens) override;
    void AppendFavNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                        const QString& ShnMei) override;
    void GetFxNedanShnMaster() override;
    void AppendFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                             const QString& ShnMei) override;

private:
    static constexpr size_t Index(Family family) { return static_cast<size_t>(family); }
    std::unique_ptr<ShnMasterWindow> Make(Family family);
    void LoadChooser(Family family);
    // The chooser of the family while it is loaded, or null.
    ShnMasterWindow* OpenChooser(Family family) const;
    // Shows the wait picture of the family's chooser when it is loaded and sends the master request M.
    template <typename M> void RequestMasters(Family waiting);
    // Unloads the chooser as the main window unloads its windows and lets go of the object.
    void Release(Family family);

    MainWindow& main_;
    Links links_;
    std::array<std::unique_ptr<ShnMasterWindow>, 8> windows_;
};

} // namespace larkspan
