// The report form's encoder over 5 MiB of CP932 error-log text, as the reporter sends after a crash:
// throughput, and allocations per call (one buffer, reserved once at three bytes per input byte).
#include "raventry/HttpUtil.h"

#include "platform/core/Cp932Codec.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

// Every allocation of the process (Qt's byte arrays use malloc, not operator new) is counted.
namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void Count(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);

void* malloc(size_t size)
{
    Count(size);
    return __libc_malloc(size);
}
void* realloc(void* block, size_t size)
{
    Count(size);
    return __libc_realloc(block, size);
}
void* calloc(size_t count, size_t size)
{
    Count(count * size);
    return __libc_calloc(count, size);
}
}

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
    const uint64_t allocs0 = allocations;
    const uint64_t bytes0 = allocatedBytes;
    benchmark::DoNotOptimize(raventry::HttpUtil::UrlEncode(log).data());
    state.counters["allocs/call"] = double(allocations - allocs0);
    state.counters["allocated/input"] = double(allocatedBytes - bytes0) / double(log.size());
    for (auto _ : state) {
        QByteArray encoded = raventry::HttpUtil::UrlEncode(log);
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * log.size());
}
BENCHMARK(BM_UrlEncodeLog)->Unit(benchmark::kMillisecond);

} // namespace
