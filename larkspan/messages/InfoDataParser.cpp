#include "larkspan/messages/InfoDataParser.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/MessageCatalogue.h"

namespace larkspan {

std::shared_ptr<brindle::StandardData> InfoDataParser::Parse(const QByteArray& Bytes)
{
    // A bad frame from the server must never end the client: every failure becomes "no object".
    try {
        std::shared_ptr<brindle::StandardData> message = MessageCatalogue::Create(GetDataType(Bytes));
        if (!message)
            return nullptr;
        message->SetSource(Bytes);
        message->Analize();
        return message;
    } catch (...) {
        return nullptr;
    }
}

} // namespace larkspan
