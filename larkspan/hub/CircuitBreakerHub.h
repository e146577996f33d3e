#pragma once

#include "brindle/contract/StandardData.h"
#include "larkspan/circuitbreaker/CircuitBreakerNotifyParent.h"

#include <QObject>
#include <functional>
#include <memory>

namespace larkspan {

class CircuitBreakerNotifyWindow;
class MessageDispatcher;

// The circuit-breaker notices' side of the hub: the one notice window and its loader, the subscription it
// asks for, and the dispatcher rows of the breaker pushes and of the masters that follow a clear notice.
class CircuitBreakerHub : public QObject, public CircuitBreakerNotifyParent {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::shared_ptr<brindle::StandardData>&)>;

    explicit CircuitBreakerHub(Sender send);
    ~CircuitBreakerHub() override;

    void AddDispatchRows(MessageDispatcher& dispatcher);

    // Makes the window on the first request and loads it when it is not loaded; a shown window comes to
    // the front, a hidden one (notices off) stays hidden.
    void LoadCircuitBreakerNotifyWindow();
    CircuitBreakerNotifyWindow* Window() const { return window_.get(); }
    bool IsLoaded() const;

    // CircuitBreakerNotifyParent
    void GetCircuitBreaker() override;
    void EndGetCircuitBreaker() override;

private:
    Sender send_;
    std::unique_ptr<CircuitBreakerNotifyWindow> window_;
};

} // namespace larkspan
