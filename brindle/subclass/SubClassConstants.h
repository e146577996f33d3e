#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/subclass/SubClassTarget.h"
#include "platform/core/NumberedError.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace brindle {

// The registry of hooked windows and the shared window procedure. Each window (by its handle from
// WindowHandles) has at most one target, registered under "hWnd=" + the handle in signed decimal. The
// shared procedure is one event filter installed on every hooked window: it raises the target's WindowProc
// for each event that has a window message and consumes the event when the handler answered it.
// Everything runs on the GUI thread.
class BRINDLE_EXPORT SubClassConstants : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t InvalidHandleNumber = static_cast<int32_t>(0x80040264);
    static platform::NumberedError InvalidHandleError();

    // Registers the target for the window named by its TargethWnd, then hooks that window. Fails with the
    // invalid-handle error, changing nothing, when no live window has that handle or the window already has
    // a target.
    static void InstallSubClass(SubClassTarget& target);

    // Removes every registration of the target and unhooks those windows, also when its TargethWnd or
    // OldWndProc was changed while hooked; does nothing for a target that is not registered.
    static void RemoveSubClass(SubClassTarget& target);

    static bool IsSubClassed(const SubClassTarget& target);

    static void RegisterTarget(SubClassTarget& target);
    static void UnregisterTarget(SubClassTarget& target);

    // The target registered for the window handle, or nullptr.
    static SubClassTarget* FindTarget(int32_t hWnd);

    // Raises the window's WindowProc with ProcResult starting at -1 and returns ProcResult: -1 (also for a
    // window without a target) when the message is to go on to the window, the handler's answer otherwise.
    static int32_t SubClassWindowProc(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam);

    static QString GetWindowMessageName(int32_t uMsg);

    static QString KeyOf(int32_t hWnd);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SubClassConstants() = default;
    static SubClassConstants& Filter();
    static void ForgetWindow(const QString& key);
};

} // namespace brindle
