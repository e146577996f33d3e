#pragma once

#include "larkspan/boards/NedanClient.h"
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

class QCheckBox;
class QLabel;

namespace larkspan {

class CommonShortCutKeyParent;
class ConfigUtil;
class GridControl;
class NedanParent;

// The live price board of one exchange-traded product: a column per contract month, a row per value, a
// value drawn red for three seconds after it changed. Pushes only fill the store; a 250 ms timer paints
// while values are fresh. A double click on a month's header opens its intraday chart, on one of its
// values its order book.
class NedanWindow : public QWidget, public NedanClient, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)

public:
    static constexpr int32_t kLabelRow = 1;
    static constexpr int32_t kTotalRow = 16;

    NedanWindow();
    ~NedanWindow() override;

    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString ShnMei;
    QString Gens;
    void SetParent(NedanParent* parent, CommonShortCutKeyParent* keys);

    // Runs the start-up once; the error it failed with, if it failed. A failed start-up is not reported
    // here: the opener unloads the board and explains.
    std::optional<platform::NumberedError> Load();
    // The unload of the user's close and of the program alike.
    void Unload();
    // The unload of a board whose start-up failed: what it can undo of its subscriptions, its registration
    // and its list entry is undone, and nothing that fails on the way is reported.
    void Discard();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void ShowNedanData(const std::shared_ptr<NedanData>& data);
    void RegetNedanData(const QString& NewGens);
    void ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data) override;

    bool TopMost() const { return topMost_; }
    void SetTopMost(bool on);
    uint32_t SpreadSelectBackColor() const { return selectBackColor_; }
    void SetSpreadSelectBackColor(uint32_t color) { selectBackColor_ = color; }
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

    // The font size that fits a grid of width measure w and height h (twips) on this board.
    static int32_t FontSizeFor(int32_t w, int32_t h);

    GridControl& Spread() const { return *sprNedan_; }
    const NedanPool& Pool() const { return *pool_; }
    bool IsPaintTimerActive() const { return tmrPaint_.isActive(); }
    void PaintSpread();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLoad();
    void FormUnload();
    void FormResize();
    void UpdateNedanData(const NedanData& data);
    void StartPaintTimer();
    void UpdateCaption();
    void InitNedanResource();
    void InitControl();
    void ResizeSpread();
    void SetTextValue(const QString& text, int64_t stamp, uint32_t base);
    void SpreadMouseMove(int32_t x, int32_t y);
    void SpreadDblClick(int32_t col, int32_t row);
    void TopMostClicked();
    void ApendShowIni();
    void ReMoveShowIni();
    void SaveSettings();
    void Subscribe(bool on);
    QString ShowEntryKey() const { return ToriCD + ShiCD + ShnCD; }

    NedanParent* parent_ = nullptr;
    CommonShortCutKeyParent* keys_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    std::unique_ptr<NedanPool> pool_;
    GridControl* sprNedan_;
    QCheckBox* chkTopMost_;
    QLabel* lblChkCaption_;
    QTimer tmrPaint_;
    QTimer tmrSetParent_;
    bool loading_ = false;
    bool topMost_ = false;
    uint32_t selectBackColor_ = 15663086;
    int64_t lastArrival_ = 0;
    int32_t lastCol_ = 0;
    int32_t lastRow_ = 0;
    QString caption_;
    FormLoadState state_{this};
};

} // namespace larkspan
