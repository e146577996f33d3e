#pragma once

#include "brindle/contract/StandardDataParser.h"

#include <memory>
#include <vector>

namespace larkspan {

// Turns the body of one received frame into the message object its DataType names. A body that cannot
// be made into a message (unknown DataType, too short, refused by the codec) yields no object; no error
// ever leaves Parse and nothing is logged. GetDataType is the library's: the first four bytes.
class InfoDataParser : public brindle::StandardDataParser {
public:
    InfoDataParser();
    ~InfoDataParser() override;

    std::shared_ptr<brindle::StandardData> Parse(const QByteArray& Bytes) override;

private:
    // One object per catalogue entry, made on its first frame; later frames of the class are made by its
    // CreateInstance, which recycles the storage of released messages.
    std::vector<std::shared_ptr<brindle::StandardData>> prototypes_;
};

} // namespace larkspan
