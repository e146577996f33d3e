#pragma once

#include "larkspan/boards/FxNedanClient.h"
#include "larkspan/boards/NedanStore.h"
#include "larkspan/boards/PriceBoardWindow.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace larkspan {

class FxNedanParent;

// The live price board of one FX product: one value column, the previous day's price, high, low, current
// price and change. A double click on the top cell opens the FX intraday chart.
class FxNedanWindow : public PriceBoardWindow, public FxNedanClient {
    Q_OBJECT

public:
    FxNedanWindow();
    ~FxNedanWindow() override;

    void SetParent(FxNedanParent* parent, CommonShortCutKeyParent* keys);

    void ShowFxNedanData(const std::shared_ptr<FxNedanData>& data);
    // The same with the push's key, which the hub has made to find the board.
    void ShowFxNedanData(const std::shared_ptr<FxNedanData>& data, const MessageKey& key);
    void ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data) override;
    void PaintSpread() override;

    // The large and small font sizes for a grid of width measure W and height measure H (twips).
    static std::pair<int32_t, int32_t> FontSizesFor(int32_t W, int32_t H);

    const FxNedanPool& Pool() const { return *pool_; }

protected:
    void LoadData() override;
    void UnloadData() override;
    void DiscardData(TolerantBlock& block) override;
    void ResizeSpread() override;
    void SpreadDblClick(int32_t col, int32_t row) override;
    void LoadShnMasterWindow() override;

private:
    FxNedanParent* parent_ = nullptr;
    std::unique_ptr<FxNedanPool> pool_;
    bool painted_ = false;
};

} // namespace larkspan
