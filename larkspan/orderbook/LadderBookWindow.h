#pragma once

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"
#include "larkspan/orderbook/LadderActions.h"
#include "larkspan/orderbook/LadderOrderTarget.h"
#include "larkspan/orderbook/LadderPainter.h"
#include "larkspan/orderbook/OrderPanel.h"
#include "larkspan/orderbook/UncontractList.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace larkspan {

class CommonShortCutKeyParent;
class ConfigUtil;
class GridControl;
class LadderPool;

// A ladder book: the ladder of twenty prices around a centre with the quotes and the user's open orders,
// the order panel, the scroll and cancel buttons, the bottom controls, its settings and its entry in the
// main settings' list of books to reopen. The plain order book and the SCO order book are kinds of it:
// they give the parameters below and reach their own owner and store through the hooks.
class LadderBookWindow : public QWidget, public ConfigTarget, public LadderOrderTarget {
    Q_OBJECT
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)
    Q_PROPERTY(bool ShowBottomButton READ ShowBottomButton WRITE SetShowBottomButton)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool ViewUncontract READ ViewUncontract WRITE SetViewUncontract)

public:
    struct Kind {
        // The window's name: object name, trace name, settings file and section prefix.
        const char* name;
        QString designTitle;
        int32_t rows;
        int32_t designWidth;
        int32_t designHeight;
        // The key of the main settings' list of open books.
        QString showListKey;
        // The settings keys in the order they are loaded and saved.
        QStringList configKeys;
        // The panel's quantity bounds.
        int32_t maxQuantity;
        // Heights of the skip buttons ("▲▲", "▼▼") and the size of the order button, twips.
        int32_t skipButtonHeight;
        int32_t orderWidth;
        int32_t orderHeight;
        // The background of the ladder's even rows (odd rows are white).
        uint32_t evenRowBack;
        LadderPainter::Options painter;
        LadderActions::Options actions;
    };

    ~LadderBookWindow() override;

    // The clock of the repaint timing and of the store's change stamps (the monotonic one unless a test
    // steps its own); set before loading.
    using Clock = std::function<int64_t()>;
    void SetClock(Clock clock);

    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString Gen;
    QString ShnMei;
    bool PaintFlg = false;

    // The start-up; false when it failed (the error went to the error handler).
    bool Load();
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void StartPaint();
    void UpdateCaption();
    void PaintSpread();
    void SetMaisu();
    void ChangeFunctionKeyCaption();
    // The host's list of open orders of this book; it replaces the last one.
    void SetUncontractList(const QString& list);
    const UncontractList& Uncontract() const { return uncontract_; }

    // Deletes the window from the main loop, never under a nested loop that one of its handlers is waiting in.
    void Release();

    static bool IsMarketOrderExchange(const QString& ToriCD);

    bool TopMost() const { return topMost_; }
    void SetTopMost(bool on);
    bool ShowBottomButton() const { return showBottomButton_; }
    void SetShowBottomButton(bool on) { showBottomButton_ = on; }
    bool ViewUncontract() const { return viewUncontract_; }
    void SetViewUncontract(bool on);
    int32_t Width() const;
    void SetWidth(int32_t twips);
    int32_t Height() const;
    void SetHeight(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);
    int32_t Left() const;
    void SetLeft(int32_t twips);

    QString GetConfigName() override { return QString::fromLatin1(kind_.name); }
    QStringList GetConfigPropertyNames() override { return kind_.configKeys; }

    GridControl& Ladder() const { return *sprIta_; }
    GridControl& Panel() const { return *sprIta2_; }
    LadderPainter& Painter() { return painter_; }
    LadderActions& Actions() { return actions_; }
    OrderPanel& OrderPanelOf() { return panel_; }
    bool IsPaintTimerActive() const { return tmrPaint_.isActive(); }
    QPushButton* CancelButton(int index) const { return cmdCancel_[size_t(index)]; }
    QPushButton* ScrollButtonOf(int index) const { return cmdScroll_[size_t(index)]; }
    QPushButton* OrderButton() const { return cmdOrder_; }
    QCheckBox* TopMostBox() const { return chkTopMost_; }
    QCheckBox* ViewUncontractBox() const { return chkViewUncontract_; }
    QLabel* TopMostCaption() const { return lblChkCaption_; }
    QLabel* ViewUncontractCaption() const { return lblChkCaption2_; }
    // A wheel turn that reached the ladder, or the panel while it has the focus.
    void Wheel(int32_t delta, bool overPanel);
    // A scroll button: 0 "▲▲", 1 "▲", 2 "▼", 3 "▼▼".
    void ScrollButton(int index);
    void KeyDown(int32_t keyCode);
    // The pointer over the ladder, as the grid reports the cell under it.
    void MouseMoveOver(int32_t col, int32_t row);

    void SwitchFollowMode() override;
    void Refused(const QString& reason, const QString& detail) override;
    // The line under the ladder that says why the last gesture sent nothing; hidden while there is none.
    QLabel* RefusalLine() const { return lblRefused_; }

