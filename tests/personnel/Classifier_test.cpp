/*
 * Checks the classifier data from CSV text to tree, from tree to binary file and back, and the
 * searches over the tree. ClassifierCsv turns rows into a TClassifierTree, ClassifierFile writes
 * and reads it, and TClassifierTree answers search() and findOccupation() with node numbers, or -1
 * for no match. Small inline lists serve the parsing, round-trip and search tests, and parameter
 * tables hold the malformed rows and the search texts. The last test reads the built files and
 * compares them with a separate count made directly from the CSV lists.
 */
#include <map>
#include <set>

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ClassifierCsv.h"
#include "ClassifierFile.h"
#include "Cp1251.h"
#include "EClassifierError.h"
#include "TClassifierTree.h"

namespace {

// The first line without its leading "# " becomes the tree's source(), here "source: test"; the
// second is the column header. Data rows follow from the third line.
const QString Head = QStringLiteral("# source: test\ncode,title\n");

// The list has 01.11 and 01.13 but no 01.12, which the anchored search for 0112 relies on. Titles
// that contain commas are quoted.
TClassifierTree smallActivities()
{
    return ClassifierCsv::activities2008(Head + QStringLiteral(
        "A,\"СЕЛСКО, ГОРСКО И РИБНО СТОПАНСТВО\"\n"
        "01,Растениевъдство и животновъдство\n"
        "01.1,Отглеждане на едногодишни растения\n"
        "01.11,\"Отглеждане на зърнени (без ориз), бобови и маслодайни култури\"\n"
        "01.13,Отглеждане на зеленчуци\n"
        "02,Горско стопанство\n"
        "B,ДОБИВНА ПРОМИШЛЕНОСТ\n"
        "05,Добив на въглища\n"));
}

// The rows are not in code order, but the tree is: 01100001 is the second row, yet its group 110
// becomes node 0 and the occupation itself node 1.
TClassifierTree smallOccupations()
{
    return ClassifierCsv::occupations(Head + QStringLiteral(
        "21210002,Математик\n"
        "01100001,Офицер\n"
        "21210001,\"Актюер, \"\"главен\"\"\"\n"
        "21211001,Статистик\n"));
}

// A failed open is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the caller then goes on with an empty text.
QString readText(const QString &Path)
{
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Puts one dot per level before the display text, so that a single list comparison covers order,
// depth, code and title. A node at depth 2 with code 011 starts with "..011: ".
std::vector<QString> displayTexts(const TClassifierTree &Tree)
{
    std::vector<QString> texts;
    for (int i = 0; i < Tree.count(); ++i)
        texts.push_back(QString(Tree.depth(i), QLatin1Char('.')) + Tree.displayText(i));
    return texts;
}

} // namespace

TEST(ClassifierCsvTest, ActivitiesOf2008KeepTheirHierarchyWithoutDots)
{
    const TClassifierTree tree = smallActivities();
    EXPECT_EQ(displayTexts(tree),
              (std::vector<QString>{
                  QStringLiteral("A: СЕЛСКО, ГОРСКО И РИБНО СТОПАНСТВО"),
                  QStringLiteral(".01: Растениевъдство и животновъдство"),
                  QStringLiteral("..011: Отглеждане на едногодишни растения"),
                  QStringLiteral("...0111: Отглеждане на зърнени (без ориз), бобови и маслодайни култури"),
                  QStringLiteral("...0113: Отглеждане на зеленчуци"),
                  QStringLiteral(".02: Горско стопанство"),
                  QStringLiteral("B: ДОБИВНА ПРОМИШЛЕНОСТ"),
                  QStringLiteral(".05: Добив на въглища"),
              }));
    // Position counts from 1 while node numbers count from 0.
    for (int i = 0; i < tree.count(); ++i)
        EXPECT_EQ(tree.node(i).Position, i + 1);
}

TEST(ClassifierCsvTest, OccupationsGetUntitledGroupsInCodeOrder)
{
    const TClassifierTree tree = smallOccupations();
    // The list holds only occupations, so the groups are added from the first four digits and show
    // a bare code without colon or title. Group 0110 loses its leading zero, while sub-numbers
    // keep four digits: 01100001 becomes 110-0001.
    EXPECT_EQ(displayTexts(tree),
              (std::vector<QString>{
                  QStringLiteral("110"),
                  QStringLiteral(".110-0001: Офицер"),
                  QStringLiteral("2121"),
                  QStringLiteral(".2121-0001: Актюер, \"главен\""),
                  QStringLiteral(".2121-0002: Математик"),
                  QStringLiteral(".2121-1001: Статистик"),
              }));
    // -1 marks a group; real occupations have sub-numbers from 1 up, since 0000 is refused as bad
    // input.
    EXPECT_EQ(tree.node(0).SubNumber, -1);
}

TEST(ClassifierCsvTest, ActivitiesOf2003GetDerivedDivisionsAndSections)
{
    // This list has only groups and classes. The two digits before the dot give the division, and
    // the division gives the section: 01 goes to A, 15 to D and 99 to Q. Both added levels stay
    // untitled, and the result is sorted although the rows for 15 come first.
    const TClassifierTree tree = ClassifierCsv::activities2003(Head + QStringLiteral(
        "15.1,Производство на месо\n"
        "15.11,Производство на месо без птиче\n"
        "01.1,Растениевъдство\n"
        "01.11,Отглеждане на зърнени култури\n"
        "99.0,Екстериториални организации\n"));
    EXPECT_EQ(displayTexts(tree),
              (std::vector<QString>{
                  QStringLiteral("A"),
                  QStringLiteral(".01"),
                  QStringLiteral("..011: Растениевъдство"),
                  QStringLiteral("...0111: Отглеждане на зърнени култури"),
                  QStringLiteral("D"),
                  QStringLiteral(".15"),
                  QStringLiteral("..151: Производство на месо"),
                  QStringLiteral("...1511: Производство на месо без птиче"),
                  QStringLiteral("Q"),
                  QStringLiteral(".99"),
                  QStringLiteral("..990: Екстериториални организации"),
              }));
}

struct TBadCsvCase
{
    const char *name;
    int kind; // 0 occupations, 1 activities 2008, 2 activities 2003
    QString rows;
};

class ClassifierBadCsvTest : public ::testing::TestWithParam<TBadCsvCase>
{
};

TEST_P(ClassifierBadCsvTest, FailsTheConversion)
{
    const TBadCsvCase &c = GetParam();
    const QString csv = Head + c.rows;
    // Only EClassifierError passes; another exception type, or a conversion that returns normally,
    // fails the case.
    EXPECT_THROW(
        {
            if (c.kind == 0)
                ClassifierCsv::occupations(csv);
            else if (c.kind == 1)
                ClassifierCsv::activities2008(csv);
            else
                ClassifierCsv::activities2003(csv);
        },
        EClassifierError);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifierBadCsvTest,
    ::testing::Values(
        TBadCsvCase{"ShortOccupationCode", 0, QStringLiteral("2121001,Математик\n")},
        TBadCsvCase{"SubNumberZero", 0, QStringLiteral("21210000,Математик\n")},
        TBadCsvCase{"DuplicateCode", 0, QStringLiteral("21210001,А\n21210001,Б\n")},
        TBadCsvCase{"OutsideCp1251", 0, QStringLiteral("21210001,Математик ✓\n")},
        TBadCsvCase{"NameOver255Bytes", 0, QStringLiteral("21210001,") + QString(256, QChar(0x0410)) + QLatin1Char('\n')},
        TBadCsvCase{"DivisionWithoutSection", 1, QStringLiteral("01,Растениевъдство\n")},
        TBadCsvCase{"ClassWithoutGroup", 1, QStringLiteral("A,С\n01,Р\n01.11,О\n")},
        TBadCsvCase{"MalformedActivityCode", 1, QStringLiteral("A,С\n1.1,Р\n")},
        TBadCsvCase{"UnclosedQuote", 1, QStringLiteral("A,\"С\n")},
        TBadCsvCase{"ClassWithoutGroup2003", 2, QStringLiteral("01.11,О\n")},
        TBadCsvCase{"DivisionOutsideSections2003", 2, QStringLiteral("03.1,О\n")},
        TBadCsvCase{"SectionIn2003List", 2, QStringLiteral("A,С\n")}),
    [](const ::testing::TestParamInfo<TBadCsvCase> &info) { return std::string(info.param.name); });

TEST(ClassifierFileTest, RoundTripsBothKinds)
{
    // The two trees differ in shape: activities go four levels deep and carry no sub-numbers in
    // their rows, occupations have two levels with untitled groups.
    for (const TClassifierTree &tree : {smallActivities(), smallOccupations()}) {
        const TClassifierTree read = ClassifierFile::read(ClassifierFile::write(tree));
        EXPECT_EQ(read.kind(), tree.kind());
        EXPECT_EQ(read.source(), QStringLiteral("source: test"));
        EXPECT_EQ(read.derived(), tree.derived());
        // ASSERT stops here on a different count, because the loop below indexes both trees with
        // the same number.
        ASSERT_EQ(read.count(), tree.count());
        for (int i = 0; i < tree.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read.node(i).Code, tree.node(i).Code);
            EXPECT_EQ(read.node(i).SubNumber, tree.node(i).SubNumber);
            EXPECT_EQ(read.node(i).Text, tree.node(i).Text);
            EXPECT_EQ(read.node(i).Name, tree.node(i).Name);
            EXPECT_EQ(read.node(i).Parent, tree.node(i).Parent);
            EXPECT_EQ(read.node(i).Children, tree.node(i).Children);
            EXPECT_EQ(read.node(i).Position, i + 1);
        }
    }
}

