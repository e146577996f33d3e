/*
 * Holds a settings file as a list of lines, each kept with its raw bytes and its own line ending,
 * so Bytes and WriteTo give back the file byte for byte except where it was edited. MakeLine
 * decodes each line from CP932 and classifies it as blank, header or entry, taking its name from
 * the decoded text. Reindex rebuilds the section ranges and the case-folded index of first
 * sections after each structural change, and the lookups read those ranges. Pointers returned by
 * FindSection and FindEntry last only until the next edit.
 */
#include "larkspan/foundation/IniDocument.h"

#include "platform/core/Cp932Codec.h"

#include <QIODevice>

#include <cstring>

namespace larkspan {

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

bool IsBlank(QChar c)
{
    // Only these four count as blanks; CR, LF and the full-width space are kept in names and
    // values.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

} // namespace

// For example, "a\r\nb\rc" gives the lines "a" ending CRLF, "b" ending CR and "c" with no ending.
// A file ending in a line break gets no empty last line, and empty bytes give no lines.
IniDocument::IniDocument(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // The next LF and the next CR, each found with memchr and looked for again only once passed, so that a
    // long line costs one fast scan.
    const auto next = [&](char c, qsizetype from) {
        // A search starting at or past the end reports size, which the loop reads as "not found".
        const void* found = from < size ? std::memchr(data + from, c, static_cast<size_t>(size - from)) : nullptr;
        return found ? static_cast<const char*>(found) - data : size;
    };
    qsizetype lf = next('\n', 0);
    qsizetype cr = next('\r', 0);
    qsizetype start = 0;
    while (start < size) {
        // Whichever of CR or LF comes first ends the line.
        const qsizetype i = qMin(lf, cr);
        if (i == size) {
            lines_.push_back(MakeLine(bytes.sliced(start), {}));
            break;
        }
        // CR directly followed by LF is one ending; a lone CR or a lone LF each end a line on
        // their own.
        const qsizetype eolLength = (i == cr && lf == i + 1 && lf < size) ? 2 : 1;
        lines_.push_back(MakeLine(bytes.sliced(start, i - start), bytes.sliced(i, eolLength)));
        start = i + eolLength;
        // Only a search whose hit was consumed is run again, so each byte is scanned once per
        // character searched for.
        if (lf < start)
            lf = next('\n', start);
        if (cr < start)
            cr = next('\r', start);
    }
    Reindex();
}

QStringView IniDocument::TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

QStringView IniDocument::Stripped(const Line& line)
{
    return TrimBlanks(line.text);
}

// A line left blank keeps the default kind and no name.
IniDocument::Line IniDocument::MakeLine(QByteArray raw, QByteArray eol)
{
    Line line;
    line.raw = std::move(raw);
    line.eol = std::move(eol);
    line.text = platform::Cp932Codec::Decode(line.raw);
    const QStringView stripped = TrimBlanks(line.text);
    if (stripped.isEmpty())
        return line;
    // The header name is what lies between "[" and the first "]", or to the line's end when there
    // is none. For example, "[ Main ] ;x" gives "Main".
    if (stripped.front() == QLatin1Char('[')) {
        line.kind = Kind::Header;
        QStringView inside = stripped.sliced(1);
        const qsizetype close = inside.indexOf(QLatin1Char(']'));
        if (close >= 0)
            inside = inside.first(close);
        line.name = TrimBlanks(inside).toString();
        return line;
    }
    line.kind = Kind::Entry;
    // The index is into the untrimmed text, which ValueView relies on. A line without "=" is still
    // an entry, with the whole trimmed line as its name and equals -1.
    line.equals = line.text.indexOf(QLatin1Char('='));
    line.name = TrimBlanks(line.equals < 0 ? QStringView(line.text) : QStringView(line.text).first(line.equals))
                    .toString();
    return line;
}

// Sections are matched through this folded form, while keys are compared with a case-insensitive
// compare in FindEntryIndex.
QString IniDocument::Fold(QStringView name)
{
    return TrimBlanks(name).toString().toCaseFolded();
}

void IniDocument::Reindex()
{
    sections_.clear();
    firstSection_.clear();
    // Each section runs from its header up to, but not including, the next header, and the last
    // one runs to the end of the lines.
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines_.size()); ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        if (line.kind != Kind::Header)
            continue;
        if (!sections_.empty())
            sections_.back().end = i;
        sections_.push_back({i, static_cast<qsizetype>(lines_.size())});
    }
    // Backwards, so that the first section of a name is the one that stays in the index.
    for (qsizetype s = static_cast<qsizetype>(sections_.size()) - 1; s >= 0; --s)
        firstSection_.insert(Fold(lines_[static_cast<size_t>(sections_[static_cast<size_t>(s)].header)].name), s);
}

const IniDocument::Section* IniDocument::FindSection(QStringView name) const
{
    auto it = firstSection_.constFind(Fold(name));
    // The pointer is into sections_, which every Reindex clears and rebuilds.
    return it == firstSection_.cend() ? nullptr : &sections_[static_cast<size_t>(*it)];
}

