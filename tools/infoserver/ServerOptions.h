#pragma once

#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/CircuitBreakerService.h"
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/InfoConnection.h"
#include "tools/infoserver/IntradayService.h"
#include "tools/infoserver/PriceBoardService.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

// The sample information server's command line:
// infoserver --port N --key HEX48 [--fixtures DIR] [--auth-result true|false] [--silent-after-login]
//            [--close-after SECONDS] [--rate N] [--clear-after SECONDS] [--cb-period SECONDS] [--cb-roll SECONDS]
//            [--fx-roll-after SECONDS] [--unasked-masters-after SECONDS] [--close-on REQUEST]...
//            [--break-on REQUEST]...
class ServerOptions {
public:
    // Parses `arguments` (the program name first). False with Error() set when something is missing or wrong.
    bool Parse(const QStringList& arguments);

    const QString& Error() const noexcept { return error_; }
    static QString Usage();

    uint16_t Port = 0;                       // 0: a free port is picked
    QByteArray Key;                          // the 24 bytes of the body cipher
    QString FixturesDir = QStringLiteral(INFOSERVER_FIXTURES_DIR);
    ConnectionService::Settings Connection;  // --auth-result, --silent-after-login, --close-after,
                                             // --unasked-masters-after
    CandleService::Settings Candles;         // --rate, or --chart-rate
    PriceBoardService::Settings PriceBoards; // --rate (pushes a second per connection), --clear-after
    OrderBookService::Settings OrderBooks;   // --rate (snapshots a second per connection)
    CircuitBreakerService::Settings CircuitBreakers; // --cb-period, --cb-roll (seconds, fractions allowed)
    IntradayService::Settings Intraday;      // --rate, or --chart-rate
    int FxRollAfter = 0;                     // --fx-roll-after: seconds to an FX day roll, 0 none
    InfoConnection::Faults Faults;           // --close-on, --break-on: a request's class name each

private:
    bool Fail(const QString& message);

    QString error_;
};

} // namespace larkspan
