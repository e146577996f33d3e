// The connection's receive path: frames cut from the receive buffer, RC4-deciphered, parsed into message
// objects by a small parser and delivered as DataArrival. Bytes enter through the same entry as the
// offline files (the socket handler reads straight into the buffer and runs the same cutter).
// Counters: frames per second, allocations per frame, and allocations of 1 MiB or more per frame.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/FastDataCrypter.h"
#include "brindle/contract/StandardData.h"
#include "brindle/contract/StandardDataParser.h"
#include "brindle/transport/TcpControl.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

// Every allocation of the process (Qt's byte arrays use malloc, not operator new) is counted.
namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bigAllocations{0};
constexpr size_t Big = 1u << 20;

void Count(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size >= Big)
        bigAllocations.fetch_add(1, std::memory_order_relaxed);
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

using brindle::ByteDataConverter;

// A quote as the server might send it: DataType, then a fixed body.
class Quote : public brindle::StandardData {
public:
    void SetSource(const QByteArray& bytes) override { source_ = bytes; }
    QByteArray GetSource() const override { return source_; }
    void Analize() override
    {
        dataType_ = ByteDataConverter::BytesToLong(source_, 0);
        price_ = ByteDataConverter::BytesToLong(source_, 4);
    }
    int32_t dataType_ = 0;
    int32_t price_ = 0;

private:
    QByteArray source_;
};

class QuoteParser : public brindle::StandardDataParser {
public:
    std::shared_ptr<brindle::StandardData> Parse(const QByteArray& bytes) override
    {
        if (GetDataType(bytes) != 0x20405)
            return nullptr;
        auto quote = std::make_shared<Quote>();
        quote->SetSource(bytes);
        quote->Analize();
        return quote;
    }
};

QByteArray Key()
{
    return QByteArray("bench-key-of-24-bytes!!!", 24);
}

// count frames of bodySize bytes, enciphered as the server sends them.
QByteArray Stream(int count, int bodySize)
{
    brindle::FastDataCrypter crypter;
    crypter.SetCryptKey(Key());
    QByteArray stream;
    stream.reserve(qsizetype(count) * (bodySize + 4));
    for (int i = 0; i < count; ++i) {
        QByteArray body = ByteDataConverter::LongToBytes(0x20405) + ByteDataConverter::LongToBytes(i);
        body.resize(bodySize, char(i));
        crypter.Encrypt(body);
        stream += ByteDataConverter::LongToBytes(bodySize) + body;
    }
    return stream;
}

struct Receiver {
    brindle::TcpControl control;
    int64_t delivered = 0;
    Receiver()
    {
        auto crypter = std::make_shared<brindle::FastDataCrypter>();
        crypter->SetCryptKey(Key());
        control.SetDataCrypter(crypter);
        control.SetDataParser(std::make_shared<QuoteParser>());
        QObject::connect(&control, &brindle::TcpControl::DataArrival,
                         [this](const std::shared_ptr<brindle::StandardData>& object) { delivered += object != nullptr; });
    }
};

void Report(benchmark::State& state, int64_t frames, uint64_t allocs, uint64_t big)
{
    state.SetItemsProcessed(frames);
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocs) / double(frames);
    state.counters["1MiB-allocs/frame"] = double(big) / double(frames);
}

// 150-byte bodies in 64 KiB reads. The stream is a whole number of frames and of reads, so it repeats
// seamlessly.
void ReceiveFramesIn64KiBReads(benchmark::State& state)
{
    constexpr int BodySize = 150;
    constexpr qsizetype Read = 65536;
    const int frames = int(Read / 2);   // 154 * 32768 is a multiple of 65536
    const QByteArray stream = Stream(frames, BodySize);
    Receiver receiver;
    qsizetype at = 0;
    for (int i = 0; i < 4; ++i, at = (at + Read) % stream.size())
        brindle::TcpTestPeer::Receive(receiver.control, QByteArrayView(stream).sliced(at, Read));
    receiver.delivered = 0;
    const uint64_t allocs0 = allocations, big0 = bigAllocations;
    for (auto _ : state) {
        brindle::TcpTestPeer::Receive(receiver.control, QByteArrayView(stream).sliced(at, Read));
        at = (at + Read) % stream.size();
    }
    Report(state, receiver.delivered, allocations - allocs0, bigAllocations - big0);
    state.SetBytesProcessed(int64_t(state.iterations()) * Read);
}
BENCHMARK(ReceiveFramesIn64KiBReads);

// One read of about 1 MiB holding small frames: the rest is compacted once per read, not per frame.
void ReceiveOneMiBReadOfSmallFrames(benchmark::State& state)
{
    const int bodySize = int(state.range(0));
    const int frames = int((brindle::TcpControl::BufferSize - (bodySize + 4)) / (bodySize + 4));
    const QByteArray stream = Stream(frames, bodySize) + Stream(1, bodySize).left(bodySize / 2);
    const QByteArray completion = Stream(1, bodySize).mid(bodySize / 2);
    Receiver receiver;
    brindle::TcpTestPeer::Receive(receiver.control, stream);
    brindle::TcpTestPeer::Receive(receiver.control, completion);
    receiver.delivered = 0;
    const uint64_t allocs0 = allocations, big0 = bigAllocations;
    for (auto _ : state) {
        brindle::TcpTestPeer::Receive(receiver.control, stream);
        brindle::TcpTestPeer::Receive(receiver.control, completion);
    }
    Report(state, receiver.delivered, allocations - allocs0, bigAllocations - big0);
    state.SetBytesProcessed(int64_t(state.iterations()) * (stream.size() + completion.size()));
}
BENCHMARK(ReceiveOneMiBReadOfSmallFrames)->Arg(12)->Arg(40);

} // namespace
