/*
 * Supplies the real sleep and clock, process start and wait, window search and message box behind
 * the list commands. Started children are kept in a list: Start reaps those that have already
 * ended before each spawn, and Wait drops a child once its exit status is known. The window finder
 * is made on first use by FindWindow or RequestClose.
 */
#include "tidewell/SystemServices.h"

#include "platform/dialogs/MessageBox.h"
#include "tidewell/WindowsCommandLine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <spawn.h>

extern char** environ;

namespace tidewell {

SystemServices::~SystemServices() = default;

void SystemServices::Sleep(int32_t milliseconds)
{
    // A wait of zero or less returns at once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

uint32_t SystemServices::TickCount()
{
    // The timer starts on the first call, so counts run from then; the cast keeps the low 32 bits,
    // which wrap after about 49.7 days.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<uint32_t>(clock.elapsed());
}

pid_t SystemServices::Start(const QString& commandLine)
{
    ReapEndedChildren();
    const QStringList parts = WindowsCommandLine::Split(commandLine);
    // An empty or blank line, or a quoted empty program name, starts nothing and gives 0.
    if (parts.isEmpty() || parts.front().isEmpty())
        return 0;
    // bytes owns the encoded strings, so argv's pointers stay valid through the spawn; argv ends
    // with the null pointer the spawn call needs.
    std::vector<QByteArray> bytes;
    for (const QString& part : parts)
        bytes.push_back(QFile::encodeName(part));
    std::vector<char*> argv;
    for (QByteArray& part : bytes)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH when the program name has no slash.
    if (::posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    children_.push_back(pid);
    return pid;
}

platform::ProcessWaiter::Result SystemServices::Wait(pid_t pid, int32_t timeoutMs)
{
    const platform::ProcessWaiter::Result result = platform::ProcessWaiter::Wait(pid, timeoutMs);
    if (result.ExitStatus)
        children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
    return result;
}

void SystemServices::ReapEndedChildren()
{
    std::erase_if(children_, [](pid_t child) { return platform::ProcessWaiter::Wait(child, 0).ExitStatus.has_value(); });
}

platform::TopLevelWindowFinder::Found SystemServices::FindWindow(const QString& windowClass, const QString& title)
{
    if (!finder_)
        finder_ = std::make_unique<platform::TopLevelWindowFinder>();
    return finder_->Find(windowClass, title);
}

void SystemServices::RequestClose(uint64_t window)
{
    if (!finder_)
        finder_ = std::make_unique<platform::TopLevelWindowFinder>();
    finder_->RequestClose(window);
}

void SystemServices::ShowMessage(const QString& text, const QString& title, int32_t style, QWidget* owner)
{
    using platform::MessageBox;
    MessageBox::Request request;
    request.Text = text;
    request.Title = title;
    request.Owner = owner;
    // Example: style 36 gives buttons 4 and icon bits 32, a question icon; button values above 5
    // fall back to OK only.
    const int32_t buttons = style & 0xF;
    request.ButtonSet = buttons <= 5 ? static_cast<MessageBox::Buttons>(buttons) : MessageBox::Buttons::OkOnly;
    switch (style & 0xF0) {
    case 16:
        request.IconKind = MessageBox::Icon::Critical;
        break;
    case 32:
        request.IconKind = MessageBox::Icon::Question;
        break;
    case 48:
        request.IconKind = MessageBox::Icon::Exclamation;
        break;
    case 64:
        request.IconKind = MessageBox::Icon::Information;
        break;
    default:
        break;
    }
    // 256 picks the second button, 512 the third, and any other value the first.
    const int32_t defaultButton = style & 0xF00;
    request.Default = defaultButton == 256   ? MessageBox::DefaultButton::Second
                      : defaultButton == 512 ? MessageBox::DefaultButton::Third
                                             : MessageBox::DefaultButton::First;
    MessageBox::Show(request);
}

} // namespace tidewell
