#pragma once

#include <QString>

namespace larkspan {

class NedanClient;

// What the exchange and favourites boards ask of their owner: they never touch the connection. Every
// GetNedan a board makes is matched by one EndGetNedan with the same codes before the board goes; the
// client is used only during the call.
class NedanParent {
public:
    virtual ~NedanParent() = default;

    virtual void TileNedanWindow() = 0;
    virtual void GetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
                          NedanClient& Client) = 0;
    virtual void EndGetNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                             const QString& Gen, NedanClient& Client) = 0;
    // Takes the exchange board of the three codes out of the registry; the months do not matter.
    virtual void RemoveNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gens) = 0;
    virtual bool SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                       const QString& Gen, const QString& B2Kbn) = 0;
    virtual bool SendSashineFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen, const QString& B2Kbn, const QString& Nedan) = 0;
    virtual void AppendItaWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                 const QString& Gen) = 0;
    virtual void AppendDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                        const QString& Gen) = 0;
    virtual void LoadNedanShnMasterWindow() = 0;
    virtual void LoadFavNedanShnMasterWindow() = 0;
    // The board passes its current font; the parent fills in the size and leaves the name.
    virtual void GetFavNedanWindowSpreadFont(QString& FontName, QString& FontSize) = 0;
};

} // namespace larkspan
