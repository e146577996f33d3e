#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace larkspan {

// Reads and writes INI-format settings files (CP932 text, "[Section]" headers, "key=value" lines) with the
// semantics the settings of the client have always had:
// - names of sections and keys match without regard to letter case, blanks around them are ignored, and
//   the first match wins;
// - values are trimmed and one pair of surrounding quotes is removed; a missing file, section or key gives
//   the default; a value read is cut to BufferSize - 1 CP932 bytes on a character boundary;
// - a write creates the file and the section when missing, replaces the first matching key or appends it
//   to its section, and goes to a temporary file that is renamed into place, so no reader ever sees a
//   half-written file; deleting a missing key or section succeeds;
// - CR or LF in a key or value and "]" in a section name are refused, so no text can add lines to a file;
//   so are names that CP932 cannot hold and keys holding "=", which would be written as other names. Each
//   refused write is noted in the error log (file, section and key, never the value);
// - with no file (an empty Path and no file given) nothing is read or written.
//
// An operation given a non-empty section makes it the current Section for later calls; one given a file
// works on that file for that call only.
class IniControl {
public:
    static constexpr int32_t DefaultBufferSize = 10240;

    QString Path() const { return path_; }
    void SetPath(const QString& value) { path_ = value; }
    QString Section() const { return section_; }
    void SetSection(const QString& value) { section_ = value; }
    int32_t BufferSize() const { return bufferSize_; }
    void SetBufferSize(int32_t value) { bufferSize_ = value; }

    // Non-empty key: writes the value under it. Empty key: writes every key of the key array with the value
    // of the same index; false when there is no key array or the value array is shorter.
    bool SetValue(const QString& strValue, const QString& strKey = {}, const QString& strSection = {},
                  const QString& strIniFile = {});
    // Deletes the section and writes the pairs into it anew, at the end of the file, in one write: a failed
    // write leaves the old section whole. A pair whose key is empty or refused is left out and makes the
    // result false, as does a failed write; a later pair with the key of an earlier one replaces its value.
    bool ReplaceSection(const QStringList& keys, const QStringList& values, const QString& strSection = {},
                        const QString& strIniFile = {});
    // Non-empty key: deletes it. Empty key: deletes every key of the key array.
    bool RemoveValue(const QString& strKey = {}, const QString& strSection = {}, const QString& strIniFile = {});
    bool RemoveSection(const QString& strSection = {}, const QString& strIniFile = {});
    QString GetValue(const QString& strKey, const QString& strDefault = {}, const QString& strSection = {},
                     const QString& strIniFile = {});

    // Bytes stored as two upper-case hex digits each followed by a checksum byte (their sum modulo 256).
    bool SetStruct(const QByteArray& lpStruct, int32_t lngSize, const QString& strKey,
                   const QString& strSection = {}, const QString& strIniFile = {});
    // Fills lpStruct with lngSize bytes; false when the key is missing or its length or checksum is wrong.
    bool GetStruct(QByteArray& lpStruct, int32_t lngSize, const QString& strKey, const QString& strSection = {},
                   const QString& strIniFile = {});

    // Section names in file order into lpstrSection (resized to the count); the count. 0 and the list
    // untouched when the file has no section.
    int32_t EnumSections(QStringList& lpstrSection, const QString& strIniFile = {});
    // Reads key i of the key array (default i of the default array) into lpValue[i] for i < ingList; the
    // last index filled. Raises 9 when an array is shorter than ingList.
    int16_t EnumValues(int16_t ingList, QStringList& lpValue);
    // Every line of the current section as it stands, split at its first "=" (a line without one has an
    // empty key); only the lines that fit in BufferSize - 2 CP932 bytes. 0 and the lists untouched when
    // the section is empty or missing.
    int32_t EnumKeyAndValue(QStringList& lpstrValue, QStringList& lpstrKey, const QString& strSection = {},
                            const QString& strIniFile = {});

    // Replace the batch arrays with entries 0 to count - 1 of the given list; 9 when it is shorter.
    void SetArrayKey(int16_t intList, const QStringList& lpstrKey);
    QStringList GetArrayKey() const { return keys_; }
    void SetArrayValue(int16_t intList, const QStringList& lpstrValue);
    QStringList GetArrayValue() const { return values_; }
    void SetArrayDefault(int16_t ingList, const QStringList& lpstrDefault);
    QStringList GetArrayDefault() const { return defaults_; }

private:
    void TakeSection(const QString& strSection);
    QString FileFor(const QString& strIniFile) const;

    QString path_;
    QString section_;
    int32_t bufferSize_ = DefaultBufferSize;
    QStringList keys_;
    QStringList values_;
    QStringList defaults_;
};

} // namespace larkspan
