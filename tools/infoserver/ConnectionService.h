#pragma once

#include "tools/infoserver/RequestTable.h"

namespace larkspan {

// The connection messages: the login is answered with the configured result, a ping with a pong. For tests of
// the client, the login may be followed by a close or by a master list the client did not ask for.
class ConnectionService {
public:
    struct Settings {
        bool AuthResult = true;
        bool SilentAfterLogin = false;   // after answering the login, answer nothing more
        int CloseAfter = -1;             // seconds from answering the login to closing the connection; -1 never
        int UnaskedMastersAfter = -1;    // seconds from answering the login to an empty master list nobody
                                         // asked for; -1 never
    };

    static void Register(RequestTable& table, Settings settings);
};

} // namespace larkspan
