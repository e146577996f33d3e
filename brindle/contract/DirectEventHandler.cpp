/*
 * Every notification here has an empty body, so a subclass overrides only the ones it needs and
 * the rest are dropped.
 */
#include "brindle/contract/DirectEventHandler.h"

namespace brindle {

DirectEventHandler::~DirectEventHandler() = default;

void DirectEventHandler::SocketConnected(TcpControl&) {}

void DirectEventHandler::SocketClosed(TcpControl&) {}

// Description and CancelDisplay are left exactly as the caller passed them.
void DirectEventHandler::SocketError(TcpControl&, int32_t, QString&, int32_t, const QString&, const QString&,
                                     int32_t, bool&)
{
}

void DirectEventHandler::SendComplete(TcpControl&) {}

void DirectEventHandler::SendProgress(TcpControl&, int32_t, int32_t) {}

void DirectEventHandler::DataArrival(TcpControl&, const std::shared_ptr<StandardData>&) {}

void DirectEventHandler::RecieveProgress(TcpControl&, int32_t, int32_t) {}

} // namespace brindle
