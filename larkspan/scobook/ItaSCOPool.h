#pragma once

#include "larkspan/orderbook/LadderPool.h"
#include "larkspan/scobook/ItaSCO.h"

#include <memory>

namespace larkspan {

class ItaSCOData;

// The store of one SCO order book: the last snapshot handed over (held, never copied) and the record the
// ladder paints, on the ladder books' copy-with-marks engine without the plain book's extras.
class ItaSCOPool : public LadderPool {
public:
    explicit ItaSCOPool(Clock clock = {});

    void Clear();
    void UpdateItaSCO(std::shared_ptr<const ItaSCOData> data);
    // Brings the record up to date with the last snapshot and returns it: the same object at every call
    // until Clear.
    const ItaSCO& GetCurrentItaSCO();

private:
    void CopyItaSCO(const ItaSCOData& src);

    ItaSCO record_;
    std::shared_ptr<const ItaSCOData> received_;
};

} // namespace larkspan