TEST(ClassifierFileTest, RefusesDamagedFiles)
{
    const QByteArray good = ClassifierFile::write(smallActivities());
    // The file must be consumed exactly: three missing bytes, one extra byte, a changed first byte
    // and empty data each have to throw rather than give a partial tree.
    EXPECT_THROW(ClassifierFile::read(good.left(good.size() - 3)), EClassifierError);
    EXPECT_THROW(ClassifierFile::read(good + "x"), EClassifierError);
    QByteArray magic = good;
    magic[0] = 'X';
    EXPECT_THROW(ClassifierFile::read(magic), EClassifierError);
    EXPECT_THROW(ClassifierFile::read(QByteArray()), EClassifierError);
}

struct TMatchCase
{
    const char *name;
    QString text;
    bool anchored;
    QString expected; // display text of the first match; empty: none
};

class ClassifierMatchTest : public ::testing::TestWithParam<TMatchCase>
{
};

TEST_P(ClassifierMatchTest, FindsTheFirstMatchingNode)
{
    const TMatchCase &c = GetParam();
    // The tree follows from the case itself: anchored texts and texts starting with 0 search the
    // activities, the others the occupations. An unanchored occupation code with a leading zero
    // would therefore be looked up in the wrong tree.
    const TClassifierTree tree = c.anchored || c.text.startsWith(QLatin1Char('0'))
                                     ? smallActivities()
                                     : smallOccupations();
    const int found = tree.search(0, true, c.text, c.anchored);
    EXPECT_EQ(found < 0 ? QString() : tree.displayText(found), c.expected);
}