protected:
    explicit LadderBookWindow(Kind kind);

    // The book's key codes in their order: the settings section and the list entry are made of them.
    virtual QStringList KeyCodes() const = 0;
    // The month text of the caption and the title row.
    virtual QString MonthsText() const = 0;
    // The store, while the book is loaded.
    virtual LadderPool* Store() const = 0;
    // Creates the store, primes it with a key-only snapshot and writes the market row's captions.
    virtual void InitResource() = 0;
    virtual void ReleaseResource() = 0;
    // The owner's calls of loading (after the panel's quantities) and of unloading (before the release).
    virtual void RequestData() = 0;
    virtual void EndData() = 0;
    virtual void RemoveFromOwner() = 0;
    // One paint of the store's record.
    virtual void PaintRecord(bool showOwnOrders, int64_t now) = 0;
    // The layout pass's refresh of the record, and what it writes from it.
    virtual void LayoutRecord() = 0;
    virtual OrderPanel::Lists PanelLists() const = 0;
    // The product chooser key: the owner opens the book family's chooser.
    virtual void LoadShnMasterWindow() = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Kind& KindOf() const { return kind_; }
    const Clock& TimeSource() const { return clock_; }
    int64_t Now() const { return clock_(); }
    QString Key() const { return KeyCodes().join(QString()); }
    CommonShortCutKeyParent* Keys() const { return keys_; }
    void SetKeys(CommonShortCutKeyParent* keys) { keys_ = keys; }
    // Writes the caption into cells (1, 2) and (4, 2) of the market row, or leaves them empty and grey for an
    // exchange whose market row takes no click; cells (2, 2) and (5, 2) keep "成行".
    void SetMarketCells(const QString& caption);
    // True while the book and the main window are loaded: the own orders show and the timer paints.
    bool IsShowable() const;

    GridControl* sprIta_;
    GridControl* sprIta2_;

private:
    void BuildControls();
    void ConnectGrids();
    void InitLadder();
    void FormLoad();
    void FormUnload();
    void ResizeForm();
    void ResizeSpread();
    void SetFunctionKeyCaption();
    void SetFixed();
    void SaveSettings();
    void ReportTick();
    void ApendShowIni();
    void ReMoveShowIni();
    void HoverFrame(int32_t col, int32_t row, bool rightClick);
    void ShowRefusal(const QString& reason);
    // Filters the widget and everything in it, for the keys.
    void WatchKeys(QWidget* widget);
    void SpreadMouseMove(int32_t x, int32_t y);
    // Runs a user-event handler; a Release meanwhile waits until the outermost handler has returned.
    template <typename F>
    void Handle(const char* procedure, F&& body);

    Kind kind_;
    Clock clock_;
    CommonShortCutKeyParent* keys_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    UncontractList uncontract_;
    LadderPainter painter_;
    LadderActions actions_;
    OrderPanel panel_;
    std::array<QPushButton*, 4> cmdScroll_{};
    QPushButton* cmdExpand_ = nullptr;
    QPushButton* cmdOrder_ = nullptr;
    std::array<QPushButton*, 3> cmdCancel_{};
    QLabel* lblCancel_ = nullptr;
    QCheckBox* chkTopMost_ = nullptr;
    QLabel* lblChkCaption_ = nullptr;
    QCheckBox* chkViewUncontract_ = nullptr;
    QLabel* lblChkCaption2_ = nullptr;
    QLabel* lblRefused_ = nullptr;
    QString refusal_;
    QTimer tmrPaint_;
    QTimer tmrUncontract_;
    QTimer tmrSetParent_;
    int64_t paintStartTime_ = 0;
    int32_t wheelRest_ = 0;
    // How many of the window's handlers are running: the outermost is a gesture of its own.
    int32_t handlerDepth_ = 0;
    bool tickReported_ = false;
    int32_t framedCol_ = 0;
    int32_t framedRow_ = 0;
    bool loading_ = false;
    bool topMost_ = false;
    bool showBottomButton_ = false;
    bool viewUncontract_ = false;
    QString caption_;
    FormLoadState state_{this};
};

} // namespace larkspan
