/*
 * Tests the pieces of the automation table: parsing a member's parameter list into D-Bus in and
 * out signatures, the interface table's duplicate checks and binding, conversion of incoming
 * values to the declared automation types, and mapping between numbered errors and D-Bus error
 * names. Each test builds its inputs directly, so none needs a bus connection.
 */
#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationInterface.h"

#include <QDBusMessage>
#include <gtest/gtest.h>

using platform::AutomationError;
using platform::AutomationInterface;
using platform::AutomationMember;
using platform::AutomationType;
using platform::NumberedError;

TEST(AutomationMemberTest, ParameterListGivesSignatures)
{
    // Parameters are separated by spaces, and runs of spaces are ignored. A parameter without
    // ":type" counts as a string "s", a trailing "&" also puts the parameter into the out
    // signature, and a result type other than None adds its letter there: Handle gives "x", and
    // the String result plus two by-reference strings gives "sss".
    struct Case {
        const char16_t* list;
        AutomationType result;
        const char* in;
        const char* out;
    } cases[] = {
        {u"", AutomationType::None, "", ""},
        {u"CustCD AuthCD", AutomationType::None, "ss", ""},
        {u"Major:i& Minor:i& Revision:i&", AutomationType::None, "iii", "iii"},
        {u"IsAlive:b&", AutomationType::None, "b", "b"},
        {u"hWnd:x", AutomationType::None, "x", ""},
        {u"", AutomationType::Handle, "", "x"},
        {u"A Sashine UriMai& KaiMai&", AutomationType::String, "ssss", "sss"},
        {u"  Spaced   Out:s ", AutomationType::None, "ss", ""},
    };
    for (const Case& c : cases) {
        // The first argument is the identifier that FindByDispId looks up later; it does not
        // affect the signatures.
        const AutomationMember member = AutomationMember::Parse(1, u"M", c.list, c.result);
        EXPECT_EQ(member.InSignature(), QString::fromLatin1(c.in)) << QString::fromUtf16(c.list).toStdString();
        EXPECT_EQ(member.OutSignature(), QString::fromLatin1(c.out)) << QString::fromUtf16(c.list).toStdString();
    }
    // The "&" is stripped from the stored name and kept only as the ByRef flag.
    const AutomationMember member = AutomationMember::Parse(7, u"GetUIMaisu", u"Sashine UriMai&");
    ASSERT_EQ(member.Parameters.size(), 2);
    EXPECT_EQ(member.Parameters[1].Name, u"UriMai");
    EXPECT_TRUE(member.Parameters[1].ByRef);
    EXPECT_FALSE(member.Parameters[0].ByRef);
}

TEST(AutomationMemberTest, MalformedParameterListIsRefused)
{
    // Refused in turn: an unknown type letter, an empty name, a bare "&", an empty type, a
    // two-letter type, and a second colon after the reference mark. Each throws NumberedError
    // instead of yielding a partial member.
    for (const char16_t* list : {u"A:q", u":i", u"&", u"A:", u"A:ii", u"A:i&:b"}) {
        EXPECT_THROW(AutomationMember::Parse(1, u"M", list), NumberedError)
            << QString::fromUtf16(list).toStdString();
    }
}

TEST(AutomationInterfaceTest, DuplicateNamesOrIdentifiersAreRefused)
{
    const auto a = AutomationMember::Parse(1, u"A", u"");
    // The same name under a second identifier is refused.
    EXPECT_THROW(AutomationInterface("i", "d", {a, AutomationMember::Parse(2, u"A", u"")}), NumberedError);
    // The same identifier under a second name is refused too.
    EXPECT_THROW(AutomationInterface("i", "d", {a, AutomationMember::Parse(1, u"B", u"")}), NumberedError);
}

