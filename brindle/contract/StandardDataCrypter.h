#pragma once

#include <QByteArray>

namespace brindle {

// Contract of the body cipher, working in place. A plain StandardDataCrypter is the identity cipher.
class StandardDataCrypter {
public:
    StandardDataCrypter() = default;
    virtual ~StandardDataCrypter();

    virtual void Encrypt(QByteArray& ByteArray);
    virtual void Decrypt(QByteArray& ByteArray);
    virtual void SetCryptKey(const QByteArray& Key);

protected:
    StandardDataCrypter(const StandardDataCrypter&) = default;
    StandardDataCrypter& operator=(const StandardDataCrypter&) = default;
};

} // namespace brindle
