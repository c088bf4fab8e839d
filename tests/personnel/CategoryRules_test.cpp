// The rules of the categories' editor: the flag boxes, the labour category, the name
// check, the caption and the categories listed.

#include "CategoryRules.h"
#include "FirmFolderFixture.h"
#include "TCatInfo.h"

namespace {

// Each case starts from a flag word, ticks or clears one box and compares the whole word, so a
// change to an unrelated bit fails as well.
TEST(CategoryRules, TheBoxesSetTheirBitsAndTheManagementContractClearsTheManager)
{
    QList<int> bits;
    for (const TCatFlagBox &box : CatFlagBoxes())
        bits << box.Bit;
    // List equality is positional, so the order of the boxes is fixed along with their bits; index
    // 1 below is the box of bit 8.
    EXPECT_EQ(bits, (QList<int>{4, 8, 16, 32}));
    EXPECT_EQ(CatFlagBoxes()[1].Caption, QStringLiteral("Договор за управление"));

    struct Case {
        int flags;
        int bit;
        bool checked;
        int result;
    };
    // Clearing bit 4 in 4 | 16 leaves 16. The management contract drops the manager bit 2 both
    // ways: ticking turns 2 into 8, clearing turns 2 | 8 into 0. The last case shows that bits
    // without a box, 1 and 64, survive.
    const Case cases[] = {
        {0, TCatInfo::Disabled, true, 4},
        {4 | 16, TCatInfo::Disabled, false, 16},
        {TCatInfo::Manager, TCatInfo::ManagementContract, true, 8},
        {TCatInfo::Manager | 8, TCatInfo::ManagementContract, false, 0},
        {TCatInfo::Manager, TCatInfo::TeachersFund, true, 2 | 32},
        {TCatInfo::Manager | 16, TCatInfo::EmploymentProgramme, false, 2},
        {1 | 64, TCatInfo::Disabled, true, 1 | 4 | 64},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatFlagsWithBox(c.flags, c.bit, c.checked), c.result) << c.flags << " " << c.bit;
}

TEST(CategoryRules, LabourCategoryNameAndCaption)
{
    // 3 is both a real value and the fallback: "0", "4" and "x" give it too, while " 2" is still
    // read as 2.
    for (const auto &[text, value] : std::initializer_list<std::pair<const char *, int>>{
             {"1", 1}, {"2", 2}, {"3", 3}, {"0", 3}, {"4", 3}, {"", 3}, {"x", 3}, {" 2", 2}}) {
        EXPECT_EQ(CatTrudOf(QString::fromLatin1(text)), value) << text;
    }
    EXPECT_FALSE(IsCatNameGiven(QStringLiteral("   ")));
    EXPECT_FALSE(IsCatNameGiven(QString()));
    EXPECT_TRUE(IsCatNameGiven(QStringLiteral(" Шофьор")));
    EXPECT_EQ(CatNameMissingText(), QStringLiteral("Въведете име на категорията"));
    EXPECT_EQ(CatEditCaption(TDataSetState::Browse), QStringLiteral("Категории служители "));
    EXPECT_EQ(CatEditCaption(TDataSetState::Insert), QStringLiteral("Категории служители [нова]"));
    EXPECT_EQ(CatEditCaption(TDataSetState::Edit), QStringLiteral("Категории служители [редактиране]"));
}

class CatListEntriesTest : public FirmFolderFixture
{
};

TEST_F(CatListEntriesTest, ListsEveryCategoryButTheOwnersInTableOrder)
{
    DataSet table(db());
    table.setTableName(QStringLiteral("dolmCat"));
    table.open();
    // The cursor is moved off the first record so that the last expectation can prove that listing
    // puts it back.
    table.moveTo(5);
    const QList<TCatEntry> entries = CatListEntries(table);
    ASSERT_EQ(entries.size(), 12);
    EXPECT_EQ(entries.first().ID, 2);
    EXPECT_EQ(entries.first().ImeCat, QStringLiteral("Служител"));
    EXPECT_EQ(entries.last().ImeCat, QStringLiteral("Учител"));
    for (const TCatEntry &entry : entries)
        EXPECT_NE(entry.ID, 1);
    EXPECT_EQ(table.recNo(), 5);
}

} // namespace
