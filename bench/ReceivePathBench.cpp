// The client's receive path as it runs: frames cut from the receive buffer by the connection control,
// RC4-deciphered, made into message objects by the client's parser and catalogue and handed to the hub's
// dispatcher. The streams carry pushes as the server sends them during trading: price-board values
// (exchange and FX), order-book snapshots and candle updates, with texts of realistic length.
// Counters: frames per second, heap allocations per frame (every allocation of the process is counted) and
// allocations of 1 MiB or more per frame. Every timed pass must bring each of its frames, parsed, to the rows
// (a frame counts once the row of its class has handled it: the plain cases' rows are the benchmark's own, the
// Hub cases' the hub's price rows, which HubReceiver counts after), or the case fails: a frame that stopped
// parsing, or that the session or the dispatcher dropped, would otherwise show as a faster rate. The Shown
// cases also check after each pass that every board shows its product's last push.
// The Hub cases deliver into the client's own rows: a main window, which adds every family's rows, with
// 20 exchange and 5 FX boards open; the Shown cases push only those boards' products, as the server pushes
// only what is subscribed. Their bytes enter at the connection control's receive entry, read by read, or
// (OverLoopback) from a loopback socket through the client's socket with the event loop running.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "brindle/contract/FastDataCrypter.h"
#include "brindle/transport/TcpControl.h"
#include "bench/BenchApplication.h"
#include "bench/AllocationCounter.h"
#include "bench/HubReceiver.h"
#include "bench/MarketPushes.h"
#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/messages/InfoDataParser.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace larkspan;

constexpr int Frames = 20000;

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
        // Taken as the client takes them, through the connection's sink, not a signal.
        control.SetDataArrivalSink(
            [this](const std::shared_ptr<brindle::StandardData>& message) { dispatcher.Dispatch(message); });
    }
};

// The stream in reads of readSize bytes; it ends on a frame boundary, so passes follow each other.
void Pass(brindle::TcpControl& control, const QByteArray& stream, qsizetype readSize)
{
    for (qsizetype at = 0; at < stream.size(); at += readSize)
        brindle::TcpTestPeer::Receive(control, QByteArrayView(stream).sliced(at, std::min(readSize, stream.size() - at)));
}

// How a case runs: pass(n) sends stream n of `streams` through the client; `delivered` counts the frames
// that reached the rows; check(n), when set, tells whether pass n left what it must.
struct Passes {
    std::function<void(size_t)> pass;
    size_t streams = 1;
    int64_t streamBytes = 0;
    const int64_t* delivered = nullptr;
    std::function<bool(size_t)> check;
};

// Runs passes over the streams in turn until the benchmark ends. The first pass fills the pools of the
// steady state and is not timed. Each pass must deliver every one of its frames, and its check runs with
// the clock stopped; the allocations are counted over the passes alone.
void Measure(benchmark::State& state, const Passes& passes)
{
    const auto whole = [&](size_t n) {
        const int64_t before = *passes.delivered;
        passes.pass(n);
        return *passes.delivered - before == Frames;
    };
    if (!whole(0) || (passes.check && !passes.check(0))) {
        state.SkipWithError("the first pass did not bring every frame where it belongs");
        return;
    }
    uint64_t allocs = 0, big = 0;
    size_t n = 0;
    for (auto _ : state) {
        n = (n + 1) % passes.streams;
        const uint64_t before = AllocationCounter::Count(), bigBefore = AllocationCounter::BigCount();
        const bool delivered = whole(n);
        allocs += AllocationCounter::Count() - before;
        big += AllocationCounter::BigCount() - bigBefore;
        if (!delivered) {
            state.SkipWithError("a pass did not bring every frame to the rows");
            break;
        }
        if (passes.check) {
            state.PauseTiming();
            const bool shown = passes.check(n);
            state.ResumeTiming();
            if (!shown) {
                state.SkipWithError("a pass left a board without its product's last push");
                break;
            }
        }
    }
    const auto count = double(int64_t(state.iterations()) * Frames);
    state.SetItemsProcessed(int64_t(state.iterations()) * Frames);
    state.SetBytesProcessed(int64_t(state.iterations()) * passes.streamBytes);
    state.counters["frames/s"] = benchmark::Counter(count, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocs) / count;
    state.counters["1MiB-allocs/frame"] = double(big) / count;
    state.counters["bytes/frame"] = double(passes.streamBytes) / Frames;
}

