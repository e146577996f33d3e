/*
 * Tests the dispatch table of the facade. They check its interface names and paths, and that
 * method ids rise through a fixed range with fixed gaps. Event ids run from 1 to 44. They check
 * sample signatures, which members pass values back, and the introspection XML that an automation
 * object builds from a partly bound method interface.
 */
#include "larkspan/contracts/FacadeDispatchTable.h"

#include "platform/automation/AutomationObject.h"

#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using larkspan::FacadeDispatchTable;
using platform::AutomationMember;
using platform::AutomationType;

namespace {

// Joins parameter names with spaces and marks each by-reference one with "&", as in "Major& Minor&
// Revision&".
QString Names(const AutomationMember& member)
{
    QStringList names;
    for (const auto& parameter : member.Parameters)
        names << parameter.Name + (parameter.ByRef ? QStringLiteral("&") : QString());
    return names.join(u' ');
}

TEST(FacadeDispatchTableTest, NamesOfTheInterfaces)
{
    EXPECT_EQ(FacadeDispatchTable::InterfaceName, u"z___._InfoFacade");
    EXPECT_EQ(FacadeDispatchTable::ObjectPath, u"/InfoFacade");
    EXPECT_EQ(FacadeDispatchTable::EventInterfaceName, u"z___.__InfoFacade");
    EXPECT_EQ(FacadeDispatchTable::EventObjectPath, u"/InfoFacadeEvents");
    EXPECT_EQ(FacadeDispatchTable::LibraryName, u"z___");
}

TEST(FacadeDispatchTableTest, MethodIdentifiersRiseWithGapsHostsRelyOn)
{
    const auto& methods = FacadeDispatchTable::Methods();
    // The range 0x6003004D to 0x600300B6 holds 106 ids. Removing the 29 gaps listed below leaves
    // these 77.
    ASSERT_EQ(methods.size(), 77);
    EXPECT_EQ(methods.first().Name, u"LoadMain");
    EXPECT_EQ(methods.first().DispId, 0x6003004Du);
    EXPECT_EQ(methods.last().Name, u"SetUncontractListForItaSCO");
    EXPECT_EQ(methods.last().DispId, 0x600300B6u);

    QSet<uint32_t> ids;
    // Every id must be strictly greater than the one before it. The set gathers the ids for the
    // range check.
    for (int i = 0; i < methods.size(); ++i) {
        ids.insert(methods[i].DispId);
        if (i > 0) {
            EXPECT_GT(methods[i].DispId, methods[i - 1].DispId) << methods[i].Name.toStdString();
        }
    }
    const QSet<uint32_t> gaps = {0x6003005B, 0x60030073, 0x60030074, 0x60030076, 0x60030077, 0x60030079, 0x6003007A,
                                 0x6003007B, 0x6003007F, 0x60030080, 0x60030081, 0x60030085, 0x60030086, 0x60030087,
                                 0x60030089, 0x6003008A, 0x6003008B, 0x6003008D, 0x6003008E, 0x6003008F, 0x60030092,
                                 0x60030093, 0x60030094, 0x60030096, 0x60030097, 0x6003009A, 0x6003009C, 0x6003009D,
                                 0x6003009E};
    // EXPECT_NE on the two lookups works as exclusive or: each id in the range is either used or a
    // gap, never both and never neither.
    for (uint32_t id = 0x6003004D; id <= 0x600300B6; ++id)
        EXPECT_NE(ids.contains(id), gaps.contains(id)) << std::hex << id;
}

TEST(FacadeDispatchTableTest, EventsRunFromOneToFortyFour)
{
    // The table of events, which is checked separately from the methods.
    const auto& events = FacadeDispatchTable::Events();
    ASSERT_EQ(events.size(), 44);
    // An event's id is its position plus one.
    for (int i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].DispId, uint32_t(i + 1)) << events[i].Name.toStdString();
    EXPECT_EQ(events[0].Name, u"CheckParentAlive");
    EXPECT_EQ(events[15].Name, u"InfoLoadEnd");
    EXPECT_EQ(events[43].Name, u"WatchEndItaSCONehaba");
}

