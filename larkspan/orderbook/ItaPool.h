#pragma once

#include "larkspan/orderbook/Ita.h"
#include "larkspan/orderbook/LadderPool.h"

#include <cstdint>
#include <memory>

namespace larkspan {

class ItaData;

// The store of one order book: the last snapshot handed over and the record the ladder paints, on the
// ladder books' copy-with-marks engine, plus the plain book's extras (market quantities, day figures,
// limits, quote state).
class ItaPool : public LadderPool {
public:
    explicit ItaPool(Clock clock = {});

    void Clear();
    void UpdateIta(std::shared_ptr<const ItaData> data);
    // Brings the record up to date with the last snapshot and returns it.
    const Ita& GetCurrentIta();
    // The width of the price-limit range, at once and without a stamp.
    void SetNehabaData(const QString& Nehaba) { ita_.Nehaba = Nehaba; }

private:
    void CopyIta(const ItaData& src);
    void CopyValueMaisu(ItaLevel& dest, int32_t value, bool sell, const QString& nedan, bool marketChanged) const;
    void CopyFugou(const ItaData& src);

    Ita ita_;
    std::shared_ptr<const ItaData> received_;
    // The snapshot the record was last copied from: its received bytes tell which texts changed since.
    std::shared_ptr<const ItaData> copied_;
};

} // namespace larkspan
