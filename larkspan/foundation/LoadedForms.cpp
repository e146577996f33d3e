#include "larkspan/foundation/LoadedForms.h"

#include "larkspan/foundation/HubWindow.h"

namespace larkspan {

namespace {

QList<QPointer<QWidget>>& List()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

void DropDestroyed()
{
    List().removeIf([](const QPointer<QWidget>& form) { return form.isNull(); });
}

} // namespace

void LoadedForms::Load(QWidget* form)
{
    if (form && !Contains(form))
        List().append(form);
}

void LoadedForms::Unload(QWidget* form)
{
    List().removeIf([form](const QPointer<QWidget>& loaded) { return loaded.isNull() || loaded == form; });
}

bool LoadedForms::Contains(const QWidget* form)
{
    if (!form)
        return false;
    for (const QPointer<QWidget>& loaded : List()) {
        if (loaded.data() == form)
            return true;
    }
    return false;
}

QList<QWidget*> LoadedForms::Forms()
{
    DropDestroyed();
    QList<QWidget*> forms;
    forms.reserve(List().size());
    for (const QPointer<QWidget>& loaded : List())
        forms.append(loaded.data());
    return forms;
}

QWidget* LoadedForms::FindMainWindowForm()
{
    for (const QPointer<QWidget>& loaded : List()) {
        if (loaded && dynamic_cast<HubWindow*>(loaded.data()))
            return loaded.data();
    }
    return nullptr;
}

HubWindow* LoadedForms::FindMainWindow()
{
    return dynamic_cast<HubWindow*>(FindMainWindowForm());
}

void LoadedForms::Clear()
{
    List().clear();
}

} // namespace larkspan
