// The client's receive path as it runs: frames cut from the receive buffer by the connection control,
// RC4-deciphered, made into message objects by the client's parser and catalogue and handed to the hub's
// dispatcher. The streams carry pushes as the server sends them during trading: price-board values
// (exchange and FX), order-book snapshots and candle updates, with texts of realistic length.
// Counters: frames per second, heap allocations per frame (every malloc of the process is counted) and
// allocations of 1 MiB or more per frame.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/TcpControl.h"
#include "bench/AllocationCounter.h"
#include "bench/MarketPushes.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/InfoDataParser.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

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

    // The stream in reads of readSize bytes; it ends on a frame boundary, so passes follow each other.
    void Pass(const QByteArray& stream, qsizetype readSize)
    {
        for (qsizetype at = 0; at < stream.size(); at += readSize)
            brindle::TcpTestPeer::Receive(control, QByteArrayView(stream).sliced(at, std::min(readSize, stream.size() - at)));
    }
};

void ReceivePushes(benchmark::State& state, MarketPushes::Mix mix, bool readCode)
{
    constexpr int Frames = 20000;
    const qsizetype readSize = state.range(0);
    const QByteArray stream = MarketPushes::Stream(mix, Frames);
    Receiver receiver(readCode);
    receiver.Pass(stream, readSize); // fills the pools of the steady state
    if (receiver.delivered != Frames) {
        state.SkipWithError("not every frame was parsed and dispatched");
        return;
    }
    receiver.delivered = 0;
    const uint64_t before = AllocationCounter::Count(), bigBefore = AllocationCounter::BigCount();
    for (auto _ : state)
        receiver.Pass(stream, readSize);
    const uint64_t allocs = AllocationCounter::Count() - before, big = AllocationCounter::BigCount() - bigBefore;
    const auto frames = double(receiver.delivered);
    state.SetItemsProcessed(receiver.delivered);
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocs) / frames;
    state.counters["1MiB-allocs/frame"] = double(big) / frames;
    state.counters["bytes/frame"] = double(stream.size()) / Frames;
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

} // namespace
