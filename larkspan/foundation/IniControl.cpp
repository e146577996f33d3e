/*
 * Serves the settings calls by reading each file into an IniDocument, editing that copy and
 * writing it back in one go through IniFileStore. Every call first runs TakeSection and FileFor,
 * so the current Section persists while a file given to a call is used for that call only. Texts
 * are cut at their first NUL before any check. Every name and value then passes the Refusal checks
 * before it is written. Batch calls take their keys, values and defaults from the arrays filled by
 * SetArrayKey, SetArrayValue and SetArrayDefault. Read results are cut to fit bufferSize_ in CP932
 * bytes.
 */
#include "larkspan/foundation/IniControl.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/IniDocument.h"
#include "larkspan/foundation/IniFileStore.h"
#include "platform/core/Cp932Codec.h"
#include "platform/core/NumberedError.h"

#include <cctype>
#include <utility>

namespace larkspan {

namespace {

// Texts reach the file as the C interface of the original took them: up to their first NUL.
QString UpToNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.first(nul);
}

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A key or value that would add lines or a section header to the file is refused. A name that CP932 cannot
// hold would be written as another name ("?" in place of the character), so the write would land under a
// section or key that is not the one asked for; so would a key holding "=", which reads back as the text
// before it.
bool IsWritableKey(const QString& key)
{
    // The check on the trimmed key matters because MakeLine trims a line before looking for "[",
    // so " [x=1" would read back as a header.
    return !HasLineBreak(key) && !key.contains(QLatin1Char('='))
           && !IniDocument::TrimBlanks(key).startsWith(QLatin1Char('[')) && platform::Cp932Codec::CanHold(key);
}

bool IsWritableSection(const QString& section)
{
    // A "]" would close the header early: the section "a]b" would be written as "[a]b]" and read
    // back as "a".
    return !HasLineBreak(section) && !section.contains(QLatin1Char(']')) && platform::Cp932Codec::CanHold(section);
}

// Every write refused is noted with the file, the section and the key (none for a whole section), never the
// value: it may be long, or not for a log. Names show their line breaks escaped, so the note stays one line.
void LogRefused(const QString& file, const QString& section, const QString& key, const char* why)
{
    // Takes its argument by value, so replace() edits a copy and the caller's name is unchanged.
    const auto shown = [](QString name) {
        return name.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    };
    QString line = QStringLiteral("Settings file ") + file + QStringLiteral(", section [") + shown(section) + u']';
    if (!key.isEmpty())
        line += QStringLiteral(": key \"") + shown(key) + u'"';
    Common::WriteErrorLog(line + QStringLiteral(" not written: ") + QLatin1String(why));
}

// Why the pair cannot be written, or null when it can.
const char* Refusal(const QString& section, const QString& key, const QString& value)
{
    if (!IsWritableSection(section))
        return "the section's name cannot be written";
    // The key is checked after UpToNul, so "\0abc" is refused here as an empty key even though the
    // caller passed a non-empty one.
    if (key.isEmpty() || !IsWritableKey(key))
        return "the key cannot be written";
    if (HasLineBreak(value))
        return "its value holds a line break";
    return nullptr;
}

// The first characters of text that take at most maxBytes CP932 bytes. A character takes at least one
// byte, so only the characters up to the cut are measured, however long the text.
QStringView CutToBytes(QStringView text, qsizetype maxBytes)
{
    // With no room at all nothing fits, so a buffer size of 1 gives an empty result.
    if (maxBytes <= 0)
        return {};
    // Quick accept: the text fits even at two bytes per character. For example, 5 characters
    // against 10 bytes pass without measuring.
    if (text.size() <= maxBytes / 2)
        return text;
    // Only a text short enough that it could still fit is measured whole. For example, "aあb"
    // against 5 bytes measures 4 and is returned whole.
    if (text.size() <= maxBytes + 1 && platform::Cp932Codec::ByteLength(text) <= maxBytes)
        return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured as one character so that the cut never splits it.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype charBytes = platform::Cp932Codec::ByteLength(text.sliced(i, width));
        if (bytes + charBytes > maxBytes)
            break;
        bytes += charBytes;
        i += width;
    }
    // For example, "ああa" against 3 bytes keeps the first "あ" (2 bytes); the second would make 4,
    // so the result is "あ".
    return text.first(i);
}

