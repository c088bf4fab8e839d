/*
 * Reads and edits ini files while keeping their layout, encoding and line ends. Each read or edit
 * loads the whole file into a Document of lines, and the lines are classified on demand by
 * parseLine, so no parsed state can get out of step with the text. Edits change the line list and
 * hand it to saveDocument, which replaces the file in one step. The TIniFile object itself holds
 * just the file name and the encoding mode, and nothing is cached between calls.
 */
#include "TIniFile.h"

#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Cp1251.h"
#include "EQdException.h"

namespace {

// The encoding found in a file, kept so that a save can restore it. Inside TIniFile's members the
// plain name Encoding means the class's own enum, which is the caller's choice of mode.
enum class Encoding { Utf8, Utf8Bom, Cp1251 };

struct Line {
    QString text;
    QString end; // "\n", "\r\n", or empty for a last line without a line end
};

// The file as lines, with what is needed to write it back as it was.
struct Document {
    Encoding encoding = Encoding::Utf8;
    QString newLine = QStringLiteral("\n");
    std::vector<Line> lines;
};

enum class LineKind { Other, Section, Key };

// The name and value are trimmed, with letter case kept. Both stay empty for lines that are
// neither a section nor a key.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
    qsizetype valueStart = 0; // Key: where the value begins (after "=" and blanks)
};

const QByteArray s_bom("\xEF\xBB\xBF");

// Strict check that decides between UTF-8 and code page 1251, so a false yes would garble a file
// on the next save. Each sequence is decoded: D0 90 gives 0x10 shifted left by 6 plus 0x10, which
// is U+0410. Empty input counts as valid.
bool isValidUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is invalid; this also keeps the loop below
        // within the bytes.
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Rejects overlong forms, values above the Unicode range and surrogates. C0 80 decodes to
        // 0, below the least value 0x80 of a two-byte form, and so fails.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Classifies one line, given without its line end. For " Name =  x " the name is "Name", the value
// "x" and valueStart 9, the index of the x in the untrimmed text.
ParsedLine parseLine(const QString &text)
{
    ParsedLine parsed;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';'))
        return parsed;
    // A line starting with "[" is not a key even if it contains "=": without a "]" it stays Other.
    // Text after the first "]" is ignored.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = trimmed.mid(1, close - 1).trimmed().toString();
        }
        return parsed;
    }
    // Searched in the full text, not the trimmed one, because valueStart must index the line as
    // stored. The first "=" separates, so a value may contain more of them.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return parsed;
    const QString name = QStringView(text).left(equals).trimmed().toString();
    if (name.isEmpty())
        return parsed;
    qsizetype start = equals + 1;
    // With nothing but blanks after "=", this stops at the end of the text and a later write
    // appends the value there.
    while (start < text.size() && text[start].isSpace())
        ++start;
    parsed.kind = LineKind::Key;
    parsed.name = name;
    parsed.value = QStringView(text).mid(equals + 1).trimmed().toString();
    parsed.valueStart = start;
    return parsed;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString nativeName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

[[noreturn]] void throwCannotWrite(const QString &fileName)
{
    throw EQdException(QStringLiteral("Файлът ") + nativeName(fileName)
                       + QStringLiteral(" не може да бъде записан."));
}

