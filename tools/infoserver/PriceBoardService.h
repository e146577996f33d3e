#pragma once

#include "tools/infoserver/RequestTable.h"

#include <memory>

namespace larkspan {

class PriceModel;

// The price-board family: a subscription is answered with its reply and a snapshot of the contract's
// values, read from the price model so that a board shows the prices of the product's books and charts; then
// the subscribed contracts of the connection are pushed again, `Rate` pushes a second (one a tick, or above
// 200 a batch every 5 ms), taken in turn, each at the model's present, until their end requests. With `ClearAfter` set, the connection gets the
// exchange and FX clear notices that many seconds after its first subscription. Executed notices are
// taken and not answered.
class PriceBoardService {
public:
    struct Settings {
        int Rate = 4;
        int ClearAfter = 0;
    };
    static void Register(RequestTable& table, Settings settings, std::shared_ptr<const PriceModel> model);
};

} // namespace larkspan
