/*
 * Keeps the single circuit-breaker notice window and connects it to the message flow. The window
 * is created on its first load and given this hub as parent, plus a getter that reads the breaker
 * masters from the current pool. Dispatcher rows pass the breaker data list, and the masters that
 * arrive after a clear notice, to the window only while it is open. Subscription start and end
 * requests go out through the sender given at construction.
 */
#include "larkspan/hub/CircuitBreakerHub.h"

#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowOpening.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerData.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataExecutedNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreakerReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"

namespace larkspan {

CircuitBreakerHub::CircuitBreakerHub(Sender send) : send_(std::move(send)) {}

CircuitBreakerHub::~CircuitBreakerHub() = default;

void CircuitBreakerHub::AddDispatchRows(MessageDispatcher& dispatcher)
{
    // The full list reaches the window only while IsOpen reports it open; a list that arrives
    // while it is closed is dropped, not kept for later.
    dispatcher.Add<CircuitBreakerDataList>([this](const CircuitBreakerDataList& list) {
        if (MessageDispatcher::IsOpen(window_.get()))
            window_->ReflectAll(&list);
    });
    // These three rows do nothing; they exist so that these messages have a row in the dispatcher.
    dispatcher.Add<GetCircuitBreakerReply>([](const GetCircuitBreakerReply&) {});
    dispatcher.Add<CircuitBreakerData>([](const CircuitBreakerData&) {});
    dispatcher.Add<CircuitBreakerDataExecutedNotify>([](const CircuitBreakerDataExecutedNotify&) {});
    // The masters a clear notice asked for: stored, then the loaded window follows them.
    dispatcher.Add<GetCircuitBreakerShnMasterReply>([this](const GetCircuitBreakerShnMasterReply& reply) {
        MasterPool& pool = MasterPool::Current();
        // The window reloads its masters only when StoreReply returns true and the window is open.
        if (pool.StoreReply(reply) && MessageDispatcher::IsOpen(window_.get()))
            window_->ReflectMasters(pool.GetCircuitBreakerMasters().get());
    });
}

void CircuitBreakerHub::LoadCircuitBreakerNotifyWindow()
{
    TraceGuard trace("MainWindow", "LoadCircuitBreakerNotifyWindow");
    // The opening check applies only while no loaded window exists; a loaded window skips it and
    // is loaded again.
    if (!IsLoaded() && WindowOpening::Refused())
        return;
    if (!window_) {
        window_ = std::make_unique<CircuitBreakerNotifyWindow>();
        // The getter reads the pool on every call, so the window sees masters stored after it was
        // made.
        window_->SetParent(this, [] { return MasterPool::Current().GetCircuitBreakerMasters(); });
    }
    window_->Load();
    // The window is raised and activated only when it is visible after Load; a hidden one is left
    // as it is.
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
    }
}

bool CircuitBreakerHub::IsLoaded() const
{
    // False while no window object exists yet.
    return window_ && window_->IsLoaded();
}

void CircuitBreakerHub::GetCircuitBreaker()
{
    TraceGuard trace("MainWindow", "CircuitBreakerNotifyParent_GetCircuitBreaker");
    send_(std::make_shared<larkspan::GetCircuitBreaker>());
}

void CircuitBreakerHub::EndGetCircuitBreaker()
{
    TraceGuard trace("MainWindow", "CircuitBreakerNotifyParent_EndGetCircuitBreaker");
    send_(std::make_shared<EndGetCircuitBreakerRequest>());
}

} // namespace larkspan
