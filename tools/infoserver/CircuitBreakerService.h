#pragma once

#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/RequestTable.h"

#include <memory>

namespace larkspan {

// The circuit-breaker family: a subscription is answered with its reply, then every `Period` seconds the
// connection gets a push that puts a breaker in force on one month of the masters ("Circuit Breaker(60秒後終了)")
// or lifts it again, month after month, until the end request. With `Roll` set, every `Roll` seconds after
// the subscription the months roll on: the connection gets the clear notice, and from then on its masters
// request is answered with each product's first month gone and the next month its other masters list added
// (or, past the last listed month, with the months first served), so that the breakers fall on months every
// other window offers.
class CircuitBreakerService {
public:
    struct Settings {
        double Period = 5;  // seconds between pushes; 0 sends none
        double Roll = 0;    // seconds between contract rolls; 0 rolls never
    };
    static void Register(RequestTable& table, std::shared_ptr<const MasterFixtures> fixtures, Settings settings);
};

} // namespace larkspan
