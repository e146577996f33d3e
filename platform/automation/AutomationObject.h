#pragma once

#include "platform/automation/AutomationInterface.h"

#include <QDBusVirtualObject>
#include <functional>
#include <memory>

namespace platform {

// Serves an AutomationInterface on a connection: its exposed members by name with their own signatures, and
// Invoke(u dispId, av args) -> av by dispatch identifier through the same table (the reply holds the result,
// when there is one, then the by-reference values, as the named call's reply does). When an advise handler is
// set, Advise(o path) hands the new path of the caller's event sink to it.
class AutomationObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit AutomationObject(AutomationInterface& table, QObject* parent = nullptr);

    void SetAdviseHandler(std::function<void(const QString& path)> handler);

    // Called by a handler whose work is posted to run later: the reply of the call being served (its values
    // are those the handler returns) leaves only once the returned handle and every copy of it are gone, so the
    // caller hears back when the work is done. Null outside a call served here (a direct call, in a test).
    static std::shared_ptr<void> HoldReply();

    QString introspect(const QString& path) const override;
    // The <interface> element of the served object: the exposed members, Invoke, and Advise when it is served.
    QString InterfaceXml() const;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // The reply to a call this object serves; `member` is the table's member of that name, if any.
    QDBusMessage Reply(const QDBusMessage& message, const AutomationMember* member) const;
    QDBusMessage Dispatch(const QDBusMessage& message, const AutomationMember& member, QVariantList args,
                          bool asVariants) const;
    QDBusMessage Invoke(const QDBusMessage& message) const;

    AutomationInterface& table_;
    std::function<void(const QString&)> advise_;
};

} // namespace platform
