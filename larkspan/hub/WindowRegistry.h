#pragma once

#include "larkspan/foundation/GdiRect.h"
#include "larkspan/foundation/GuiLogic.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace larkspan {

// The number of the last change of any window registry: each change takes a new one, so a number noted
// by one registry is never current for another.
inline uint64_t lastWindowRegistryChange = 0;

// The open windows of one kind, at most one per key (the window's codes run together), in the order they
// were opened. A window is registered from its creation until its own unload takes it out; a window that
// is gone meanwhile counts as not registered.
template <typename Window>
class WindowRegistry {
public:
    Window* Find(QStringView key) const
    {
        const QPointer<Window>* found = windows_.Find(key);
        return found ? found->data() : nullptr;
    }
    // The same with the key in its folded form (a received message's key).
    Window* FindFolded(QByteArrayView key) const
    {
        const QPointer<Window>* found = windows_.FindFolded(key);
        return found ? found->data() : nullptr;
    }

    // A find noted beside a key that is looked up push after push. It holds while the registry is as it
    // was when the find was made; any window added or removed since makes the next find look again.
    struct NotedFind {
        const QPointer<Window>* entry = nullptr;
        uint64_t change = 0;
    };
    // The same find, looked up only when the registry changed since it was noted.
    Window* FindFolded(QByteArrayView key, NotedFind& noted) const
    {
        if (noted.change != change_) {
            noted.entry = windows_.FindFolded(key);
            noted.change = change_;
        }
        return noted.entry ? noted.entry->data() : nullptr;
    }

    void Add(const QString& key, Window* window)
    {
        Changed();
        if (windows_.Find(key))
            windows_.Remove(key);
        windows_.Add(key, QPointer<Window>(window));
    }

    // Removing a key that is not registered does nothing.
    void Remove(const QString& key)
    {
        if (windows_.Find(key)) {
            Changed();
            windows_.Remove(key);
        }
    }

    // The live windows in registry order; a copy, since windows leave the registry while they unload.
    QList<Window*> Windows() const
    {
        QList<Window*> windows;
        for (const auto& entry : windows_) {
            if (entry.second)
                windows.push_back(entry.second.data());
        }
        return windows;
    }

    // Tiles the visible windows that are not minimised over the rectangle, or over the whole desktop
    // while the rectangle is unset. With no such window there is nothing to tile.
    void Tile(const GdiRect& rect) const
    {
        QList<QWidget*> shown;
        for (Window* window : Windows()) {
            if (window->isVisible() && !window->windowState().testFlag(Qt::WindowMinimized))
                shown.push_back(window);
        }
        if (shown.isEmpty())
            return;
        if (rect.Height() <= 0 || rect.Width() <= 0)
            GuiLogic::TileWindows(0, shown);
        else
            GuiLogic::TileWindowsInRect(0, rect, shown);
    }

private:
    void Changed() noexcept { change_ = ++lastWindowRegistryChange; }

    platform::KeyedCollection<QPointer<Window>> windows_;
    uint64_t change_ = ++lastWindowRegistryChange;
};

} // namespace larkspan