TEST(AutomationInterfaceTest, BindingExposesOnlyBoundMembers)
{
    AutomationInterface table("t._I", "t", {AutomationMember::Parse(1, u"A", u""),
                                            AutomationMember::Parse(2, u"B", u"X:i&")});
    // A new table has no handlers, and MethodsXml with no arguments writes only bound members, so
    // it is empty here.
    EXPECT_FALSE(table.IsBound(u"A"));
    EXPECT_TRUE(table.MethodsXml().isEmpty());
    table.Bind(u"B", [](QVariantList&) { return QVariant(); });
    EXPECT_TRUE(table.IsBound(u"B"));
    // Handler returns nullptr for a member that exists but is unbound; Find looks a member up by
    // name and FindByDispId by identifier.
    EXPECT_EQ(table.Handler(*table.Find(u"A")), nullptr);
    EXPECT_NE(table.Handler(*table.FindByDispId(2)), nullptr);
    EXPECT_FALSE(table.MethodsXml().contains(u"\"A\""));
    EXPECT_TRUE(table.MethodsXml().contains(u"<method name=\"B\">"));
    // Binding a name absent from the table throws rather than adding a member.
    EXPECT_THROW(table.Bind(u"Missing", [](QVariantList&) { return QVariant(); }), NumberedError);
    table.Unbind(u"B");
    EXPECT_FALSE(table.IsBound(u"B"));
}

TEST(AutomationInterfaceTest, ConvertAcceptsWhatFitsTheType)
{
    // Long takes any integer variant inside the signed 32-bit range and yields int, so 2^31 fails
    // and -2^31 passes. Handle widens to qlonglong but refuses the largest unsigned 64-bit value.
    // Boolean refuses int 1, and nothing converts strings or doubles into numbers.
    struct Case {
        AutomationType type;
        QVariant value;
        bool ok;
        QVariant converted;
    } cases[] = {
        {AutomationType::Long, QVariant(qlonglong(5)), true, QVariant(int(5))},
        {AutomationType::Long, QVariant(uint(7)), true, QVariant(int(7))},
        {AutomationType::Long, QVariant(qlonglong(1) << 31), false, {}},
        {AutomationType::Long, QVariant(qlonglong(-2147483648LL)), true, QVariant(int(-2147483647 - 1))},
        {AutomationType::Long, QVariant(qulonglong(~0ULL)), false, {}},
        {AutomationType::Long, QVariant(QStringLiteral("5")), false, {}},
        {AutomationType::Long, QVariant(1.5), false, {}},
        {AutomationType::Handle, QVariant(int(-1)), true, QVariant(qlonglong(-1))},
        {AutomationType::Handle, QVariant(qulonglong(~0ULL)), false, {}},
        {AutomationType::Boolean, QVariant(true), true, QVariant(true)},
        {AutomationType::Boolean, QVariant(int(1)), false, {}},
        {AutomationType::String, QVariant(QStringLiteral("値")), true, QVariant(QStringLiteral("値"))},
        {AutomationType::String, QVariant(int(1)), false, {}},
    };
    for (const Case& c : cases) {
        QVariant converted;
        EXPECT_EQ(AutomationInterface::Convert(c.type, c.value, converted), c.ok) << c.value.toString().toStdString();
        if (c.ok) {
            EXPECT_EQ(converted, c.converted);
            // The type is compared on its own, so a result with the right number but the wrong
            // variant type still fails.
            EXPECT_EQ(converted.typeId(), c.converted.typeId());
        }
    }
}