// Decodes the bytes and cuts them into lines such that joining text and end of each line gives the
// decoded text again. The BOM is removed here and put back by saveDocument.
Document parseDocument(const QByteArray &bytes, bool fixedCp1251)
{
    Document doc;
    QString text;
    if (fixedCp1251) {
        doc.encoding = Encoding::Cp1251;
        doc.newLine = QStringLiteral("\r\n");
        text = Cp1251::toUnicode(bytes);
    } else if (bytes.startsWith(s_bom) && isValidUtf8(QByteArrayView(bytes).sliced(s_bom.size()))) {
        doc.encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(s_bom.size()));
    } else if (isValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes);
    } else {
        doc.encoding = Encoding::Cp1251;
        text = Cp1251::toUnicode(bytes);
    }
    qsizetype start = 0;
    // "a\r\nb" becomes "a" ending in "\r\n" and "b" with no end. A text that ends with a line
    // break gets no extra empty line after it.
    while (start < text.size()) {
        const qsizetype newLine = text.indexOf(u'\n', start);
        if (newLine < 0) {
            doc.lines.push_back({text.mid(start), QString()});
            break;
        }
        // The test newLine > start keeps the look back inside the current line. A lone "\r"
        // elsewhere stays part of the text.
        const bool crlf = newLine > start && text[newLine - 1] == u'\r';
        const qsizetype textEnd = crlf ? newLine - 1 : newLine;
        doc.lines.push_back({text.mid(start, textEnd - start),
                             crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = newLine + 1;
    }
    // The first real line end found overrides the default of the mode, so added lines match the
    // file.
    for (const Line &line : doc.lines) {
        if (!line.end.isEmpty()) {
            doc.newLine = line.end;
            break;
        }
    }
    return doc;
}

// The file as it is now. A missing file is empty; a file that cannot be read is
// empty for reading and an error for writing (it must not be overwritten).
Document emptyDocument(bool fixedCp1251)
{
    Document doc;
    if (fixedCp1251) {
        doc.encoding = Encoding::Cp1251;
        doc.newLine = QStringLiteral("\r\n");
    }
    return doc;
}

Document loadDocument(const QString &fileName, bool forWriting, bool fixedCp1251)
{
    QFile file(fileName);
    if (!file.exists())
        return emptyDocument(fixedCp1251);
    if (!file.open(QIODevice::ReadOnly)) {
        if (forWriting)
            throwCannotWrite(fileName);
        return emptyDocument(fixedCp1251);
    }
    return parseDocument(file.readAll(), fixedCp1251);
}

// Called after the file has been replaced. A failure is ignored because the new content is already
// in place under its name.
void syncFolderOf(const QString &fileName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself durable; best effort
        ::close(fd);
    }
}

// Writes the lines back in the document's encoding, or throws and leaves the existing file in
// place.
void saveDocument(const QString &fileName, const Document &doc)
{
    QString text;
    for (const Line &line : doc.lines)
        text += line.text + line.end;
    QByteArray bytes;
    switch (doc.encoding) {
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    case Encoding::Utf8Bom:
        bytes = s_bom + text.toUtf8();
        break;
    case Encoding::Cp1251:
        bytes = Cp1251::fromUnicode(text);
        // Converting back and comparing reveals characters that code page 1251 cannot hold. It
        // must come before the file is opened for writing, so nothing on disk is touched when it
        // fails.
        if (Cp1251::toUnicode(bytes) != text) {
            throw EQdException(QStringLiteral("Файлът ") + nativeName(fileName)
                               + QStringLiteral(" не може да бъде записан: текстът съдържа знаци "
                                                "извън кодовата таблица 1251."));
        }
        break;
    }
    // QSaveFile writes to a temporary file, and the target is replaced only by commit().
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throwCannotWrite(fileName);
    // A short write, as on a full disk, counts as a failure too.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throwCannotWrite(fileName);
    }
    if (!file.commit()) // flushes the new file to the disk, then renames it
        throwCannotWrite(fileName);
    syncFolderOf(fileName);
}

// Index of the header of the first section of that name, or -1.
qsizetype findSection(const Document &doc, const QString &section)
{
    // The name passed in must already be trimmed, since only the parsed one is trimmed here.
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const ParsedLine parsed = parseLine(doc.lines[i].text);
        if (parsed.kind == LineKind::Section && sameName(parsed.name, section))
            return qsizetype(i);
    }
    return -1;
}

// Index after the last line of the section whose header is at `header`.
qsizetype sectionEnd(const Document &doc, qsizetype header)
{
    // The section runs to the next header of any name, or to the end of the file. Comments and
    // blank lines before that header belong to it.
    for (size_t i = size_t(header) + 1; i < doc.lines.size(); ++i) {
        if (parseLine(doc.lines[i].text).kind == LineKind::Section)
            return qsizetype(i);
    }
    return qsizetype(doc.lines.size());
}

