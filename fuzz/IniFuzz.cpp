// Arbitrary bytes as a settings file: parsed, read through IniControl, written to and read again.
#include "fuzz/MemoryFolder.h"
#include "larkspan/foundation/IniControl.h"
#include "larkspan/foundation/IniDocument.h"
#include "platform/core/Cp932Codec.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using larkspan::IniControl;
using larkspan::IniDocument;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every (section, key) the file answers for, with its value: the first section and key of a name win.
std::vector<std::pair<std::pair<QString, QString>, QString>> Answers(const IniDocument& document)
{
    std::vector<std::pair<std::pair<QString, QString>, QString>> answers;
    for (const IniDocument::Section& section : document.Sections()) {
        const QString& name = document.Lines()[static_cast<size_t>(section.header)].name;
        const IniDocument::Section* first = document.FindSection(name);
        Check(first != nullptr);
        if (first->header != section.header)
            continue;
        for (qsizetype i = section.header + 1; i < section.end; ++i) {
            const IniDocument::Line& line = document.Lines()[static_cast<size_t>(i)];
            if (line.kind != IniDocument::Kind::Entry || line.equals < 0)
                continue;
            const IniDocument::Line* found = document.FindEntry(section, line.name);
            Check(found != nullptr);
            answers.push_back({{name, line.name}, IniDocument::ValueOf(*found)});
        }
    }
    return answers;
}

QString LookUp(const IniDocument& document, const QString& section, const QString& key, const QString& fallback)
{
    const IniDocument::Line* line = document.FindEntry(section, key);
    return line ? IniDocument::ValueOf(*line) : fallback;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Parsing keeps every byte: a file written back unchanged is the same file.
    const IniDocument document(bytes);
    Check(document.Bytes() == bytes);
    const auto before = Answers(document);

    // A write adds or replaces one key and leaves every other answer as it was.
    const QString section = document.Sections().empty()
        ? QStringLiteral("Fuzz")
        : document.Lines()[static_cast<size_t>(document.Sections().front().header)].name;
    IniDocument changed = document;
    changed.SetEntry(section, QStringLiteral("FuzzKey"), QStringLiteral("v=1"));
    const IniDocument reread(changed.Bytes());
    Check(LookUp(reread, section, QStringLiteral("FuzzKey"), {}) == QStringLiteral("v=1"));
    for (const auto& [where, value] : before) {
        if (where.first.compare(section, Qt::CaseInsensitive) == 0
            && where.second.compare(QStringLiteral("FuzzKey"), Qt::CaseInsensitive) == 0)
            continue;
        Check(LookUp(reread, where.first, where.second, QStringLiteral("\x01missing")) == value);
    }
    IniDocument removed = reread;
    removed.RemoveSection(section);
    Check(IniDocument(removed.Bytes()).Bytes() == removed.Bytes());

    // The same through the file interface, with a small buffer so that reads are cut.
    static const MemoryFolder folder;
    static const QString path = folder.FilePath(QStringLiteral("fuzz.dat"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    IniControl ini;
    ini.SetPath(path);
    ini.SetBufferSize(size > 0 ? 2 + data[0] % 64 : 10240);
    QStringList sections, keys, values;
    const int32_t count = ini.EnumSections(sections);
    Check(count == 0 || count == sections.size());
    for (const QString& name : std::as_const(sections)) {
        const int32_t entries = ini.EnumKeyAndValue(values, keys, name);
        Check(entries == 0 || (entries == keys.size() && entries == values.size()));
        for (int32_t i = 0; i < entries; ++i)
            ini.GetValue(keys.at(i), QStringLiteral("d"));
    }
    // IniControl takes names up to a NUL, and refuses names that CP932 cannot hold.
    const QString asked = section.left(section.indexOf(QChar(0)));
    const bool writable = !asked.contains(QLatin1Char(']'))
        && platform::Cp932Codec::CanHold(asked);
    Check(ini.SetValue(QStringLiteral("x"), QStringLiteral("FuzzKey"), section) == writable);
    ini.SetBufferSize(10240);
    if (writable) {
        Check(ini.GetValue(QStringLiteral("FuzzKey"), {}, section) == QStringLiteral("x"));
        Check(ini.RemoveValue(QStringLiteral("FuzzKey"), section));
        Check(ini.GetValue(QStringLiteral("FuzzKey"), QStringLiteral("gone"), section) == QStringLiteral("gone"));
    }
    return 0;
}