// Unanchored, every word must occur in the same node, in any order and letter case; extra spaces
// do not matter. Two words from different titles find nothing, and neither does blank text.
// 21210002 matches although the node shows 2121-0002, because code and padded sub-number are also
// searched as one run of digits. Anchored, the text must stand at the start: 011 finds the group
// before the longer 0111, 0112 starts no code, and 11 occurs only inside 0111 and so misses.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifierMatchTest,
    ::testing::Values(
        TMatchCase{"TwoWordsInOrder", QStringLiteral("АКТЮЕР ГЛАВЕН"), false,
                   QStringLiteral("2121-0001: Актюер, \"главен\"")},
        TMatchCase{"TwoWordsReversed", QStringLiteral("главен  актюер"), false,
                   QStringLiteral("2121-0001: Актюер, \"главен\"")},
        TMatchCase{"LetterCaseIgnored", QStringLiteral("СТАТИСТИК"), false,
                   QStringLiteral("2121-1001: Статистик")},
        TMatchCase{"CodeAndSubNumberWithFourDigits", QStringLiteral("21210002"), false,
                   QStringLiteral("2121-0002: Математик")},
        TMatchCase{"OneWordMissing", QStringLiteral("актюер математик"), false, QString()},
        TMatchCase{"EmptyText", QString(), false, QString()},
        TMatchCase{"OnlySpaces", QStringLiteral("   "), false, QString()},
        TMatchCase{"AnchoredCode", QStringLiteral("011"), true,
                   QStringLiteral("011: Отглеждане на едногодишни растения")},
        TMatchCase{"AnchoredPrefixOfLongerCode", QStringLiteral("0112"), true, QString()},
        TMatchCase{"AnchoredMissingCodeFindsLonger", QStringLiteral("01"), true,
                   QStringLiteral("01: Растениевъдство и животновъдство")},
        TMatchCase{"AnchoredInsideKeyMisses", QStringLiteral("11"), true, QString()}),
    [](const ::testing::TestParamInfo<TMatchCase> &info) { return std::string(info.param.name); });

TEST(ClassifierSearchTest, StepsForwardAndBackwardByNumber)
{
    // Nodes 2 to 5 contain 2121: the group and its three occupations.
    const TClassifierTree tree = smallOccupations();
    const int first = tree.search(0, true, QStringLiteral("2121"));
    ASSERT_EQ(first, 2);
    EXPECT_EQ(tree.search(first + 1, true, QStringLiteral("2121")), 3);
    // The start node is itself examined: searching back from node 5 returns 5. To step on from a
    // hit, the caller must pass its number plus or minus one, as the neighbouring calls do.
    EXPECT_EQ(tree.search(tree.count() - 1, false, QStringLiteral("2121")), 5);
    EXPECT_EQ(tree.search(first - 1, false, QStringLiteral("2121")), -1);
    EXPECT_EQ(tree.findOccupation(2121, 2), 4);
    EXPECT_EQ(tree.findOccupation(110, 1), 1);
    // Unlike a text search, findOccupation needs the exact pair; sub-number 3 is absent, so the
    // result is -1.
    EXPECT_EQ(tree.findOccupation(2121, 3), -1);
}

