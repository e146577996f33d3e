#include "larkspan/foundation/MemoDebug.h"

namespace larkspan {

void MemoDebug::PrintString(const QString& text)
{
    // There is no Notepad window to write into, so no edit control is ever found.
    editHandle_ = 0;
}

} // namespace larkspan
