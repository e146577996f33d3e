// The hub's dispatcher alone: messages of a trading mix (price-board, order-book and candle pushes),
// parsed beforehand, handed one after the other to a dispatcher with a row for each pushed class and
// rows for the connection messages. Counters: messages (frames) per second and heap allocations per
// message.
#include "bench/AllocationCounter.h"
#include "bench/MarketPushes.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace larkspan;

void DispatchTradingMix(benchmark::State& state)
{
    constexpr int Messages = 12000;
    InfoDataParser parser;
    std::vector<std::shared_ptr<brindle::StandardData>> messages;
    for (int i = 0; i < Messages; ++i)
        messages.push_back(parser.Parse(MarketPushes::Body(MarketPushes::Mix::Trading, i)));

    int64_t handled = 0;
    MessageDispatcher dispatcher;
    dispatcher.Add<NedanData>([&handled](const NedanData&) { ++handled; });
    dispatcher.Add<FxNedanData>([&handled](const FxNedanData&) { ++handled; });
    dispatcher.Add<ItaData>([&handled](const ItaData&) { ++handled; });
    dispatcher.Add<CandleData>([&handled](const CandleData&, const MessageDispatcher::MessagePtr&) { ++handled; });
    dispatcher.Add<PingInfo>([&handled](const PingInfo&) { ++handled; });
    dispatcher.Add<PongInfo>([&handled](const PongInfo&) { ++handled; });
    dispatcher.Add<ErrorValue>([&handled](const ErrorValue&) { ++handled; });

    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        for (const auto& message : messages)
            dispatcher.Dispatch(message);
    }
    const uint64_t allocs = AllocationCounter::Count() - before;
    if (handled != int64_t(state.iterations()) * Messages) {
        state.SkipWithError("not every message found its row");
        return;
    }
    state.SetItemsProcessed(handled);
    state.counters["frames/s"] = benchmark::Counter(double(handled), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocs) / double(handled);
}
BENCHMARK(DispatchTradingMix);

} // namespace
