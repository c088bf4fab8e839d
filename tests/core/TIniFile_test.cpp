/*
 * Pins down how TIniFile reads and edits INI files, mostly by comparing whole files byte for byte.
 * A typical test writes raw bytes, opens a TIniFile on them, reads or changes values and then
 * compares the bytes on disk, so an unwanted change to layout, line ends or encoding shows up as
 * well. By default the encoding is detected from the content; the last tests fix it to code page
 * 1251. Lookups ignore letter case, the first duplicate wins, and edits touch only the lines they
 * have to.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Cp1251.h"
#include "EQdException.h"
#include "TIniFile.h"

namespace {

class TIniFileTest : public testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("test.ini")) const
    {
        return m_dir.filePath(name);
    }

    // Replaces the old content, since WriteOnly truncates the file. The tests call it before they
    // construct the TIniFile that works on the same path.
    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini"))
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readBytes(const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        // The marker keeps a file that does not exist apart from an empty one, which would give an
        // empty array.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// Relies on the compiler storing narrow literals as UTF-8. The text ends at the first zero byte,
// so it cannot carry binary data with zeros.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

} // namespace

TEST_F(TIniFileTest, NamesIgnoreLetterCaseLatinAndCyrillic)
{
    writeBytes(utf8("[Общи]\nИме = Иван Петров \n[Main]\nPath=/opt/x\n"));
    TIniFile ini(path());
    // The value comes back without the blank that follows it in the file.
    EXPECT_EQ(ini.ReadString(QStringLiteral("общи"), QStringLiteral("ИМЕ"), QString()),
              QStringLiteral("Иван Петров"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("path"), QString()),
              QStringLiteral("/opt/x"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("ОБЩИ")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("main"), QStringLiteral("PATH")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("main"), QStringLiteral("Име")));

    ini.WriteString(QStringLiteral("ОБЩИ"), QStringLiteral("име"), QStringLiteral("Мария"));
    // The file keeps its own spelling of the section and key and the blanks around the equals
    // sign; only the value is replaced, and the blank that trailed the old value goes with it.
    EXPECT_EQ(readBytes(), utf8("[Общи]\nИме = Мария\n[Main]\nPath=/opt/x\n"));
}

TEST_F(TIniFileTest, WritesKeepEverythingElseByteForByte)
{
    // Mixes comments, a key before any section, plain text, spaced values and blank lines, so that
    // an edit which rebuilt the file from parsed values would be caught.
    const QByteArray original =
        "; settings\r\n"
        "orphan=before any section\r\n"
        "\r\n"
        "[First]\r\n"
        "# not a comment to Windows, but no key either\r\n"
        "Alpha = 1\r\n"
        "; Beta=commented out\r\n"
        "Gamma=  spaced  \r\n"
        "just text\r\n"
        "\r\n"
        "\r\n"
        "[Second]\r\n"
        "Delta=4\r\n"
        "  \r\n";
    writeBytes(original);
    TIniFile ini(path());
    // Blanks around the value are trimmed for the reader only; the bytes below still hold them.
    EXPECT_EQ(ini.ReadString(QStringLiteral("First"), QStringLiteral("Gamma"), QString()),
              QStringLiteral("spaced"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("First"), QStringLiteral("Beta")));
    // A key ahead of the first header belongs to no section, so it must not be found in the one
    // that follows.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("First"), QStringLiteral("orphan")));

    ini.WriteString(QStringLiteral("First"), QStringLiteral("Alpha"), QStringLiteral("10"));
    ini.WriteString(QStringLiteral("First"), QStringLiteral("Epsilon"), QStringLiteral("5"));
    ini.WriteString(QStringLiteral("Second"), QStringLiteral("Zeta"), QStringLiteral("6"));
    ini.WriteString(QStringLiteral("Third"), QStringLiteral("Eta"), QStringLiteral("7"));
    // Epsilon goes right after Gamma, the last key of its section, and so ahead of the plain text.
    // Zeta likewise goes ahead of the line of blanks. That line already separates the end of the
    // file from the new section, so no further blank line is added before [Third].
    EXPECT_EQ(readBytes(), QByteArray(
        "; settings\r\n"
        "orphan=before any section\r\n"
        "\r\n"
        "[First]\r\n"
        "# not a comment to Windows, but no key either\r\n"
        "Alpha = 10\r\n"
        "; Beta=commented out\r\n"
        "Gamma=  spaced  \r\n"
        "Epsilon=5\r\n"
        "just text\r\n"
        "\r\n"
        "\r\n"
        "[Second]\r\n"
        "Delta=4\r\n"
        "Zeta=6\r\n"
        "  \r\n"
        "[Third]\r\n"
        "Eta=7\r\n"));

    // Writing the value a key already has leaves the file alone.
    const QByteArray before = readBytes();
    // The names differ from the file in letter case, which must not count as a change either.
    ini.WriteString(QStringLiteral("first"), QStringLiteral("alpha"), QStringLiteral("10"));
    EXPECT_EQ(readBytes(), before);
}

TEST_F(TIniFileTest, NewSectionAndKeyFollowTheFileLayout)
{
    // No line end after the last line: the file stays so.
    writeBytes(utf8("[A]\nx=1"));
    TIniFile ini(path());
    ini.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    // The old last line gains a line end because another line now follows it, and the new last
    // line has none, as before.
    EXPECT_EQ(readBytes(), utf8("[A]\nx=1\ny=2"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    // A new section is set off by one blank line when the file does not already end in one.
    EXPECT_EQ(readBytes(), utf8("[A]\nx=1\ny=2\n\n[B]\nz=3"));

    // A section without keys gets its first key right after the header.
    writeBytes(utf8("[Empty]\n; note\n\n[Next]\n"), QStringLiteral("b.ini"));
    TIniFile other(path(QStringLiteral("b.ini")));
    other.WriteString(QStringLiteral("empty"), QStringLiteral("k"), QStringLiteral("v"));
    // With no key to follow, the new one goes directly under the header and not after the comment,
    // which stays in its section.
    EXPECT_EQ(readBytes(QStringLiteral("b.ini")), utf8("[Empty]\nk=v\n; note\n\n[Next]\n"));
}

TEST_F(TIniFileTest, KeepsTheEncodingItRead)
{
    const QString cyrillic = QStringLiteral("[Фирма]\r\nИме=ЕТ Звезда\r\nГрад=София\r\n");
    const QByteArray cp1251 = Cp1251::fromUnicode(cyrillic);
    // Makes sure the two encodings differ for this text; with equal bytes the test would prove
    // nothing.
    ASSERT_NE(cp1251, cyrillic.toUtf8());
    writeBytes(cp1251);
    TIniFile ini(path());
    // The first letters of the section name are the bytes D4 E8. D4 would open a two-byte UTF-8
    // sequence, but E8 cannot continue one, so the file is not valid UTF-8 and is read as code
    // page 1251.
    EXPECT_EQ(ini.ReadString(QStringLiteral("фирма"), QStringLiteral("име"), QString()),
              QStringLiteral("ЕТ Звезда"));
    ini.WriteString(QStringLiteral("Фирма"), QStringLiteral("Име"), QStringLiteral("ООД Луна"));
    ini.WriteString(QStringLiteral("Фирма"), QStringLiteral("Улица"), QStringLiteral("Шипка"));
    // Both the changed value and the newly added key are written in the code page the file was
    // read in, with its CRLF line ends.
    EXPECT_EQ(readBytes(), Cp1251::fromUnicode(QStringLiteral(
        "[Фирма]\r\nИме=ООД Луна\r\nГрад=София\r\nУлица=Шипка\r\n")));

    // A character that code page 1251 lacks is refused, and the file stays as it was.
    const QByteArray before = readBytes();
    // Refusing is the only way to keep the data: a substitute character would silently alter the
    // name, and switching to UTF-8 would change the encoding of the whole file.
    EXPECT_THROW(ini.WriteString(QStringLiteral("Фирма"), QStringLiteral("Име"),
                                 QStringLiteral("Łódź")), EQdException);
    EXPECT_EQ(readBytes(), before);

    // UTF-8 with a BOM keeps the BOM; UTF-8 without one stays without.
    const QByteArray bom("\xEF\xBB\xBF");
    writeBytes(bom + utf8("[Фирма]\nИме=Звезда\n"), QStringLiteral("bom.ini"));
    TIniFile withBom(path(QStringLiteral("bom.ini")));
    // Finding the section shows that the three BOM bytes are not taken as part of the first line,
    // where they would hide the opening bracket.
    EXPECT_TRUE(withBom.SectionExists(QStringLiteral("фирма")));
    withBom.WriteString(QStringLiteral("Фирма"), QStringLiteral("Име"), QStringLiteral("Луна"));
    EXPECT_EQ(readBytes(QStringLiteral("bom.ini")), bom + utf8("[Фирма]\nИме=Луна\n"));

    writeBytes(utf8("[Фирма]\nИме=Звезда\n"), QStringLiteral("plain.ini"));
    TIniFile plain(path(QStringLiteral("plain.ini")));
    plain.WriteString(QStringLiteral("Фирма"), QStringLiteral("Име"), QStringLiteral("Łódź"));
    // The same name that code page 1251 refused is accepted here, because the file was read as
    // UTF-8.
    EXPECT_EQ(readBytes(QStringLiteral("plain.ini")), utf8("[Фирма]\nИме=Łódź\n"));
}

TEST_F(TIniFileTest, InvalidUtf8IsReadAsCp1251)
{
    // Overlong form of "/" and an encoded surrogate are not valid UTF-8.
    for (const QByteArray &bytes : {QByteArray("[S]\nk=\xC0\xAF\n"),
                                    QByteArray("[S]\nk=\xED\xA0\x80\n")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        writeBytes(bytes);
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()),
                  Cp1251::toUnicode(bytes.mid(6, bytes.size() - 7)));
        ini.WriteString(QStringLiteral("S"), QStringLiteral("n"), QStringLiteral("я"));
        // The letter takes the single byte FF in code page 1251. In UTF-8 it would take two, so
        // this shows that the write kept the fallback encoding.
        EXPECT_EQ(readBytes(), bytes + "n=\xFF\n");
    }
}

TEST_F(TIniFileTest, FirstOfDuplicatesWins)
{
    writeBytes(utf8("[A]\nk=1\nK=2\n[b]\n[a]\nk=3\nonly=9\n"));
    TIniFile ini(path());
    // Three lines match when case is ignored: k and K in the first section and k in the later [a].
    // The topmost one counts.
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("k"), QString()),
              QStringLiteral("1"));
    // Sections of the same name are not merged, so a key that stands only in the second one stays
    // invisible.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("only")));
    QStringList list;
    ini.ReadSection(QStringLiteral("A"), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("k")});
    ini.ReadSections(list);
    // The repeated section is listed once, in the spelling and at the place of its first header.
    EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));

    ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("5"));
    // The write changes the same line a read would find, so reading afterwards gives the new
    // value. The duplicates stay as they were.
    EXPECT_EQ(readBytes(), utf8("[A]\nk=5\nK=2\n[b]\n[a]\nk=3\nonly=9\n"));
}

TEST_F(TIniFileTest, SectionListings)
{
    writeBytes(utf8("[S]\n b = two \n; c=3\na=1\n[T]\nz=0\n"));
    TIniFile ini(path());
    // The listing calls replace what the list held, even when the section does not exist, as the
    // last check shows.
    QStringList list(QStringLiteral("stale"));
    ini.ReadSection(QStringLiteral("s"), list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    ini.ReadSectionValues(QStringLiteral("S"), list);
    // Each entry is put together from the trimmed name and value, so " b = two " becomes "b=two".
    // Entries follow the order of the file, and the commented line is left out.
    EXPECT_EQ(list, (QStringList{QStringLiteral("b=two"), QStringLiteral("a=1")}));
    ini.ReadSection(QStringLiteral("none"), list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(TIniFileTest, IntegerAndBoolRules)
{
    // One value text with the results expected from it. Two columns for the boolean, with opposite
    // defaults, separate a real result from a fallback: "1" gives true in both, while "true" gives
    // back whichever default was passed.
    struct Case {
        const char *text;
        int integer; // with default 42
        bool boolean; // with default true
        bool booleanFalseDefault; // with default false
    };
    // Only a complete decimal number that fits in 32 bits counts, with a sign and outer blanks
    // allowed. 2147483647 is still read, while 2147483648 overflows and yields the default 42. Any
    // number other than zero is true, including -7.
    const Case cases[] = {
        {"0", 0, false, false},
        {"1", 1, true, true},
        {"-7", -7, true, true},
        {"+3", 3, true, true},
        {" 12 ", 12, true, true},
        {"2147483647", 2147483647, true, true},
        {"2147483648", 42, true, false},
        {"", 42, true, false},
        {"true", 42, true, false},
        {"1.5", 42, true, false},
        {"0x10", 42, true, false},
        {"12abc", 42, true, false},
    };
    // The case at index i is stored under the key "k" followed by i, so the overflowing number
    // stands under k6. The reading loop builds the same names.
    QByteArray file("[N]\n");
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\n";
    writeBytes(file);
    TIniFile ini(path());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const QString key = QStringLiteral("k%1").arg(i);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), key, 42), cases[i].integer);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("N"), key, true), cases[i].boolean);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("N"), key, false), cases[i].booleanFalseDefault);
    }
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("missing"), -1), -1);

    ini.WriteBool(QStringLiteral("W"), QStringLiteral("on"), true);
    ini.WriteBool(QStringLiteral("W"), QStringLiteral("off"), false);
    ini.WriteInteger(QStringLiteral("W"), QStringLiteral("n"), -15);
    // Booleans are stored as 1 and 0, which ReadBool takes as numbers. Only the end of the file is
    // compared, since the cases above it do not matter here.
    EXPECT_TRUE(readBytes().endsWith("\n[W]\non=1\noff=0\nn=-15\n"));
}

TEST_F(TIniFileTest, DeleteKeyAndEraseSection)
{
    writeBytes(utf8("; top\n[A]\nx=1\ny=2\nX=3\n\n[B]\nz=1\n[a]\nw=1\n[C]\nq=1\n"));
    TIniFile ini(path());
    // Removes x=1 as well as X=3. As the first duplicate wins, deleting only the upper line would
    // bring the lower one to light and the key would still exist.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_EQ(readBytes(), utf8("; top\n[A]\ny=2\n\n[B]\nz=1\n[a]\nw=1\n[C]\nq=1\n"));

    // Nothing to delete: the file is not rewritten.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("nothing"));
    ini.DeleteKey(QStringLiteral("Nowhere"), QStringLiteral("y"));
    ini.EraseSection(QStringLiteral("Nowhere"));
    EXPECT_EQ(readBytes(), utf8("; top\n[A]\ny=2\n\n[B]\nz=1\n[a]\nw=1\n[C]\nq=1\n"));

    ini.EraseSection(QStringLiteral("A"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("a")));
    // Both [A] and the later [a] go, for the same reason as with duplicate keys, along with the
    // blank line that closed the first. The comment above the first header belongs to no section
    // and stays.
    EXPECT_EQ(readBytes(), utf8("; top\n[B]\nz=1\n[C]\nq=1\n"));
}

TEST_F(TIniFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite)
{
    TIniFile ini(path(QStringLiteral("new.ini")));
    EXPECT_EQ(ini.FileName(), path(QStringLiteral("new.ini")));
    // A file that does not exist is no error for a reader; it behaves like an empty one and the
    // caller's default comes back.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 7), 7);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("S")));
    QStringList list(QStringLiteral("stale"));
    ini.ReadSections(list);
    EXPECT_TRUE(list.isEmpty());
    ini.DeleteKey(QStringLiteral("S"), QStringLiteral("k"));
    ini.EraseSection(QStringLiteral("S"));
    // Deleting from a file that does not exist must not create an empty one.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.ini"))));

    ini.WriteString(QStringLiteral("Общи"), QStringLiteral("Име"), QStringLiteral("Иван"));
    // With no content to take a layout from, the default mode writes UTF-8 without a BOM and plain
    // newlines, and puts no blank line ahead of the first section.
    EXPECT_EQ(readBytes(QStringLiteral("new.ini")), utf8("[Общи]\nИме=Иван\n"));
}

TEST_F(TIniFileTest, FailedWriteRaisesAndChangesNothing)
{
    const QString missingFolder = path(QStringLiteral("no-such-folder/x.ini"));
    TIniFile ini(missingFolder);
    try {
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        // Reached only when the write did not throw; without it the test would pass without having
        // checked the message.
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        // The message shows the path with the separators of the platform, so the expected text has
        // to be converted the same way.
        EXPECT_EQ(e.message(), QStringLiteral("Файлът ") + QDir::toNativeSeparators(missingFolder)
                                   + QStringLiteral(" не може да бъде записан."));
    }
    // The missing folder is reported and not created on the way.
    EXPECT_FALSE(QDir(path(QStringLiteral("no-such-folder"))).exists());

    // Names and values that would break the line structure are refused.
    writeBytes(utf8("[S]\nk=v\n"));
    TIniFile good(path());
    // Written as it is, this value would add a section and a key of its own to the file.
    EXPECT_THROW(good.WriteString(QStringLiteral("S"), QStringLiteral("k"),
                                  QStringLiteral("a\n[Evil]\nx=1")), EQdException);
    // Read back, the line "a=b=v" would be split at the first equals sign and give key a with
    // value b=v.
    EXPECT_THROW(good.WriteString(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")),
                 EQdException);
    EXPECT_THROW(good.WriteString(QStringLiteral("S]x"), QStringLiteral("k"), QStringLiteral("v")),
                 EQdException);
    // Names are trimmed when read, so a key made only of blanks could not be found again.
    EXPECT_THROW(good.WriteString(QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("v")),
                 EQdException);
    EXPECT_EQ(readBytes(), utf8("[S]\nk=v\n"));
}

TEST_F(TIniFileTest, FixedCp1251ModeCreatesCp1251FileWithCrLfLines)
{
    // The fixed encoding also decides the layout of a new file: CRLF line ends, where the default
    // mode uses plain newlines.
    TIniFile ini(path(), TIniFile::Encoding::Cp1251);
    ini.WriteString(QStringLiteral("DataEmployer"), QStringLiteral("BUL/EGN/PNF"),
                    QStringLiteral("121212120"));
    // The key is a Latin D followed by three Cyrillic letters that look like the Latin ones in
    // DATE. The escapes make this visible, and retyping the name by eye would produce another key.
    ini.WriteString(QStringLiteral("Date Begin"), QStringLiteral("D\u0410\u0422\u0415"),
                    QStringLiteral("01/02/2026"));
    ini.WriteString(QStringLiteral("Date Begin"), QStringLiteral("DATE"), QStringLiteral("Латин"));
    // Written last, yet it belongs under the first section, so it has to go in before the blank
    // line that separates the two sections.
    ini.WriteString(QStringLiteral("DataEmployer"), QStringLiteral("NAME"), QStringLiteral("Фирма ООД"));
    const QByteArray expected = QByteArray("[DataEmployer]\r\nBUL/EGN/PNF=121212120\r\nNAME=")
        + Cp1251::fromUnicode(u"Фирма ООД") + QByteArray("\r\n\r\n[Date Begin]\r\nD")
        + Cp1251::fromUnicode(u"АТЕ") + QByteArray("=01/02/2026\r\nDATE=")
        + Cp1251::fromUnicode(u"Латин") + QByteArray("\r\n");
    EXPECT_EQ(readBytes(), expected);
    // The mixed-script key and its all-Latin look-alike are two keys.
    EXPECT_EQ(ini.ReadString(QStringLiteral("date begin"), QStringLiteral("d\u0430\u0442\u0435"),
                             QString()),
              QStringLiteral("01/02/2026"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Date Begin"), QStringLiteral("date"), QString()),
              QStringLiteral("Латин"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("dataemployer"), QStringLiteral("bul/egn/pnf"), QString()),
              QStringLiteral("121212120"));
}

TEST_F(TIniFileTest, FixedCp1251ModeNeverGuessesUtf8)
{
    // 0xD0 0x90 is "А" in UTF-8 and "Рђ" in code page 1251.
    const QByteArray bytes("[S]\r\nK=\xD0\x90\r\nN=1");
    writeBytes(bytes);
    TIniFile fixed(path(), TIniFile::Encoding::Cp1251);
    // Opened on the same bytes in the default mode. They form valid UTF-8, so here the detection
    // settles on UTF-8 and gives another letter.
    TIniFile guessed(path());
    EXPECT_EQ(fixed.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("Рђ"));
    EXPECT_EQ(guessed.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("А"));
    fixed.WriteString(QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("Я"));
    // The new letter is the single byte DF, and the two bytes of K are unchanged. The last line
    // still has no line end, as in the input.
    EXPECT_EQ(readBytes(), QByteArray("[S]\r\nK=\xD0\x90\r\nN=1\r\nM=\xDF"));
}

TEST_F(TIniFileTest, FixedCp1251ModeGivesCrLfToAFileWithoutLineEnd)
{
    // The only line has no line end, so there is none to copy and the CRLF has to come from the
    // fixed mode.
    writeBytes(QByteArray("[S]"));
    TIniFile ini(path(), TIniFile::Encoding::Cp1251);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("в"));
    EXPECT_EQ(readBytes(), QByteArray("[S]\r\nK=\xE2"));
}