// Texts as the platform's multi-string buffer delivers them: each with its NUL, within BufferSize - 2
// bytes; the text that does not fit whole comes cut short; an empty text ends the list.
QStringList FitInBuffer(const QList<QStringView>& texts, int32_t bufferSize)
{
    QStringList fitted;
    // Two bytes of the buffer are held back, and each text whole costs its bytes plus one for its
    // NUL. With bufferSize 10, "abc" takes 4 of the 8; "defgh" then needs 6, so it is cut to the 4
    // bytes left, "defg", and the list ends.
    qsizetype room = static_cast<qsizetype>(bufferSize) - 2;
    for (QStringView text : texts) {
        if (room <= 0 || text.isEmpty())
            break;
        const qsizetype bytes = platform::Cp932Codec::ByteLength(text);
        if (bytes + 1 <= room) {
            fitted.append(text.toString());
            room -= bytes + 1;
            continue;
        }
        const QStringView cut = CutToBytes(text, room);
        if (!cut.isEmpty())
            fitted.append(cut.toString());
        break;
    }
    return fitted;
}

QByteArray ToStructText(const QByteArray& bytes)
{
    // Sums the bytes modulo 256 and appends the sum. For example, bytes 01 02 become the text
    // "010203".
    unsigned sum = 0;
    for (char b : bytes)
        sum += static_cast<unsigned char>(b);
    QByteArray withSum = bytes;
    withSum.append(static_cast<char>(sum & 0xFF));
    return withSum.toHex().toUpper();
}

// Applies edit (which returns whether it changed anything) to the file's contents and writes them back when
// they changed; false when the file cannot be read or written.
template <typename Edit>
bool EditFile(const QString& file, Edit&& edit)
{
    // An empty file name is never read, so an empty Path with no file given makes every write
    // false.
    const auto current = file.isEmpty() ? nullptr : IniFileStore::ReadForChange(file);
    if (!current)
        return false;
    IniDocument document = *current;
    // The edit works on a copy. An edit that changes nothing counts as success without touching
    // the file, and a failed Write leaves the file as it was.
    return !edit(document) || IniFileStore::Write(file, std::move(document));
}

} // namespace

// An empty argument keeps the current section, so there is no way to select an empty section name
// here.
void IniControl::TakeSection(const QString& strSection)
{
    if (!strSection.isEmpty())
        section_ = strSection;
}

QString IniControl::FileFor(const QString& strIniFile) const
{
    return strIniFile.isEmpty() ? path_ : strIniFile;
}

bool IniControl::SetValue(const QString& strValue, const QString& strKey, const QString& strSection,
                          const QString& strIniFile)
{
    // The section is taken before any check, so it becomes current even when the write is then
    // refused.
    TakeSection(strSection);
    const QString file = FileFor(strIniFile);
    const QString section = UpToNul(section_);
    // The key given is tested before UpToNul, so a key starting with NUL takes this single-key
    // path and is refused rather than falling into the batch.
    if (!strKey.isEmpty()) {
        const QString key = UpToNul(strKey);
        const QString value = UpToNul(strValue);
        if (const char* why = Refusal(section, key, value)) {
            LogRefused(file, section, key, why);
            return false;
        }
        return EditFile(file, [&](IniDocument& document) { return document.SetEntry(section, key, value); });
    }
    // Checked before the file is read, so a bad section name refuses the whole batch without
    // reading the file.
    if (!IsWritableSection(section)) {
        LogRefused(file, section, {}, "the section's name cannot be written");
        return false;
    }
    // The keys before the first one refused are still written.
    bool ok = !keys_.isEmpty();
    const bool written = EditFile(file, [&](IniDocument& document) {
        bool changed = false;
        // The loop stops at the first refused key. Keys written before it stay in the document and
        // are saved, but the result is still false.
        for (qsizetype i = 0; ok && i < keys_.size(); ++i) {
            const QString key = UpToNul(keys_.at(i));
            const QString value = i < values_.size() ? UpToNul(values_.at(i)) : QString();
            // A key past the end of values_ is refused, which stops the batch there.
            const char* why = i < values_.size() ? Refusal(section, key, value) : "it has no value";
            if (why)
                LogRefused(file, section, key, why);
            ok = !why;
            if (ok)
                changed = document.SetEntry(section, key, value) || changed;
        }
        return changed;
    });
    // With an empty key array the file is still read and left unchanged, and the result is false.
    return written && ok;
}

