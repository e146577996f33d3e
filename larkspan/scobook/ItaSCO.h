#pragma once

#include "larkspan/orderbook/LadderRecord.h"

#include <QString>

namespace larkspan {

// The SCO order book's display record: the ladder's levels, centre and tick with the stamps of their last
// changes. The key and counterpart codes are declared for the dump and stay empty: the store fills only
// the book fields.
struct ItaSCO : LadderRecord {
    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString SCOCD;
    QString SouToriCD;
    QString SouShiCD;
    QString SouShnCD;
    QString Gen;

    // One line per field, "(label) Name = "value"" and CR LF; a mark shows its stamp, empty when none.
    QString ToString() const;
};

} // namespace larkspan
