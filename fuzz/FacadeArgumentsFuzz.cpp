// The facade's check of the host's arguments, called through the table the facade binds, as a host calls it.
// Input: a byte choosing a method of the interface, then its text arguments in turn, each a byte giving its
// length in UTF-16 code units (255: the rest of the input) and then those units, little-endian; an argument
// the input does not reach is empty.
// The rule: only the arguments the client stores, sends to the server or keys a window with are checked
// (CheckedOf below: the login codes, the codes of the openers' windows, the codes a push sends on). A call is
// refused, with the error of an argument of the wrong type and with nothing raised to the host, exactly when
// one of those breaks CodeText's rule for its kind; any other argument, however odd, is taken. What a taken
// call carries in its checked codes can be sent and saved: they go into a request and read back from it, make
// an entry of a list of windows to reopen and a window's section name that read back through the settings file,
// and every checked text comes back unchanged from CP932. A relay that is taken hands its texts to the host
// unchanged (a quantity aside, which may be defaulted).
// No main window is loaded, so a taken opener fails as not connected and opens nothing. LoadMain is called
// only when its codes are to be refused (a taken one would load the client and connect), SetConfigPath never
// (it would move the error log); neither has anything else to refuse.
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/IniDocument.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/hub/HostSink.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationInterface.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"
#include "platform/dialogs/MessageBox.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using larkspan::CodeText;
using larkspan::IniDocument;
using Kind = CodeText::Kind;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Checked {
    const char16_t* parameter;
    Kind kind;
};

// Every method that checks anything, and what it checks; no other method checks any argument.
QList<Checked> CheckedOf(QStringView method)
{
    const QList<Checked> product{{u"ToriCD", Kind::Code}, {u"ShiCD", Kind::Code}, {u"ShnCD", Kind::Code}};
    if (method == u"LoadMain")
        return {{u"CustCD", Kind::Login}, {u"AuthCD", Kind::Login}};
    if (method == u"LoadNedanWindow")
        return product;
    if (method == u"LoadItaWindow")
        return product + QList<Checked>{{u"Gen", Kind::Code}};
    if (method == u"LoadItaSCOWindow")
        return product + QList<Checked>{{u"SCOCD", Kind::Code}, {u"Gen", Kind::Code}};
    return {};
}

// The host: every event with its arguments, each answered.
class RecordingHost : public larkspan::HostSink {
public:
    bool Raise(QStringView event, QVariantList& args) override
    {
        raised.append({event.toString(), args});
        return true;
    }
    QList<std::pair<QString, QVariantList>> raised;
};

RecordingHost* Host = nullptr;
platform::AutomationInterface* Methods = nullptr;

// The next argument's text; the input as far as it goes.
QString NextText(const uint8_t*& data, const uint8_t* end)
{
    if (data == end)
        return {};
    const size_t units = *data++;
    const size_t left = size_t(end - data) / 2;
    const size_t take = units == 255 ? left : std::min(units, left);
    QString text(qsizetype(take), Qt::Uninitialized);
    for (size_t i = 0; i < take; ++i)
        text[qsizetype(i)] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));
    data += 2 * take;
    return text;
}

QVariantList Arguments(const platform::AutomationMember& member, const uint8_t* data, const uint8_t* end)
{
    QVariantList args;
    for (const platform::AutomationParameter& parameter : member.Parameters) {
        switch (parameter.Type) {
        case platform::AutomationType::String: args.append(NextText(data, end)); break;
        case platform::AutomationType::Boolean: args.append(false); break;
        case platform::AutomationType::Handle: args.append(qlonglong(0)); break;
        default: args.append(int32_t(0)); break;
        }
    }
    return args;
}

QString Argument(const platform::AutomationMember& member, const QVariantList& args, QStringView name)
{
    for (qsizetype i = 0; i < member.Parameters.size(); ++i) {
        if (member.Parameters[i].Name == name)
            return args[i].toString();
    }
    return {};
}

bool Broken(const platform::AutomationMember& member, const QVariantList& args)
{
    for (const Checked& checked : CheckedOf(member.Name)) {
        if (!CodeText::Fault(checked.kind, Argument(member, args, checked.parameter)).isEmpty())
            return true;
    }
    return false;
}

// The checked codes of a call in the order of a saved entry: ToriCD, ShiCD, ShnCD, SCOCD, Gen.
QStringList Codes(const platform::AutomationMember& member, const QVariantList& args)
{
    QStringList codes;
    for (const char16_t* name : {u"ToriCD", u"ShiCD", u"ShnCD", u"SCOCD", u"Gen"}) {
        for (const Checked& checked : CheckedOf(member.Name)) {
            if (QStringView(checked.parameter) == QStringView(name))
                codes.append(Argument(member, args, name));
        }
    }
    return codes;
}

