#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace larkspan::test {

// A loopback port on which nothing listens: connecting to it is refused. 0 when no port could be had.
inline quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace larkspan::test
