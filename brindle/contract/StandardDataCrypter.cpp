/*
 * These empty bodies leave the bytes unchanged and ignore any key.
 */
#include "brindle/contract/StandardDataCrypter.h"

namespace brindle {

StandardDataCrypter::~StandardDataCrypter() = default;

void StandardDataCrypter::Encrypt(QByteArray&) {}

void StandardDataCrypter::Decrypt(QByteArray&) {}

void StandardDataCrypter::SetCryptKey(const QByteArray&) {}

} // namespace brindle
