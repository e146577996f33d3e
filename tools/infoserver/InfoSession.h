#pragma once

#include "brindle/contract/StandardData.h"

#include <memory>

namespace larkspan {

// What a request handler sees of the connection it serves: where replies go and whether it still answers.
class InfoSession {
public:
    virtual ~InfoSession() = default;

    // Frames and sends one message to the client.
    virtual void Send(const std::shared_ptr<brindle::StandardData>& message) = 0;
    // Closes the connection from the server's side once `seconds` have passed.
    virtual void CloseAfter(int seconds) = 0;
    // Sends the message once `seconds` have passed, while the connection lasts.
    virtual void SendAfter(int seconds, std::shared_ptr<brindle::StandardData> message) = 0;

    // Once set, the connection stays open but nothing it receives is answered any more.
    bool Silent = false;
};

} // namespace larkspan
