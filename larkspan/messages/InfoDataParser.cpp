/*
 * Parses one frame body by looking up its DataType in the catalogue, making one prototype per
 * catalogue entry and cloning it through CreateInstance for every frame.
 */
#include "larkspan/messages/InfoDataParser.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/MessageCatalogue.h"

namespace larkspan {

InfoDataParser::InfoDataParser() : prototypes_(MessageCatalogue::Entries().size()) {}

InfoDataParser::~InfoDataParser() = default;

std::shared_ptr<brindle::StandardData> InfoDataParser::Parse(const QByteArray& Bytes)
{
    // A bad frame from the server must never end the client: every failure becomes "no object".
    try {
        const MessageCatalogue::Entry* entry = MessageCatalogue::Find(GetDataType(Bytes));
        if (!entry)
            return nullptr;
        // The entry's distance from the start of the catalogue's entries is its slot in
        // prototypes_, which the constructor sized to the catalogue's entry count.
        std::shared_ptr<brindle::StandardData>& prototype = prototypes_[entry - MessageCatalogue::Entries().data()];
        if (!prototype)
            prototype = entry->create();
        std::shared_ptr<brindle::StandardData> message = prototype->CreateInstance();
        message->SetSource(Bytes);
        message->Analize();
        return message;
    } catch (...) {
        return nullptr;
    }
}

} // namespace larkspan
