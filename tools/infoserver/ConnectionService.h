#pragma once

#include "tools/infoserver/RequestTable.h"

namespace larkspan {

// The connection messages: the login is answered with the configured result, a ping with a pong.
class ConnectionService {
public:
    struct Settings {
        bool AuthResult = true;
        bool SilentAfterLogin = false;   // after answering the login, answer nothing more
        int CloseAfter = -1;             // seconds from answering the login to closing the connection; -1 never
    };

    static void Register(RequestTable& table, Settings settings);
};

} // namespace larkspan