void ReceivePushes(benchmark::State& state, MarketPushes::Mix mix, bool readCode)
{
    Receiver receiver(readCode);
    const QByteArray stream = MarketPushes::Stream(mix, Frames);
    const qsizetype readSize = state.range(0);
    Measure(state, {[&](size_t) { Pass(receiver.control, stream, readSize); }, 1, stream.size(), &receiver.delivered, {}});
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

// The boards the hub cases open: 20 exchange and 5 FX products, the pushed ones when shown, else others.
constexpr MarketPushes::Products ShownProducts{20, 5};
int FirstExchangeCode(bool shown)
{
    return shown ? 1001 : 3001;
}
int FirstFxCode(bool shown)
{
    return shown ? 2001 : 4001;
}

// The server's end of a loopback connection, in a thread of its own: it takes one connection and sends one
// of its streams each time it is asked, as fast as the socket takes them.
class LoopbackServer {
public:
    explicit LoopbackServer(std::vector<QByteArray> streams) : streams_(std::move(streams))
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0
            || listen(listener_, 1) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("no loopback listener");
        port_ = ntohs(address.sin_port);
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    ~LoopbackServer()
    {
        thread_.request_stop();
        shutdown(listener_, SHUT_RDWR);  // out of a wait for a connection that never came
        thread_.join();
        close(listener_);
    }
    quint16 Port() const { return port_; }
    void Send(size_t n)
    {
        {
            const std::lock_guard lock(mutex_);
            next_ = n;
        }
        asked_.notify_one();
    }

private:
    void Run(std::stop_token stop)
    {
        const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            return;
        for (;;) {
            std::unique_lock lock(mutex_);
            if (!asked_.wait(lock, stop, [this] { return next_.has_value(); }))
                break;
            const QByteArray& stream = streams_[*std::exchange(next_, std::nullopt)];
            lock.unlock();
            for (qsizetype at = 0; at < stream.size();) {
                const ssize_t sent = send(peer, stream.constData() + at, size_t(stream.size() - at), MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                at += sent;
            }
        }
        close(peer);
    }

    std::vector<QByteArray> streams_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::mutex mutex_;
    std::condition_variable_any asked_;
    std::optional<size_t> next_;
    std::jthread thread_;
};


// The volume text each shown board holds after a pass of a stream: its product's last push there.
struct ShownVolumes {
    std::map<int, QString> exchange;
    std::map<int, QString> fx;
};

ShownVolumes LastVolumes(int first)
{
    ShownVolumes last;
    for (int i = first; i < first + Frames; ++i) {
        const MarketPushes::Slot slot = MarketPushes::SlotOf(MarketPushes::Mix::PriceBoard, i, ShownProducts);
        (slot.kind == MarketPushes::Kind::FxNedan ? last.fx : last.exchange)[slot.code] = MarketPushes::Deki(i);
    }
    return last;
}

// Whether every open board shows its product's last push of the stream, each board its own.
bool BoardsShow(NedanHub& boards, const ShownVolumes& volumes)
{
    if (volumes.exchange.size() != 20 || volumes.fx.size() != 5)
        return false;
    for (const auto& [code, deki] : volumes.exchange) {
        const QString shnCD = QString::number(code);
        const NedanWindow* board = boards.GetNedanWindow(QStringLiteral("11"), QStringLiteral("12"), shnCD);
        const Nedan* record = board && board->isVisible() ? board->Pool().Find(QStringLiteral("1112") + shnCD + QStringLiteral("202606")) : nullptr;
        if (!record || record->Value(NedanValue::Deki) != deki)
            return false;
    }
    for (const auto& [code, deki] : volumes.fx) {
        const QString shnCD = QString::number(code);
        const FxNedanWindow* board = boards.GetFxNedanWindow(QStringLiteral("99"), QStringLiteral("11"), shnCD);
        const Nedan* record = board && board->isVisible() ? board->Pool().Find(QStringLiteral("9911") + shnCD) : nullptr;
        if (!record || record->Value(NedanValue::Deki) != deki)
            return false;
    }
    return true;
}

// The two streams the shown cases alternate: the same products in the same order with other values, so that
// a board that missed a pass's pushes still shows the other stream's.
constexpr int SecondStream = 60000;

void ReceiveThroughTheHub(benchmark::State& state, bool shown)
{
    HubReceiver receiver(MarketPushes::Key(), FirstExchangeCode(shown), FirstFxCode(shown));
    const qsizetype readSize = state.range(0);
    if (!shown) {
        const QByteArray stream = MarketPushes::Stream(MarketPushes::Mix::PriceBoard, Frames);
        Measure(state, {[&](size_t) { Pass(receiver.main->Connection(), stream, readSize); }, 1, stream.size(),
                        &receiver.delivered, {}});
        return;
    }
    const QByteArray streams[] = {MarketPushes::Stream(MarketPushes::Mix::PriceBoard, Frames, ShownProducts),
                                  MarketPushes::Stream(MarketPushes::Mix::PriceBoard, Frames, ShownProducts, SecondStream)};
    const ShownVolumes volumes[] = {LastVolumes(0), LastVolumes(SecondStream)};
    Measure(state, {[&](size_t n) { Pass(receiver.main->Connection(), streams[n], readSize); }, 2, streams[0].size(),
                    &receiver.delivered, [&](size_t n) { return BoardsShow(receiver.main->Boards(), volumes[n]); }});
}

// Price-board pushes of products no open board shows: the hub's rows themselves (keep the latest push,
// find the board).
void HubPriceBoardPushes(benchmark::State& state)
{
    ReceiveThroughTheHub(state, false);
}
// Every push reaches the open board of its product, exchange and FX, which copies it into its store.
void HubPriceBoardPushesShown(benchmark::State& state)
{
    ReceiveThroughTheHub(state, true);
}
BENCHMARK(HubPriceBoardPushes)->Arg(1460)->Arg(65536)->Arg(1000000);
BENCHMARK(HubPriceBoardPushesShown)->Arg(65536);

// The shown case with its bytes read from a loopback socket by the client's own socket as the event loop
// runs: notifications and reads, and whatever timers fall due meanwhile, the boards' 250 ms paint among
// them (paints are neither counted nor required). The sending thread is the server; the figures are this
// thread's, whose CPU time the rate is taken over.
void HubPriceBoardPushesShownOverLoopback(benchmark::State& state)
{
    std::vector<QByteArray> streams{MarketPushes::Stream(MarketPushes::Mix::PriceBoard, Frames, ShownProducts),
                                    MarketPushes::Stream(MarketPushes::Mix::PriceBoard, Frames, ShownProducts, SecondStream)};
    const int64_t streamBytes = streams[0].size();
    LoopbackServer server(std::move(streams));
    HubReceiver receiver(MarketPushes::Key(), FirstExchangeCode(true), FirstFxCode(true), server.Port());
    const ShownVolumes volumes[] = {LastVolumes(0), LastVolumes(SecondStream)};
    Measure(state, {[&](size_t n) {
                        server.Send(n);
                        receiver.Await(Frames);
                    },
                    2, streamBytes, &receiver.delivered,
                    [&](size_t n) { return BoardsShow(receiver.main->Boards(), volumes[n]); }});
}
BENCHMARK(HubPriceBoardPushesShownOverLoopback);

} // namespace
