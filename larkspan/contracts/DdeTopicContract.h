#pragma once

#include <QString>

namespace larkspan {

// The host's mailbox object on the peer connection, for the topic "DdeWindow": methods Open(item) -> b,
// Request(item) -> s and Poke(item, text) -> b. A host that does not serve the topic has no such object.
class DdeTopicContract {
public:
    static const QString InterfaceName;   // "z___.DdeWindow"
    static const QString ObjectPath;      // "/DdeWindow"
};

} // namespace larkspan
