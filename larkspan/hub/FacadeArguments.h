#pragma once

#include "larkspan/foundation/CodeText.h"
#include "platform/automation/AutomationMember.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <initializer_list>

namespace larkspan {

// The arguments of one facade method that are checked before it runs, each as the kind of text it is: only
// those the client stores (a saved list, a window's settings section, the login), sends to the server or keys
// a window with. Every other argument is taken as it comes: the relays hand theirs to the host unchanged, and
// an opener may ignore some. One that CodeText refuses reaches the host as the automation error of an argument
// of the wrong type, with one line in the error log naming the method and the argument (never its text, which
// may be a login code); the method does not run, so nothing opens, is sent or is saved.
class FacadeArguments {
public:
    struct Checked {
        QStringView parameter;
        CodeText::Kind kind;
    };

    // Throws InvalidCall for a name that is not a text parameter of the member, so a misspelt check fails
    // when the method is bound rather than checking nothing.
    FacadeArguments(const platform::AutomationMember& member, std::initializer_list<Checked> checked);

    // Throws the refusal of the first checked argument that its kind refuses.
    void Check(const QVariantList& args) const;

private:
    struct Rule {
        qsizetype index;
        QString parameter;
        CodeText::Kind kind;
    };

    QString method_;
    QList<Rule> rules_;
};

} // namespace larkspan
