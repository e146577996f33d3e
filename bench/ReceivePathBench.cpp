// The client's receive path as it runs: frames cut from the receive buffer by the connection control,
// RC4-deciphered, made into message objects by the client's parser and catalogue and handed to the hub's
// dispatcher. The streams carry pushes as the server sends them during trading: price-board values
// (exchange and FX), order-book snapshots and candle updates, with texts of realistic length.
// Counters: frames per second, heap allocations per frame (every malloc of the process is counted) and
// allocations of 1 MiB or more per frame.
// The Hub cases deliver into the client's own rows: a main window, which adds every family's rows, with
// 20 exchange and 5 FX boards open.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/TcpControl.h"
#include "bench/AllocationCounter.h"
#include "bench/HubReceiver.h"
#include "bench/MarketPushes.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/InfoDataParser.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace larkspan;

// The connection control with the client's cipher and parser, delivering into a dispatcher with one row
// per pushed class. readCode makes the board rows read the product code, as a board finding its row does.
struct Receiver {
    brindle::TcpControl control;
    MessageDispatcher dispatcher;
    int64_t delivered = 0;
    int64_t codeLength = 0;

    explicit Receiver(bool readCode)
    {
        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(MarketPushes::Key());
        control.SetDataCrypter(crypter);
        control.SetDataParser(std::make_shared<InfoDataParser>());
        dispatcher.Add<NedanData>([this, readCode](const NedanData& push) {
            ++delivered;
            if (readCode)
                codeLength += push.ShnCD().size();
        });
        dispatcher.Add<FxNedanData>([this, readCode](const FxNedanData& push) {
            ++delivered;
            if (readCode)
                codeLength += push.ShnCD().size();
        });
        dispatcher.Add<ItaData>([this](const ItaData&) { ++delivered; });
        dispatcher.Add<CandleData>([this](const CandleData&) { ++delivered; });
        QObject::connect(&control, &brindle::TcpControl::DataArrival,
                         [this](const std::shared_ptr<brindle::StandardData>& message) { dispatcher.Dispatch(message); });
    }
};

// The stream in reads of readSize bytes; it ends on a frame boundary, so passes follow each other.
void Pass(brindle::TcpControl& control, const QByteArray& stream, qsizetype readSize)
{
    for (qsizetype at = 0; at < stream.size(); at += readSize)
        brindle::TcpTestPeer::Receive(control, QByteArrayView(stream).sliced(at, std::min(readSize, stream.size() - at)));
}

// Runs the stream through `control` until the benchmark ends; `delivered` counts the frames that reached
// the rows. The first pass fills the pools of the steady state and is not counted. A counter of the
// benchmark's own only checks the first pass: `stopCounting` takes it out before the timed passes, which
// then run only what the client runs, each delivering the frames the first one did.
void Measure(benchmark::State& state, brindle::TcpControl& control, const QByteArray& stream, int frames,
             int64_t& delivered, const std::function<void()>& stopCounting = {})
{
    const qsizetype readSize = state.range(0);
    Pass(control, stream, readSize);
    if (delivered != frames) {
        state.SkipWithError("not every frame was parsed and dispatched");
        return;
    }
    delivered = 0;
    const bool counted = !stopCounting;
    if (stopCounting)
        stopCounting();
    const uint64_t before = AllocationCounter::Count(), bigBefore = AllocationCounter::BigCount();
    for (auto _ : state)
        Pass(control, stream, readSize);
    const uint64_t allocs = AllocationCounter::Count() - before, big = AllocationCounter::BigCount() - bigBefore;
    if (!counted)
        delivered = int64_t(state.iterations()) * frames;
    const auto count = double(delivered);
    state.SetItemsProcessed(delivered);
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
    state.counters["frames/s"] = benchmark::Counter(count, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocs) / count;
    state.counters["1MiB-allocs/frame"] = double(big) / count;
    state.counters["bytes/frame"] = double(stream.size()) / frames;
}

void ReceivePushes(benchmark::State& state, MarketPushes::Mix mix, bool readCode)
{
    constexpr int Frames = 20000;
    Receiver receiver(readCode);
    Measure(state, receiver.control, MarketPushes::Stream(mix, Frames), Frames, receiver.delivered);
}

void ReceivePriceBoardPushes(benchmark::State& state)
{
    ReceivePushes(state, MarketPushes::Mix::PriceBoard, false);
}
void ReceivePriceBoardPushesReadingTheCode(benchmark::State& state)
{
    ReceivePushes(state, MarketPushes::Mix::PriceBoard, true);
}
void ReceiveTradingMix(benchmark::State& state)
{
    ReceivePushes(state, MarketPushes::Mix::Trading, false);
}

// Reads of one TCP segment, of 64 KiB, and of nearly the whole receive buffer.
BENCHMARK(ReceivePriceBoardPushes)->Arg(1460)->Arg(65536)->Arg(1000000);
BENCHMARK(ReceivePriceBoardPushesReadingTheCode)->Arg(65536);
BENCHMARK(ReceiveTradingMix)->Arg(1460)->Arg(65536);

void ReceiveThroughTheHub(benchmark::State& state, MarketPushes::Mix mix, bool boardsShowThePushes)
{
    constexpr int Frames = 20000;
    HubReceiver receiver(MarketPushes::Key(), boardsShowThePushes ? 1001 : 3001, boardsShowThePushes ? 2001 : 4001);
    Measure(state, receiver.main->Connection(), MarketPushes::Stream(mix, Frames), Frames, receiver.delivered,
            [&receiver] { receiver.StopCounting(); });
}

// Price-board pushes of products no open board shows: the hub's rows themselves (keep the latest push,
// find the board).
void HubPriceBoardPushes(benchmark::State& state)
{
    ReceiveThroughTheHub(state, MarketPushes::Mix::PriceBoard, false);
}
// The same with a board open for each pushed product, which copies the push into its store.
void HubPriceBoardPushesShown(benchmark::State& state)
{
    ReceiveThroughTheHub(state, MarketPushes::Mix::PriceBoard, true);
}
BENCHMARK(HubPriceBoardPushes)->Arg(1460)->Arg(65536)->Arg(1000000);
BENCHMARK(HubPriceBoardPushesShown)->Arg(65536);

} // namespace
