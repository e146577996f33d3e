// The hub under a burst: 100,000 mixed frames (price-board and order-book ticks, pongs, notices, a master
// refresh, frames no class takes) enciphered as the server sends them, fed through the main window's
// connection control (cut, deciphered, parsed) into its dispatcher. Counter: frames per second.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/FastDataCrypter.h"
#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageCatalogue.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace larkspan;

constexpr int BurstFrames = 100000;
const QString KeyText = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778");

// DataTypes in the proportions of a busy market: mostly price-board and order-book ticks.
constexpr int32_t Mix[] = {
    0x20405, 0x20405, 0x20405, 0x20405, 0x20305, 0x20305, 0x20305, 0x21005, 0x20325, 0x11001,
    0x20405, 0x20305, 0x20405, 0x20310, 0x20806, 0x20405, 0x20305, 0x11110, 0x20405, 0x7FFF0001,
};
constexpr int32_t MasterRefresh = 0x20410;   // one in a thousand frames

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_Dispatch";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

QByteArray Frame(int32_t dataType, brindle::FastDataCrypter& crypter)
{
    QByteArray body;
    if (auto message = MessageCatalogue::Create(dataType)) {
        message->Build();
        body = message->GetSource();
    } else {
        body = brindle::ByteDataConverter::LongToBytes(dataType) + QByteArray(12, '\0');
    }
    crypter.Encrypt(body);
    return brindle::ByteDataConverter::LongToBytes(int32_t(body.size())) + body;
}

QByteArray Burst(const QByteArray& key)
{
    brindle::FastDataCrypter crypter;
    crypter.SetCryptKey(key);
    QByteArray stream;
    for (int i = 0; i < BurstFrames - 1; ++i)
        stream += Frame(i % 1000 == 999 ? MasterRefresh : Mix[i % std::size(Mix)], crypter);
    // The last frame tells the bench that the burst has been handled.
    return stream + Frame(ErrorValue::kDataType, crypter);
}

void BM_DispatchBurst(benchmark::State& state)
{
    Application();
    QTemporaryDir config;
    Common::InitializeGlobals();
    Common::SetConfigFolder(config.path());
    QString reason;
    const QByteArray key = ConnectionKey::Parse(KeyText, reason);

    MainWindow main;
    main.Load();   // no event loop runs, so the connect window never starts a connection
    auto crypter = std::make_shared<brindle::FastDataCrypter>();
    crypter->SetCryptKey(key);
    main.Connection().SetDataCrypter(crypter);
    main.Connection().SetDataParser(std::make_shared<InfoDataParser>());
    int ends = 0;
    main.Dispatcher().Add<ErrorValue>([&ends](const ErrorValue&) { ++ends; });
    const QByteArray stream = Burst(key);

    for (auto _ : state) {
        const int before = ends;
        brindle::TcpTestPeer::Receive(main.Connection(), stream);
        if (ends != before + 1 || !main.IsLoaded()) {
            state.SkipWithError("the burst was not handled to its end");
            break;
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(BurstFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["burst_MiB"] = double(stream.size()) / (1024.0 * 1024.0);
    main.Unload();
    Common::SetConfigFolder(QString());
}

BENCHMARK(BM_DispatchBurst)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
