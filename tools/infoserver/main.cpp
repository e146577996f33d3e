#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/ConnectionService.h"
#include "tools/infoserver/InfoServer.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/MasterService.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceBoardService.h"
#include "tools/infoserver/ServerOptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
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

    larkspan::RequestTable table;
    larkspan::ConnectionService::Register(table, options.Connection);
    larkspan::MasterService::Register(table, fixtures);
    larkspan::PriceBoardService::Register(table, options.PriceBoards);
    larkspan::OrderBookService::Register(table, options.OrderBooks);
    larkspan::CandleService candles(options.Candles);
    candles.Register(table);
    // Commands on standard input, one a line: "clear" sends the daily clear notice.
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&commands, &candles] {
        char line[64];
        const ssize_t count = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (count <= 0) {
            commands.setEnabled(false);
            return;
        }
        if (QByteArray(line, int(count)).trimmed() == "clear")
            candles.ClearAll();
    });

    larkspan::InfoServer server(table, options.Key);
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