bool IniControl::ReplaceSection(const QStringList& keys, const QStringList& values, const QString& strSection,
                                const QString& strIniFile)
{
    TakeSection(strSection);
    const QString section = UpToNul(section_);
    const QString file = FileFor(strIniFile);
    if (!IsWritableSection(section)) {
        LogRefused(file, section, {}, "the section's name cannot be written");
        return false;
    }
    // Arrays of different lengths make the result false, but the pairs up to the shorter length
    // are still written.
    bool ok = keys.size() == values.size();
    const bool written = EditFile(file, [&](IniDocument& document) {
        // Removing first means the first SetEntry finds no section and appends a new one at the
        // end of the file. With no pairs, or every pair refused, the section is simply gone and
        // the result depends on the write alone.
        bool changed = document.RemoveSection(section);
        // Unlike the batch in SetValue, a refused pair is skipped and the loop goes on with the
        // next one.
        for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
            const QString key = UpToNul(keys.at(i));
            const QString value = UpToNul(values.at(i));
            if (const char* why = Refusal(section, key, value)) {
                LogRefused(file, section, key, why);
                ok = false;
                continue;
            }
            changed = document.SetEntry(section, key, value) || changed;
        }
        return changed;
    });
    return written && ok;
}

bool IniControl::RemoveValue(const QString& strKey, const QString& strSection, const QString& strIniFile)
{
    TakeSection(strSection);
    // With neither a key nor a key array, the call returns false without opening the file.
    if (strKey.isEmpty() && keys_.isEmpty())
        return false;
    const QString section = UpToNul(section_);
    // The section name is not checked here, because a removal writes no new text.
    const QStringList keys = strKey.isEmpty() ? keys_ : QStringList{strKey};
    return EditFile(FileFor(strIniFile), [&](IniDocument& document) {
        bool changed = false;
        for (const QString& key : keys)
            changed = document.RemoveEntry(section, UpToNul(key)) || changed;
        return changed;
    });
}

bool IniControl::RemoveSection(const QString& strSection, const QString& strIniFile)
{
    TakeSection(strSection);
    const QString section = UpToNul(section_);
    return EditFile(FileFor(strIniFile), [&](IniDocument& document) { return document.RemoveSection(section); });
}

QString IniControl::GetValue(const QString& strKey, const QString& strDefault, const QString& strSection,
                             const QString& strIniFile)
{
    TakeSection(strSection);
    // One byte is kept for the NUL, so with the default 10240 a value is cut to 10239 CP932 bytes.
    const qsizetype limit = static_cast<qsizetype>(bufferSize_) - 1;
    const auto document = IniFileStore::Read(FileFor(strIniFile));
    // A missing section and a missing key both fall through to the default.
    if (const IniDocument::Line* line = document->FindEntry(UpToNul(section_), UpToNul(strKey)))
        return CutToBytes(IniDocument::ValueView(*line), limit).toString();
    // The default is cut to the same limit, so a caller never gets more than the buffer could
    // hold.
    return CutToBytes(UpToNul(strDefault), limit).toString();
}

bool IniControl::SetStruct(const QByteArray& lpStruct, int32_t lngSize, const QString& strKey,
                           const QString& strSection, const QString& strIniFile)
{
    // Only the first lngSize bytes are stored; a size beyond the bytes given is refused before
    // anything is written.
    if (lngSize < 0 || lngSize > lpStruct.size() || strKey.isEmpty())
        return false;
    // Hex digits hold no CR, LF or "=", so the value always passes Refusal and only the key and
    // section can be refused.
    const QString text = QString::fromLatin1(ToStructText(lpStruct.first(lngSize)));
    return SetValue(text, strKey, strSection, strIniFile);
}

