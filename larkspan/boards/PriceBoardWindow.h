#pragma once

#include "larkspan/foundation/CaptionClock.h"
#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/messages/MessageKey.h"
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
class TolerantBlock;

// What the exchange and FX price boards share: the grid of one product's values, the "always on top" box,
// a value drawn red for three seconds after it changed, the 250 ms paint timer that runs while values are
// fresh, the start-up and unload frame, the entry in the main window's list of open boards and the saved
// size, place and on-top setting. A board supplies its subscriptions, its painting and its layout.
class PriceBoardWindow : public QWidget, public ConfigTarget {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)

public:
    ~PriceBoardWindow() override;

    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString ShnMei;

    // Runs the start-up once; the error it failed with, if it failed. A failed start-up is not reported
    // here: the opener unloads the board and explains.
    std::optional<platform::NumberedError> Load();
    // The unload of the user's close and of the program alike.
    void Unload();
    // The unload of a board whose start-up failed: what it can undo of its subscriptions, its registration
    // and its list entry is undone, and nothing that fails on the way is reported.
    void Discard();
    bool IsLoaded() const { return state_.IsLoaded(); }

    virtual void PaintSpread() = 0;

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

    GridControl& Spread() const { return *sprNedan_; }
    bool IsPaintTimerActive() const { return tmrPaint_.isActive(); }

protected:
    // name: the window class name (settings section, error reports); listKey: the main window's setting
    // that lists the open boards of this kind; widthTwips, heightTwips: the first size; cols, rows: the
    // grid's first size.
    PriceBoardWindow(const char* name, QString listKey, int32_t widthTwips, int32_t heightTwips, int32_t cols,
                     int32_t rows);

    // A board kept in the main settings file, without a list entry, a section of its own name alone and
    // its own paint cadence (the favourites board).
    void UseMainSettingsFile();
    void SetPaintInterval(int milliseconds) { tmrPaint_.setInterval(milliseconds); }
    bool IsLoading() const { return loading_; }

    // The section entry of the board's settings: the product's codes.
    virtual QString SettingsEntry() const { return ShowEntryKey(); }
    // Saved beside the board's own settings at each save (the favourites list).
    virtual void SaveData() {}
    // The caption's title in front of the update time.
    virtual QString CaptionTitle() const { return ShnMei; }
    // One paint-timer tick.
    virtual void PaintTick() { PaintSpread(); }
    // Whether the pointer over a cell moves the hover colour there; the colour a cell gets back.
    virtual bool IsHoverCell(int32_t col, int32_t row) const { return col > 1 && row > 1 && row < 15; }
    virtual uint32_t RestingBackColor(int32_t row, uint32_t oddBack, uint32_t evenBack) const
    {
        return row % 2 == 1 ? oddBack : evenBack;
    }

    // Start-up between the saved settings and the first save: the store and the subscriptions.
    virtual void LoadData() = 0;
    // Unload between the stopped timers and the removed list entry: subscriptions, store, registration.
    virtual void UnloadData() = 0;
    // Discard's part of UnloadData: every step is tried even when one before it failed.
    virtual void DiscardData(TolerantBlock& block) = 0;
    virtual void ResizeSpread() = 0;
    virtual void SpreadDblClick(int32_t col, int32_t row) = 0;
    // The product-load key was pressed anywhere in the window.
    virtual void LoadShnMasterWindow() = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Saves the board's settings unless it is loading or not loaded.
    void SaveSettings();
    // A value arrived: the timer paints it while it is fresh. `now` is the clock (GuiLogic::NowEpochMillis)
    // the caller read for it.
    void StartPaintTimer();
    void StartPaintTimer(int64_t now);
    // Copies a push into the board's store and starts the paint timer, on one reading of the clock for the
    // values' stamps and the timer: a board takes every push of its product.
    template <typename Store, typename Data>
    void StorePush(Store& store, const Data& data, const MessageKey& key, const QString& ShnMei)
    {
        const int64_t now = GuiLogic::NowEpochMillis();
        store.UpdateNedan(data, key, ShnMei, now);
        StartPaintTimer(now);
    }
    void UpdateCaption();
    void UpdateCaption(int64_t now);
    // Writes the active cell: the text in red while its stamp is fresh, else in the row's base colour.
    void SetTextValue(const QString& text, int64_t stamp, uint32_t base);
    void ActivateCell(int32_t col, int32_t row);
    // Sizes the columns to the widest of firstCol..lastCol at the grid's font, then centres the grid in the
    // client area W x H (twips) less the border width bw.
    void PlaceSpread(int32_t W, int32_t H, int32_t bw, int32_t firstCol, int32_t lastCol);
    // The client area for the grid (twips) and the grid's border sizes.
    void SpreadArea(int32_t& W, int32_t& H, int32_t& bw, int32_t& bh) const;
    static int32_t Round(double value);

    const char* name_;
    CommonShortCutKeyParent* keys_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    GridControl* sprNedan_;
    QCheckBox* chkTopMost_;
    QLabel* lblChkCaption_;
    uint32_t selectBackColor_ = 15663086;

private:
    void FormLoad();
    void FormUnload();
    void FormResize();
    void SpreadMouseMove(int32_t x, int32_t y);
    void FormKeyDown(int32_t keyCode);
    void TopMostClicked();
    void ApendShowIni();
    void ReMoveShowIni();
    QString ShowEntryKey() const { return ToriCD + ShiCD + ShnCD; }

    const QString listKey_;
    QTimer tmrPaint_;
    QTimer tmrSetParent_;
    bool loading_ = false;
    bool topMost_ = false;
    int64_t lastArrival_ = 0;
    int32_t lastCol_ = 0;
    int32_t lastRow_ = 0;
    CaptionClock captionClock_;
    QString captionTitle_;
    QString caption_;
    FormLoadState state_{this};
};

} // namespace larkspan
