#pragma once

#include "brindle/contract/StandardData.h"
#include "platform/core/DirectIndex.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

namespace larkspan {

// The replies that change what the client keeps (the login's result, the masters and, through them, the
// saved windows) are taken only in answer to a request of this connection: each request sent awaits one reply
// of its kind, each reply taken counts one off, and a reply that nothing awaits is left out with a line in the
// error log. A server that sent such a reply on its own could otherwise replace the masters, or prune the saved
// windows against them, at any moment.
class AskedReplies {
public:
    using Log = std::function<void(const QString&)>;

    // A request class and the reply class that answers it.
    struct Pair {
        const std::type_info* request;
        const std::type_info* reply;
        int32_t requestDataType;
        int32_t replyDataType;
    };
    // Every reply that changes stored state, beside its request.
    static const std::vector<Pair>& Pairs();

    explicit AskedReplies(Log log);

    // Awaits the reply the request asks for, when it is one of the guarded kinds. Called once it has left.
    void Asked(const brindle::StandardData& request);
    // Whether a received message may be handled: any message but a guarded reply, and a guarded reply while
    // one of its kind is awaited, which it then counts off. A reply refused is logged.
    bool Take(const brindle::StandardData& message);

    // Refusals logged of each kind: the server sets their pace, and a flood must not fill the error log
    // before the line that tells why a session ended.
    static constexpr int32_t kLoggedRefusals = 20;

private:
    Log log_;
    platform::DirectIndex<const std::type_info*> requests_;
    platform::DirectIndex<const std::type_info*> replies_;
    std::vector<int32_t> awaited_;
    std::vector<int32_t> logged_;  // refusals logged per kind, up to kLoggedRefusals
};

} // namespace larkspan
