#pragma once

#include "larkspan/boards/FxNedanClient.h"
#include "larkspan/boards/NedanStore.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"
#include "platform/core/NumberedError.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;

namespace larkspan {

class CommonShortCutKeyParent;
class ConfigUtil;
class FxNedanParent;
class GridControl;

// The live price board of one FX product: one value column, the previous day's price, high, low, current
// price and change; a value is drawn red for three seconds after it changed. Pushes only fill the store; a
// 250 ms timer paints while values are fresh. A double click on the top cell opens the FX intraday chart.
class FxNedanWindow : public QWidget, public FxNedanClient, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)

public:
    FxNedanWindow();
    ~FxNedanWindow() override;

    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString ShnMei;
    void SetParent(FxNedanParent* parent, CommonShortCutKeyParent* keys);

    // Runs the start-up once; the error it failed with, if it failed.
    std::optional<platform::NumberedError> Load();
    void Unload();
    // The unload of a board whose start-up failed; nothing that fails on the way is reported.
    void Discard();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void ShowFxNedanData(const std::shared_ptr<FxNedanData>& data);
    void ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data) override;
    void PaintSpread();

    bool TopMost() const { return topMost_; }
    void SetTopMost(bool on);
    int32_t Width() const;
    void SetWidth(int32_t twips);
    int32_t Height() const;
    void SetHeight(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Left() const;
    void SetLeft(int32_t twips);

    QString GetConfigName() override;
    QStringList GetConfigPropertyNames() override;

    // The large and small font sizes for a grid of width measure W and height measure H (twips).
    static std::pair<int32_t, int32_t> FontSizesFor(int32_t W, int32_t H);

    GridControl& Spread() const { return *sprNedan_; }
    const FxNedanPool& Pool() const { return *pool_; }
    bool IsPaintTimerActive() const { return tmrPaint_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLoad();
    void FormUnload();
    void FormResize();
    void ResizeSpread();
    void UpdateCaption();
    void SetTextValue(const QString& text, int64_t stamp, uint32_t base);
    void SpreadMouseMove(int32_t x, int32_t y);
    void TopMostClicked();
    void SaveSettings();
    void ApendShowIni();
    void ReMoveShowIni();
    QString Key() const { return ToriCD + ShiCD + ShnCD; }

    FxNedanParent* parent_ = nullptr;
    CommonShortCutKeyParent* keys_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    std::unique_ptr<FxNedanPool> pool_;
    GridControl* sprNedan_;
    QCheckBox* chkTopMost_;
    QLabel* lblChkCaption_;
    QTimer tmrPaint_;
    QTimer tmrSetParent_;
    bool loading_ = false;
    bool painted_ = false;
    bool topMost_ = false;
    uint32_t selectBackColor_ = 15663086;
    int64_t lastArrival_ = 0;
    int32_t lastCol_ = 0;
    int32_t lastRow_ = 0;
    QString caption_;
    FormLoadState state_{this};
};

} // namespace larkspan
