/*
 * Keeps a process-wide registry from handle keys to targets, plus one shared event filter for
 * every hooked window. InstallSubClass registers first and then installs the filter. eventFilter
 * turns each event that has a message into a SubClassWindowProc call, which looks up the target by
 * handle and raises its CallBack. A window's destroyed signal drops its entry through
 * ForgetWindow. OldWndProc is 1 while a target is hooked and 0 otherwise.
 */
#include "brindle/subclass/SubClassConstants.h"

#include "brindle/subclass/EventMessage.h"
#include "brindle/subclass/WindowHandles.h"
#include "brindle/subclass/WindowMessageNames.h"
#include "platform/core/KeyedCollection.h"

#include <QtGlobal>
#include <exception>

namespace brindle {

namespace {

// Besides the target and window, each entry keeps the destroyed-signal connection so unregistering
// can cut it. Without that, a later destruction could remove a newer registration made under the
// same key.
struct Registration {
    SubClassTarget* target = nullptr;
    QObject* window = nullptr;
    QMetaObject::Connection destroyedConnection;
};

platform::KeyedCollection<Registration>& Registry()
{
    static platform::KeyedCollection<Registration> registry;
    return registry;
}

// Keys of the target's registrations, found by the target itself rather than by its current TargethWnd.
QStringList KeysOf(const SubClassTarget& target)
{
    QStringList keys;
    // Scans every entry, so the cost grows with the number of hooked windows.
    for (const auto& [key, registration] : Registry()) {
        if (registration.target == &target)
            keys.append(key);
    }
    return keys;
}

} // namespace

platform::NumberedError SubClassConstants::InvalidHandleError()
{
    return platform::NumberedError(InvalidHandleNumber, QStringLiteral("対象のウインドウハンドルが無効です。"),
                                   QStringLiteral("SubClassControl"));
}

QString SubClassConstants::KeyOf(int32_t hWnd)
{
    return QStringLiteral("hWnd=") + QString::number(hWnd);
}

void SubClassConstants::InstallSubClass(SubClassTarget& target)
{
    // Registering first means a bad or taken handle throws before any filter is installed.
    RegisterTarget(target);
    // RegisterTarget has just added this key, so the lookup is not null.
    const Registration* registration = Registry().Find(KeyOf(target.TargethWnd()));
    registration->window->installEventFilter(&Filter());
    // The value 1 marks the target as hooked for IsSubClassed; no procedure address is stored.
    target.SetOldWndProc(1);
}

void SubClassConstants::RemoveSubClass(SubClassTarget& target)
{
    // The windows must be gathered before unregistering, because their pointers live only in the
    // registry entries.
    QList<QObject*> windows;
    for (const QString& key : KeysOf(target))
        windows.append(Registry().Find(key)->window);
    UnregisterTarget(target);
    for (QObject* window : windows)
        window->removeEventFilter(&Filter());
    target.SetOldWndProc(0);
}

bool SubClassConstants::IsSubClassed(const SubClassTarget& target)
{
    return target.OldWndProc() > 0;
}

void SubClassConstants::RegisterTarget(SubClassTarget& target)
{
    const int32_t hWnd = target.TargethWnd();
    QObject* window = WindowHandles::Window(hWnd);
    const QString key = KeyOf(hWnd);
    // A null window means no live window has this handle; an existing key means the window already
    // has a target. Both fail before anything is stored.
    if (!window || Registry().Contains(key))
        throw InvalidHandleError();
    Registration registration{&target, window, {}};
    // The lambda captures the key by value. Its context object is the filter singleton, which is
    // never deleted, so the connection lasts until it is disconnected.
    registration.destroyedConnection =
        QObject::connect(window, &QObject::destroyed, &Filter(), [key] { ForgetWindow(key); });
    Registry().Add(key, registration);
}

void SubClassConstants::UnregisterTarget(SubClassTarget& target)
{
    for (const QString& key : KeysOf(target)) {
        // Disconnect while the entry still holds the connection, then remove the entry.
        QObject::disconnect(Registry().Find(key)->destroyedConnection);
        Registry().Remove(key);
    }
}

SubClassTarget* SubClassConstants::FindTarget(int32_t hWnd)
{
    const Registration* registration = Registry().Find(KeyOf(hWnd));
    return registration ? registration->target : nullptr;
}

int32_t SubClassConstants::SubClassWindowProc(int32_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam)
{
    int32_t procResult = -1;
    // The target is looked up on every message, so a target unregistered by an earlier handler is
    // no longer called.
    if (SubClassTarget* target = FindTarget(hWnd))
        target->CallBack(hWnd, uMsg, wParam, lParam, procResult);
    return procResult;
}

QString SubClassConstants::GetWindowMessageName(int32_t uMsg)
{
    return WindowMessageNames::Describe(uMsg);
}

bool SubClassConstants::eventFilter(QObject* watched, QEvent* event)
{
    // Events with no window message are never consumed.
    const auto message = EventMessage::From(*event);
    if (!message)
        return false;
    // Handlers deal with their own errors; one that slips through must not unwind through Qt's dispatch,
    // so the event then goes on to the window as if unanswered.
    try {
        const int32_t hWnd = WindowHandles::Find(watched);
        // Any answer other than -1 consumes the event, so the window never sees it.
        return SubClassWindowProc(hWnd, message->uMsg, message->wParam, message->lParam) != -1;
    } catch (const std::exception& error) {
        qCritical("WindowProc handler left an error unhandled: %s", error.what());
    } catch (...) {
        qCritical("WindowProc handler left an unknown error unhandled");
    }
    return false;
}

SubClassConstants& SubClassConstants::Filter()
{
    // Never deleted: hooked windows may outlive any static destruction order.
    static SubClassConstants* filter = new SubClassConstants;
    return *filter;
}

// A hooked window is being destroyed: drop its registration so the handle is free again and the target
// knows it is no longer hooked.
void SubClassConstants::ForgetWindow(const QString& key)
{
    // A missing key means the registration was already dropped, for example by RemoveSubClass.
    const Registration* registration = Registry().Find(key);
    if (!registration)
        return;
    // The target pointer is copied out before Remove discards the entry.
    SubClassTarget* target = registration->target;
    Registry().Remove(key);
    // Only the target's last registered window clears OldWndProc, so a target still hooked
    // elsewhere stays marked.
    if (KeysOf(*target).isEmpty())
        target->SetOldWndProc(0);
}

} // namespace brindle
