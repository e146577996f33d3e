#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the SCO chooser asks of the main window: the family's product list, and the SCO order book of a
// chosen product and month pair (Gen the 12-character pair; the name passed is the short name).
class ItaSCOShnMasterParent {
public:
    virtual ~ItaSCOShnMasterParent() = default;

    virtual void GetItaSCOShnMaster() = 0;
    virtual void AppendItaSCOWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& SCOCD, const QString& Gen, const QString& ShnMei) = 0;
};

} // namespace larkspan
