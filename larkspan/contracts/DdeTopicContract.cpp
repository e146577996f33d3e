/*
 * Fixes the interface name and object path of the host's mailbox object.
 */
#include "larkspan/contracts/DdeTopicContract.h"

namespace larkspan {

const QString DdeTopicContract::InterfaceName = QStringLiteral("z___.DdeWindow");
const QString DdeTopicContract::ObjectPath = QStringLiteral("/DdeWindow");

} // namespace larkspan
