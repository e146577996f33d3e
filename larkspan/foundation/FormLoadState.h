#pragma once

#include "larkspan/foundation/EventBoundary.h"

#include <utility>

class QCloseEvent;
class QWidget;

namespace larkspan {

// The load state of a window that only the program closes: whether it is loaded, its place in
// LoadedForms, and whether a close now comes from the program (accepted) or from the user (refused).
// The window owns one as a member; destroying it drops the window from LoadedForms.
class FormLoadState {
public:
    explicit FormLoadState(QWidget* form) : form_(form) {}
    ~FormLoadState();
    FormLoadState(const FormLoadState&) = delete;
    FormLoadState& operator=(const FormLoadState&) = delete;

    // Marks the window loaded, registers it and runs its Form_Load under the error boundary; does nothing
    // when the window already is loaded.
    template <typename F>
    void Load(const char* objectName, F&& formLoad)
    {
        if (MarkLoaded())
            EventBoundary::Run(objectName, "Form_Load", std::forward<F>(formLoad));
    }
    // Runs the window's Form_Unload under the error boundary (closes are accepted from here on), hides
    // the window, marks it unloaded and drops it from LoadedForms; false, doing nothing, when the window
    // is not loaded.
    template <typename F>
    bool Unload(const char* objectName, F&& formUnload)
    {
        if (!loaded_)
            return false;
        unloading_ = true;
        EventBoundary::Run(objectName, "Form_Unload", std::forward<F>(formUnload));
        HideAndDrop();
        return true;
    }
    // The same for a window without a Form_Unload.
    bool Unload();

    bool IsLoaded() const { return loaded_; }
    void FilterClose(QCloseEvent* event) const;

private:
    bool MarkLoaded();
    void HideAndDrop();

    QWidget* form_;
    bool loaded_ = false;
    bool unloading_ = false;
};

} // namespace larkspan
