#pragma once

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

    // Marks the window loaded and registers it; false when it already was, and the caller does nothing.
    bool Load();
    // From here on closes are accepted; false when the window is not loaded, and the caller does nothing.
    bool BeginUnload();
    // Marks the window unloaded and drops it from LoadedForms.
    void EndUnload();

    bool IsLoaded() const { return loaded_; }
    void FilterClose(QCloseEvent* event) const;

private:
    QWidget* form_;
    bool loaded_ = false;
    bool unloading_ = false;
};

} // namespace larkspan
