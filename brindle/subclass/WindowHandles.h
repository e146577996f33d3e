#pragma once

#include "brindle/BrindleExport.h"

#include <QObject>
#include <cstdint>

namespace brindle {

// Window handles of our own for widgets: a positive number per object, given on first use and dropped when
// the object is destroyed; numbers are not reused. winId() is not used because it turns a child widget
// (a grid's viewport) into a native window, which changes how it paints.
class BRINDLE_EXPORT WindowHandles {
public:
    // The object's handle, given now if it has none; 0 for no object.
    static int32_t Of(QObject* window);

    // The object's handle, or 0 when it has none.
    static int32_t Find(const QObject* window);

    // The live object with this handle, or nullptr.
    static QObject* Window(int32_t handle);
};

} // namespace brindle