qsizetype IniDocument::FindEntryIndex(const Section& section, QStringView key) const
{
    const QStringView wanted = TrimBlanks(key);
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        const Line& line = lines_[static_cast<size_t>(i)];
        // Only lines with an "=" can match, so a line naming the key without a value is never
        // found or replaced.
        if (line.kind == Kind::Entry && line.equals >= 0 && line.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const IniDocument::Line* IniDocument::FindEntry(const Section& section, QStringView key) const
{
    const qsizetype i = FindEntryIndex(section, key);
    return i < 0 ? nullptr : &lines_[static_cast<size_t>(i)];
}

const IniDocument::Line* IniDocument::FindEntry(QStringView section, QStringView key) const
{
    const Section* found = FindSection(section);
    return found ? FindEntry(*found, key) : nullptr;
}

QString IniDocument::ValueOf(const Line& line)
{
    return ValueView(line).toString();
}

QStringView IniDocument::ValueView(const Line& line)
{
    if (line.equals < 0)
        return {};
    // One pair of matching quotes of either kind is removed after trimming. For example, "k= \"a
    // b\" " gives a b, while a lone quote stays as it is.
    QStringView value = TrimBlanks(QStringView(line.text).sliced(line.equals + 1));
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.sliced(1, value.size() - 2);
    return value;
}

void IniDocument::EnsureLastLineEnds()
{
    // A last line with no ending would otherwise run into whatever is appended after it.
    if (!lines_.empty() && lines_.back().eol.isEmpty())
        lines_.back().eol = Crlf;
}

bool IniDocument::SetEntry(QStringView section, const QString& key, const QString& value)
{
    // The new line is parsed like any read line, so its kind and name come from the same rules;
    // the section name is not checked here, which callers do before this.
    Line entry = MakeLine(platform::Cp932Codec::Encode(key + QLatin1Char('=') + value), Crlf);
    const Section* found = FindSection(section);
    // A missing section is appended at the end of the file with this entry as its only line.
    if (!found) {
        EnsureLastLineEnds();
        lines_.push_back(MakeLine(platform::Cp932Codec::Encode(QLatin1Char('[') + section.toString() + QLatin1Char(']')), Crlf));
        lines_.push_back(std::move(entry));
        Reindex();
        return true;
    }
    const qsizetype existing = FindEntryIndex(*found, key);
    if (existing >= 0) {
        Line& line = lines_[static_cast<size_t>(existing)];
        // Same bytes mean no change, which lets EditFile skip the write.
        if (line.raw == entry.raw)
            return false;
        // The replaced line keeps its old ending, so a file using LF alone stays that way; only a
        // last line with no ending gets CRLF.
        if (!line.eol.isEmpty())
            entry.eol = line.eol;
        const bool sameKind = line.kind == entry.kind;
        line = std::move(entry);
        // Reindex is needed only if the new text parses as another kind, such as a header, which
        // would move section bounds.
        if (!sameKind)
            Reindex();
        return true;
    }
    // After the section's last non-blank line, so blank lines that separate sections stay between them.
    qsizetype at = found->header + 1;
    // Falls back to just after the header when the section holds only blank lines.
    for (qsizetype i = found->end - 1; i > found->header; --i) {
        if (lines_[static_cast<size_t>(i)].kind != Kind::Blank) {
            at = i + 1;
            break;
        }
    }
    // The line before the insertion point gets an ending if it had none, which happens only when
    // it is the file's last line.
    Line& before = lines_[static_cast<size_t>(at - 1)];
    if (before.eol.isEmpty())
        before.eol = Crlf;
    lines_.insert(lines_.begin() + at, std::move(entry));
    Reindex();
    return true;
}

bool IniDocument::RemoveEntry(QStringView section, QStringView key)
{
    const Section* found = FindSection(section);
    if (!found)
        return false;
    const qsizetype i = FindEntryIndex(*found, key);
    if (i < 0)
        return false;
    // Only the first matching line goes; a later duplicate of the key then becomes the one found.
    lines_.erase(lines_.begin() + i);
    Reindex();
    return true;
}

bool IniDocument::RemoveSection(QStringView section)
{
    const Section* found = FindSection(section);
    if (!found)
        return false;
    // Drops the header and every line up to the next header, blanks and comments included. A later
    // section of the same name stays and is found next.
    lines_.erase(lines_.begin() + found->header, lines_.begin() + found->end);
    Reindex();
    return true;
}

QByteArray IniDocument::Bytes() const
{
    // The exact size is summed first so that the result is allocated once.
    qsizetype size = 0;
    for (const Line& line : lines_)
        size += line.raw.size() + line.eol.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const Line& line : lines_) {
        bytes += line.raw;
        bytes += line.eol;
    }
    return bytes;
}

bool IniDocument::WriteTo(QIODevice& device) const
{
    for (const Line& line : lines_) {
        // Stops at the first short write and returns false, leaving what was already written on
        // the device.
        if (device.write(line.raw) != line.raw.size() || device.write(line.eol) != line.eol.size())
            return false;
    }
    return true;
}

} // namespace larkspan
