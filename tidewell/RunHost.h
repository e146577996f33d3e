#pragma once

#include <QString>

class QWidget;

namespace tidewell {

// What the list commands need of the updater's window: its cancel flag, caption, status text and cancel
// button, and the points where it may handle its pending messages.
class RunHost {
public:
    virtual ~RunHost() = default;
    virtual bool CancelRequested() const = 0;
    virtual QString Caption() const = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;
    // The window handles its pending messages (input, painting, a press of the cancel button), then returns.
    virtual void PumpMessages() = 0;
    virtual QWidget* MessageOwner() = 0;
};

} // namespace tidewell
