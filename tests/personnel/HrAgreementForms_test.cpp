/*
 * These tests fill in the agreement and termination order forms like a user and follow the outcome
 * of the create button. A refusal shows up as a message in `sink` and as focus on the field to
 * correct, a success as an entry in `shown` and an accepted form. The steps of a test build on
 * each other: the form keeps its values between clicks, and a payroll row added midway turns a
 * refusal into a document. `sink` is cleared between clicks so that its texts belong to the latest
 * one.
 */
#include "TEnterDopSporForm.h"
#include "TEnterZapPrekrForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "HrDocsFixture.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TQdDateEdit.h"
#include "TypeText.h"

namespace {

const QString EGN = QStringLiteral("7501011234");
const QString Name = QStringLiteral("Иван Петров Иванов");

class HrAgreementFormsTest : public HrDocsFixture
{
protected:
    // The base must be set up first, since the rows go into its database.
    void SetUp() override
    {
        HrDocsFixture::SetUp();
        addDocRow(EGN, QStringLiteral("Допълнително споразумение №5"), QStringLiteral("DOPSP"), 5);
        addDocRow(EGN, QStringLiteral("Заповед №9"), QStringLiteral("PREKR"), 9);
        // Number 3 is inserted after 9, so the order form's "(последен: 9)" holds only if the
        // highest number is taken, not the latest row.
        addDocRow(EGN, QStringLiteral("Заповед №3"), QStringLiteral("PREKR"), 3);
    }

    // Replaces the occupation chooser with one that answers at once from `pickNkpd`. The lambda
    // captures the fixture, which must outlive the forms using it.
    TDocFormServices services()
    {
        TDocFormServices s = recordingServices();
        s.ChooseNKPD = [this](int, qint32 &code, QString &name, qint32 &subNumber, QWidget *) {
            // Both arguments are references used for input and output, so the values asked for are
            // saved before the answer overwrites them.
            askedCode = code;
            askedSub = subNumber;
            if (!pickNkpd)
                return false;
            code = 2411;
            subNumber = 3;
            name = QStringLiteral("Главен счетоводител");
            return true;
        };
        return s;
    }

    // focusWidget() gives the child that last received setFocus() in this form, even when the
    // window is not active. An empty string means no child has it.
    static QString focusOf(QWidget &form) { return form.focusWidget() ? form.focusWidget()->objectName() : QString(); }

