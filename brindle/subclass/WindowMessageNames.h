#pragma once

#include "brindle/BrindleExport.h"

#include <QString>
#include <cstdint>

namespace brindle {

// Names of window messages, as shown by GetMsgDesc of the connection and subclassing controls.
class BRINDLE_EXPORT WindowMessageNames {
public:
    // The message's name ("WM_PAINT" for 15), or "UNKNOWN uMsg = " followed by the number in signed decimal
    // for a number that has no row (also numbers inside a marked range such as 705).
    static QString Describe(int32_t uMsg);
};

} // namespace brindle
