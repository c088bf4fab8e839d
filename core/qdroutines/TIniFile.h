#pragma once

#include <QString>
#include <QStringList>

// An ini file with the semantics of the Windows profile functions, read and
// written by ourselves (never QSettings).
//
// - Section and key names are compared without regard to letter case, Cyrillic
//   included; the names asked for are trimmed. Values are read with surrounding
//   blanks trimmed.
// - A section starts at a line "[name]"; a key line is "name=value". Lines
//   starting with ";" are comments; they, blank lines and any other line are kept
//   untouched and never read as keys. Keys before the first section belong to none.
// - Of duplicate sections or keys the first wins, for reading and for writing.
// - A write replaces the value of the first occurrence in place (the text up to
//   and including "=" and the blanks after it are kept); a new key goes right after
//   the last key line of its section (after the header when it has none), a new
//   section at the end of the file, after a blank line. DeleteKey removes every
//   line of the key in the section the reads use; EraseSection removes every
//   section of that name with all its lines. Nothing else changes, byte for byte:
//   each line keeps its own line end, new lines take the style of the file's first
//   line end ("\n" for a file without one).
// - The file is read afresh on every call (other programs may change it). It is
//   read as UTF-8, with or without BOM, and as code page 1251 when the bytes are
//   not valid UTF-8; a write keeps the encoding and the BOM. A new file is UTF-8
//   without BOM with "\n" line ends. A missing file reads as empty.
// - In the fixed code page 1251 mode the file is always read and written as code
//   page 1251 (bytes that happen to be valid UTF-8 included), and new lines of a
//   file without a line end, a new file too, end with "\r\n".
// - Every write reaches the disk before the call returns and replaces the file
//   atomically; a write that changes nothing leaves the file alone. A write that
//   fails (the folder is missing, the file cannot be read or written, a character
//   has no place in a code page 1251 file) raises EQdException naming the file and
//   leaves the file as it was. A name or value that would break the line structure
//   (a line break, "=" in a key, "]" in a section name, an empty name) raises
//   EQdException too.
class TIniFile
{
public:
    // How the file's bytes are read: guessed (UTF-8, else code page 1251) or
    // always code page 1251.
    enum class Encoding { Guess, Cp1251 };

    explicit TIniFile(const QString &fileName, Encoding encoding = Encoding::Guess);

    QString FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    // The default when the value is missing or no decimal integer within int.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int value);
    // Any integer other than 0 reads true; the default when the value is missing
    // or no integer. Writes "1" or "0".
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);

    // The key names of a section, in file order, each once.
    void ReadSection(const QString &section, QStringList &keys) const;
    // The section names, in file order, each once.
    void ReadSections(QStringList &sections) const;
    // The "key=value" lines of a section (names and values trimmed), each key once.
    void ReadSectionValues(const QString &section, QStringList &values) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);

private:
    bool fixedCp1251() const { return m_encoding == Encoding::Cp1251; }

    QString m_fileName;
    Encoding m_encoding = Encoding::Guess;
};
