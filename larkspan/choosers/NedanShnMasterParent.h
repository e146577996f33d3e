#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// What the price-board and favourites choosers ask of the main window: the price-board product list, the
// exchange or FX price board of a product (Gens the months joined by ","), and a favourite added to the
// favourites board. GetFxNedanShnMaster asks for the FX list alone; no chooser raises it.
class NedanShnMasterParent {
public:
    virtual ~NedanShnMasterParent() = default;

    virtual void GetNedanShnMaster() = 0;
    virtual void AppendNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& ShnMei, const QString& Gens) = 0;
    virtual void AppendFavNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                                const QString& ShnMei) = 0;
    virtual void GetFxNedanShnMaster() = 0;
    virtual void AppendFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& ShnMei) = 0;
};

} // namespace larkspan
