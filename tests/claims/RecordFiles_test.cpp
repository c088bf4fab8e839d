/*
 * Checks how records of 23 comma-separated fields are read, written and kept in a folder's data
 * files. The first tests run the reader and the writer on text alone, and a round trip joins the
 * two. The fixture tests then drive RecordFiles on real files, where each calls openAll before
 * working on a single file, and most compare the raw bytes on disk as well as the records in
 * memory. Record and field numbers count from 1, the field arrays from 0. A record with an export
 * stamp in its last field can no longer be changed or deleted.
 */
#include <QDir>

#include "ClaimsFixtures.h"
#include "DelimitedTextReader.h"
#include "DelimitedTextWriter.h"
#include "EQdException.h"
#include "RecordFiles.h"
#include "RecordingMessageSink.h"

namespace {

// A row compares just the fields it lists, so the others go unchecked. The line count must be at
// least 1, because the test looks at the first line whatever the row is about.
struct ReadCase {
    const char *name;
    const char *text; // UTF-8
    int lines;
    std::vector<std::pair<int, const char *>> fields; // of the first line: 1-based field, value
};

// GoogleTest finds this overload through argument-dependent lookup and prints the row's name in a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordLineReading : public testing::TestWithParam<ReadCase> {};

TEST_P(RecordLineReading, ReadsFieldsAsWritten)
{
    const ReadCase &c = GetParam();
    const auto lines = DelimitedTextReader::read(QString::fromUtf8(c.text), 23);
    // Both sizes are asserted and not merely expected: front() on an empty result, or an index
    // past the last field, would be invalid, so the test has to stop here first.
    ASSERT_EQ(int(lines.size()), c.lines);
    ASSERT_EQ(lines.front().fields.size(), 23);
    for (const auto &[field, value] : c.fields)
        EXPECT_EQ(lines.front().fields[field - 1], QString::fromUtf8(value)) << "Field" << field;
}

// A quoted field ends only at a quote before a comma or line end. So "a" b,c never closes and
// gives one field, a" b,c, while in "a"b",c the third quote closes and leaves a"b. In "a""b""",c
// the last three quotes are a doubled quote and the closing one, giving a"b". Bare fields lose
// leading blanks and control characters and also trailing blanks. Short lines are filled up to 23
// empty fields, and a 24th value is dropped, not joined to the 23rd. Row names become test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RecordLineReading, testing::Values(
    ReadCase{"bare_fields", "a,b ,c", 1, {{1, "a"}, {2, "b"}, {3, "c"}, {4, ""}, {23, ""}}},
    ReadCase{"quoted_empty_stamp", "a,\"\"", 1, {{1, "a"}, {2, ""}}},
    ReadCase{"quoted_stamp", "x,\"2026.03.10.09.30\"\r\n", 1, {{2, "2026.03.10.09.30"}}},
    ReadCase{"control_characters_before_a_field", "\t  a,\x01\x1f b", 1, {{1, "a"}, {2, "b"}}},
    ReadCase{"leading_blanks_in_bare_field", "   Иван,x", 1, {{1, "Иван"}}},
    ReadCase{"comma_inside_quotes", "\"a,b\",c", 1, {{1, "a,b"}, {2, "c"}}},
    ReadCase{"quote_closes_only_before_comma_or_line_end", "\"a\" b,c", 1, {{1, "a\" b,c"}, {2, ""}}},
    ReadCase{"lone_quote_inside_stays", "\"a\"b\",c", 1, {{1, "a\"b"}, {2, "c"}}},
    ReadCase{"doubled_quotes_read_as_one", "\"a\"\"b\"\"\",c", 1, {{1, "a\"b\""}, {2, "c"}}},
    ReadCase{"crlf_inside_quotes", "\"a\r\nb\",c\r\nnext", 2, {{1, "a\r\nb"}, {2, "c"}}},
    ReadCase{"lf_inside_quotes", "\"a\nb\",c", 1, {{1, "a\nb"}, {2, "c"}}},
    ReadCase{"line_ends_lf_cr_crlf", "a\nb\rc\r\nd", 4, {{1, "a"}}},
    ReadCase{"blank_lines_skipped", "\r\n  \r\na\r\n\r\n", 1, {{1, "a"}}},
    ReadCase{"more_than_23_fields",
             "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24", 1,
             {{22, "22"}, {23, "23"}}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TInfoRecord certificate()
{
    TInfoRecord r;
    const char *values[22] = {"121212121", "0", "", "7501020018", "0", "Иван", "Петров", "Иванов",
                              "0", "A20090000077", "1", "3", "2026", "15", "3", "2026", "1",
                              "01;", "2", "", "", "ZUVWIN"};
    // values[0] becomes field 1 and values[21] field 22. Field 23, the export stamp, stays empty,
    // and that is why the record counts as not exported.
    for (int i = 0; i < 22; ++i)
        r.fields[size_t(i)] = QString::fromUtf8(values[i]);
    return r;
}

// Built from certificate() so that both carry the same person id; duplicate checks and searches
// must then tell the two apart by file and kind.
TInfoRecord application()
{
    TInfoRecord r = certificate();
    r[RecordField::DocumentKind] = QStringLiteral("1");
    r[RecordField::CertificateKey].clear();
    // An absent date is a 0 in each of its parts, not an empty field, which gives the run
    // 0,0,0,0,0,0 in the expected lines.
    for (RecordField f : {RecordField::LeaveDay, RecordField::LeaveMonth, RecordField::LeaveYear,
                          RecordField::ReturnDay, RecordField::ReturnMonth, RecordField::ReturnYear})
        r[f] = QStringLiteral("0");
    return r;
}

TEST(RecordLineWriting, GoldenLines)
{
    EXPECT_EQ(DelimitedTextWriter::newRecordLine(certificate(), RecordFileKind::Certificates),
              QStringLiteral("121212121,0,,7501020018,0,Иван,Петров,Иванов,0,A20090000077,1,3,2026,"
                             "15,3,2026,1,01;,2,,,ZUVWIN,\"\""));
    // The empty key is written as "" here, while rewrittenLine below leaves nothing between the
    // two commas. Both read back as an empty field but the bytes differ, so one function can't
    // replace the other.
    EXPECT_EQ(DelimitedTextWriter::newRecordLine(application(), RecordFileKind::Applications),
              QStringLiteral("121212121,0,,7501020018,0,Иван,Петров,Иванов,1,\"\",0,0,0,0,0,0,1,"
                             "01;,2,,,ZUVWIN,\"\""));
    TInfoRecord changed = application();
    // Rewriting trims the blanks around this name. The next value holds a comma and quotes, so it
    // is wrapped and its quotes are doubled: Пе,"т" becomes "Пе,""т""", where the last three
    // characters are one doubled quote and the closing one.
    changed[RecordField::FirstName] = QStringLiteral(" Мария ");
    changed[RecordField::FamilyName] = QStringLiteral("Пе,\"т\"");
    EXPECT_EQ(DelimitedTextWriter::rewrittenLine(changed),
              QStringLiteral("121212121,0,,7501020018,0,Мария,Петров,\"Пе,\"\"т\"\"\",1,,0,0,0,0,0,"
                             "0,1,01;,2,,,ZUVWIN,\"\""));
    // The stamp is quoted whether it is empty or filled, although it holds no comma or quote.
    changed[RecordField::ExportStamp] = QStringLiteral("2026.03.10.09.30");
    EXPECT_TRUE(DelimitedTextWriter::rewrittenLine(changed).endsWith(
        QStringLiteral(",ZUVWIN,\"2026.03.10.09.30\"")));
}

TEST(RecordLineWriting, ValuesWithCommasQuotesAndLineBreaksRoundTrip)
{
    TInfoRecord r = application();
    r[RecordField::AttachmentCodes] = QStringLiteral("01,02;");
    // Written bare, this leading quote would open a quoted field, and the quote before на would
    // not end it, so the fields after it would be swallowed.
    r[RecordField::FirstName] = QStringLiteral("\"Ан\"на");
    // The line break must end up inside quotes, or the reader would split the record in two; the
    // size check below would catch that.
    r[RecordField::MiddleName] = QStringLiteral("a\r\nb");
    r[RecordField::CertificateKey] = QStringLiteral("x\"y");
    for (const QString &line : {DelimitedTextWriter::newRecordLine(r, RecordFileKind::Attachments),
                                DelimitedTextWriter::rewrittenLine(r)}) {
        // Shows which of the two written lines a failure belongs to, since both go through the
        // same checks.
        SCOPED_TRACE(line.toStdString());
        const auto read = DelimitedTextReader::read(line, 23);
        ASSERT_EQ(read.size(), 1u);
        for (int n = 1; n <= 23; ++n)
            EXPECT_EQ(read[0].fields[n - 1], r.field(n)) << "Field" << n;
    }
}

class RecordFilesTest : public ProgramFolderFixture
{
protected:
    QString pathOf(RecordFileKind kind) const { return dataFile(RecordFileName(kind)); }
    QByteArray bytesOf(RecordFileKind kind) const { return readFile(pathOf(kind)); }
    // Encodes the text as Windows-1251 and leaves line ends as given, so a test can plant a file
    // with \n, a lone \r or no line end at all.
    void writeLines(RecordFileKind kind, const QString &text)
    {
        writeFile(pathOf(kind), Cp1251::fromUnicode(text));
    }

    // RecordFiles is never handed this sink, yet its refusals are read from here. As a member it
    // exists before the test body runs and outlives the RecordFiles objects made there.
    RecordingMessageSink m_sink;
};

TEST_F(RecordFilesTest, MissingAndEmptyFilesHaveNoRecords)
{
    // Creates the applications file with no bytes, while the certificates file is not written by
    // this test. Both must behave alike after openAll.
    writeLines(RecordFileKind::Applications, QString());
    RecordFiles files(folder());
    files.openAll();
    for (RecordFileKind k : {RecordFileKind::Certificates, RecordFileKind::Applications}) {
        EXPECT_EQ(files.file(k).count(), 0);
        // Position 0 means that no record is current, as real positions start at 1. current() is
        // null then, so it must be tested before it is dereferenced.
        EXPECT_EQ(files.file(k).position(), 0);
        EXPECT_EQ(files.file(k).current(), nullptr);
    }
}

TEST_F(RecordFilesTest, OpenAppendChangeDeleteKeepUntouchedLinesExactly)
{
    // A line written elsewhere: blanks, a quoted key, no Field23.
    const QString foreign = QStringLiteral(
        "121212121, 0,,7501020018,0,Иван,Петров,Иванов,0,\"A20090000077\",1,3,2026,15,3,2026,0,,2,,,ZUVWIN");
    // Mixes \n, an empty line and a lone \r on purpose. The empty line is no record, so two are
    // expected.
    writeLines(RecordFileKind::Certificates, foreign + QStringLiteral("\n\n") + foreign
                                                 + QStringLiteral("\r"));
    RecordFiles files(folder());
    files.openAll();
    RecordFile &b = files.file(RecordFileKind::Certificates);
    ASSERT_EQ(b.count(), 2);
    EXPECT_EQ(b.position(), 2); // the last record is current
    EXPECT_EQ((*b.current())[RecordField::Fund], QStringLiteral("0"));
    // The planted line has 22 fields; the missing 23rd reads as an empty stamp.
    EXPECT_FALSE(b.current()->isExported());

    TInfoRecord added = certificate();
    added[RecordField::PersonId] = QStringLiteral("7504300007");
    b.append(added);
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(b.position(), 3);
    const QString addedLine = DelimitedTextWriter::newRecordLine(added, RecordFileKind::Certificates);
    // The earlier lines keep their text, down to the blank before the second field and the quotes
    // around the key. Only what lies between lines changes: each line end becomes \r\n and the
    // empty line is gone.
    EXPECT_EQ(bytesOf(RecordFileKind::Certificates),
              Cp1251::fromUnicode(foreign + QStringLiteral("\r\n") + foreign + QStringLiteral("\r\n")
                                  + addedLine + QStringLiteral("\r\n")));

    b.setPosition(1);
    TInfoRecord changed = b.record(1);
    changed[RecordField::FirstName] = QStringLiteral("Георги");
    // Replaces the record chosen by setPosition(1); the copy itself carries no position.
    ASSERT_TRUE(b.changeCurrent(changed));
    // Only the changed record takes the writer's own form: the blank and the key's quotes go, and
    // an empty stamp is added as the 23rd field. Record 2 began with the same text and must stay
    // as it was.
    const QString changedLine = DelimitedTextWriter::rewrittenLine(b.record(1));
    EXPECT_EQ(changedLine,
              QStringLiteral("121212121,0,,7501020018,0,Георги,Петров,Иванов,0,A20090000077,1,3,"
                             "2026,15,3,2026,0,,2,,,ZUVWIN,\"\""));
    EXPECT_EQ(bytesOf(RecordFileKind::Certificates),
              Cp1251::fromUnicode(changedLine + QStringLiteral("\r\n") + foreign
                                  + QStringLiteral("\r\n") + addedLine + QStringLiteral("\r\n")));
    // The quoted key and the rewritten bare key read alike.
    RecordFiles again(folder());
    // Loads the file anew, so the comparison covers what is on disk and not what b holds in
    // memory.
    again.openAll();
    EXPECT_EQ(again.file(RecordFileKind::Certificates).record(1)[RecordField::CertificateKey],
              again.file(RecordFileKind::Certificates).record(2)[RecordField::CertificateKey]);

    b.setPosition(2);
    // Removing record 2 of 3 makes the one before it current, hence position 1, and the appended
    // record moves up from 3 to 2.
    ASSERT_TRUE(b.deleteCurrent());
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(b.position(), 1);
    EXPECT_EQ(bytesOf(RecordFileKind::Certificates),
              Cp1251::fromUnicode(changedLine + QStringLiteral("\r\n") + addedLine
                                  + QStringLiteral("\r\n")));
    EXPECT_TRUE(m_sink.messages().empty());
}

TEST_F(RecordFilesTest, ExportedRecordsRefuseChangeAndDeleteLeavingBytes)
{
    writeLines(RecordFileKind::Declarations,
               QStringLiteral("1,0,,7501020018,0,И,П,И,3,\"\",0,0,0,0,0,0,0,,2,,,ZUVWIN,"
                              "\"2026.03.10.09.30\"\r\n"));
    RecordFiles files(folder());
    files.openAll();
    RecordFile &d = files.file(RecordFileKind::Declarations);
    // Read after openAll, so a later difference can come only from the refused calls.
    const QByteArray before = bytesOf(RecordFileKind::Declarations);
    ASSERT_TRUE(d.current()->isExported());
    EXPECT_EQ((*d.current())[RecordField::ExportStamp], QStringLiteral("2026.03.10.09.30"));
    // Refused although the record passed in is identical to the current one: the stamp decides,
    // not the content. A refusal returns false and reports a message, unlike a failed write, which
    // throws.
    EXPECT_FALSE(d.changeCurrent(*d.current()));
    EXPECT_FALSE(d.deleteCurrent());
    EXPECT_EQ(m_sink.texts(), (QStringList{QStringLiteral("Експортиран запис не може да бъде променян !"),
                                           QStringLiteral("Не може да изтриете експортиран запис !")}));
    EXPECT_EQ(m_sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(bytesOf(RecordFileKind::Declarations), before);
    EXPECT_EQ(d.count(), 1);
}

TEST_F(RecordFilesTest, StampingWritesStampedLinesAndKeepsTheRest)
{
    RecordFiles files(folder());
    files.openAll();
    RecordFile &m = files.file(RecordFileKind::Applications);
    m.append(application());
    TInfoRecord second = application();
    second[RecordField::DocumentKind] = QStringLiteral("2");
    m.append(second);
    // Kept before stamping, because the unstamped neighbour must retain the text that append gave
    // it, with its key as "". The stamped line is rewritten instead, so its key turns into nothing
    // between two commas.
    const QString secondLine = m.entry(2).line;
    // Maps each file kind to the numbers of the records to stamp, counted from 1.
    files.stampRecords({{RecordFileKind::Applications, {1}}}, QStringLiteral("2026.03.10.09.30"));
    EXPECT_TRUE(m.record(1).isExported());
    EXPECT_FALSE(m.record(2).isExported());
    EXPECT_EQ(bytesOf(RecordFileKind::Applications),
              Cp1251::fromUnicode(QStringLiteral("121212121,0,,7501020018,0,Иван,Петров,Иванов,1,,0,"
                                                 "0,0,0,0,0,1,01;,2,,,ZUVWIN,\"2026.03.10.09.30\"\r\n")
                                  + secondLine + QStringLiteral("\r\n")));
    RecordFiles again(folder());
    again.openAll();
    EXPECT_TRUE(again.file(RecordFileKind::Applications).record(1).isExported());
}

TEST_F(RecordFilesTest, DuplicateChecksIgnoreExportedLines)
{
    RecordFiles files(folder());
    EXPECT_TRUE(files.IsCertificateUnique(QStringLiteral("7501020018"), QStringLiteral("0"),
                                          QStringLiteral("A20090000077"))); // no file
    files.openAll();
    files.file(RecordFileKind::Certificates).append(certificate());
    // append takes a second identical certificate without complaint. Uniqueness is only answered
    // by the check functions, so code that needs it has to ask before appending.
    files.file(RecordFileKind::Certificates).append(certificate());
    files.file(RecordFileKind::Applications).append(application());
    TInfoRecord declaration = application();
    declaration[RecordField::DocumentKind] = QStringLiteral("3");
    files.file(RecordFileKind::Declarations).append(declaration);
    const QString egn = QStringLiteral("7501020018");
    EXPECT_FALSE(files.IsCertificateUnique(egn, QStringLiteral("0"), QStringLiteral("A20090000077")));
    // One differing argument is enough for no match. The next check differs only in the case of
    // the key's first letter, so keys are compared case-sensitively.
    EXPECT_TRUE(files.IsCertificateUnique(egn, QStringLiteral("2"), QStringLiteral("A20090000077")));
    EXPECT_TRUE(files.IsCertificateUnique(egn, QStringLiteral("0"), QStringLiteral("a20090000077")));
    EXPECT_FALSE(files.IsApplicationUnique(egn, QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_TRUE(files.IsApplicationUnique(egn, QStringLiteral("0"), QStringLiteral("2")));
    EXPECT_FALSE(files.IsDeclarationUnique(egn, QStringLiteral("0")));

    // One of the two equal certificates is now exported, but the other still counts. The answer
    // turns true only when the second is stamped as well.
    files.stampRecords({{RecordFileKind::Certificates, {1}}}, QStringLiteral("2026.03.10.09.30"));
    EXPECT_FALSE(files.IsCertificateUnique(egn, QStringLiteral("0"), QStringLiteral("A20090000077")));
    files.stampRecords({{RecordFileKind::Certificates, {2}}, {RecordFileKind::Declarations, {1}}},
                       QStringLiteral("2026.03.10.09.31"));
    EXPECT_TRUE(files.IsCertificateUnique(egn, QStringLiteral("0"), QStringLiteral("A20090000077")));
    EXPECT_TRUE(files.IsDeclarationUnique(egn, QStringLiteral("0")));
}

TEST_F(RecordFilesTest, PersonSearchOrderAndCurrentRecordsStay)
{
    RecordFiles files(folder());
    files.openAll();
    // Each first name marks the file its record is in. This one is appended first and still loses
    // to the application, which in turn loses to the certificate added last, so the order of files
    // decides and not the order of appending.
    TInfoRecord attachment = application();
    attachment[RecordField::FirstName] = QStringLiteral("ОтP");
    files.file(RecordFileKind::Attachments).append(attachment);
    TInfoRecord fromM = application();
    fromM[RecordField::FirstName] = QStringLiteral("ОтM");
    files.file(RecordFileKind::Applications).append(fromM);
    TInfoRecord other = application();
    other[RecordField::PersonId] = QStringLiteral("7504300007");
    files.file(RecordFileKind::Applications).append(other);
    EXPECT_EQ((*files.FindPerson(QStringLiteral("7501020018")))[RecordField::FirstName],
              QStringLiteral("ОтM"));
    // The match was record 1, so a search that moved the current record would leave 1 here.
    EXPECT_EQ(files.file(RecordFileKind::Applications).position(), 2);
    TInfoRecord fromB = certificate();
    fromB[RecordField::FirstName] = QStringLiteral("ОтB");
    files.file(RecordFileKind::Certificates).append(fromB);
    EXPECT_EQ((*files.FindPerson(QStringLiteral("7501020018")))[RecordField::FirstName],
              QStringLiteral("ОтB"));
    EXPECT_FALSE(files.FindPerson(QStringLiteral("0000000000")).has_value());
}

TEST_F(RecordFilesTest, FailedWriteLeavesFileAndListUnchanged)
{
    RecordFiles files(folder());
    files.openAll();
    RecordFile &b = files.file(RecordFileKind::Certificates);
    b.append(certificate());
    const QByteArray before = bytesOf(RecordFileKind::Certificates);
    // The data folder is replaced by a regular file: no file can be written in it.
    QDir root(folder());
    ASSERT_TRUE(root.rename(QStringLiteral("Data"), QStringLiteral("Saved")));
    writeFile(root.filePath(QStringLiteral("Data")), QByteArray("x"));
    // The message has to be inspected, which EXPECT_THROW can't do, so the exception is caught by
    // hand and the line after append reports the case where none comes.
    try {
        b.append(certificate());
        ADD_FAILURE() << "the append did not fail";
    } catch (const EQdException &e) {
        // The path and the system's text.
        EXPECT_TRUE(e.message().startsWith(root.filePath(QStringLiteral("Data/dataB.dat: "))))
            << e.message().toStdString();
    }
    TInfoRecord changed = certificate();
    changed[RecordField::FirstName] = QStringLiteral("Друг");
    EXPECT_THROW(b.changeCurrent(changed), EQdException);
    EXPECT_THROW(b.deleteCurrent(), EQdException);
    EXPECT_THROW(files.stampRecords({{RecordFileKind::Certificates, {1}}}, QStringLiteral("s")),
                 EQdException);
    // After four failed writes the list must still equal the file: no second record, no new name,
    // no stamp. A change left in memory could otherwise reach the disk with the next successful
    // write.
    EXPECT_EQ(b.count(), 1);
    EXPECT_EQ(b.position(), 1);
    EXPECT_EQ(b.record(1)[RecordField::FirstName], QStringLiteral("Иван"));
    EXPECT_FALSE(b.record(1).isExported());
    // The regular file has to go first, since the folder can't get its name back while that name
    // is taken.
    ASSERT_TRUE(QFile::remove(root.filePath(QStringLiteral("Data"))));
    ASSERT_TRUE(root.rename(QStringLiteral("Saved"), QStringLiteral("Data")));
    EXPECT_EQ(bytesOf(RecordFileKind::Certificates), before);
}

TEST_F(RecordFilesTest, ReloadKeepsPositionsClampedToTheCount)
{
    RecordFiles files(folder());
    files.openAll();
    RecordFile &b = files.file(RecordFileKind::Certificates);
    for (int i = 0; i < 3; ++i)
        b.append(certificate());
    b.setPosition(2);
    files.reloadAll();
    EXPECT_EQ(b.position(), 2);
    b.setPosition(3);
    // entry(1).line has no line end of its own, so one is added. The file shrinks from three
    // records to one while b still stands at 3; reloading moves it to the last record left, 1. The
    // reference b stays usable across reloads.
    writeLines(RecordFileKind::Certificates, b.entry(1).line + QStringLiteral("\r\n"));
    files.reloadAll();
    EXPECT_EQ(b.count(), 1);
    EXPECT_EQ(b.position(), 1);
}

} // namespace
