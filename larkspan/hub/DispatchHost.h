#pragma once

#include <QString>

class QWidget;

namespace larkspan {

// What a delivery with recovery needs of the main window: its arrival log, and the closing of a window whose
// append failed together with the message that explains why.
class DispatchHost {
public:
    virtual ~DispatchHost();

    // True while arrival lines would be shown; the line is not built otherwise.
    virtual bool IsDebugShown() const = 0;
    virtual void DebugAppend(const QString& text) = 0;
    // Closes the window as the user's close would, then shows the message; errors of either are ignored.
    virtual void DeliveryFailed(QWidget* window, const QString& message) = 0;
};

} // namespace larkspan
