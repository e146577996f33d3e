#pragma once

#include "larkspan/charts/common/OpenChartList.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/hub/FaultClosedCharts.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/WindowRegistry.h"
#include "platform/core/NumberedError.h"
#include "platform/core/NestedLoop.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace larkspan {

// The registry of one chart kind with what every chart kind does alike: bring an open chart forward, load
// a new one (a chart whose load fails is closed, forgotten and explained, so that it can be opened again),
// restart them all, and close them all for the saved list.
template <typename Window>
class ChartRegistry : public WindowRegistry<Window> {
public:
    using Message = std::function<void(const QString& text)>;
    using Codes = std::function<QStringList(const Window& window)>;

    // Brings the chart of the key forward; false when none is open.
    bool BringForward(const QString& key) const
    {
        Window* open = this->Find(key);
        if (!open)
            return false;
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->activateWindow();
        open->raise();
        return true;
    }

    // Registers the new chart, deletes it once it has unloaded, tells a lack of drawing memory, loads and
    // shows it.
    void Open(const QString& key, Window* window, const Message& message)
    {
        faultClosed_.Forget(key);
        this->Add(key, window);
        QObject::connect(window, &Window::Unloaded, window, [window] { platform::NestedLoop::DeleteLater(window); });
        QObject::connect(window, &Window::LowMemory, window, [message] { message(OutOfMemoryText()); });
        try {
            window->Load();
            window->show();
            window->raise();
            window->activateWindow();
        } catch (...) {
            const platform::NumberedError error = EventBoundary::ToNumberedError(std::current_exception());
            window->Unload();
            this->Remove(key);
            message(MessageDispatcher::FailureText(error));
        }
    }

    static QString OutOfMemoryText()
    {
        return MessageDispatcher::FailureText(platform::NumberedError(MessageDispatcher::OutOfImageMemory, QString()));
    }

    // When `widget` is one of these charts, about to close for a fault in its data: the close is logged
    // with the kind and the reason, and the chart stays in the saved list. False for any other window.
    bool KeepFaultClosed(const QWidget* widget, const QString& kind, const Codes& codes, const QString& reason)
    {
        for (Window* window : this->Windows()) {
            if (window == widget) {
                window->KeepListedAtUnload();
                faultClosed_.Keep(kind, codes(*window), reason);
                return true;
            }
        }
        return false;
    }

    // Runs `action` on every chart, over a copy: charts may leave meanwhile.
    void ForEach(const std::function<void(Window&)>& action) const
    {
        for (Window* window : this->Windows())
            action(*window);
    }

    // The saved list of the open charts, in opening order, each entry the chart's codes, then the charts a
    // data fault closed; then closes the open ones.
    QString CloseAll(const Codes& codes) const
    {
        QString list;
        for (const QPointer<Window>& window : Guarded()) {
            if (!window)
                continue;
            list += OpenChartList::Entry(codes(*window));
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->close();
        }
        return faultClosed_.Listed(list);
    }

    // Charts still open when the main window goes are closed and deleted with it: they must not call a parent
    // that is gone.
    void DeleteAll(const Codes& codes) const
    {
        const QList<QPointer<Window>> windows = Guarded();
        CloseAll(codes);
        for (const QPointer<Window>& window : windows)
            delete window.data();
    }

private:
    QList<QPointer<Window>> Guarded() const
    {
        QList<QPointer<Window>> guarded;
        for (Window* window : this->Windows())
            guarded.push_back(window);
        return guarded;
    }

    FaultClosedCharts faultClosed_;
};

} // namespace larkspan
