// Memory and latency under a flood of price-board pushes of distinct contracts that no board shows, as a
// server gone wrong might send them, through the hub's rows of a main window with 20 exchange and 5 FX
// boards open (the receive path's hub cases): 1,000 contracts whose pushes carry a 900 KiB text, and
// 10,000 contracts with realistic texts. Each frame is made, enciphered and fed in reads of 64 KiB on its
// own, so the stream holds no memory of its own.
// Counters: the resident size before and after the flood (MiB) and the longest a frame kept the GUI
// thread (ms). The cases share the process: run one alone (--benchmark_filter) for its own growth.
#include "tests/brindle/transport/TcpTestPeer.h"

#include "bench/HubReceiver.h"
#include "bench/MarketPushes.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace larkspan;

double ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The push of contract i, its current price textBytes long when textBytes is given.
QByteArray Frame(brindle::FastDataCrypter& crypter, int i, int textBytes)
{
    NedanData push;
    push.SetToriCD(QStringLiteral("11"));
    push.SetShiCD(QStringLiteral("12"));
    push.SetShnCD(QString::number(100000 + i));
    push.SetGen(QStringLiteral("202606"));
    MarketPushes::SetBoardValues(push, i);
    if (textBytes > 0)
        push.SetGenzai(QString(textBytes, u'9'));
    push.Build();
    QByteArray body = push.GetSource();
    crypter.Encrypt(body);
    return brindle::ByteDataConverter::LongToBytes(int32_t(body.size())) + body;
}

void Flood(benchmark::State& state)
{
    const int contracts = int(state.range(0));
    const int textBytes = int(state.range(1));
    HubReceiver receiver(MarketPushes::Key(), 3001, 4001);
    brindle::FastDataCrypter crypter;
    crypter.SetCryptKey(MarketPushes::Key());
    const double before = ResidentMiB();
    qint64 longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < contracts; ++i) {
            const QByteArray frame = Frame(crypter, i, textBytes);
            QElapsedTimer clock;
            clock.start();
            for (qsizetype at = 0; at < frame.size(); at += 65536)
                brindle::TcpTestPeer::Receive(receiver.main->Connection(), QByteArrayView(frame).sliced(at, std::min<qsizetype>(65536, frame.size() - at)));
            longest = std::max(longest, clock.nsecsElapsed());
        }
    }
    if (receiver.delivered != contracts) {
        state.SkipWithError("not every frame was handled by the hub's price rows");
        return;
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_after_MiB"] = ResidentMiB();
    state.counters["longest_frame_ms"] = double(longest) / 1e6;
}
BENCHMARK(Flood)->Args({1000, 900 * 1024})->Args({10000, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