TEST(AutomationInterfaceTest, ConvertArgumentsReportsTheFirstMisfit)
{
    // Code has no type letter, so it counts as a string.
    const AutomationMember member = AutomationMember::Parse(1, u"M", u"Qty:i Buy:b Code");
    // wrong is the index of the first argument that does not fit, or -1 when all fit. {"5", 1, 2}
    // reports 0 although every argument is wrong, and {5, 1, "1301"} reports 1 because int 1 is
    // not a Boolean.
    struct Case {
        QVariantList args;
        qsizetype wrong;
    } cases[] = {
        {{qlonglong(5), true, QStringLiteral("1301")}, -1},
        {{5, 1, QStringLiteral("1301")}, 1},
        {{QStringLiteral("5"), 1, 2}, 0},
        {{5, false, 2}, 2},
    };
    for (const Case& c : cases) {
        // When an argument fails, the output list must keep its earlier contents.
        QVariantList converted{QStringLiteral("untouched")};
        EXPECT_EQ(AutomationInterface::ConvertArguments(member, c.args, converted), c.wrong) << c.wrong;
        if (c.wrong >= 0) {
            EXPECT_EQ(converted, QVariantList{QStringLiteral("untouched")}) << c.wrong;
        }
    }
    // The same list may be both source and destination; the qlonglong 5 comes back as int.
    QVariantList inPlace{qlonglong(5), true, QStringLiteral("1301")};
    EXPECT_EQ(AutomationInterface::ConvertArguments(member, inPlace, inPlace), -1);
    EXPECT_EQ(inPlace, QVariantList({int(5), true, QStringLiteral("1301")}));
    EXPECT_EQ(inPlace[0].typeId(), QMetaType::Int);
}

TEST(AutomationErrorTest, NumberedErrorsTravelByName)
{
    // The name is the domain, ".Error.E" and the number as eight uppercase hexadecimal digits of
    // its 32-bit pattern, so 5 becomes E00000005.
    EXPECT_EQ(AutomationError::ErrorName(u"z___", int32_t(0x80040201)), u"z___.Error.E80040201");
    EXPECT_EQ(AutomationError::ErrorName(u"z___", 5), u"z___.Error.E00000005");
    EXPECT_EQ(AutomationError::ErrorName(u"z___", int32_t(0x8000000a)), u"z___.Error.E8000000A");

    const QDBusMessage call = QDBusMessage::createMethodCall("", "/P", "z___._I", "M");
    // The round trip must keep every number, zero and negative ones included, and the description.
    // The source comes from the FromReply argument, not from the sender's "S".
    for (int32_t number : {int32_t(0x80040201), 5, 457, 0, -1}) {
        const QDBusMessage reply =
            AutomationError::Reply(call, u"z___", NumberedError(number, QStringLiteral("説明"), QStringLiteral("S")));
        const NumberedError back = AutomationError::FromReply(reply, u"z___", QStringLiteral("Far"));
        EXPECT_EQ(back.Number(), number);
        EXPECT_EQ(back.Description(), u"説明");
        EXPECT_EQ(back.Source(), u"Far");
    }
}

TEST(AutomationErrorTest, OtherErrorNamesMapToAutomationNumbers)
{
    const QDBusMessage call = QDBusMessage::createMethodCall("", "/P", "z___._I", "M");
    struct Case {
        const char* name;
        int32_t number;
    } cases[] = {
        {"org.freedesktop.DBus.Error.UnknownMethod", AutomationError::MemberNotFound},
        {"org.freedesktop.DBus.Error.UnknownObject", AutomationError::MemberNotFound},
        {"org.freedesktop.DBus.Error.InvalidArgs", AutomationError::TypeMismatch},
        {"org.freedesktop.DBus.Error.NoReply", AutomationError::Timeout},
        {"platform.Automation.Error.WaitEnded", AutomationError::Timeout},
        {"org.freedesktop.DBus.Error.Disconnected", AutomationError::Disconnected},
        {"org.freedesktop.DBus.Error.Failed", AutomationError::Unspecified},
        {"other.Error.E80040201", AutomationError::Unspecified},    // another domain
        {"z___.Error.E8004020", AutomationError::Unspecified},      // seven digits
        {"z___.Error.E8004020G", AutomationError::Unspecified},
        {"z___.Error.E+8004020", AutomationError::Unspecified},
        {"z___.Error.e80040201", AutomationError::Unspecified},
    };
    for (const Case& c : cases) {
        // Whatever number results, the reply's error text becomes the Description.
        const QDBusMessage reply = call.createErrorReply(QString::fromLatin1(c.name), QStringLiteral("text"));
        const NumberedError error = AutomationError::FromReply(reply, u"z___", QStringLiteral("Far"));
        EXPECT_EQ(error.Number(), c.number) << c.name;
        EXPECT_EQ(error.Description(), u"text");
    }
}
