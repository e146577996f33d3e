#pragma once

#include "tools/infoserver/RequestTable.h"

namespace larkspan {

// The order-book family: a subscription is answered with its reply and a snapshot of the contract's ladder
// (ten sell and ten buy levels around a moving current price), then the subscribed contracts of the
// connection move, `Rate` snapshots a second (one a tick, or above 200 a batch every 5 ms), taken in turn,
// until their end requests. A price-limit request is answered with a range of a tenth of the base price.
class OrderBookService {
public:
    struct Settings {
        int Rate = 4;
    };
    static void Register(RequestTable& table, Settings settings);
};

} // namespace larkspan
