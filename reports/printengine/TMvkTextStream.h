#pragma once

#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

// A search hit in a text report: the line (from 1), the column (from 0) and the
// length of the hit within the line, and the length that runs into the next line.
struct TTextHit
{
    int line = 0;
    int column = 0;
    int length = 0;
    int carried = 0;

    bool IsEmpty() const { return line == 0; }
    bool operator==(const TTextHit &) const = default;
};

// The line index of a text report file in its own code page: lines end at CR LF
// (and at the end of the file); lines holding the page-break mark "%break" are
// listed. Lines are read as bytes, so the engine works on the file's code page.
class TMvkTextStream
{
public:
    // Opens the file and indexes it; EQdException "Не мога да отворя файл %s" when
    // it cannot be opened.
    explicit TMvkTextStream(const QString &fileName);

    // Indexes the file again, showing the progress through a progress window.
    void BuildIndex();

    int LineCount() const { return int(m_offsets.size()) - 1; }
    // Length in bytes of the longest line, line end excluded.
    int LongestLine() const { return m_longest; }
    // Numbers of the lines that hold "%break", in file order.
    const std::vector<int> &BreakLines() const { return m_breaks; }

    // Line n (from 1) without its line end and without any byte of code 13 or
    // less; empty for a line out of range.
    QByteArray ReadLine(int n);

    // Searches for the text (upper-cased the Cyrillic way) from the last hit on
    // (from line 1 when the hit is empty); an empty hit when there is none.
    TTextHit FindText(const TTextHit &from, const QByteArray &text);

    // The bytes upper-cased: a..z and the code page 1251 letters 224..255.
    static QByteArray UpperCase(const QByteArray &bytes);

private:
    QFile m_file;
    std::vector<qint64> m_offsets;
    std::vector<int> m_breaks;
    int m_longest = 0;
};
