#pragma once

#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/RequestTable.h"

#include <cstdint>
#include <memory>

namespace larkspan {

class PriceModel;

// The two order-book families, the plain book and the SCO book. A subscription is answered with its reply and a
// snapshot of the book's ladder: ten sell and ten buy levels a tick apart around the price model's present
// price, which is also the centre to show (a calendar spread's price is its first month's less its second's).
// Then the subscribed books of the connection move, `Rate` snapshots a second per kind (one a tick, or above
// 200 a batch every 5 ms), taken in turn, until their end requests. A plain book is
// served for any contract; an SCO book only for a product and month pair of the SCO master fixtures, the pairs
// the SCO chooser lists, so that a client that mixes up the key's parts gets its reply but no ladder.
// A price-limit request of the plain book is answered with a range of a tenth of yesterday's close.
class OrderBookService {
public:
    struct Settings {
        int Rate = 4;
    };
    // What the service was asked, per kind, so that tests can tell that a window asked once and ended once.
    struct Counts {
        int64_t Requests = 0;
        int64_t Ends = 0;
    };

    OrderBookService(Settings settings, std::shared_ptr<const MasterFixtures> fixtures,
                     std::shared_ptr<const PriceModel> model);
    // The service must outlive the table's use.
    void Register(RequestTable& table);

    const Counts& Plain() const noexcept { return plain_; }
    const Counts& Sco() const noexcept { return sco_; }

private:
    template <typename Kind>
    void RegisterKind(RequestTable& table, Counts& counts);
    bool Listed(const QString& tori, const QString& shi, const QString& shn, const QString& sco,
                const QString& gen) const;

    Settings settings_;
    std::shared_ptr<const MasterFixtures> fixtures_;
    std::shared_ptr<const PriceModel> model_;
    Counts plain_;
    Counts sco_;
};

} // namespace larkspan
