// The facade's check of the host's codes, months, names and login codes (FacadeArguments, by CodeText's rule).
// Input: a byte choosing a method of the interface, then its text arguments in turn, each a byte giving its
// length in UTF-16 code units (255: the rest of the input) and then those units, little-endian; an argument
// the input does not reach is empty. A call is refused, with the error of an argument of the wrong type,
// exactly when one of its checked arguments breaks the rule. What a call that is taken carries can be sent and
// saved: its codes go into the book's request and read back from it, make an entry of a list of windows to
// reopen and a window's section name that read back through the settings file, and its names and login codes
// come back unchanged from CP932.
#include "larkspan/contracts/FacadeDispatchTable.h"
#include "larkspan/foundation/CodeText.h"
#include "larkspan/foundation/IniDocument.h"
#include "larkspan/foundation/OpenWindowList.h"
#include "larkspan/hub/FacadeArguments.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "platform/automation/AutomationError.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <cstdlib>

namespace {

using larkspan::CodeText;
using larkspan::FacadeArguments;
using larkspan::IniDocument;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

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

// The codes of a call in the order of a saved entry: ToriCD, ShiCD, ShnCD, SCOCD, Gen, as far as it has them.
QStringList Codes(const platform::AutomationMember& member, const QVariantList& args)
{
    QStringList codes;
    for (const char16_t* name : {u"ToriCD", u"ShiCD", u"ShnCD", u"SCOCD", u"Gen"}) {
        for (qsizetype i = 0; i < member.Parameters.size(); ++i) {
            if (member.Parameters[i].Name == QStringView(name))
                codes.append(args[i].toString());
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QList<platform::AutomationMember>& methods = larkspan::FacadeDispatchTable::Methods();
    const platform::AutomationMember& member = methods[qsizetype(data[0] % methods.size())];
    const QVariantList args = Arguments(member, data + 1, data + size);

    bool broken = false;
    for (qsizetype i = 0; i < member.Parameters.size(); ++i) {
        const auto kind = FacadeArguments::KindOf(member.Parameters[i].Name);
        broken = broken || (kind && !CodeText::Fault(*kind, args[i].toString()).isEmpty());
    }
    bool refused = false;
    try {
        FacadeArguments::Check(member, args);
    } catch (const platform::NumberedError& error) {
        refused = true;
        Check(error.Number() == platform::AutomationError::TypeMismatch);
    }
    Check(refused == broken);
    if (refused)
        return 0;

    for (qsizetype i = 0; i < member.Parameters.size(); ++i) {
        if (FacadeArguments::KindOf(member.Parameters[i].Name)) {
            const QString text = args[i].toString();
            Check(platform::Cp932Codec::Decode(platform::Cp932Codec::Encode(text)) == text);
        }
    }
    const QStringList codes = Codes(member, args);
    if (codes.size() >= 3)
        Saved(codes);
    if (codes.size() == 4)
        SentAndReadBack<larkspan::GetIta>(codes);
    else if (codes.size() == 5)
        SentAndReadBack<larkspan::GetItaSCO>(codes);
    return 0;
}
