#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/subclass/SubClassTarget.h"

#include <QObject>
#include <cstdint>

namespace brindle {

// Watches the input of a window it did not create (a grid's viewport): while hooked, every mouse button,
// mouse move and vertical wheel event of that window is raised as WindowProc with its window message
// before the window sees it. A handler that leaves ProcResult at -1 lets the window handle the event as
// usual; any other value answers it and the window never sees it. The plain class of the library's
// published surface; SubClassControl is the same with GetMsgDesc added.
class BRINDLE_EXPORT SubClassUtil : public QObject, public SubClassTarget {
    Q_OBJECT

public:
    explicit SubClassUtil(QObject* parent = nullptr);
    ~SubClassUtil() override;

    int32_t TargethWnd() const override { return targethWnd_; }
    void SetTargethWnd(int32_t value) override { targethWnd_ = value; }

    // 1 while hooked, 0 otherwise.
    int32_t OldWndProc() const override { return oldWndProc_; }
    void SetOldWndProc(int32_t value) override { oldWndProc_ = value; }

    // A positive handle becomes TargethWnd; otherwise the stored one is used. Fails with 0x80040264 when
    // that is 0 or -1, names no live window, or the window is already hooked by another object.
    void BeginSubClass(int32_t TargethWnd = 0);
    // Hooks the widget itself, giving it a handle of its own when it has none.
    void BeginSubClass(QObject* window);
    void EndSubClass();

    void CallBack(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam, int32_t& ProcResult) override;

signals:
    // Connect directly: ProcResult points at the answer the shared window procedure reads back.
    void WindowProc(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam, int32_t* ProcResult);

private:
    int32_t targethWnd_ = 0;
    int32_t oldWndProc_ = 0;
};

} // namespace brindle
