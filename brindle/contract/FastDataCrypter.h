#pragma once

#include "brindle/contract/StandardDataCrypter.h"

#include <array>
#include <cstdint>

namespace brindle {

// RC4 body cipher. SetCryptKey runs the key schedule once; every Encrypt or Decrypt restarts the keystream
// from that keyed state, so each body is enciphered on its own and both directions share one object.
class FastDataCrypter : public StandardDataCrypter {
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
    void ScheduleKey(const QByteArray& Key);
    void ApplyKeystream(QByteArray& ByteArray) const;

    std::array<uint8_t, 256> state_{};
    bool keyed_ = false;
};

} // namespace brindle
