#include "larkspan/foundation/FormLoadState.h"

#include "larkspan/foundation/LoadedForms.h"

#include <QCloseEvent>

namespace larkspan {

FormLoadState::~FormLoadState()
{
    LoadedForms::Unload(form_);
}

bool FormLoadState::Load()
{
    if (loaded_)
        return false;
    loaded_ = true;
    unloading_ = false;
    LoadedForms::Load(form_);
    return true;
}

bool FormLoadState::BeginUnload()
{
    if (!loaded_)
        return false;
    unloading_ = true;
    return true;
}

void FormLoadState::EndUnload()
{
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
