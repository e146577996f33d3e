/*
 * Maps each request DataType to one handler and runs it when a request of that type arrives.
 */
#include "tools/infoserver/RequestTable.h"

namespace larkspan {

void RequestTable::Add(int32_t dataType, Handler handler)
{
    // A second Add for the same DataType replaces the earlier handler.
    handlers_.insert(dataType, std::move(handler));
}

bool RequestTable::Handle(int32_t dataType, const brindle::StandardData& request, InfoSession& session) const
{
    const auto found = handlers_.constFind(dataType);
    if (found == handlers_.cend())
        return false;
    found.value()(request, session);
    return true;
}

} // namespace larkspan
