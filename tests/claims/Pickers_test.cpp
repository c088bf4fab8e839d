/*
 * Checks the two dialogs that fill in fields of the main window, one for attachment codes and one
 * for banks, along with the tables and the tally behind them. The first tests work on plain
 * functions and on AttachmentCodeTally without a window. The later ones open a TFMain on a
 * temporary program folder, where a ModalDriver made before the Pick call acts on the dialog while
 * that call is running. An accepted dialog writes its result to the page it was opened for; a
 * rejected one leaves the page as it was.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "AttachmentCodes.h"
#include "BicBanks.h"
#include "ClaimsFixtures.h"
#include "ModalDriver.h"
#include "RecordingMessageSink.h"
#include "TFBIC.h"
#include "TFCode.h"
#include "TFMain.h"

namespace {

// One question and its expected answer: tab and kind go in, the rest is compared. When opens is
// false the test stops early, so table and disabled carry no meaning in that row.
struct ChoiceCase {
    const char *name;
    int tab;
    const char *kind;
    bool opens;
    AttachmentCodeTable table;
    QStringList disabled;
};

class CodeChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(CodeChoice, PageAndKindChooseTheListAndItsDisabledRows)
{
    const ChoiceCase &c = GetParam();
    const auto choice = AttachmentCodeChoiceFor(c.tab, QString::fromLatin1(c.kind));
    // This has to be an ASSERT: the lines below dereference the optional, which must not happen
    // when it is unexpectedly empty.
    ASSERT_EQ(choice.has_value(), c.opens);
    if (!c.opens)
        return;
    EXPECT_EQ(choice->table, c.table);
    EXPECT_EQ(choice->disabled, c.disabled);
}

using T = AttachmentCodeTable;
const QStringList s_none;

// Tabs 2 and 4 give the same list and disabled codes for the same kind. Kinds 6 and 7 both disable
// 03, 04, 12 and 16; kind 6 adds 07 and 08, kind 7 adds 18 and 19. Kind 3 on tab 4 opens no list.
// The first member becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CodeChoice, testing::Values(
    ChoiceCase{"certificate", 1, "", true, T::TFCode, s_none},
    ChoiceCase{"kind_ii", 2, "1", true, T::TFCode1, {"18", "19"}},
    ChoiceCase{"kind_iii", 2, "2", true, T::TFCode2, s_none},
    ChoiceCase{"kind_v", 2, "6", true, T::TFCode1, {"03", "04", "07", "08", "12", "16"}},
    ChoiceCase{"kind_vi", 2, "7", true, T::TFCode1, {"03", "04", "12", "16", "18", "19"}},
    ChoiceCase{"attachment_certificate", 4, "0", true, T::TFCode, s_none},
    ChoiceCase{"attachment_ii", 4, "1", true, T::TFCode1, {"18", "19"}},
    ChoiceCase{"attachment_iii", 4, "2", true, T::TFCode2, s_none},
    ChoiceCase{"attachment_declaration", 4, "3", false, T::TFCode, s_none},
    ChoiceCase{"attachment_va", 4, "6", true, T::TFCode1, {"03", "04", "07", "08", "12", "16"}},
    ChoiceCase{"attachment_via", 4, "7", true, T::TFCode1, {"03", "04", "12", "16", "18", "19"}}),
    [](const testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

TEST(AttachmentCodeLists, RowsInAscendingCodes)
{
    for (T table : {T::TFCode, T::TFCode1, T::TFCode2}) {
        const auto &rows = AttachmentCodeRows(table);
        // A strict comparison of neighbours rules out duplicate codes as well as a wrong order.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LT(rows[i - 1].code, rows[i].code);
    }
    EXPECT_EQ(AttachmentCodeRows(T::TFCode).size(), 10u);
    EXPECT_EQ(AttachmentCodeRows(T::TFCode1).size(), 12u);
    EXPECT_EQ(AttachmentCodeRows(T::TFCode2).size(), 9u);
    // The document text carries its own line breaks, each with a blank before it, and must match
    // to the character.
    EXPECT_EQ(AttachmentCodeRows(T::TFCode2)[5].document,
              QStringLiteral("Препис от съдебно решение или от заповед на директора на дирекция \r\n"
                             "\"Социално подпомагане\" за настаняване на детето по реда на чл. 26, \r\n"
                             "ал. 1 от ЗЗД в семейство на роднини или близки или в приемно семейство"));
    EXPECT_EQ(AttachmentCodeCaption(T::TFCode), QStringLiteral("Кодове на приложенията"));
    EXPECT_EQ(AttachmentCodeCaption(T::TFCode2), QStringLiteral("Кодове на приложения"));
}

TEST(AttachmentCodeTally, TicksCountsTotalAndResult)
{
    AttachmentCodeTally tally(T::TFCode);
    tally.setTicked(0, true); // 01
    EXPECT_EQ(tally.count(0), 1);
    EXPECT_EQ(tally.total(), 1);
    tally.setTicked(0, false);
    EXPECT_EQ(tally.count(0), 0);
    EXPECT_EQ(tally.total(), 0);
    EXPECT_EQ(tally.codeList(), QString());
    EXPECT_EQ(tally.documentCount(), 0);

    tally.setTicked(0, true);
    tally.setCountText(0, QStringLiteral("2"));
    tally.setTicked(2, true); // 03
    tally.setCountText(4, QStringLiteral("5")); // 05 unticked: in the total, not in the result
    // 2 for row 0, 1 for row 2 and 5 for the unticked row 4 make 8.
    EXPECT_EQ(tally.total(), 8);
    // A code is repeated as often as its count, so the list has as many entries as documentCount
    // reports.
    EXPECT_EQ(tally.codeList(), QStringLiteral("01;01;03;"));
    EXPECT_EQ(tally.documentCount(), 3);
    // Ticking again clears the count of an unticked row.
    tally.setTicked(9, true);
    EXPECT_EQ(tally.count(4), 0);
    // With the 5 of row 4 gone, 2 + 1 + 1 for the newly ticked row remain.
    EXPECT_EQ(tally.total(), 4);
}

TEST(AttachmentCodeTally, CountsAreOneOrTwoDigitsAndEmptyReadsZero)
{
    const std::pair<const char *, int> cases[] = {{"", 0}, {"0", 0}, {"7", 7}, {"12", 12}, {"99", 99},
                                                  {"-1", 0}, {"1.5", 0}, {"123", 0}, {" 1", 0}};
    // Whatever is not exactly one or two digits reads as 0: 123 is not cut to 12, and the blank in
    // front of 1 is not trimmed away.
    for (const auto &[text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AttachmentCodeTally::CountOf(QString::fromLatin1(text)), value);
    }
}

TEST(TFCodeForm, DisabledRowsAndTicksUpdateTheTotal)
{
    TFCode dialog(T::TFCode1, {QStringLiteral("18"), QStringLiteral("19")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Кодове на приложения"));
    // Codes 18 and 19 sit in the last two of the twelve rows, 10 and 11.
    EXPECT_FALSE(dialog.tick(10)->isEnabled());
    EXPECT_FALSE(dialog.countField(11)->isEnabled());
    EXPECT_TRUE(dialog.tick(0)->isEnabled());
    dialog.tick(1)->click();
    EXPECT_EQ(dialog.countField(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.totalLabel()->text(), QStringLiteral("1"));
    dialog.countField(3)->setText(QStringLiteral("4"));
    // The text is set by code, so the test itself sends the loss of focus that a user would cause
    // by leaving the field. sendEvent does not take ownership, which lets one event on the stack
    // serve twice.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.countField(3), &leave);
    // 1 from the ticked row plus 4 typed into a row that is not ticked.
    EXPECT_EQ(dialog.totalLabel()->text(), QStringLiteral("5"));
    dialog.countField(3)->clear();
    QApplication::sendEvent(dialog.countField(3), &leave);
    EXPECT_EQ(dialog.totalLabel()->text(), QStringLiteral("1"));
}

class PickerWindowTest : public testing::Test
{
protected:
    // The employer number has to be on disk before a test builds its window. The QFile closes when
    // SetUp returns, which also flushes the bytes.
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
        QFile ini(m_dir.filePath(QStringLiteral("Data/iniConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n");
    }
    QTemporaryDir m_dir;
    // It is not passed to the window, yet it gathers the boxes the window shows. GoogleTest builds
    // a new fixture for each test, so the list starts empty.
    RecordingMessageSink m_sink;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

TEST_F(PickerWindowTest, CodePickerOkWritesCodesAndCountCancelWritesNothing)
{
    TFMain window(m_dir.path(), m_clock);
    const TFMain::Page &p = window.page(2);
    p.codes->setText(QStringLiteral("keep"));
    {
        // The block ends this driver's life before the next one is made for the second dialog.
        ModalDriver<TFCode> driver([](TFCode &dialog) { dialog.reject(); });
        window.PickCodes(2);
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(p.codes->text(), QStringLiteral("keep"));
    {
        ModalDriver<TFCode> driver([](TFCode &dialog) {
            EXPECT_FALSE(dialog.tick(10)->isEnabled()); // kind II: 18 disabled
            dialog.tick(0)->click();
            dialog.tick(2)->click();
            dialog.countField(2)->setText(QStringLiteral("2"));
            dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
        window.PickCodes(2);
        EXPECT_TRUE(driver.ran());
    }
    // Row 0 is code 03 with count 1 and row 2 is code 06 with count 2, which gives three entries
    // and a count of 3.
    EXPECT_EQ(p.codes->text(), QStringLiteral("03;06;06;"));
    EXPECT_EQ(p.count->text(), QStringLiteral("3"));
    EXPECT_TRUE(m_sink.texts().isEmpty());
}

TEST_F(PickerWindowTest, ThreeDigitTotalReachesTheCountCheckUncut)
{
    TFMain window(m_dir.path(), m_clock);
    ModalDriver<TFCode> driver([](TFCode &dialog) {
        // 99 is the highest count one row can hold, so two rows are needed for a total of three
        // digits: 198.
        for (int row : {0, 1}) {
            dialog.tick(row)->click();
            dialog.countField(row)->setText(QStringLiteral("99"));
        }
        dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    });
    window.PickCodes(1);
    const TFMain::Page &p = window.page(1);
    EXPECT_EQ(p.count->text(), QStringLiteral("198"));
    p.save->click();
    // The picker may write 198, but saving refuses it with a single box, leaves the field as it is
    // and creates no data file.
    ASSERT_EQ(m_sink.texts().size(), 1);
    EXPECT_TRUE(m_sink.texts().front().contains(QStringLiteral("Некоректен брой приложения; ")));
    EXPECT_EQ(p.count->text(), QStringLiteral("198"));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Data/dataB.dat"))));
}

TEST_F(PickerWindowTest, BankPickerPreselectsTheFirstBankAndWritesTheChoice)
{
    TFMain window(m_dir.path(), m_clock);
    {
        ModalDriver<TFBIC> driver([](TFBIC &dialog) {
            // Read before a button is clicked, so this is the preselected entry.
            EXPECT_EQ(dialog.Bic(), QStringLiteral("CECBBGSF"));
            dialog.accept();
        });
        window.PickBank(1);
    }
    EXPECT_EQ(window.page(1).bic->text(), QStringLiteral("CECBBGSF"));
    {
        ModalDriver<TFBIC> driver([](TFBIC &dialog) {
            dialog.banks()->button(15)->click();
            EXPECT_EQ(dialog.banks()->button(15)->text(), QStringLiteral("ИНВЕСТБАНК"));
            dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
        window.PickBank(4);
    }
    EXPECT_EQ(window.page(4).bic->text(), QStringLiteral("IORTBGSF"));
    {
        ModalDriver<TFBIC> driver([](TFBIC &dialog) {
            // Another bank is chosen here, but the dialog is rejected, so the code written by the
            // previous pick must stay.
            dialog.banks()->button(3)->click();
            dialog.reject();
        });
        window.PickBank(4);
    }
    EXPECT_EQ(window.page(4).bic->text(), QStringLiteral("IORTBGSF"));
    EXPECT_FALSE(window.page(3).bicButton); // page 3 has no bank code
    EXPECT_EQ(BicBanks().size(), 28u);
    EXPECT_EQ(BicBanks().back().bic, QStringLiteral("RIBRBG22"));
}

} // namespace