TEST(FacadeDispatchTableTest, SampleSignatures)
{
    // Describes one expected member: which table it belongs to, its name and id, its joined
    // parameter names, and its in and out signatures.
    struct Case {
        // Chooses which table to search, because a name such as GetMaxMaisu appears in both with
        // different ids.
        bool event;
        const char16_t* name;
        uint32_t dispId;
        const char* parameters;
        // One letter per parameter, in parameter order.
        const char* in;
        // Holds by-reference parameters and the return value. GetMainWindowHandle has no
        // parameters and still has out "x".
        const char* out;
    } cases[] = {
        {false, u"LoadMain", 0x6003004D, "CustCD AuthCD", "ss", ""},
        {false, u"SetConfigPath", 0x60030057, "pathName", "s", ""},
        {false, u"GetVersionInfo", 0x6003005A, "Major& Minor& Revision&", "iii", "iii"},
        {false, u"RaiseCheckOrderEnabled", 0x6003005C, "IsOrder&", "b", "b"},
        {false, u"GetUIMaisu", 0x60030068, "ToriCD ShiCD ShnCD Gen Sashine UriMai& KaiMai&", "sssssss", "ss"},
        {false, u"GetMainWindowHandle", 0x6003006D, "", "", "x"},
        {false, u"SetLarkspanMainWindowHandle", 0x6003006E, "hWnd", "x", ""},
        {false, u"GetFavNedanWindowSpreadFontSize", 0x60030072, "", "", "s"},
        {false, u"GetMaxMaisu", 0x60030082, "ToriCD ShiCD ShnCD Gen Maisu&", "sssss", "s"},
        {false, u"SetFunctionKey", 0x6003008C, "KeyUri KeyKai KeyZen KeyReLoad KeyShnLoad", "iiiii", ""},
        {false, u"OrderSCOOrderButtonClick", 0x600300A9,
         "ToriCD ShiCD ShnCD SCOCD Gen B2Kbn pOrderTypeCode pOrderConditionCode Maisu", "sssssssss", ""},
        {false, u"SetUncontractListForItaSCO", 0x600300B6, "ToriCD ShiCD ShnCD SCOCD Gen list", "ssssss", ""},
        {true, u"CheckParentAlive", 1, "IsAlive&", "b", "b"},
        {true, u"OrderSashineFromItaRC", 6, "", "", ""},
        {true, u"GetUncontractItaMaisu", 13, "ToriCD ShiCD ShnCD Gen Sashine UriMai& KaiMai&", "sssssss", "ss"},
        {true, u"KobetsuCancelFromIta", 15, "B2Kbn ToriCD ShiCD ShnCD Gen Sashine SashineU SashineL", "ssssssss", ""},
        {true, u"GetMaxMaisu", 19, "ToriCD ShiCD ShnCD Gen Maisu&", "sssss", "s"},
        {true, u"OrderFromItaSCOOrderButtonClick", 31,
         "ToriCD ShiCD ShnCD SCOCD Gen B2Kbn pOrderTypeCode pOrderConditionCode", "ssssssss", ""},
        {true, u"GetMaxMaisuSCO", 36, "ToriCD ShiCD ShnCD SCOCD Gen Maisu&", "ssssss", "s"},
    };
    // Each sample is looked up by name and must match in id, parameters and both signatures.
    for (const Case& c : cases) {
        const std::string name = QString::fromUtf16(c.name).toStdString();
        // FindMethod and FindEvent search only their own table.
        const AutomationMember* member =
            c.event ? FacadeDispatchTable::FindEvent(c.name) : FacadeDispatchTable::FindMethod(c.name);
        // A missing name stops the test here, before the dereferences that follow.
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->DispId, c.dispId) << name;
        EXPECT_EQ(Names(*member), QString::fromLatin1(c.parameters)) << name;
        EXPECT_EQ(member->InSignature(), QString::fromLatin1(c.in)) << name;
        EXPECT_EQ(member->OutSignature(), QString::fromLatin1(c.out)) << name;
    }
}

TEST(FacadeDispatchTableTest, OnlyTheNamedMembersPassByReferenceOrReturn)
{
    QSet<QString> byRef;
    QSet<QString> results;
    // Walks both the method table and the event table.
    for (const auto* table : {&FacadeDispatchTable::Methods(), &FacadeDispatchTable::Events()}) {
        for (const AutomationMember& member : *table) {
            // A non-empty out signature comes from by-reference parameters or from a return value.
            // That is why the two members that return a result also appear in the first set.
            if (!member.OutSignature().isEmpty())
                byRef.insert(member.Name);
            // Only members whose Result type is not None are added here.
            if (member.Result != AutomationType::None)
                results.insert(member.Name);
        }
    }
    EXPECT_EQ(byRef, QSet<QString>({"GetVersionInfo", "RaiseCheckOrderEnabled", "GetMaisu", "GetUIMaisu",
                                    "GetMainWindowHandle", "GetFavNedanWindowSpreadFontSize", "GetMaxMaisu",
                                    "GetUIMaisuSCO", "GetMaxMaisuSCO", "GetMaisuSCO", "GetUISCOMaisu",
                                    "CheckParentAlive", "CheckOrderEnabled", "LoadEventFromIta",
                                    "GetUncontractItaMaisu", "LoadEventFromItaSCO", "GetUncontractItaSCOMaisu"}));
    EXPECT_EQ(results, QSet<QString>({"GetMainWindowHandle", "GetFavNedanWindowSpreadFontSize"}));
}

TEST(FacadeDispatchTableTest, IntrospectionListsExactlyTheBoundMethods)
{
    // No method is bound yet, and only the ones bound below should appear in the introspection.
    platform::AutomationInterface facade = FacadeDispatchTable::MakeMethodInterface();
    const QStringList bound = {"LoadMain", "UnloadMain", "GetVersionInfo", "SetLarkspanMainWindowHandle"};
    for (const QString& name : bound)
        facade.Bind(name, [](QVariantList&) { return QVariant(); });
    platform::AutomationObject object(facade);

    // The introspection text is wrapped in one root element so that the reader sees a single
    // document.
    QXmlStreamReader xml(QStringLiteral("<node>") + object.introspect(FacadeDispatchTable::ObjectPath)
                         + QStringLiteral("</node>"));
    QSet<QString> methods;
    QString interface;
    QMap<QString, QString> ids;
    QString current;
    while (!xml.atEnd()) {
        // Only start elements matter here, and every other token is skipped.
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        if (xml.name() == u"interface")
            interface = xml.attributes().value(QStringLiteral("name")).toString();
        else if (xml.name() == u"method")
            methods.insert(current = xml.attributes().value(QStringLiteral("name")).toString());
        else if (xml.name() == u"annotation")
            ids.insert(current, xml.attributes().value(QStringLiteral("value")).toString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(interface, u"z___._InfoFacade");
    // Besides the four bound methods, the interface also lists Invoke.
    EXPECT_EQ(methods, QSet<QString>({"LoadMain", "UnloadMain", "GetVersionInfo", "SetLarkspanMainWindowHandle",
                                      "Invoke"}));
    EXPECT_EQ(ids.value("LoadMain"), u"0x6003004D");
    EXPECT_EQ(ids.value("SetLarkspanMainWindowHandle"), u"0x6003006E");
}

} // namespace
