#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/CircuitBreakerService.h"
#include "tools/infoserver/FxCandleService.h"
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/DailyBarService.h"
#include "tools/infoserver/FxDayRoll.h"
#include "tools/infoserver/InfoServer.h"
#include "tools/infoserver/IntradayService.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/MasterService.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceBoardService.h"
#include "tools/infoserver/PriceModel.h"
#include "tools/infoserver/ServerOptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    larkspan::ServerOptions options;
    if (!options.Parse(app.arguments())) {
        std::fprintf(stderr, "infoserver: %s\n%s", qPrintable(options.Error()),
                     qPrintable(larkspan::ServerOptions::Usage()));
        return 64;
    }
    auto fixtures = std::make_shared<larkspan::MasterFixtures>();
    if (!fixtures->Load(options.FixturesDir)) {
        std::fprintf(stderr, "infoserver: %s\n", fixtures->Error().toUtf8().constData());
        return 1;
    }

    // One price model for every service, so that a product's board, books and charts agree.
    const auto prices = std::make_shared<const larkspan::PriceModel>(fixtures);
    larkspan::RequestTable table;
    larkspan::ConnectionService::Register(table, options.Connection);
    larkspan::MasterService::Register(table, fixtures);
    larkspan::PriceBoardService::Register(table, options.PriceBoards, prices);
    larkspan::OrderBookService books(options.OrderBooks, fixtures, prices);
    books.Register(table);
    larkspan::CircuitBreakerService::Register(table, fixtures, options.CircuitBreakers);
    larkspan::CandleService candles(options.Candles, prices);
    candles.Register(table);
    larkspan::IntradayService intraday(options.Intraday, prices);
    intraday.Register(table);
    larkspan::DailyBarService dailyBars({options.Candles.Rate}, prices);
    dailyBars.Register(table);
    larkspan::FxCandleService fxCandles(options.Candles.Rate, prices);
    fxCandles.Register(table);
    const auto rollFxDay = [&intraday, &dailyBars, &fxCandles](int startHour) {
        larkspan::FxDayRoll::Send(uint8_t(startHour),
                                  {&intraday.Sessions(), &fxCandles.Sessions(), &dailyBars.Sessions()});
    };
    // An FX day roll after the given seconds moves the FX start hour on by one.
    if (options.FxRollAfter > 0) {
        QTimer::singleShot(options.FxRollAfter * 1000, &intraday,
                           [rollFxDay, &fixtures] { rollFxDay((fixtures->All().FxStartTime() + 1) % 24); });
    }
    // Commands on standard input, one a line: "clear" sends the daily clear notice; "fxroll H" the FX day roll
    // to start hour H (0 to 23), once to every connection with FX charts; "onedayclear" the contract-life clear
    // notice.
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&commands, &candles, &intraday, &dailyBars, rollFxDay] {
        char line[64];
        const ssize_t count = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (count <= 0) {
            commands.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(line, int(count)).trimmed();
        bool hourOk = false;
        const int hour = command.startsWith("fxroll ") ? command.mid(7).trimmed().toInt(&hourOk) : -1;
        if (command == "clear") {
            candles.ClearAll();
            intraday.ClearAll();
        } else if (command == "onedayclear") {
            dailyBars.ClearOneDay();
        } else if (hourOk && hour >= 0 && hour <= 23) {
            rollFxDay(hour);
        }
    });

    larkspan::InfoServer server(table, options.Key, options.Faults);
    if (!server.Listen(options.Port)) {
        std::fprintf(stderr, "infoserver: cannot listen on port %u: %s\n", unsigned(options.Port),
                     qPrintable(server.ErrorString()));
        return 1;
    }
    // The first line tells whoever started the server where to connect.
    std::printf("LISTENING %u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return app.exec();
}
