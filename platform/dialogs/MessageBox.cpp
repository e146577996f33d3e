/*
 * Shows a message box, or answers it without one. Show first asks the hook set by SetAutoAnswer.
 * Next it reads the LARKSPAN_AUTO_ANSWER variable, which is also used whenever the application has
 * no widgets. Only then does ShowReal build a QMessageBox. Offered maps each button set to a fixed
 * list of answers in display order. DefaultAnswer picks from that list, and the real box pairs
 * each added button with its answer to read the click back. The box's loop runs inside a
 * NestedLoop::Scope, so work posted meanwhile follows that scope's rules.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/core/NestedLoop.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <span>

namespace platform {

namespace {

// Holds the hook from SetAutoAnswer. It stays empty until one is set, and while empty, Show goes
// on to the environment or the real box.
MessageBox::AutoAnswer& Hook()
{
    static MessageBox::AutoAnswer hook;
    return hook;
}

std::span<const MessageBox::Answer> Offered(MessageBox::Buttons buttons)
{
    using A = MessageBox::Answer;
    static constexpr std::array okOnly{A::Ok};
    static constexpr std::array okCancel{A::Ok, A::Cancel};
    static constexpr std::array abortRetryIgnore{A::Abort, A::Retry, A::Ignore};
    static constexpr std::array yesNoCancel{A::Yes, A::No, A::Cancel};
    static constexpr std::array yesNo{A::Yes, A::No};
    static constexpr std::array retryCancel{A::Retry, A::Cancel};
    // OkOnly and any value outside the enum fall through to the single OK button. The order of
    // each list is what DefaultButton First, Second and Third index into.
    switch (buttons) {
    case MessageBox::Buttons::OkCancel: return okCancel;
    case MessageBox::Buttons::AbortRetryIgnore: return abortRetryIgnore;
    case MessageBox::Buttons::YesNoCancel: return yesNoCancel;
    case MessageBox::Buttons::YesNo: return yesNo;
    case MessageBox::Buttons::RetryCancel: return retryCancel;
    case MessageBox::Buttons::OkOnly: break;
    }
    return okOnly;
}

bool Offers(MessageBox::Buttons buttons, MessageBox::Answer answer)
{
    const auto offered = Offered(buttons);
    return std::ranges::find(offered, answer) != offered.end();
}

// The answer an LARKSPAN_AUTO_ANSWER value names, or the default button for "default", an empty value and
// any answer the box does not offer.
MessageBox::Answer FromEnvironment(const QString& value, const MessageBox::Request& request)
{
    using A = MessageBox::Answer;
    static const std::array<std::pair<const char*, A>, 7> names{{{"ok", A::Ok},
                                                                 {"cancel", A::Cancel},
                                                                 {"abort", A::Abort},
                                                                 {"retry", A::Retry},
                                                                 {"ignore", A::Ignore},
                                                                 {"yes", A::Yes},
                                                                 {"no", A::No}}};
    const QString wanted = value.trimmed().toLower();
    for (const auto& [name, answer] : names) {
        // Names match after trimming and lowercasing, so " Yes " picks Yes on a YesNo box.
        // "cancel" on a YesNo box is not offered there and falls to the default button.
        if (wanted == QLatin1String(name) && Offers(request.ButtonSet, answer))
            return answer;
    }
    return MessageBox::DefaultAnswer(request);
}

QMessageBox::Icon ToQtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Critical: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    case MessageBox::Icon::Exclamation: return QMessageBox::Warning;
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Captions of the buttons as the Japanese system shows them.
QString Caption(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Ok: return QStringLiteral("OK");
    case MessageBox::Answer::Cancel: return QStringLiteral("キャンセル");
    case MessageBox::Answer::Abort: return QStringLiteral("中止(&A)");
    case MessageBox::Answer::Retry: return QStringLiteral("再試行(&R)");
    case MessageBox::Answer::Ignore: return QStringLiteral("無視(&I)");
    case MessageBox::Answer::Yes: return QStringLiteral("はい(&Y)");
    case MessageBox::Answer::No: return QStringLiteral("いいえ(&N)");
    }
    return {};
}

QMessageBox::ButtonRole Role(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Ok: return QMessageBox::AcceptRole;
    case MessageBox::Answer::Yes: return QMessageBox::YesRole;
    case MessageBox::Answer::No: return QMessageBox::NoRole;
    case MessageBox::Answer::Cancel:
    case MessageBox::Answer::Abort: return QMessageBox::RejectRole;
    case MessageBox::Answer::Retry:
    case MessageBox::Answer::Ignore: return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

MessageBox::Answer ShowReal(const MessageBox::Request& request)
{
    // The text is set as plain text, so markup in a message shows as written.
    QMessageBox box(ToQtIcon(request.IconKind), request.Title, request.Text, QMessageBox::NoButton, request.Owner);
    box.setTextFormat(Qt::PlainText);
    const auto offered = Offered(request.ButtonSet);
    const MessageBox::Answer preferred = MessageBox::DefaultAnswer(request);
    // The largest set has three buttons, so this array is always big enough to pair each added
    // button with its answer.
    std::array<std::pair<QAbstractButton*, MessageBox::Answer>, 3> buttons{};
    size_t count = 0;
    for (MessageBox::Answer answer : offered) {
        // The role, not the caption, is what QMessageBox goes by when it lays out and reports the
        // button.
        QPushButton* button = box.addButton(Caption(answer), Role(answer));
        buttons[count++] = {button, answer};
        if (answer == preferred)
            box.setDefaultButton(button);
        // Escape closes the box as Cancel where there is one, and as the only button of an OK box.
        if (answer == MessageBox::Answer::Cancel || offered.size() == 1)
            box.setEscapeButton(button);
    }
    {
        // The braces end the scope right after exec returns, before the answer is read. The scope
        // names the box as the modal window, so its own close goes through. request.Caller decides
        // whether posted work is held back while it runs.
        const NestedLoop::Scope nested(&box, request.Caller);
        box.exec();
    }
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < count; ++i) {
        if (buttons[i].first == clicked)
            return buttons[i].second;
    }
    // When the click matches none of the added buttons, the answer is Cancel if the box offers
    // one, and otherwise its default button.
    return Offers(request.ButtonSet, MessageBox::Answer::Cancel) ? MessageBox::Answer::Cancel : preferred;
}

} // namespace

MessageBox::Answer MessageBox::DefaultAnswer(const Request& request)
{
    const auto offered = Offered(request.ButtonSet);
    size_t index = 0;
    if (request.Default == DefaultButton::Second)
        index = 1;
    else if (request.Default == DefaultButton::Third)
        index = 2;
    // The index is clamped to the last offered answer. For example, YesNo with Third gives min(2,
    // 1) = 1, which is No, and OkOnly always gives Ok.
    return offered[std::min(index, offered.size() - 1)];
}

MessageBox::Answer MessageBox::Show(const Request& request)
{
    // A set hook answers every box, ahead of both the environment variable and the real box.
    if (Hook())
        return Hook()(request);
    // An unset variable reads as empty and so gives the default button; this path is also taken
    // when the application cannot show widgets.
    if (qEnvironmentVariableIsSet("LARKSPAN_AUTO_ANSWER") || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const Answer answer = FromEnvironment(qEnvironmentVariable("LARKSPAN_AUTO_ANSWER"), request);
        // The answer is logged as its enum value with the title and text, so each box answered
        // without being shown leaves a line in the log.
        qInfo().noquote() << "message box answered" << static_cast<int>(answer) << ":" << request.Title << ":"
                          << request.Text;
        return answer;
    }
    return ShowReal(request);
}

MessageBox::Answer MessageBox::Show(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                    QWidget* owner)
{
    // The Request fields not passed here, such as the default button and the caller, keep the
    // values Request gives them by default.
    Request request;
    request.Text = text;
    request.Title = title;
    request.IconKind = icon;
    request.ButtonSet = buttons;
    request.Owner = owner;
    return Show(request);
}

void MessageBox::SetAutoAnswer(AutoAnswer hook)
{
    // Setting an empty function removes the hook. HasAutoAnswer then reports false, and Show stops
    // calling it.
    Hook() = std::move(hook);
}

bool MessageBox::HasAutoAnswer()
{
    return static_cast<bool>(Hook());
}

} // namespace platform
