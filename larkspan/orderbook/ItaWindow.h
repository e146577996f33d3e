#pragma once

#include "larkspan/foundation/ConfigTarget.h"
#include "larkspan/foundation/FormLoadState.h"
#include "larkspan/orderbook/LadderActions.h"
#include "larkspan/orderbook/LadderOrderTarget.h"
#include "larkspan/orderbook/LadderPainter.h"
#include "larkspan/orderbook/OrderPanel.h"
#include "larkspan/orderbook/UncontractList.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace larkspan {

class CommonShortCutKeyParent;
class ConfigUtil;
class GetItaNehabaReply;
class GridControl;
class ItaData;
class ItaParent;
class ItaPool;

// The live order book of one exchange contract: the ladder of twenty prices with the quotes and the user's
// open orders, the order panel, the scroll and cancel buttons. Every click that orders or cancels goes to
// the owner, which relays it to the host; the window itself never talks to the server or the host.
class ItaWindow : public QWidget, public ConfigTarget, public LadderOrderTarget {
    Q_OBJECT
    Q_PROPERTY(bool TopMost READ TopMost WRITE SetTopMost)
    Q_PROPERTY(bool ShowBottomButton READ ShowBottomButton WRITE SetShowBottomButton)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool ViewUncontract READ ViewUncontract WRITE SetViewUncontract)

public:
    ItaWindow();
    ~ItaWindow() override;

    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString Gen;
    QString ShnMei;
    bool PaintFlg = false;
    void SetParent(ItaParent* parent, CommonShortCutKeyParent* keys);

    // The start-up of 14 steps; false when it failed (the error went to the error handler).
    bool Load();
    void Unload();
    bool IsLoaded() const { return state_.IsLoaded(); }

    void ShowItaData(const std::shared_ptr<const ItaData>& data);
    void SetItaNehabaData(const GetItaNehabaReply& reply);
    void GetItaNehabaData(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen);
    void StartPaint();
    void UpdateCaption();
    void PaintSpread();
    void SetMaisu();
    void ChangeFunctionKeyCaption();
    // The host's list of open orders of this contract; it replaces the last one.
    void SetUncontractList(const QString& list);
    const UncontractList& Uncontract() const { return uncontract_; }

    // Deletes the window once none of its handlers is running: a host call inside a handler may close it.
    void Release();

    static bool IsMarketOrderExchange(const QString& ToriCD);
    // "YYYYMM" as "YYYY/MM"; any other text as it is.
    static QString MonthText(const QString& Gen);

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

    QString GetConfigName() override { return QStringLiteral("ItaWindow"); }
    QStringList GetConfigPropertyNames() override;

    GridControl& Ladder() const { return *sprIta_; }
    GridControl& Panel() const { return *sprIta2_; }
    LadderPainter& Painter() { return painter_; }
    LadderActions& Actions() { return actions_; }
    OrderPanel& OrderPanelOf() { return panel_; }
    ItaPool* Pool() const { return pool_.get(); }
    bool IsPaintTimerActive() const { return tmrPaint_.isActive(); }
    QPushButton* CancelButton(int index) const { return cmdCancel_[size_t(index)]; }
    // The wheel over the ladder or the panel, by whichever has the focus.
    void Wheel(int32_t delta, bool overPanel);
    // A scroll button: 0 "▲▲", 1 "▲", 2 "▼", 3 "▼▼".
    void ScrollButton(int index);
    void KeyDown(int32_t keyCode);

    // LadderOrderTarget
    void SendNariyuki(bool rightClick, const QString& B2Kbn, const QString& Maisu) override;
    void SendSashine(bool rightClick, const QString& B2Kbn, const QString& Nedan, const QString& Maisu) override;
    void KobetsuCancel(const QString& B2Kbn, const QString& Sashine, const QString& SashineU,
                       const QString& SashineL) override;
    void OrderCancelFromButton(const QString& B2Kbn) override;
    void SendOrderButton(const QString& B2Kbn, const QString& pOrderTypeCode, const QString& pOrderConditionCode,
                         const QString& Maisu) override;
    void GetMaisu(QString& Maisu) override;
    void GetMaxMaisu(QString& MaxMaisu) override;
    void SetItaMaisu(const QString& Maisu) override;
    void SetItaMaxMaisu(const QString& MaxMaisu) override;
    bool CheckOrderEnabled() override;
    void OpenDailyChart() override;
    void SwitchFollowMode() override;
    void Refused(const QString& reason) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InitLadder();
    void FormLoad();
    void FormUnload();
    void InitItaResource();
    void ResizeForm();
    void ResizeSpread();
    void SetFunctionKeyCaption();
    void SetFixed();
    void SaveSettings();
    void ApendShowIni();
    void ReMoveShowIni();
    void HoverFrame(int32_t col, int32_t row);
    void SpreadMouseMove(int32_t x, int32_t y);
    bool IsShowable() const;
    // Runs a user-event handler; a Release meanwhile waits until the outermost handler has returned.
    template <typename F>
    void Handle(const char* procedure, F&& body);
    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }

    ItaParent* parent_ = nullptr;
    CommonShortCutKeyParent* keys_ = nullptr;
    std::unique_ptr<ConfigUtil> config_;
    std::unique_ptr<ItaPool> pool_;
    UncontractList uncontract_;
    GridControl* sprIta_;
    GridControl* sprIta2_;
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
    QTimer tmrPaint_;
    QTimer tmrUncontract_;
    QTimer tmrSetParent_;
    int64_t paintStartTime_ = 0;
    int32_t wheelRest_ = 0;
    int32_t handlerDepth_ = 0;
    bool releasePending_ = false;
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
