// Reading the all-master reply after login and storing it in MasterPool, and the steady-state cost of
// reading one small message (no 1 MiB buffer may be allocated per message). Counters: frames (replies or
// messages) per second and heap allocations per frame.
#include "bench/AllocationCounter.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/MessageBufferPool.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"

#include <benchmark/benchmark.h>

namespace {

using namespace larkspan;

const QStringList kNames{QStringLiteral("金"), QStringLiteral("白金"), QStringLiteral("ガソリン"), QStringLiteral("灯油"),
                         QStringLiteral("原油"), QStringLiteral("ゴム"), QStringLiteral("とうもろこし"),
                         QStringLiteral("一般大豆")};
const QStringList kMonths{QStringLiteral("202406"), QStringLiteral("202408"), QStringLiteral("202410"),
                          QStringLiteral("202412"), QStringLiteral("202502"), QStringLiteral("202504")};

template <typename Record>
std::shared_ptr<Record> Codes(int i)
{
    auto record = std::make_shared<Record>();
    record->SetToriCD(QString::number(10 + i % 3));
    record->SetShiCD(QString::number(11 + i % 2));
    record->SetShnCD(QString::number(1000 + i));
    record->SetShnMei(kNames[i % kNames.size()]);
    return record;
}

template <typename Record>
QList<std::shared_ptr<Record>> Plain(int count)
{
    QList<std::shared_ptr<Record>> list;
    for (int i = 0; i < count; ++i) {
        auto record = Codes<Record>(i);
        record->SetGens(kMonths.mid(0, 1 + i % kMonths.size()));
        list << record;
    }
    return list;
}

// Chart families add the price class to the plain layout.
template <typename Record>
QList<std::shared_ptr<Record>> Chart(int count)
{
    QList<std::shared_ptr<Record>> list = Plain<Record>(count);
    for (int i = 0; i < count; ++i)
        list[i]->SetNedanKbn(QString::number(1 + i % 6));
    return list;
}

// FX records have no months; the chart ones carry a price class, the price-board ones none.
template <typename Record>
QList<std::shared_ptr<Record>> Fx(int count)
{
    QList<std::shared_ptr<Record>> list;
    for (int i = 0; i < count; ++i) {
        auto record = Codes<Record>(i);
        record->SetToriCD(QStringLiteral("99"));
        if constexpr (!std::is_same_v<Record, FxNedanShnMaster>)
            record->SetNedanKbn(QStringLiteral("4"));
        list << record;
    }
    return list;
}

// A reply with records records in all: 20 in each of the five FX families, the rest shared out over the
// eight exchange families.
QByteArray AllMasterBody(int records)
{
    const int exchange = records - 5 * 20;
    const auto share = [exchange](int family) { return exchange / 8 + (family < exchange % 8 ? 1 : 0); };
    GetAllMasterReply reply;
    reply.SetDailyShnMasterDatas(Chart<DailyShnMaster>(share(0)));
    reply.SetCandleShnMasterDatas(Chart<CandleShnMaster>(share(1)));
    reply.SetOneDayShnMasterDatas(Chart<OneDayShnMaster>(share(2)));
    reply.SetInheritanceShnMasterDatas(Chart<InheritanceShnMaster>(share(3)));
    reply.SetItaShnMasterDatas(Plain<ItaShnMaster>(share(4)));
    reply.SetNedanShnMasterDatas(Plain<NedanShnMaster>(share(5)));
    reply.SetCircuitBreakerShnMasterDatas(Plain<CircuitBreakerShnMaster>(share(6)));
    QList<std::shared_ptr<ItaSCOShnMaster>> sco;
    for (int i = 0; i < share(7); ++i) {
        auto record = Codes<ItaSCOShnMaster>(i);
        record->SetSCOCD(QStringLiteral("S"));
        record->SetSShnMei(QStringLiteral("略"));
        record->SetGens({QStringLiteral("202406202408")});
        sco << record;
    }
    reply.SetItaSCOShnMasterDatas(sco);
    reply.SetFxDailyShnMasterDatas(Fx<FxDailyShnMaster>(20));
    reply.SetFxCandleShnMasterDatas(Fx<FxCandleShnMaster>(20));
    reply.SetFxOneDayShnMasterDatas(Fx<FxOneDayShnMaster>(20));
    reply.SetFxInheritanceShnMasterDatas(Fx<FxInheritanceShnMaster>(20));
    reply.SetFxNedanShnMasterDatas(Fx<FxNedanShnMaster>(20));
    reply.SetFxStartTime(7);
    reply.SetHiduke(QStringLiteral("20240131"));
    reply.Build(); // raises 0x80040201 above the 1 MiB body limit
    return reply.GetSource();
}

// Runs parse for every iteration and reports frames per second and allocations per frame.
template <typename Parse>
void MeasureFrames(benchmark::State& state, Parse parse)
{
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state)
        parse();
    const auto frames = double(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(AllocationCounter::Count() - before) / frames;
}

bool PrepareBody(benchmark::State& state, QByteArray& body)
{
    try {
        body = AllMasterBody(static_cast<int>(state.range(0)));
    } catch (...) {
        state.SkipWithError("the reply does not fit into one 1 MiB body");
        return false;
    }
    state.counters["body_KiB"] = static_cast<double>(body.size()) / 1024.0;
    state.counters["records"] = static_cast<double>(state.range(0));
    return true;
}

void BM_ParseAndStoreAllMasters(benchmark::State& state)
{
    QByteArray body;
    if (!PrepareBody(state, body))
        return;
    InfoDataParser parser;
    MasterPool pool([](const QString&) {});
    MeasureFrames(state, [&] {
        auto reply = std::static_pointer_cast<GetAllMasterReply>(parser.Parse(body));
        pool.SetMasters(reply.get());
        benchmark::DoNotOptimize(pool.GetDailyMasters());
    });
    state.SetBytesProcessed(state.iterations() * body.size());
}

void BM_ParseAllMasters(benchmark::State& state)
{
    QByteArray body;
    if (!PrepareBody(state, body))
        return;
    InfoDataParser parser;
    MeasureFrames(state, [&] { benchmark::DoNotOptimize(parser.Parse(body)); });
    state.SetBytesProcessed(state.iterations() * body.size());
}

void BM_StoreAllMasters(benchmark::State& state)
{
    QByteArray body;
    if (!PrepareBody(state, body))
        return;
    InfoDataParser parser;
    auto reply = std::static_pointer_cast<GetAllMasterReply>(parser.Parse(body));
    MasterPool pool([](const QString&) {});
    for (auto _ : state) {
        pool.SetMasters(reply.get());
        benchmark::DoNotOptimize(pool.GetDailyMasters());
    }
}

// 11,700 records in all make a body of about 900 KiB, near the 1 MiB limit of one body.
BENCHMARK(BM_ParseAndStoreAllMasters)->Arg(2100)->Arg(5000)->Arg(11700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAllMasters)->Arg(5000)->Arg(11700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAllMasters)->Arg(5000)->Arg(11700)->Unit(benchmark::kMillisecond);

// One small frame in the steady state: with a pooled buffer this is well under a microsecond; a fresh
// 1 MiB buffer per message would cost far more.
void BM_ParseSmallMessage(benchmark::State& state)
{
    InfoDataParser parser;
    PongInfo pong;
    pong.Build();
    const QByteArray body = pong.GetSource();
    MeasureFrames(state, [&] { benchmark::DoNotOptimize(parser.Parse(body)); });
    state.counters["idle_buffers"] = MessageBufferPool::IdleCount();
}
BENCHMARK(BM_ParseSmallMessage);

} // namespace
