#include "larkspan/messages/InfoDataParser.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/MessageCatalogue.h"

namespace larkspan {

InfoDataParser::InfoDataParser() : defaultParser_(std::make_unique<brindle::StandardDataParser>()) {}

InfoDataParser::~InfoDataParser() = default;

std::shared_ptr<brindle::StandardData> InfoDataParser::Parse(const QByteArray& Bytes)
{
    // A bad frame from the server must never end the client: every failure becomes "no object".
    try {
        std::shared_ptr<brindle::StandardData> message = MessageCatalogue::Create(defaultParser_->GetDataType(Bytes));
        if (!message)
            return nullptr;
        message->SetSource(Bytes);
        message->Analize();
        return message;
    } catch (...) {
        return nullptr;
    }
}

int32_t InfoDataParser::GetDataType(const QByteArray& Bytes)
{
    return defaultParser_->GetDataType(Bytes);
}

} // namespace larkspan
