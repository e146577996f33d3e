#pragma once

#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/hub/PeerHostSink.h"
#include "platform/automation/AutomationPeer.h"
#include "platform/automation/AutomationServer.h"
#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

namespace larkspan::test {

// Both ends of the private peer connection in this process, as the host and the client hold them: the host's
// server, which serves the client's events as `hostEvents` binds them, and the client's peer with its sink.
class PeerPair {
public:
    // Listens and connects the client; `accepted` runs on the host's side once the client is there.
    void Connect(const std::function<void()>& accepted = {})
    {
        ASSERT_TRUE(server.Listen()) << server.LastError().toStdString();
        server.ExpectClient(QCoreApplication::applicationPid());
        bool connected = false;
        const QMetaObject::Connection watch =
            QObject::connect(&server, &platform::AutomationServer::ClientConnected, [&] {
                if (accepted)
                    accepted();
                connected = true;
            });
        EXPECT_TRUE(peer.Connect(server.Address())) << peer.LastError().toStdString();
        EXPECT_TRUE(WaitFor([&] { return connected; }));
        QObject::disconnect(watch);
    }

    platform::AutomationInterface hostEvents = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationServer server{hostEvents, FacadeDispatchTable::EventObjectPath};
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    const platform::AutomationInterface events = FacadeDispatchTable::MakeEventInterface();
    platform::AutomationPeer peer{methods, FacadeDispatchTable::ObjectPath, events,
                                  FacadeDispatchTable::EventObjectPath};
    PeerHostSink sink{peer};
};

} // namespace larkspan::test
