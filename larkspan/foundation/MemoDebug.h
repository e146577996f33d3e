#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// Developer aid that wrote texts into an open Notepad window. No such window exists on this system, so
// PrintString finds none and does nothing, which is what the original did without Notepad.
class MemoDebug {
public:
    void PrintString(const QString& text);
    quint64 EditHandle() const { return editHandle_; }

private:
    quint64 editHandle_ = 0;
};

} // namespace larkspan
