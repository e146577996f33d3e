/*
 * Checks that FacadeBinder ties member functions of a target to the handlers of an
 * AutomationInterface table. Arguments arrive as a QVariantList and are converted to the member's
 * typed parameters. Reference parameters are written back into the same list, and a result comes
 * back as a QVariant. Add throws NumberedError and leaves the handler unbound when the member and
 * the table entry disagree. The last test binds the real InfoFacade against FacadeDispatchTable.
 */
#include "larkspan/hub/FacadeBinder.h"
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/hub/InfoFacade.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using platform::AutomationMember;
using platform::AutomationType;

// The methods line up with Table(): Take records its four arguments as text in seen, Answer writes
// through all three references, and Plain takes by value the argument that the table marks with &.
struct Target {
    void Take(const QString& text, int32_t number, bool flag, int64_t handle)
    {
        seen = QStringList{text, QString::number(number), QString::fromLatin1(flag ? "True" : "False"), QString::number(handle)};
    }
    void Answer(const QString& key, int32_t& count, QString& name, bool& done)
    {
        count += key.size();
        name = key + u'!';
        done = true;
    }
    int64_t Handle() { return 0x123456789; }
    QString Text(int32_t n) { return QString(n, u'x'); }
    void Plain(int32_t) {}

    QStringList seen;
};

// Judged by the Target methods each entry pairs with, an unsuffixed name is a QString, :i an
// int32_t, :b a bool, :x an int64_t, and a trailing & a reference.
platform::AutomationInterface Table()
{
    return {QStringLiteral("t._T"), QStringLiteral("t"),
            {AutomationMember::Parse(1, u"Take", u"text number:i flag:b handle:x"),
             AutomationMember::Parse(2, u"Answer", u"key count:i& name& done:b&"),
             AutomationMember::Parse(3, u"Handle", u"", AutomationType::Handle),
             AutomationMember::Parse(4, u"Text", u"n:i", AutomationType::String),
             AutomationMember::Parse(5, u"Plain", u"n:i&")}};
}

// Returns the string "unbound" when the name is missing or its handler is empty. This keeps an
// unbound member apart from a bound void member, which returns an invalid QVariant.
QVariant Call(platform::AutomationInterface& methods, QStringView name, QVariantList& args)
{
    const AutomationMember* member = methods.Find(name);
    const platform::AutomationHandler* handler = member ? methods.Handler(*member) : nullptr;
    return handler && *handler ? (*handler)(args) : QVariant(QStringLiteral("unbound"));
}

TEST(FacadeBinderTest, UnpacksArgumentsWritesBackReferencesAndReturnsTheResult)
{
    platform::AutomationInterface methods = Table();
    Target target;
    FacadeBinder<Target> bind(methods, target);
    bind.Add<&Target::Take>(u"Take");
    bind.Add<&Target::Answer>(u"Answer");
    bind.Add<&Target::Handle>(u"Handle");
    bind.Add<&Target::Text>(u"Text");

    QVariantList take{QStringLiteral("銘柄"), 42, true, qlonglong(0x4400012)};
    // Take returns void, so the call gives back an invalid QVariant, and the bool reaches the
    // method as true, which it prints as "True".
    EXPECT_FALSE(Call(methods, u"Take", take).isValid());
    EXPECT_EQ(target.seen, (QStringList{"銘柄", "42", "True", QString::number(0x4400012)}));

    // Answer adds the key's length to count, so 10 + 3 = 13. It sets name to "abc!" and done to
    // true, and the key slot stays as passed.
    QVariantList answer{QStringLiteral("abc"), 10, QString(), false};
    Call(methods, u"Answer", answer);
    EXPECT_EQ(answer, (QVariantList{QStringLiteral("abc"), 13, QStringLiteral("abc!"), true}))
        << "in values reach the method; by-reference ones come back";

    QVariantList none;
    // 0x123456789 is wider than 32 bits, so the int64_t result must survive the trip to a QVariant
    // unnarrowed.
    EXPECT_EQ(Call(methods, u"Handle", none), QVariant(qlonglong(0x123456789)));
    QVariantList three{3};
    EXPECT_EQ(Call(methods, u"Text", three), QVariant(QStringLiteral("xxx")));
}

TEST(FacadeBinderTest, RefusesASignatureThatDiffersFromTheTable)
{
    platform::AutomationInterface methods = Table();
    Target target;
    FacadeBinder<Target> bind(methods, target);
    // Each refused Add throws before binding anything, as the "unbound" checks at the end confirm.
    EXPECT_THROW(bind.Add<&Target::Plain>(u"Plain"), platform::NumberedError) << "by value where the table has &";
    EXPECT_THROW(bind.Add<&Target::Text>(u"Take"), platform::NumberedError) << "other parameters";
    EXPECT_THROW(bind.Add<&Target::Handle>(u"Text"), platform::NumberedError) << "other result";
    EXPECT_THROW(bind.Add<&Target::Handle>(u"Missing"), platform::NumberedError);
    // The checked-argument list names "txt", but the table calls Take's first parameter "text".
    EXPECT_THROW(bind.Add<&Target::Take>(u"Take", {{u"txt", CodeText::Kind::Code}}), platform::NumberedError)
        << "a checked argument the member does not have";
    EXPECT_THROW(bind.Add<&Target::Take>(u"Take", {{u"number", CodeText::Kind::Code}}), platform::NumberedError)
        << "a checked argument that is no text";
    QVariantList args{1};
    EXPECT_EQ(Call(methods, u"Plain", args), QVariant(QStringLiteral("unbound")));
    QVariantList take{QStringLiteral("a"), 1, false, qlonglong(0)};
    EXPECT_EQ(Call(methods, u"Take", take), QVariant(QStringLiteral("unbound")));
}

TEST(FacadeBinderTest, TheFacadesMethodsMatchTheirTable)
{
    platform::AutomationInterface methods = FacadeDispatchTable::MakeMethodInterface();
    InfoFacade facade(nullptr);
    EXPECT_NO_THROW(facade.Bind(methods));
    QVariantList version{0, 0, 0};
    // The facade is built with a null sink, and GetVersionInfo fills its three by-reference slots
    // in place.
    Call(methods, u"GetVersionInfo", version);
    EXPECT_EQ(version, (QVariantList{1, 5, 0}));
}

} // namespace
} // namespace larkspan
