#pragma once

namespace larkspan {

// What the circuit-breaker notice window asks of its owner: one subscription to the breaker pushes for the
// whole client while the window is loaded with notices on, and its end when the window unloads.
class CircuitBreakerNotifyParent {
public:
    virtual ~CircuitBreakerNotifyParent() = default;

    virtual void GetCircuitBreaker() = 0;
    virtual void EndGetCircuitBreaker() = 0;
};

} // namespace larkspan