bool IniControl::GetStruct(QByteArray& lpStruct, int32_t lngSize, const QString& strKey, const QString& strSection,
                           const QString& strIniFile)
{
    TakeSection(strSection);
    if (lngSize < 0 || strKey.isEmpty())
        return false;
    const auto document = IniFileStore::Read(FileFor(strIniFile));
    const IniDocument::Line* line = document->FindEntry(UpToNul(section_), UpToNul(strKey));
    if (!line)
        return false;
    const QString text = IniDocument::ValueOf(*line);
    // Two hex digits per byte plus two for the checksum. For example, lngSize 2 needs exactly 6
    // characters.
    if (text.size() != 2 * (static_cast<qsizetype>(lngSize) + 1))
        return false;
    for (QChar c : text) {
        // Non-ASCII characters are mapped to 0 so that isxdigit sees only ASCII and rejects them.
        if (!std::isxdigit(c.unicode() < 0x80 ? c.unicode() : 0))
            return false;
    }
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    // Rebuilding the text from the data bytes and comparing it with what was read checks the
    // checksum byte; the comparison ignores case, so lower-case digits in the file are accepted.
    if (ToStructText(bytes.first(lngSize)).compare(text.toLatin1(), Qt::CaseInsensitive) != 0)
        return false;
    // lpStruct is only replaced on success; every false result leaves it as the caller passed it.
    lpStruct = bytes.first(lngSize);
    return true;
}

int32_t IniControl::EnumSections(QStringList& lpstrSection, const QString& strIniFile)
{
    const auto document = IniFileStore::Read(FileFor(strIniFile));
    QList<QStringView> names;
    names.reserve(static_cast<qsizetype>(document->Sections().size()));
    for (const IniDocument::Section& section : document->Sections())
        names.append(document->Lines()[static_cast<size_t>(section.header)].name);
    const QStringList fitted = FitInBuffer(names, bufferSize_);
    if (fitted.isEmpty())
        return 0;
    lpstrSection = fitted;
    return static_cast<int32_t>(fitted.size());
}

int16_t IniControl::EnumValues(int16_t ingList, QStringList& lpValue)
{
    // Each array is checked, including lpValue, which is written in place and must already be at
    // least ingList long.
    if (ingList > keys_.size() || ingList > defaults_.size() || ingList > lpValue.size())
        throw platform::NumberedError::IndexOutOfRange();
    for (int16_t i = 0; i < ingList; ++i)
        lpValue[i] = GetValue(keys_.at(i), defaults_.at(i));
    // A count of 0 or less fills nothing and still returns ingList - 1, so 0 gives -1.
    return static_cast<int16_t>(ingList - 1);
}

int32_t IniControl::EnumKeyAndValue(QStringList& lpstrValue, QStringList& lpstrKey, const QString& strSection,
                                    const QString& strIniFile)
{
    TakeSection(strSection);
    const auto document = IniFileStore::Read(FileFor(strIniFile));
    const IniDocument::Section* section = document->FindSection(UpToNul(section_));
    if (!section)
        return 0;
    QList<QStringView> entries;
    // Walks the section's own lines from after its header to the next header. Only the first
    // section of the name is read.
    for (qsizetype i = section->header + 1; i < section->end; ++i) {
        const IniDocument::Line& line = document->Lines()[static_cast<size_t>(i)];
        if (line.kind == IniDocument::Kind::Entry)
            entries.append(IniDocument::Stripped(line));
    }
    const QStringList fitted = FitInBuffer(entries, bufferSize_);
    if (fitted.isEmpty())
        return 0;
    lpstrKey.resize(fitted.size());
    lpstrValue.resize(fitted.size());
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        const QString& entry = fitted.at(i);
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // A cut entry may have lost its "=" or the end of its value, so the last pair listed can
        // be partial.
        lpstrKey[i] = equals < 0 ? QString() : entry.first(equals);
        lpstrValue[i] = equals < 0 ? entry : entry.sliced(equals + 1);
    }
    return static_cast<int32_t>(fitted.size());
}

namespace {

QStringList FirstEntries(int16_t count, const QStringList& list)
{
    // A count of zero or less gives an empty array rather than an error.
    if (count <= 0)
        return {};
    // Raises the error numbered 9 when the list is too short.
    if (count > list.size())
        throw platform::NumberedError::IndexOutOfRange();
    return list.first(count);
}

} // namespace

void IniControl::SetArrayKey(int16_t intList, const QStringList& lpstrKey)
{
    // The array is cleared before FirstEntries runs, so when it throws the array is left empty
    // rather than keeping its old entries.
    keys_.clear();
    keys_ = FirstEntries(intList, lpstrKey);
}

void IniControl::SetArrayValue(int16_t intList, const QStringList& lpstrValue)
{
    values_.clear();
    values_ = FirstEntries(intList, lpstrValue);
}

void IniControl::SetArrayDefault(int16_t ingList, const QStringList& lpstrDefault)
{
    defaults_.clear();
    defaults_ = FirstEntries(ingList, lpstrDefault);
}

} // namespace larkspan
