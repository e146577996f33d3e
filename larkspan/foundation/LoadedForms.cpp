#include "larkspan/foundation/LoadedForms.h"

#include "larkspan/foundation/HubWindow.h"

namespace larkspan {

namespace {

// A loaded window with the address it had, which Contains compares first: the hub asks on every push
// whether its window is still loaded, and reading the guard of every entry costs more than the compare.
struct Loaded {
    QPointer<QWidget> form;
    const QWidget* address;
};

QList<Loaded>& List()
{
    static QList<Loaded> forms;
    return forms;
}

void DropDestroyed()
{
    List().removeIf([](const Loaded& loaded) { return loaded.form.isNull(); });
}

} // namespace

void LoadedForms::Load(QWidget* form)
{
    if (form && !Contains(form))
        List().append(Loaded{form, form});
}

void LoadedForms::Unload(QWidget* form)
{
    List().removeIf([form](const Loaded& loaded) { return loaded.form.isNull() || loaded.form == form; });
}

bool LoadedForms::Contains(const QWidget* form)
{
    if (!form)
        return false;
    // A destroyed window's address may have gone to a window loaded since: its entry is passed over.
    for (const Loaded& loaded : List()) {
        if (loaded.address == form && !loaded.form.isNull())
            return true;
    }
    return false;
}

QList<QWidget*> LoadedForms::Forms()
{
    DropDestroyed();
    QList<QWidget*> forms;
    forms.reserve(List().size());
    for (const Loaded& loaded : List())
        forms.append(loaded.form.data());
    return forms;
}

QWidget* LoadedForms::FindMainWindowForm()
{
    for (const Loaded& loaded : List()) {
        if (loaded.form && dynamic_cast<HubWindow*>(loaded.form.data()))
            return loaded.form.data();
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
