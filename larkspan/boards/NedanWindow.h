#pragma once

#include "larkspan/boards/NedanClient.h"
#include "larkspan/boards/NedanStore.h"
#include "larkspan/boards/PriceBoardWindow.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

class NedanParent;

// The live price board of one exchange-traded product: a column per contract month, a row per value. A
// double click on a month's header opens its intraday chart, on one of its values its order book.
class NedanWindow : public PriceBoardWindow, public NedanClient {
    Q_OBJECT

public:
    static constexpr int32_t kLabelRow = 1;
    static constexpr int32_t kTotalRow = 16;

    NedanWindow();
    ~NedanWindow() override;

    QString Gens;
    void SetParent(NedanParent* parent, CommonShortCutKeyParent* keys);

    void ShowNedanData(const std::shared_ptr<NedanData>& data);
    // The same with the push's key, which the hub has made to find the board.
    void ShowNedanData(const std::shared_ptr<NedanData>& data, const MessageKey& key);
    void RegetNedanData(const QString& NewGens);
    void ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data) override;

    uint32_t SpreadSelectBackColor() const { return selectBackColor_; }
    void SetSpreadSelectBackColor(uint32_t color) { selectBackColor_ = color; }

    // The font size that fits a grid of width measure w and height h (twips) on this board.
    static int32_t FontSizeFor(int32_t w, int32_t h);

    const NedanPool& Pool() const { return *pool_; }
    void PaintSpread() override;

protected:
    void LoadData() override;
    void UnloadData() override;
    void DiscardData(TolerantBlock& block) override;
    void ResizeSpread() override;
    void SpreadDblClick(int32_t col, int32_t row) override;
    void LoadShnMasterWindow() override;

private:
    void UpdateNedanData(const NedanData& data);
    void InitNedanResource();
    void Subscribe(bool on);

    NedanParent* parent_ = nullptr;
    std::unique_ptr<NedanPool> pool_;
};

} // namespace larkspan
