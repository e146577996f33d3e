// The report form's encoder over 5 MiB of CP932 error-log text, as the reporter sends after a crash:
// throughput, and allocations per call (one buffer, reserved once at three bytes per input byte).
#include "raventry/HttpUtil.h"

#include "bench/AllocationCounter.h"

#include "platform/core/Cp932Codec.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Error-log entries as the main program writes them: a time stamp, ASCII, Japanese text and CR LF.
QByteArray LogText(qsizetype size)
{
    const QByteArray entry = platform::Cp932Codec::Encode(
        u"20261212 235959:ErrorOccured : Number = 91, Description = \"オブジェクト変数または With ブロック変数が"
        u"設定されていません。\"\r\nMainWindow.tmrPing_Timer\r\nConnectionSession.CheckSilence\r\n");
    QByteArray text;
    text.reserve(size + entry.size());
    while (text.size() < size)
        text += entry;
    text.truncate(size);
    return text;
}

void BM_UrlEncodeLog(benchmark::State& state)
{
    const QByteArray log = LogText(5 * 1024 * 1024);
    // One call measured alone, outside the loop, so the framework's own allocations do not count.
    const uint64_t allocs0 = AllocationCounter::Count();
    const uint64_t bytes0 = AllocationCounter::Bytes();
    benchmark::DoNotOptimize(raventry::HttpUtil::UrlEncode(log).data());
    state.counters["allocs/call"] = double(AllocationCounter::Count() - allocs0);
    state.counters["allocated/input"] = double(AllocationCounter::Bytes() - bytes0) / double(log.size());
    for (auto _ : state) {
        QByteArray encoded = raventry::HttpUtil::UrlEncode(log);
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * log.size());
}
BENCHMARK(BM_UrlEncodeLog)->Unit(benchmark::kMillisecond);

} // namespace
