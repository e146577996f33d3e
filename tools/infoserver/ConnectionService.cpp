/*
 * Handles the login and the ping. The login reply carries the configured result, after which the
 * session may be marked silent and a close or an unasked master list may be scheduled. A ping gets
 * a pong.
 */
#include "tools/infoserver/ConnectionService.h"

#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"

namespace larkspan {

void ConnectionService::Register(RequestTable& table, Settings settings)
{
    table.Add(CheckAuthInfo::kDataType, [settings](const brindle::StandardData&, InfoSession& session) {
        auto reply = std::make_shared<CheckAuthInfoReply>();
        reply->SetResult(settings.AuthResult);
        session.Send(reply);
        // Silence is set only after the reply has been handed to Send.
        if (settings.SilentAfterLogin)
            session.Silent = true;
        if (settings.CloseAfter >= 0)
            session.CloseAfter(settings.CloseAfter);
        if (settings.UnaskedMastersAfter >= 0)
            session.SendAfter(settings.UnaskedMastersAfter, std::make_shared<GetAllMasterReply>());
    });
    table.Answer<PingInfo>([](const PingInfo&) { return std::make_shared<PongInfo>(); });
}

} // namespace larkspan