// The value as the settings file gives it back after a write.
QString ReadBack(const QString& section, const QString& value)
{
    IniDocument written;
    written.SetEntry(section, QStringLiteral("Value"), value);
    const IniDocument read(written.Bytes());
    const IniDocument::Line* line = read.FindEntry(section, u"Value");
    return line ? IniDocument::ValueOf(*line) : QStringLiteral("(missing)");
}

template <typename Request>
void SentAndReadBack(const QStringList& codes)
{
    Request request;
    request.SetToriCD(codes[0]);
    request.SetShiCD(codes[1]);
    request.SetShnCD(codes[2]);
    if constexpr (requires { request.SetSCOCD(QString()); })
        request.SetSCOCD(codes[3]);
    request.SetGen(codes.back());
    request.Build();
    Request read;
    read.SetSource(request.GetSource());
    read.Analize();
    QStringList back{read.ToriCD(), read.ShiCD(), read.ShnCD()};
    if constexpr (requires { read.SCOCD(); })
        back.append(read.SCOCD());
    back.append(read.Gen());
    Check(back == codes);
}

void Saved(const QStringList& codes)
{
    const QString list = larkspan::OpenWindowList::Append(QString(), codes);
    Check(larkspan::OpenWindowList::Entries(ReadBack(QStringLiteral("MainWindow"), list), codes.size())
          == QList<QStringList>{codes});
    const QString key = codes.join(QString());
    const QString section = QStringLiteral("ItaWindow.") + key;
    Check(ReadBack(section, QStringLiteral("1")) == u"1");
    Check(section.split(u'.').value(1) == key);
}

void CheckTaken(const platform::AutomationMember& member, const QVariantList& args)
{
    for (const Checked& checked : CheckedOf(member.Name)) {
        const QString text = Argument(member, args, checked.parameter);
        Check(platform::Cp932Codec::Decode(platform::Cp932Codec::Encode(text)) == text);
    }
    const QStringList codes = Codes(member, args);
    if (codes.size() >= 3)
        Saved(codes);
    if (codes.size() == 4) {
        SentAndReadBack<larkspan::GetIta>(codes);
        SentAndReadBack<larkspan::GetItaNehaba>(codes);
    } else if (codes.size() == 5) {
        SentAndReadBack<larkspan::GetItaSCO>(codes);
    }
}

// Each event's arguments that share a name with the call's carry the call's texts as they came.
void CheckRelayed(const platform::AutomationMember& member, const QVariantList& args)
{
    for (const auto& [name, eventArgs] : Host->raised) {
        const platform::AutomationMember* event = larkspan::FacadeDispatchTable::FindEvent(name);
        Check(event != nullptr);
        for (qsizetype i = 0; i < event->Parameters.size(); ++i) {
            const QString& parameter = event->Parameters[i].Name;
            if (parameter == u"Maisu" || event->Parameters[i].Type != platform::AutomationType::String)
                continue;
            for (qsizetype j = 0; j < member.Parameters.size(); ++j) {
                if (member.Parameters[j].Name == parameter)
                    Check(eventArgs.value(i).toString() == args[j].toString());
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    // No call here may end in the error handler's box.
    platform::MessageBox::SetAutoAnswer([](const platform::MessageBox::Request&) -> platform::MessageBox::Answer {
        std::abort();
    });
    Host = new RecordingHost;
    auto* facade = new larkspan::InfoFacade(Host);
    facade->SetExitFunction([] {});
    Methods = new platform::AutomationInterface(larkspan::FacadeDispatchTable::MakeMethodInterface());
    facade->Bind(*Methods);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QList<platform::AutomationMember>& members = Methods->Members();
    const platform::AutomationMember& member = members[qsizetype(data[0] % members.size())];
    QVariantList args = Arguments(member, data + 1, data + size);
    const bool broken = Broken(member, args);
    if (member.Name == u"SetConfigPath" || (member.Name == u"LoadMain" && !broken))
        return 0;

    Host->raised.clear();
    const QVariantList given = args;
    bool refused = false;
    try {
        (*Methods->Handler(member))(args);
    } catch (const platform::NumberedError& error) {
        refused = error.Number() == platform::AutomationError::TypeMismatch;
    }
    Check(refused == broken);
    if (refused) {
        Check(Host->raised.isEmpty());
        return 0;
    }
    CheckTaken(member, given);
    CheckRelayed(member, given);
    return 0;
}
