// The dialog "Въвеждане на IBAN сметки": the town preselected, the refusal without a
// town, the accounts written, and a failure that keeps the dialog open.

#include <QComboBox>
#include <QPushButton>

#include "PayrollMonthsFixture.h"
#include "TUtilSmqnaSmetkiForm.h"

namespace {

// The tests run on the fixture's payroll database, and messages the dialog would show are
// collected in sink instead of waiting for a user.
class UtilSmqnaSmetkiFormTest : public PayrollMonthsFixture
{
protected:
    // Reads the account straight from the table, so a test compares what was written and not what
    // the dialog displays.
    QString stored(const char *paragraph) const
    {
        return scalar(QStringLiteral("select IBAN from dolmParagraphs where Paragraph = ?"),
                      {QString::fromUtf8(paragraph)})
            .toString();
    }
};

// A match ignores case and outer blanks but leaves the list's own spelling selected: " Бургас
// (сдо) " gives "БУРГАС (СДО)". A town outside the list, such as Сопот, must leave index -1 and
// not fall back to the first entry.
TEST_F(UtilSmqnaSmetkiFormTest, PreselectsTheTownWhateverItsCase)
{
    struct Case {
        const char *town;
        const char *selected; // "" for none
    };
    for (const Case &c : {Case{"ПЛОВДИВ", "ПЛОВДИВ"}, Case{"софия - град", "СОФИЯ - ГРАД"},
                          Case{" Бургас (сдо) ", "БУРГАС (СДО)"}, Case{"Сопот", ""}}) {
        TUtilSmqnaSmetkiForm form(QString::fromUtf8(c.town));
        EXPECT_EQ(form.cb_Grad->count(), 33);
        EXPECT_EQ(form.cb_Grad->currentText(), QString::fromUtf8(c.selected)) << c.town;
        EXPECT_EQ(form.cb_Grad->currentIndex() < 0, *c.selected == 0);
    }
}

TEST_F(UtilSmqnaSmetkiFormTest, WritesTheAccountsOfTheChosenTownOrAsksForOne)
{
    TUtilSmqnaSmetkiForm form(QStringLiteral("Сопот"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Въвеждане на IBAN сметки"));
    EXPECT_EQ(form.btn_OK->text(), QStringLiteral("Промяна"));
    EXPECT_TRUE(form.btn_OK->isDefault());
    form.show();
    // Kept to show that the refused click below changes no account.
    const QString before = stored("550101");
    form.btn_OK->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Изберете град")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(stored("550101"), before);

    sink.clear();
    // The same dialog is used again after the refusal, so it must still accept a choice and a
    // second click.
    form.cb_Grad->setCurrentIndex(form.cb_Grad->findText(QStringLiteral("СМОЛЯН")));
    form.btn_OK->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Информацията за банките и сметките е сменена успешно")});
    EXPECT_EQ(stored("550101"), QStringLiteral("BG19IORT80198500080500"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(UtilSmqnaSmetkiFormTest, AFailureIsShownAndKeepsTheDialogOpen)
{
    // The SQLite trigger aborts the first update of dolmBanki, so the failure arises inside the
    // write itself. Comparing dumps taken before and after shows that no bank row was left
    // changed.
    db().exec(QStringLiteral("create trigger refuse_bank before update on dolmBanki "
                             "begin select raise(abort, 'refused'); end"));
    const QStringList banks = dump(QStringLiteral("dolmBanki"));
    TUtilSmqnaSmetkiForm form(QStringLiteral("ПЛОВДИВ"));
    form.show();
    form.btn_OK->click();
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages().front().type, TMsgDlgType::mtError);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dump(QStringLiteral("dolmBanki")), banks);
}

} // namespace
