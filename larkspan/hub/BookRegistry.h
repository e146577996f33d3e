#pragma once

#include "larkspan/hub/WindowRegistry.h"
#include "larkspan/messages/MessageKey.h"
#include "platform/core/NestedLoop.h"

#include <QPointer>
#include <cstdint>
#include <functional>

namespace larkspan {

// The registry of one order-book kind with what the plain and the SCO books do alike: bring an open book
// forward, open a new one (a book whose start-up failed is forgotten, so that the next request opens it
// afresh), release one that leaves, size the shown ones, and close them all at shut-down.
template <typename Window>
class BookRegistry : public WindowRegistry<Window> {
public:
    // The book of the key while it is loaded: data and host pushes reach no other.
    Window* FindLoaded(const QString& key) const { return Loaded(this->Find(key)); }
    // The same for a received message's key.
    Window* FindLoaded(const MessageKey& key) const { return Loaded(this->FindFolded(key.Folded())); }

    // Brings the book of the key forward; false when none is open.
    bool BringForward(const QString& key) const
    {
        Window* open = this->Find(key);
        if (!open)
            return false;
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->show();
        open->raise();
        open->activateWindow();
        return true;
    }

    // Registers the new book under the key, loads it and shows it.
    void Open(const QString& key, Window* window)
    {
        this->Add(key, window);
        QPointer<Window> guard = window;
        if (!window->Load()) {
            if (guard) {
                this->Remove(key);
                platform::NestedLoop::DeleteLater(guard);
            }
            return;
        }
        if (guard) {
            guard->show();
            guard->raise();
            guard->activateWindow();
        }
    }

    // The book leaves; it is deleted once none of its handlers runs.
    void Release(const QString& key)
    {
        if (Window* window = this->Find(key)) {
            this->Remove(key);
            window->Release();
        }
    }

    // Gives every shown book that is neither minimised nor maximised the size in twips.
    void SetSize(int32_t Width, int32_t Height) const
    {
        for (Window* window : this->Windows()) {
            const Qt::WindowStates state = window->windowState();
            if (!window->isVisible() || state.testFlag(Qt::WindowMinimized) || state.testFlag(Qt::WindowMaximized))
                continue;
            window->SetWidth(Width);
            window->SetHeight(Height);
        }
    }

    // Closes every book through `unload`, in opening order, after handing each to `note` for the saved list.
    void UnloadAll(const std::function<void(Window&)>& note, const std::function<void(QWidget*)>& unload) const
    {
        QList<QPointer<Window>> guarded;
        for (Window* window : this->Windows())
            guarded.push_back(window);
        for (const QPointer<Window>& window : guarded) {
            if (!window)
                continue;
            note(*window);
            unload(window);
        }
    }

    // Books still open when the hub goes are closed with it: they must not call a parent that is gone.
    void DeleteAll() const
    {
        for (Window* window : this->Windows()) {
            window->SetParent(nullptr, nullptr);
            delete window;
        }
    }

private:
    static Window* Loaded(Window* window) { return window && window->IsLoaded() ? window : nullptr; }
};

} // namespace larkspan
