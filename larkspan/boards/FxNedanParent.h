#pragma once

#include <QString>

namespace larkspan {

class FxNedanClient;

// What the FX board asks of its owner: one subscription while it is loaded, its removal from the
// registry, the FX intraday chart of its product and the price-board chooser.
class FxNedanParent {
public:
    virtual ~FxNedanParent() = default;

    virtual void TileFxNedanWindow() = 0;
    virtual void GetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                            FxNedanClient& Client) = 0;
    virtual void EndGetFxNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                               FxNedanClient& Client) = 0;
    virtual void RemoveFxNedanWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void AppendFxDailyChartWindow(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD) = 0;
    virtual void LoadFxNedanShnMasterWindow() = 0;
};

} // namespace larkspan
