#pragma once

#include "brindle/contract/StandardData.h"
#include "tools/infoserver/InfoSession.h"

#include <QHash>
#include <cstdint>
#include <functional>

namespace larkspan {

// The server's answers, one handler per request DataType. Each family registers the requests it serves.
class RequestTable {
public:
    using Handler = std::function<void(const brindle::StandardData& request, InfoSession& session)>;

    void Add(int32_t dataType, Handler handler);

    // Runs the handler of the request's DataType; false when none is registered.
    bool Handle(int32_t dataType, const brindle::StandardData& request, InfoSession& session) const;
    bool Contains(int32_t dataType) const { return handlers_.contains(dataType); }

    // Registers a request class that is answered with a reply built from the request alone.
    template <typename Request, typename Make>
    void Answer(Make make)
    {
        Add(Request::kDataType, [make](const brindle::StandardData& request, InfoSession& session) {
            session.Send(make(static_cast<const Request&>(request)));
        });
    }

private:
    QHash<int32_t, Handler> handlers_;
};

} // namespace larkspan
