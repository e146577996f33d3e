#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/contract/StandardDataCrypter.h"

#include <array>
#include <cstdint>

namespace brindle {

// RC4 body cipher. SetCryptKey runs the key schedule once; every Encrypt or Decrypt restarts the keystream
// from that keyed state, so each body is enciphered on its own and both directions share one object.
class BRINDLE_EXPORT FastDataCrypter : public StandardDataCrypter {
public:
    FastDataCrypter() = default;
    ~FastDataCrypter() override;

    // Enciphers in place; error 9 (array untouched) for a non-empty array before any key.
    void Encrypt(QByteArray& ByteArray) override;
    // The same operation as Encrypt.
    void Decrypt(QByteArray& ByteArray) override;
    // Only the first 256 key bytes count. An empty key raises error 11 and keeps the previous state.
    void SetCryptKey(const QByteArray& Key) override;

private:
    // Bodies restart the keystream every time, so its first bytes are the same for every body: they are made
    // once per key, and a body of up to PrefixSize bytes is one XOR. Longer bodies continue from the
    // generator state saved at the end of the prefix.
    static constexpr qsizetype PrefixSize = 4096;

    struct Generator {
        std::array<uint32_t, 256> t;
        uint8_t i;
        uint8_t j;
        uint32_t Next(uint8_t& x, uint8_t& y);
        void Apply(uint8_t* data, qsizetype size);
    };

    void ScheduleKey(const QByteArray& Key);
    void ApplyKeystream(QByteArray& ByteArray) const;

    std::array<uint8_t, PrefixSize> prefix_{};
    Generator afterPrefix_{};
    bool keyed_ = false;
};

} // namespace brindle
