#pragma once

#include "platform/core/NestedLoop.h"

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// The one routine through which the program shows modal message boxes. Styles and answers keep the
// values of the original runtime (OK 1, Cancel 2, ..., Yes 6, No 7) so callers compare them as before.
//
// Automated runs must never block on a box. Two ways answer a box without showing it:
// - a programmatic hook (SetAutoAnswer), used by tests and by hosts that drive the client headless;
// - the environment variable LARKSPAN_AUTO_ANSWER (also used when no widget application runs): "default" (or empty-but-set) takes the box's default
//   button, or one of "ok", "cancel", "abort", "retry", "ignore", "yes", "no" when the box offers it.
// An auto-answered box is written to the debug output so that a headless run still shows what it said.
class MessageBox {
public:
    enum class Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    enum class DefaultButton { First = 0, Second = 256, Third = 512 };
    enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    struct Request {
        QString Text;
        QString Title;
        Icon IconKind = Icon::None;
        Buttons ButtonSet = Buttons::OkOnly;
        DefaultButton Default = DefaultButton::First;
        QWidget* Owner = nullptr;
        // Done when the code that shows the box only returns afterwards (the box of an ended session): the
        // box's loop then holds back no posted work (NestedLoop::Caller).
        NestedLoop::Caller Caller = NestedLoop::Caller::Busy;
    };

    using AutoAnswer = std::function<Answer(const Request&)>;

    // Shows the box (or answers it automatically) and returns the button chosen. Closing the box
    // without a button gives Cancel where the box has one, else its only or default button.
    static Answer Show(const Request& request);
    static Answer Show(const QString& text, const QString& title, Icon icon = Icon::None,
                       Buttons buttons = Buttons::OkOnly, QWidget* owner = nullptr);

    // Installs a hook that answers every box instead of showing it; an empty hook restores the default.
    static void SetAutoAnswer(AutoAnswer hook);
    static bool HasAutoAnswer();

    // The answer a box would take from its default button; what "default" auto-answers give.
    static Answer DefaultAnswer(const Request& request);
};

} // namespace platform