// Calls fn(index, parsed) for every key line of the first section of that name.
template <typename Fn>
void forEachKey(const Document &doc, const QString &section, Fn fn)
{
    const qsizetype header = findSection(doc, section.trimmed());
    if (header < 0)
        return;
    const qsizetype end = sectionEnd(doc, header);
    // There is no early stop, and duplicate keys are reported as well, so callers that want the
    // first one must remember that they have it.
    for (qsizetype i = header + 1; i < end; ++i) {
        const ParsedLine parsed = parseLine(doc.lines[size_t(i)].text);
        if (parsed.kind == LineKind::Key)
            fn(i, parsed);
    }
}

// The value of the first occurrence of the key; false when there is none.
bool findValue(const QString &fileName, bool fixedCp1251, const QString &section,
               const QString &key, QString &value)
{
    const Document doc = loadDocument(fileName, false, fixedCp1251);
    const QString wanted = key.trimmed();
    bool found = false;
    forEachKey(doc, section, [&](qsizetype, const ParsedLine &parsed) {
        if (!found && sameName(parsed.name, wanted)) {
            value = parsed.value;
            found = true;
        }
    });
    return found;
}

// Inserts lines at `position`; each gets the file's line end. At the end of a
// file whose last line has no line end, that line gets one and the last new line
// goes without, as the file was.
void insertLines(Document &doc, qsizetype position, const QStringList &texts)
{
    // Example: inserting "b=2" at the end of a file holding "a=1" without a line end gives "a=1",
    // a line break and "b=2", again without one.
    bool lastUnterminated = false;
    if (position == qsizetype(doc.lines.size()) && !doc.lines.empty()
        && doc.lines.back().end.isEmpty()) {
        doc.lines.back().end = doc.newLine;
        lastUnterminated = true;
    }
    std::vector<Line> added;
    for (const QString &text : texts)
        added.push_back({text, doc.newLine});
    // Relies on texts not being empty, since back() of an empty vector is undefined; both uses in
    // WriteString pass at least one line.
    if (lastUnterminated)
        added.back().end.clear();
    doc.lines.insert(doc.lines.begin() + position, added.begin(), added.end());
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Refuses names and values that parseLine would read back as something else. A key "a=b" would
// come back as key "a", and a key starting with ";" as a comment. The names must already be
// trimmed, so that a name of blanks is caught as empty.
void checkWritable(const QString &fileName, const QString &section, const QString &key,
                   const QString &value)
{
    const bool badSection = section.isEmpty() || hasLineBreak(section) || section.contains(u']');
    const bool badKey = key.isEmpty() || hasLineBreak(key) || key.contains(u'=')
        || key.startsWith(u';') || key.startsWith(u'[');
    if (badSection || badKey || hasLineBreak(value)) {
        throw EQdException(QStringLiteral("Ключът \"") + key + QStringLiteral("\" от раздел \"")
                           + section + QStringLiteral("\" не може да бъде записан във файла ")
                           + nativeName(fileName) + u'.');
    }
}

// Leaves result unchanged on failure, which covers an empty text, trailing letters and numbers
// outside int.
bool parseInteger(const QString &text, int &result)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        result = value;
    return ok;
}

} // namespace

TIniFile::TIniFile(const QString &fileName, Encoding encoding)
    : m_fileName(fileName)
    , m_encoding(encoding)
{
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    QString value;
    // A key that is present with an empty value yields the empty text, not the default.
    return findValue(m_fileName, fixedCp1251(), section, key, value) ? value : defaultValue;
}

