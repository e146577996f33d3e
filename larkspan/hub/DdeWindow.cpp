/*
 * Sends order lines over three host items, one per window kind an order can come from. A send is
 * refused while that channel is busy, while the window is unloading or before it has loaded. It
 * reopens the item's conversation, then requests the item until the host empties it, pausing in a
 * local event loop between rounds. Finally it pokes the line in. Each channel keeps a text box
 * mirroring the last request or poke, a mode recording whether a conversation is open, and a busy
 * flag. Unload emits Unloading, which ends any pause at once, and every step checks again that the
 * window still exists.
 */
#include "larkspan/hub/DdeWindow.h"

#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/DdeTransport.h"
#include "platform/core/NestedLoop.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace larkspan {

namespace {

// Nedan falls through to the return after the switch, which also covers any value outside the
// enum.
const char* ProcedureName(DdeWindow::Channel channel)
{
    switch (channel) {
    case DdeWindow::Channel::Ita: return "SendOrderFromIta";
    case DdeWindow::Channel::DailyChart: return "SendOrderFromDailyChart";
    case DdeWindow::Channel::Nedan: break;
    }
    return "SendOrderFromNedan";
}

// Five fields joined by colons; the limit-price sends then add ":" and the price, for example
// "T:S:N:G:B:1200".
QString Join(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen,
             const QString& B2Kbn)
{
    return QStringList{ToriCD, ShiCD, ShnCD, Gen, B2Kbn}.join(u':');
}

} // namespace

DdeWindow::DdeWindow(DdeTransport* transport) : transport_(transport)
{
    setWindowTitle(QStringLiteral("DdeWindow"));
    // Never shown; a tool window stays out of the taskbar should anything show it.
    setWindowFlag(Qt::Tool);
    // The boxes are children of the window, so Qt deletes them with it.
    for (Link& link : links_)
        link.box = new QLineEdit(this);
    LinkOf(Channel::Ita).box->setObjectName(QStringLiteral("txtDdeIta"));
    LinkOf(Channel::DailyChart).box->setObjectName(QStringLiteral("txtDdeDailyChart"));
    LinkOf(Channel::Nedan).box->setObjectName(QStringLiteral("txtDdeNedan"));
}

DdeWindow::~DdeWindow()
{
    if (!transport_)
        return;
    // Channel(i) relies on the enum order matching the array order: Ita is 0, DailyChart 1, Nedan
    // 2.
    for (size_t i = 0; i < links_.size(); ++i) {
        // Only links whose conversation opened are closed, because mode is set to Manual only
        // after Open succeeds.
        if (links_[i].mode == LinkMode::Manual)
            transport_->Close(ItemName(Channel(i)));
    }
}

QString DdeWindow::ItemName(Channel channel)
{
    switch (channel) {
    case Channel::Ita: return QStringLiteral("txtDdeInfoIta");
    case Channel::DailyChart: return QStringLiteral("txtDdeInfoDailyChart");
    case Channel::Nedan: break;
    }
    return QStringLiteral("txtDdeInfoNedan");
}

void DdeWindow::Load()
{
    // Cleared so that a window loaded again after an unload can send.
    unloading_ = false;
    state_.Load("DdeWindow", [] {});
}

void DdeWindow::Unload()
{
    if (!IsLoaded())
        return;
    // The flag is set before the signal, so a pause woken by it sees unloading_ and returns false.
    unloading_ = true;
    emit Unloading();
    state_.Unload("DdeWindow", [] {});
}

bool DdeWindow::SendNariyukiFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                    const QString& Gen, const QString& B2Kbn)
{
    return SendOrderLine(Channel::Ita, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn));
}

bool DdeWindow::SendSashineFromIta(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                   const QString& Gen, const QString& B2Kbn, const QString& Nedan)
{
    return SendOrderLine(Channel::Ita, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn) + u':' + Nedan);
}

bool DdeWindow::SendNariyukiFromDailyChart(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                           const QString& Gen, const QString& B2Kbn)
{
    return SendOrderLine(Channel::DailyChart, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn));
}

