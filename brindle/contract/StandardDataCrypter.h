#pragma once

#include "brindle/BrindleExport.h"

#include <QByteArray>

namespace brindle {

// Contract of the body cipher, working in place. A plain StandardDataCrypter is the identity cipher.
class BRINDLE_EXPORT StandardDataCrypter {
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