    RecordingMessageSink sink;
    bool pickNkpd = true;
    // Set to -1, so a chooser that was never called cannot look like one called with real values.
    qint32 askedCode = -1;
    qint32 askedSub = -1;
};

TEST_F(HrAgreementFormsTest, AgreementShowsThePersonAndTheLastNumberAndTicksBoxesAsValuesAreTyped)
{
    TEnterDopSporForm form(db(), EGN, Name, services());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Допълнително споразумение - Иван Петров Иванов / 7501011234"));
    EXPECT_EQ(form.lbl_Last->text(), QStringLiteral("(последен: 5)"));

    // The box follows its field in both directions: a value ticks it and clearing the value
    // unticks it. An empty QDate does the same for the date field below.
    TypeText(form.ed_vuznagr, QStringLiteral("950"));
    EXPECT_TRUE(form.chk_Vuznagr->isChecked());
    form.ed_vuznagr->clear();
    EXPECT_FALSE(form.chk_Vuznagr->isChecked());
    form.ed_srok->setDate(QDate(2011, 1, 1));
    EXPECT_TRUE(form.chk_Srok->isChecked());
    form.ed_srok->setDate(QDate());
    EXPECT_FALSE(form.chk_Srok->isChecked());

    // The text is split into a four-digit code and a four-digit sub-number: 24110001 asks for 2411
    // and 1. The answer 2411 and 3 is padded back to 24110003.
    TypeText(form.ed_nkpd, QStringLiteral("24110001"));
    form.btn_Dlj->click();
    EXPECT_EQ(askedCode, 2411);
    EXPECT_EQ(askedSub, 1);
    EXPECT_EQ(form.ed_nkpd->text(), QStringLiteral("24110003"));
    EXPECT_EQ(form.lbl_Dlj->text(), QStringLiteral("Главен счетоводител"));
    EXPECT_TRUE(form.chk_Dlj->isChecked());
    // Declining the chooser removes the position chosen before instead of keeping it: code, name
    // and tick all go.
    pickNkpd = false;
    form.btn_Dlj->click();
    EXPECT_EQ(form.ed_nkpd->text(), QString());
    EXPECT_EQ(form.lbl_Dlj->text(), QStringLiteral("<изберете нова длъжност ако има промяна>"));
    EXPECT_FALSE(form.chk_Dlj->isChecked());
}

TEST_F(HrAgreementFormsTest, AgreementRefusesWithFocusAndMakesNoDocumentWithoutPayrollData)
{
    TEnterDopSporForm form(db(), EGN, Name, services());
    form.show();
    TypeText(form.ed_spor_nomer, QStringLiteral("5"));
    form.btn_Create->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Вече има допълнително споразумение с този номер")});
    EXPECT_EQ(focusOf(form), QStringLiteral("ed_spor_nomer"));

    form.ed_spor_nomer->clear();
    TypeText(form.ed_spor_nomer, QStringLiteral("6"));
    form.ed_spor_data->setDate(QDate(2010, 3, 1));
    // With the number and date valid and the contract number given, the missing contract date is
    // the next refusal.
    TypeText(form.ed_td_nomer, QStringLiteral("12"));
    sink.clear();
    form.btn_Create->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте дата на трудовия договор")});
    EXPECT_EQ(focusOf(form), QStringLiteral("ed_td_data"));

    // The fields now pass the checks, so this refusal comes from the missing payroll data. No
    // document may be shown and the form must not be accepted.
    form.ed_td_data->setDate(QDate(2009, 2, 3));
    sink.clear();
    form.btn_Create->click();
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Липсва информация за служител Иван Петров Иванов с ЕГН: 7501011234")});
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(form.result(), QDialog::Accepted);

    addPayrollRow(QDate(2010, 1, 1), Name, EGN);
    // Typing the days also ticks the leave box, which puts the single numbered sentence into the
    // document.
    TypeText(form.ed_otpusk, QStringLiteral("25"));
    sink.clear();
    form.btn_Create->click();
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("RTF_DOPSPOR"));
    EXPECT_TRUE(shown[0].regenerate);
    EXPECT_EQ(shown[0].docIdIn, 0);
    EXPECT_EQ(shown[0].info.Filename, QStringLiteral("dopSpor6"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("spor_promeni")),
              QStringLiteral("1.Основен платен годишен отпуск в размер на 25 дни.\\n"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(HrAgreementFormsTest, OrderKeepsTheArticleOfTheGroundAndEditsTheCompensations)
{
    TEnterZapPrekrForm form(db(), EGN, Name, services());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Нова заповед за прекратяване на трудов договор"));
    EXPECT_EQ(form.lbl_Na->text(), QStringLiteral("7501011234 / Иван Петров Иванов"));
    EXPECT_EQ(form.lbl_Last->text(), QStringLiteral("(последен: 9)"));
    ASSERT_EQ(form.grid_Obezs->rowCount(), 1);

    form.cb_osnovanie->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the test
    // emits it to make the form shorten the text to the article.
    emit form.cb_osnovanie->activated(4);
    EXPECT_EQ(form.cb_osnovanie->currentText(), QStringLiteral("чл. 328(1), т. 2"));

    // Reads the first column afresh on each call. Each row must have an item there, because item()
    // returns null for an unset cell.
    auto rows = [&form] {
        QStringList texts;
        for (int row = 0; row < form.grid_Obezs->rowCount(); ++row)
            texts << form.grid_Obezs->item(row, 0)->text();
        return texts;
    };
    // The grid starts with one row, and the first compensation fills it instead of adding a
    // second.
    form.cb_obezs->setEditText(PrekrObezshteniq().at(3));
    form.btn_AddObezs->click();
    EXPECT_EQ(rows(), QStringList{PrekrObezshteniq().at(3)});
    EXPECT_EQ(form.cb_obezs->currentText(), QString());
    form.cb_obezs->setEditText(QStringLiteral("друго"));
    // Return in the edit field adds the text just as the button does.
    QTest::keyClick(form.cb_obezs->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rows(), (QStringList{PrekrObezshteniq().at(3), QStringLiteral("друго")}));
    form.grid_Obezs->setCurrentCell(0, 0);
    form.btn_RemoveObezs->click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("друго")});
    // Removing the last compensation leaves one empty row, so the grid never drops to zero rows
    // here.
    form.btn_RemoveObezs->click();
    EXPECT_EQ(rows(), QStringList{QString()});

    // Number 5 is taken by an agreement but free for an order, whose used numbers are 9 and 3.
    TypeText(form.ed_prekr_nomer, QStringLiteral("5"));
    form.ed_prekr_data->setDate(QDate(2010, 3, 1));
    form.btn_Create->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте дата на освобождаване")});
    EXPECT_EQ(focusOf(form), QStringLiteral("ed_prekr_ot_data"));

    addPayrollRow(QDate(2010, 1, 1), Name, EGN);
    form.ed_prekr_ot_data->setDate(QDate(2010, 3, 31));
    sink.clear();
    form.btn_Create->click();
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("RTF_PREKR"));
    EXPECT_TRUE(shown[0].regenerate);
    EXPECT_EQ(shown[0].info.Filename, QStringLiteral("prekr5"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("prekr_osnovanie")), QStringLiteral("чл. 328(1), т. 2"));
    // The remaining empty row still produces a numbered line without text.
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("obezs")), QStringLiteral("\\n1. "));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
