/*
 * Describes the facade's automation interface and its event interface as two constant tables,
 * turned into member lists once on first use. Each row holds a dispatch id, a name, a parameter
 * string in the notation explained at Row, and a result type. Build parses the rows in table order
 * through AutomationMember::Parse. Methods and Events keep the lists in function-local statics.
 * FindMethod and FindEvent wrap those lists once more in an AutomationInterface carrying the
 * interface and library names, and look members up by name.
 */
#include "larkspan/contracts/FacadeDispatchTable.h"

namespace larkspan {

using platform::AutomationMember;
using platform::AutomationType;

// One library name shared by the method interface and the event interface.
const QString FacadeDispatchTable::LibraryName = QStringLiteral("z___");
const QString FacadeDispatchTable::InterfaceName = QStringLiteral("z___._InfoFacade");
const QString FacadeDispatchTable::ObjectPath = QStringLiteral("/InfoFacade");
// Events have their own interface name and object path, separate from the methods.
const QString FacadeDispatchTable::EventInterfaceName = QStringLiteral("z___.__InfoFacade");
const QString FacadeDispatchTable::EventObjectPath = QStringLiteral("/InfoFacadeEvents");

namespace {

// Parameters: names separated by blanks; String unless ":i" (Long), ":b" (Boolean) or ":x" (window handle);
// "&" marks a parameter passed by reference.
struct Row {
    // Passed to Parse exactly as written in the tables.
    uint32_t DispId;
    const char16_t* Name;
    // Empty for a member that takes no parameters.
    const char16_t* Parameters;
    // Most rows leave this at None, a member that returns nothing. Only GetMainWindowHandle
    // (Handle) and GetFavNedanWindowSpreadFontSize (String) set it.
    AutomationType Result = AutomationType::None;
};

// Example: "Major:i& Minor:i& Revision:i&" gives three Long parameters passed by reference.
// "ToriCD ShiCD ShnCD Gen Maisu&" gives four String parameters followed by a String passed by
// reference. Every SCO row that has parameters puts SCOCD right after ShnCD.
constexpr Row MethodRows[] = {
    {0x6003004D, u"LoadMain", u"CustCD AuthCD"},
    {0x6003004E, u"UnloadMain", u""},
    {0x6003004F, u"LoadDailyShnMasterWindow", u""},
    {0x60030050, u"LoadCandleShnMasterWindow", u""},
    {0x60030051, u"LoadItaShnMasterWindow", u""},
    {0x60030052, u"LoadItaWindow", u"ToriCD ShiCD ShnCD Gen ShnMei"},
    {0x60030053, u"LoadNedanShnMasterWindow", u""},
    {0x60030054, u"LoadNedanWindow", u"ToriCD ShiCD ShnCD Gen ShnMei"},
    {0x60030055, u"LoadFavNedanShnMasterWindow", u""},
    {0x60030056, u"ReloadUncontractItaList", u""},
    {0x60030057, u"SetConfigPath", u"pathName"},
    {0x60030058, u"LoadFavNedanWindow", u""},
    {0x60030059, u"LoadTileRectWindow", u""},
    {0x6003005A, u"GetVersionInfo", u"Major:i& Minor:i& Revision:i&"},
    {0x6003005C, u"RaiseCheckOrderEnabled", u"IsOrder:b&"},
    {0x6003005D, u"GetMaisu", u"ToriCD ShiCD ShnCD Gen Maisu&"},
    {0x6003005E, u"OrderNariyuki", u"ToriCD ShiCD ShnCD Gen B2Kbn Maisu"},
    {0x6003005F, u"OrderNariyukiRightClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Maisu"},
    {0x60030060, u"OrderSashine", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan Maisu"},
    {0x60030061, u"OrderSashineRightClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan Maisu"},
    {0x60030062, u"OrderSashineRC", u""},
    {0x60030063, u"SetItaShnMaisu", u""},
    {0x60030064, u"SetItaMaisu", u"ToriCD ShiCD ShnCD Gen Maisu"},
    {0x60030065, u"GetUncontractItaListData", u"ToriCD ShiCD ShnCD Gen"},
    {0x60030066, u"WStartUncontractItaList", u"ToriCD ShiCD ShnCD Gen"},
    {0x60030067, u"WEndUncontractItaList", u"ToriCD ShiCD ShnCD Gen"},
    {0x60030068, u"GetUIMaisu", u"ToriCD ShiCD ShnCD Gen Sashine UriMai& KaiMai&"},
    {0x60030069, u"KobetsuCancel", u"B2Kbn ToriCD ShiCD ShnCD Gen Sashine SashineU SashineL"},
    {0x6003006A, u"OrderCancel", u"B2Kbn ToriCD ShiCD ShnCD Gen Sashine"},
    {0x6003006B, u"PaintTimerForIta", u"ToriCD ShiCD ShnCD Gen"},
    {0x6003006C, u"SetUncontractListForIta", u"ToriCD ShiCD ShnCD Gen list"},
    {0x6003006D, u"GetMainWindowHandle", u"", AutomationType::Handle},
    {0x6003006E, u"SetLarkspanMainWindowHandle", u"hWnd:x"},
    {0x6003006F, u"NormalizeStateWindows", u""},
    {0x60030070, u"SendInfoLoadEnd", u""},
    {0x60030071, u"SetFavNedanWindowSpreadFont", u"FontName FontSize"},
    {0x60030072, u"GetFavNedanWindowSpreadFontSize", u"", AutomationType::String},
    {0x60030075, u"LoadOneDayShnMasterWindow", u""},
    {0x60030078, u"LoadInheritanceShnMasterWindow", u""},
    {0x6003007C, u"WStartItaNehaba", u"ToriCD ShiCD ShnCD Gen"},
    {0x6003007D, u"WEndItaNehaba", u"ToriCD ShiCD ShnCD Gen"},
    {0x6003007E, u"UNItaNehabaDataForIta", u"ToriCD ShiCD ShnCD Gen"},
    {0x60030082, u"GetMaxMaisu", u"ToriCD ShiCD ShnCD Gen Maisu&"},
    {0x60030083, u"OrderCancelFromButton", u"B2Kbn ToriCD ShiCD ShnCD Gen"},
    {0x60030084, u"SetItaMaxMaisu", u"ToriCD ShiCD ShnCD Gen Maisu"},
    {0x60030088, u"SetItaFunctionKeyCaption", u""},
    {0x6003008C, u"SetFunctionKey", u"KeyUri:i KeyKai:i KeyZen:i KeyReLoad:i KeyShnLoad:i"},
    {0x60030090, u"OrderNariyukiCenterClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Maisu"},
    {0x60030091, u"OrderSashineCenterClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan Maisu"},
    {0x60030095, u"OrderOrderButtonClick", u"ToriCD ShiCD ShnCD Gen B2Kbn pOrderTypeCode pOrderConditionCode Maisu"},
    {0x60030098, u"LoadItaSCOShnMasterWindow", u""},
    {0x60030099, u"LoadItaSCOWindow", u"ToriCD ShiCD ShnCD SCOCD Gen ShnMei"},
    {0x6003009B, u"GetUIMaisuSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Sashine UriMai& KaiMai&"},
    {0x6003009F, u"GetMaxMaisuSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu&"},
    {0x600300A0, u"OrderCancelFromButtonSCO", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300A1, u"SetItaSCOMaxMaisu", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu"},
    {0x600300A2, u"GetMaisuSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu&"},
    {0x600300A3, u"OrderNariyukiSCO", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Maisu"},
    {0x600300A4, u"OrderNariyukiSCORightClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Maisu"},
    {0x600300A5, u"OrderSashineSCO", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan Maisu"},
    {0x600300A6, u"OrderSashineSCORightClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan Maisu"},
    {0x600300A7, u"OrderNariyukiSCOCenterClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Maisu"},
    {0x600300A8, u"OrderSashineSCOCenterClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan Maisu"},
    {0x600300A9, u"OrderSCOOrderButtonClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn pOrderTypeCode pOrderConditionCode Maisu"},
    {0x600300AA, u"SetItaSCOShnMaisu", u""},
    {0x600300AB, u"SetItaSCOFunctionKeyCaption", u""},
    {0x600300AC, u"SetItaSCOMaisu", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu"},
    {0x600300AD, u"GetUncontractItaSCOListData", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300AE, u"WStartUncontractItaSCOList", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300AF, u"WEndUncontractItaSCOList", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300B0, u"WStartItaSCONehaba", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300B1, u"WEndItaSCONehaba", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300B2, u"GetUISCOMaisu", u"ToriCD ShiCD ShnCD SCOCD Gen Sashine UriMai& KaiMai&"},
    {0x600300B3, u"KobetsuCancelSCO", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen Sashine SashineU SashineL"},
    {0x600300B4, u"OrderCancelSCO", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen Sashine"},
    {0x600300B5, u"PaintTimerForItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {0x600300B6, u"SetUncontractListForItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen list"},
};

// Events are numbered 1 to 44 in table order. By-reference parameters such as IsAlive in
// CheckParentAlive or IsOrder in CheckOrderEnabled let the receiver write a value back to the
// sender. Events 25 to 44 mirror earlier events, each with SCOCD added after ShnCD.
constexpr Row EventRows[] = {
    {1, u"CheckParentAlive", u"IsAlive:b&"},
    {2, u"OrderNariyukiFromIta", u"ToriCD ShiCD ShnCD Gen B2Kbn"},
    {3, u"OrderNariyukiFromItaRightClick", u"ToriCD ShiCD ShnCD Gen B2Kbn"},
    {4, u"OrderSashineFromIta", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan"},
    {5, u"OrderSashineFromItaRightClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan"},
    {6, u"OrderSashineFromItaRC", u""},
    {7, u"CheckOrderEnabled", u"IsOrder:b&"},
    {8, u"LoadEventFromIta", u"ToriCD ShiCD ShnCD Gen Maisu&"},
    {9, u"SetMaisuFromIta", u"ToriCD ShiCD ShnCD Gen Maisu"},
    {10, u"GetStartUncontractItaList", u"ToriCD ShiCD ShnCD Gen"},
    {11, u"WatchStartUncontractItaList", u"ToriCD ShiCD ShnCD Gen"},
    {12, u"WatchEndUncontractItaList", u"ToriCD ShiCD ShnCD Gen"},
    {13, u"GetUncontractItaMaisu", u"ToriCD ShiCD ShnCD Gen Sashine UriMai& KaiMai&"},
    {14, u"OrderCancelFromIta", u"B2Kbn ToriCD ShiCD ShnCD Gen Sashine"},
    {15, u"KobetsuCancelFromIta", u"B2Kbn ToriCD ShiCD ShnCD Gen Sashine SashineU SashineL"},
    {16, u"InfoLoadEnd", u""},
    {17, u"OrderCancelFromItaButton", u"B2Kbn ToriCD ShiCD ShnCD Gen"},
    {18, u"SetMaxMaisuFromIta", u"ToriCD ShiCD ShnCD Gen Maisu"},
    {19, u"GetMaxMaisu", u"ToriCD ShiCD ShnCD Gen Maisu&"},
    {20, u"WatchStartItaNehaba", u"ToriCD ShiCD ShnCD Gen"},
    {21, u"WatchEndItaNehaba", u"ToriCD ShiCD ShnCD Gen"},
    {22, u"OrderNariyukiFromItaCenterClick", u"ToriCD ShiCD ShnCD Gen B2Kbn"},
    {23, u"OrderSashineFromItaCenterClick", u"ToriCD ShiCD ShnCD Gen B2Kbn Nedan"},
    {24, u"OrderFromItaOrderButtonClick", u"ToriCD ShiCD ShnCD Gen B2Kbn pOrderTypeCode pOrderConditionCode"},
    {25, u"OrderNariyukiFromItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn"},
    {26, u"OrderNariyukiFromItaSCORightClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn"},
    {27, u"OrderSashineFromItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan"},
    {28, u"OrderSashineFromItaSCORightClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan"},
    {29, u"OrderNariyukiFromItaSCOCenterClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn"},
    {30, u"OrderSashineFromItaSCOCenterClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn Nedan"},
    {31, u"OrderFromItaSCOOrderButtonClick", u"ToriCD ShiCD ShnCD SCOCD Gen B2Kbn pOrderTypeCode pOrderConditionCode"},
    {32, u"OrderCancelFromItaSCOButton", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen"},
    {33, u"LoadEventFromItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu&"},
    {34, u"SetMaisuFromItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu"},
    {35, u"SetMaxMaisuFromItaSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu"},
    {36, u"GetMaxMaisuSCO", u"ToriCD ShiCD ShnCD SCOCD Gen Maisu&"},
    {37, u"GetStartUncontractItaSCOList", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {38, u"WatchStartUncontractItaSCOList", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {39, u"WatchEndUncontractItaSCOList", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {40, u"GetUncontractItaSCOMaisu", u"ToriCD ShiCD ShnCD SCOCD Gen Sashine UriMai& KaiMai&"},
    {41, u"OrderCancelFromItaSCO", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen Sashine"},
    {42, u"KobetsuCancelFromItaSCO", u"B2Kbn ToriCD ShiCD ShnCD SCOCD Gen Sashine SashineU SashineL"},
    {43, u"WatchStartItaSCONehaba", u"ToriCD ShiCD ShnCD SCOCD Gen"},
    {44, u"WatchEndItaSCONehaba", u"ToriCD ShiCD ShnCD SCOCD Gen"},
};

// N is deduced from the array, so adding a row needs no count updated anywhere.
template <size_t N>
QList<AutomationMember> Build(const Row (&rows)[N])
{
    QList<AutomationMember> members;
    // Reserved to the row count, since each row yields exactly one member.
    members.reserve(N);
    for (const Row& row : rows) {
        // Name and parameters are handed over as views of the rows' string literals, which live
        // for the whole program.
        members.append(AutomationMember::Parse(row.DispId, QStringView(row.Name), QStringView(row.Parameters),
                                                  row.Result));
    }
    return members;
}

} // namespace

// Built on the first call and shared afterwards; C++ runs the initialisation of a function-local
// static once, even when first calls happen at the same time.
const QList<AutomationMember>& FacadeDispatchTable::Methods()
{
    static const QList<AutomationMember> methods = Build(MethodRows);
    return methods;
}

// Same once-built sharing as Methods, over the event rows.
const QList<AutomationMember>& FacadeDispatchTable::Events()
{
    static const QList<AutomationMember> events = Build(EventRows);
    return events;
}

// Looks a member up by its name, not its dispatch id, in an interface built once from the method
// list.
const AutomationMember* FacadeDispatchTable::FindMethod(QStringView name)
{
    static const platform::AutomationInterface methods = MakeMethodInterface();
    return methods.Find(name);
}

// The same name lookup over the event list, under the event interface name.
const AutomationMember* FacadeDispatchTable::FindEvent(QStringView name)
{
    static const platform::AutomationInterface events = MakeEventInterface();
    return events.Find(name);
}

// Pairs the method list with the facade's interface and library names; FindMethod keeps one such
// interface for its lookups.
platform::AutomationInterface FacadeDispatchTable::MakeMethodInterface()
{
    return {InterfaceName, LibraryName, Methods()};
}

// Same shape for events, with the event interface name and the shared library name.
platform::AutomationInterface FacadeDispatchTable::MakeEventInterface()
{
    return {EventInterfaceName, LibraryName, Events()};
}

} // namespace larkspan