// Checks the names, loads the file, then takes one of three ways: append a new section, replace an
// existing value, or insert a new key.
void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    checkWritable(m_fileName, sectionName, keyName, value);
    Document doc = loadDocument(m_fileName, true, fixedCp1251());
    const qsizetype header = findSection(doc, sectionName);
    if (header < 0) {
        QStringList added;
        // The separating blank line is left out when the file is empty or already ends with a
        // blank line.
        if (!doc.lines.empty() && !doc.lines.back().text.trimmed().isEmpty())
            added << QString();
        added << u'[' + sectionName + u']' << keyName + u'=' + value;
        insertLines(doc, qsizetype(doc.lines.size()), added);
        saveDocument(m_fileName, doc);
        return;
    }
    qsizetype existing = -1;
    qsizetype lastKey = -1;
    // One pass finds both the first occurrence of the key and the last key line of any name.
    forEachKey(doc, sectionName, [&](qsizetype index, const ParsedLine &parsed) {
        if (existing < 0 && sameName(parsed.name, keyName))
            existing = index;
        lastKey = index;
    });
    if (existing >= 0) {
        Line &line = doc.lines[size_t(existing)];
        // Keeps everything up to valueStart: writing 8080 over "Port = 80" keeps the first 7
        // characters and gives "Port = 8080". Whatever followed "=" and its blanks is replaced,
        // text after a ";" included.
        const QString replaced = line.text.left(parseLine(line.text).valueStart) + value;
        // An equal line means nothing to write, so the file is not replaced.
        if (replaced == line.text)
            return;
        line.text = replaced;
    } else {
        // Placing the key after the last key line leaves the blank lines and comments that close
        // the section below it.
        insertLines(doc, (lastKey >= 0 ? lastKey : header) + 1, {keyName + u'=' + value});
    }
    saveDocument(m_fileName, doc);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    // Starts as the default and is overwritten only by a valid number, so a missing key and an
    // unreadable value both return the default.
    int result = defaultValue;
    parseInteger(ReadString(section, key, QString()), result);
    return result;
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    int result = 0;
    // Words such as "true" are not integers and give the default.
    if (!parseInteger(ReadString(section, key, QString()), result))
        return defaultValue;
    return result != 0;
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::ReadSection(const QString &section, QStringList &keys) const
{
    keys.clear();
    const Document doc = loadDocument(m_fileName, false, fixedCp1251());
    forEachKey(doc, section, [&](qsizetype, const ParsedLine &parsed) {
        // The spelling of the first occurrence is the one reported.
        if (!keys.contains(parsed.name, Qt::CaseInsensitive))
            keys << parsed.name;
    });
}

void TIniFile::ReadSections(QStringList &sections) const
{
    sections.clear();
    const Document doc = loadDocument(m_fileName, false, fixedCp1251());
    for (const Line &line : doc.lines) {
        const ParsedLine parsed = parseLine(line.text);
        if (parsed.kind == LineKind::Section && !sections.contains(parsed.name, Qt::CaseInsensitive))
            sections << parsed.name;
    }
}

void TIniFile::ReadSectionValues(const QString &section, QStringList &values) const
{
    values.clear();
    // Names are tracked apart because the entries of values also hold "=" and the value.
    QStringList seen;
    const Document doc = loadDocument(m_fileName, false, fixedCp1251());
    forEachKey(doc, section, [&](qsizetype, const ParsedLine &parsed) {
        if (!seen.contains(parsed.name, Qt::CaseInsensitive)) {
            seen << parsed.name;
            values << parsed.name + u'=' + parsed.value;
        }
    });
}

bool TIniFile::SectionExists(const QString &section) const
{
    const Document doc = loadDocument(m_fileName, false, fixedCp1251());
    return findSection(doc, section.trimmed()) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    QString value;
    return findValue(m_fileName, fixedCp1251(), section, key, value);
}

// Removes duplicates of the key too; otherwise the next one would become the value that reads
// return.
void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    Document doc = loadDocument(m_fileName, true, fixedCp1251());
    const QString wanted = key.trimmed();
    std::vector<qsizetype> doomed;
    forEachKey(doc, section, [&](qsizetype index, const ParsedLine &parsed) {
        if (sameName(parsed.name, wanted))
            doomed.push_back(index);
    });
    if (doomed.empty())
        return;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        doc.lines.erase(doc.lines.begin() + *it);
    saveDocument(m_fileName, doc);
}

void TIniFile::EraseSection(const QString &section)
{
    Document doc = loadDocument(m_fileName, true, fixedCp1251());
    const QString wanted = section.trimmed();
    bool erased = false;
    // Searches again after each erase because the indexes have moved. Each round removes at least
    // the header, so the loop ends.
    for (qsizetype header = findSection(doc, wanted); header >= 0;
         header = findSection(doc, wanted)) {
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + sectionEnd(doc, header));
        erased = true;
    }
    if (erased)
        saveDocument(m_fileName, doc);
}