// The built files: as many nodes per level as the published lists imply, the longest
// title whole.
struct TBuiltCase
{
    const char *name;
    const char *file;
    const char *csv;
};

class ClassifierBuiltFileTest : public ::testing::TestWithParam<TBuiltCase>
{
};

// Recounts the nodes per level from the CSV without using ClassifierCsv, so a parsing error there
// cannot hide in both sides of the comparison.
TEST_P(ClassifierBuiltFileTest, HoldsTheListsNodes)
{
    const TBuiltCase &c = GetParam();
    QFile file(QStringLiteral(QD_CLASSIFIER_BUILT "/") + QLatin1String(c.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TClassifierTree tree = ClassifierFile::read(file.readAll());
    const QString csv = readText(QStringLiteral(QD_CLASSIFIER_DATA "/") + QLatin1String(c.csv));
    // Skipping empty parts drops the piece after the last newline, which would otherwise count as
    // a row.
    QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(tree.source(), lines.at(0).mid(2));
    // The source line and the column header go; only data rows remain.
    lines = lines.mid(2);

    // Expected nodes per level, counted from the list.
    std::map<int, int> expected;
    QString longest;
    std::set<QString> groups, divisions;
    for (const QString &line : lines) {
        // Only the first comma separates code and title, so commas inside a title stay part of it.
        const QString code = line.section(QLatin1Char(','), 0, 0);
        QString title = line.mid(code.size() + 1).trimmed();
        // Removes the outer quotes and halves the doubled inner ones, the CSV quoting that the
        // parser undoes too.
        if (title.startsWith(QLatin1Char('"')))
            title = title.mid(1, title.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // Length is measured in Cp1251 bytes, the unit of the 255-byte limit on names. With the
        // strict comparison the first of several equally long titles is kept.
        if (Cp1251::fromUnicode(title).size() > Cp1251::fromUnicode(longest).size())
            longest = title;
        // Each occupation row is a node at level 1; the distinct four-digit prefixes become the
        // groups at level 0 after the loop.
        if (tree.kind() == TClassifierKind::Occupations) {
            groups.insert(code.left(4));
            ++expected[1];
        } else if (QLatin1String(c.file) == QLatin1String("nkid2003.dat")) {
            // The 2003 rows cover levels 2 and 3 only: 01.1 matches the pattern and counts as a
            // group, 01.11 does not and counts as a class. Their divisions are collected for level
            // 1.
            divisions.insert(code.left(2));
            ++expected[code.contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d$"))) ? 2 : 3];
        } else {
            // The length includes the dot: A has 1 character and is level 0, 01 has 2 and is level
            // 1, 01.1 has 4 and is level 2, and 01.11 has 5 and is level 3.
            const int level = code.size() == 1 ? 0 : code.size() == 2 ? 1 : code.size() == 4 ? 2 : 3;
            ++expected[level];
        }
    }
    if (tree.kind() == TClassifierKind::Occupations)
        expected[0] = int(groups.size());
    // The set is filled only for the 2003 list, so the counts taken from the rows of the other
    // lists are not overwritten.
    if (!divisions.empty()) {
        expected[1] = int(divisions.size());
        expected[0] = 17; // the sections of the division ranges, each with divisions in the list
    }
    std::map<int, int> actual;
    bool longestWhole = false;
    for (int i = 0; i < tree.count(); ++i) {
        ++actual[tree.depth(i)];
        // Looks for the full title among the node names; a name cut short in the file would not be
        // equal to it.
        longestWhole = longestWhole || tree.node(i).Name == longest;
    }
    // Comparing whole maps also catches a level that occurs on one side only.
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(longestWhole) << longest.toStdString();
    EXPECT_LE(tree.count(), tree.capacity());
}

// Each entry pairs a built file with the list it has to agree with. The loop above recognises the
// 2003 list by the name nkid2003.dat, so renaming that file means changing both places.
INSTANTIATE_TEST_SUITE_P(
    Built, ClassifierBuiltFileTest,
    ::testing::Values(TBuiltCase{"Occupations", "nkp2006.dat", "nkpd-2011-rev2025.csv"},
                      TBuiltCase{"Activities2008", "nkid2008.dat", "kid-2008.csv"},
                      TBuiltCase{"Activities2003", "nkid2003.dat", "kid-2003-partial.csv"}),
    [](const ::testing::TestParamInfo<TBuiltCase> &info) { return std::string(info.param.name); });
