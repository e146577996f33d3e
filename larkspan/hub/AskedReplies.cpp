/*
 * Guards the replies that replace stored state by counting, per kind, the requests sent and not
 * yet answered. A fixed table pairs each request type with its reply type; the constructor indexes
 * both columns, so a request and its reply meet at the same slot of awaited_ and logged_. Asked
 * must run for each request sent before its reply reaches Take.
 */
#include "larkspan/hub/AskedReplies.h"

#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"

#include <limits>

namespace larkspan {

namespace {

template <typename Request, typename Reply>
AskedReplies::Pair Of()
{
    // The data types travel with the type_info so that a refused reply can be named through
    // MessageCatalogue.
    return {&typeid(Request), &typeid(Reply), Request::kDataType, Reply::kDataType};
}

} // namespace

// The FX families' replies are not here: the client takes nothing from them.
const std::vector<AskedReplies::Pair>& AskedReplies::Pairs()
{
    // Built once on first use; the order of the list fixes each kind's slot in both indices and
    // both counters.
    static const std::vector<Pair> pairs = {
        Of<CheckAuthInfo, CheckAuthInfoReply>(),
        Of<GetAllMaster, GetAllMasterReply>(),
        Of<GetDailyShnMaster, GetDailyShnMasterReply>(),
        Of<GetCandleShnMaster, GetCandleShnMasterReply>(),
        Of<GetOneDayShnMaster, GetOneDayShnMasterReply>(),
        Of<GetInheritanceShnMaster, GetInheritanceShnMasterReply>(),
        Of<GetItaShnMaster, GetItaShnMasterReply>(),
        Of<GetItaSCOShnMaster, GetItaSCOShnMasterReply>(),
        Of<GetNedanShnMaster, GetNedanShnMasterReply>(),
        Of<RegetNedanShnMaster, RegetNedanShnMasterReply>(),
        Of<GetCircuitBreakerShnMaster, GetCircuitBreakerShnMasterReply>(),
    };
    return pairs;
}

AskedReplies::AskedReplies(Log log)
    : log_(std::move(log)), awaited_(Pairs().size(), 0), logged_(Pairs().size(), 0)
{
    // Both indices are built in the same order, so a slot Find returns serves both for awaited_
    // and as a position in Pairs().
    std::vector<const std::type_info*> requests;
    std::vector<const std::type_info*> replies;
    for (const Pair& pair : Pairs()) {
        requests.push_back(pair.request);
        replies.push_back(pair.reply);
    }
    requests_.Build(requests);
    replies_.Build(replies);
}

void AskedReplies::Asked(const brindle::StandardData& request)
{
    const size_t at = requests_.Find(&typeid(request));
    // Unguarded request types are ignored, and the count stops at INT32_MAX instead of
    // overflowing.
    if (at != decltype(requests_)::None && awaited_[at] < std::numeric_limits<int32_t>::max())
        ++awaited_[at];
}

bool AskedReplies::Take(const brindle::StandardData& message)
{
    const size_t at = replies_.Find(&typeid(message));
    // Any message outside the table passes.
    if (at == decltype(replies_)::None)
        return true;
    // Two GetAllMaster requests sent let two GetAllMasterReply through; a third reply is refused.
    if (awaited_[at] > 0) {
        --awaited_[at];
        return true;
    }
    // Without a log callback, refusals go unlogged. The first 20 refusals of a kind are logged,
    // and the 20th also says that later ones are not.
    if (log_ && logged_[at] < kLoggedRefusals) {
        const MessageCatalogue::Entry* entry = MessageCatalogue::Find(Pairs()[at].replyDataType);
        const bool last = ++logged_[at] == kLoggedRefusals;
        // A data type the catalogue does not know is logged as '?'.
        log_(QLatin1String(entry ? entry->className : "?")
             + QStringLiteral(" from the information server ignored: the client did not ask for it.")
             + (last ? QStringLiteral(" Later ones of this kind are not logged.") : QString()));
    }
    return false;
}

} // namespace larkspan
