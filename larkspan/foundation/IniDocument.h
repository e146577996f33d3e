#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

class QIODevice;

namespace larkspan {

// One settings file in memory, line by line. Every line keeps its bytes as they stand in the file, so a
// write changes only the lines it means to and the rest of the file comes back byte for byte; the decoded
// text serves the lookups. Section and key names compare without regard to letter case and the first
// match wins.
class IniDocument {
public:
    enum class Kind { Blank, Header, Entry };

    struct Line {
        QByteArray raw;   // the line's bytes without its line break
        QByteArray eol;   // "\r\n", "\n", "\r", or "" for a last line without one
        QString text;     // raw decoded from CP932
        QString name;     // header: the section name; entry: the key (text before the first "=")
        qsizetype equals = -1;  // position of the first "=" in text; -1 when the line has none
        Kind kind = Kind::Blank;
    };

    struct Section {
        qsizetype header = 0;   // index of the header line
        qsizetype end = 0;      // one past the section's last line
    };

    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    const std::vector<Line>& Lines() const { return lines_; }
    const std::vector<Section>& Sections() const { return sections_; }

    const Section* FindSection(QStringView name) const;
    // The first "key=value" line of the section with that key, or null.
    const Line* FindEntry(const Section& section, QStringView key) const;
    // The same in the first section of that name; null when there is none.
    const Line* FindEntry(QStringView section, QStringView key) const;

    // The value of an entry line: trimmed, one pair of surrounding quotes removed.
    static QString ValueOf(const Line& line);
    static QStringView ValueView(const Line& line);
    // Line text without the blanks around it: what a section read reports.
    static QStringView Stripped(const Line& line);
    static QStringView TrimBlanks(QStringView text);

    // Edits; each returns whether the document changed.
    bool SetEntry(QStringView section, const QString& key, const QString& value);
    bool RemoveEntry(QStringView section, QStringView key);
    bool RemoveSection(QStringView section);

    QByteArray Bytes() const;
    // The same bytes written to the device as they stand, without joining them first; false when the
    // device took less.
    bool WriteTo(QIODevice& device) const;

private:
    static Line MakeLine(QByteArray raw, QByteArray eol);
    static QString Fold(QStringView name);
    void Reindex();
    void EnsureLastLineEnds();
    qsizetype FindEntryIndex(const Section& section, QStringView key) const;

    std::vector<Line> lines_;
    std::vector<Section> sections_;
    QHash<QString, qsizetype> firstSection_;  // folded name -> index into sections_
};

} // namespace larkspan
