#pragma once

#include "platform/automation/AutomationInterface.h"

#include <QList>
#include <QString>

namespace larkspan {

// The automation interface of the facade as hosts bind to it: the methods of "_InfoFacade" and the events of its
// sink "__InfoFacade" with their dispatch identifiers, parameter names, types and by-reference marks. The hub binds
// a handler to each method it implements; a method without a handler is not in the interface.
class FacadeDispatchTable {
public:
    static const QString LibraryName;          // "z___": also the error domain
    static const QString InterfaceName;        // "z___._InfoFacade"
    static const QString ObjectPath;           // "/InfoFacade"
    static const QString EventInterfaceName;   // "z___.__InfoFacade"
    static const QString EventObjectPath;      // "/InfoFacadeEvents"

    // In the order of the interface's slots.
    static const QList<platform::AutomationMember>& Methods();
    // By dispatch identifier, 1 to 44.
    static const QList<platform::AutomationMember>& Events();
    // The member of that name, or null.
    static const platform::AutomationMember* FindMethod(QStringView name);
    static const platform::AutomationMember* FindEvent(QStringView name);

    // Fresh tables with no handler bound.
    static platform::AutomationInterface MakeMethodInterface();
    static platform::AutomationInterface MakeEventInterface();
};

} // namespace larkspan
