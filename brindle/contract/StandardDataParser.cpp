/*
 * By default, Parse returns null for every body. GetDataType reads from offset 0 through
 * ByteDataConverter::BytesToLong, which does the length and range checks.
 */
#include "brindle/contract/StandardDataParser.h"

#include "brindle/codec/ByteDataConverter.h"
#include "brindle/contract/StandardData.h"

namespace brindle {

StandardDataParser::~StandardDataParser() = default;

std::shared_ptr<StandardData> StandardDataParser::Parse(const QByteArray&)
{
    return nullptr;
}

int32_t StandardDataParser::GetDataType(const QByteArray& Bytes)
{
    return ByteDataConverter::BytesToLong(Bytes, 0);
}

} // namespace brindle
