// Throughput of the body cipher: FastDataCrypter against OpenSSL's RC4 on the same bodies. Both restart
// the keystream for every body from a key scheduled once, as the connection does.
#include "brindle/contract/FastDataCrypter.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#ifdef LARKSPAN_BENCH_OPENSSL
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>
#endif

namespace {

// A fixed 24-byte key built from its index, so both cases schedule exactly the same key.
QByteArray Key()
{
    QByteArray key(24, '\0');
    for (qsizetype i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>(0x5A ^ (i * 37));
    return key;
}

QByteArray Body(qsizetype size)
{
    QByteArray body(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        body[i] = static_cast<char>(i * 13);
    return body;
}

void FastDataCrypterEncrypt(benchmark::State& state)
{
    brindle::FastDataCrypter crypter;
    crypter.SetCryptKey(Key());
    QByteArray body = Body(state.range(0));
    for (auto _ : state) {
        // Enciphers in place, so each pass works on the previous pass's output; the body is never
        // restored between passes.
        crypter.Encrypt(body);
        benchmark::DoNotOptimize(body.constData());
        // DoNotOptimize and ClobberMemory keep the compiler from dropping the in-place writes as
        // unused.
        benchmark::ClobberMemory();
    }
    // Reported as bytes per second: iterations times the body size.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// A short body of 150 bytes and one of 64 KiB.
BENCHMARK(FastDataCrypterEncrypt)->Arg(150)->Arg(64 * 1024);

#ifdef LARKSPAN_BENCH_OPENSSL
void OpenSslRc4(benchmark::State& state)
{
    const QByteArray key = Key();
    RC4_KEY keyed;
    RC4_set_key(&keyed, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.constData()));
    QByteArray body = Body(state.range(0));
    for (auto _ : state) {
        // Copying the once-scheduled state restarts the keystream for every body; reusing keyed
        // directly would continue one stream across passes.
        RC4_KEY working = keyed;
        auto* data = reinterpret_cast<unsigned char*>(body.data());
        RC4(&working, static_cast<size_t>(body.size()), data, data);
        benchmark::DoNotOptimize(body.constData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenSslRc4)->Arg(150)->Arg(64 * 1024);
#endif

} // namespace