bool DdeWindow::SendSashineFromDailyChart(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                          const QString& Gen, const QString& B2Kbn, const QString& Nedan)
{
    return SendOrderLine(Channel::DailyChart, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn) + u':' + Nedan);
}

bool DdeWindow::SendNariyukiFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                      const QString& Gen, const QString& B2Kbn)
{
    return SendOrderLine(Channel::Nedan, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn));
}

bool DdeWindow::SendSashineFromNedan(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD,
                                     const QString& Gen, const QString& B2Kbn, const QString& Nedan)
{
    return SendOrderLine(Channel::Nedan, Join(ToriCD, ShiCD, ShnCD, Gen, B2Kbn) + u':' + Nedan);
}

// The trace is cut back to its depth at entry on every path, also when the window goes during the wait.
bool DdeWindow::SendOrderLine(Channel channel, const QString& line)
{
    TraceGuard trace("DdeWindow", ProcedureName(channel));
    TolerantBlock block;
    // A second send on the same channel during a wait is refused rather than queued; other
    // channels stay free.
    if (LinkOf(channel).busy || unloading_ || !IsLoaded())
        return false;
    // The flag lives in the window: a window that went during the wait has nothing left to clear.
    struct BusyFlag {
        QPointer<DdeWindow> window;
        Channel channel;
        ~BusyFlag()
        {
            if (window)
                window->LinkOf(channel).busy = false;
        }
    } busy{this, channel};
    // The flag is set only after the checks, so a refused call never clears another call's flag.
    LinkOf(channel).busy = true;
    bool sent = false;
    block.Try([&] { sent = Exchange(channel, line); });
    return sent;
}

bool DdeWindow::Exchange(Channel channel, const QString& line)
{
    QPointer<DdeWindow> self(this);
    const QString item = ItemName(channel);
    // The box is cleared even when there is no transport, so it never shows a previous exchange's
    // text.
    LinkOf(channel).box->clear();
    if (!transport_)
        return false;
    // Any earlier conversation is closed first, and mode stays None until the new Open succeeds,
    // so the destructor never closes an item that is not open.
    transport_->Close(item);
    LinkOf(channel).mode = LinkMode::None;
    const bool opened = transport_->Open(item);
    // Open may run a local loop, so the window may be gone when it returns; nothing else is
    // touched then.
    if (!self || !opened)
        return false;
    LinkOf(channel).mode = LinkMode::Manual;
    if (!WaitForEmptyItem(channel))
        return false;
    LinkOf(channel).box->setText(line);
    // The box shows the line even when the poke fails.
    return transport_->Poke(item, line);
}

// Requests the item until the host has emptied it; the rounds have no limit. Each call to the host may run
// a local loop, so the window is checked again after every one.
bool DdeWindow::WaitForEmptyItem(Channel channel)
{
    QPointer<DdeWindow> self(this);
    const QString item = ItemName(channel);
    for (;;) {
        QString text;
        const bool answered = transport_->Request(item, text);
        // Failure wins over the reply: an answer received after the window went or began unloading
        // gives false.
        if (!self || unloading_ || !answered)
            return false;
        LinkOf(channel).box->setText(text);
        if (text.isEmpty())
            return true;
        // Each full item costs one pollInterval_ wait; with the default 100, three full replies
        // delay the poke by about 300 ms.
        if (!Pause())
            return false;
    }
}

bool DdeWindow::Pause()
{
    QPointer<DdeWindow> self(this);
    QEventLoop loop;
    // The timer's context is the loop, so it cannot fire into a loop that has already been
    // destroyed.
    QTimer::singleShot(pollInterval_, &loop, &QEventLoop::quit);
    connect(this, &DdeWindow::Unloading, &loop, &QEventLoop::quit);
    {
        const platform::NestedLoop::Scope nested;
        loop.exec();
    }
    // The loop may have ended by either the timer or Unloading; only the state afterwards decides
    // the result.
    return self && !unloading_;
}

QString DdeWindow::ChannelText(Channel channel) const
{
    return LinkOf(channel).box->text();
}

bool DdeWindow::IsBusy(Channel channel) const
{
    return LinkOf(channel).busy;
}

} // namespace larkspan
