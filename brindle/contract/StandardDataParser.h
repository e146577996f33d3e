#pragma once

#include "brindle/BrindleExport.h"

#include <QByteArray>
#include <cstdint>
#include <memory>

namespace brindle {

class StandardData;

// Contract that turns a deciphered frame body into a message object. A plain StandardDataParser makes
// no objects and reads the DataType from the first four bytes.
class BRINDLE_EXPORT StandardDataParser {
public:
    StandardDataParser() = default;
    virtual ~StandardDataParser();

    // The message of the body, or null when no message can be made of it.
    virtual std::shared_ptr<StandardData> Parse(const QByteArray& Bytes);
    // Error 9 for fewer than four bytes, error 6 for a value of 2^31 or more.
    virtual int32_t GetDataType(const QByteArray& Bytes);

protected:
    StandardDataParser(const StandardDataParser&) = default;
    StandardDataParser& operator=(const StandardDataParser&) = default;
};

} // namespace brindle
