#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the order-book chooser asks of the main window: the family's product list, and the order book of a
// chosen contract.
class ItaShnMasterParent {
public:
    virtual ~ItaShnMasterParent() = default;

    virtual void GetItaShnMaster() = 0;
    virtual void AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                 const QString& ShnMei) = 0;
};

} // namespace larkspan
