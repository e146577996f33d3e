/*
 * Tracks one window's loaded flag. MarkLoaded registers the window in LoadedForms, HideAndDrop
 * hides and drops it, and FilterClose accepts closes only once an Unload has begun.
 */
#include "larkspan/foundation/FormLoadState.h"

#include "larkspan/foundation/LoadedForms.h"

#include <QCloseEvent>
#include <QWidget>

namespace larkspan {

FormLoadState::~FormLoadState()
{
    LoadedForms::Unload(form_);
}

bool FormLoadState::MarkLoaded()
{
    if (loaded_)
        return false;
    loaded_ = true;
    // Cleared on every load, so user closes are refused again.
    unloading_ = false;
    LoadedForms::Load(form_);
    return true;
}

bool FormLoadState::Unload()
{
    if (!loaded_)
        return false;
    unloading_ = true;
    HideAndDrop();
    return true;
}

void FormLoadState::HideAndDrop()
{
    form_->hide();
    loaded_ = false;
    LoadedForms::Unload(form_);
}

void FormLoadState::FilterClose(QCloseEvent* event) const
{
    if (unloading_)
        event->accept();
    else
        event->ignore();
}

} // namespace larkspan
