// The windows of civil contracts: the list of a month and the contract editor.

#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include "CivilContracts.h"
#include "ContractsFixture.h"
#include "DataSet.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "TEditGDForm.h"
#include "TEnterGDForm.h"
#include "TGDMonthsModel.h"
#include "TIzborIzpForm.h"
#include "TQdDateEdit.h"

namespace {

// The helpers go through the editor's own widgets and month model, so its handlers run as they
// would for a user. They are called from inside a ModalDriver callback, while the modal editor is
// open. An ASSERT in a helper ends only that helper, and the calling test goes on.
class ContractFormsTest : public ContractsFixture
{
protected:
    // Sets the text and then emits textEdited by hand, because QLineEdit sends that signal only
    // for user input and setText alone would not reach a handler connected to it.
    static void type(TEditGDForm &edit, const char *field, const QString &text)
    {
        auto *line = qobject_cast<QLineEdit *>(edit.FieldWidget(QString::fromLatin1(field)));
        ASSERT_NE(line, nullptr) << field;
        line->setText(text);
        emit line->textEdited(text);
    }
    // The field must name a TQdDateEdit. The month rows are rebuilt only after the new date is in
    // the widget, since their number follows from both dates.
    static void setDate(TEditGDForm &edit, const char *field, const QDate &date)
    {
        qobject_cast<TQdDateEdit *>(edit.FieldWidget(QString::fromLatin1(field)))->setDate(date);
        edit.RefreshMonths(true); // as on leaving the field
    }
    // Row counts from zero in the order of the contract's months. The sum is passed as text, so
    // the model's parsing is tested too, and a refused value is reported here.
    static void enterSum(TEditGDForm &edit, int row, const QString &sum)
    {
        TGDMonthsModel *model = edit.MonthsModel();
        ASSERT_TRUE(model->setData(model->index(row, TGDMonthsModel::ColSuma), sum));
    }
    // Reads the display role, so the expected values are formatted text such as "500.00" and not
    // numbers.
    static QString cell(TEditGDForm &edit, int row, int column)
    {
        return edit.MonthsModel()->index(row, column).data().toString();
    }

    // The list of the month with its calculation, as the list window opens it.
    void openList(DataSet &list, int year, int month)
    {
        // The caller owns the data set and hands the same one to NewGD or EditGD afterwards. That
        // lets a test read the edited fields through the list while the editor is still open.
        OpenGDList(list, db(), year, month);
        RegisterGDCalculation(list, op());
    }
};

// Three modal windows are nested here: the list, the editor and the performer chooser. Each driver
// is set up before the call or click that opens its window, because that call returns only after
// the window has closed.
TEST_F(ContractFormsTest, ANewContractOverTwoMonthsIsSavedWithItsTotals)
{
    const int izp = addPerformer();
    ModalDriver<TEnterGDForm> list([&](TEnterGDForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Граждански договори"));
        EXPECT_EQ(form.List().recordCount(), 0);
        ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
            EXPECT_EQ(edit.windowTitle(), QStringLiteral("Нов граждански договор"));
            // The database has no contracts yet, so the proposed number is 1.
            EXPECT_EQ(qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Nomer")))->text(),
                      QStringLiteral("1"));
            EXPECT_EQ(edit.Pages()->currentIndex(), 0);
            EXPECT_FALSE(edit.MonthsGrid()->isEnabled()) << "no dates yet";
            ModalDriver<TIzborIzpForm> chooser([](TIzborIzpForm &choose) { choose.ChooseButton()->click(); });
            edit.ChooseButton()->click();
            EXPECT_TRUE(chooser.ran());
            // From 15 March to 20 April is two month rows, as a month that is only partly covered
            // still gets its own row. The grid stays disabled until both dates are in.
            setDate(edit, "Data", QDate(2011, 3, 15));
            setDate(edit, "DataKrai", QDate(2011, 4, 20));
            EXPECT_TRUE(edit.MonthsGrid()->isEnabled());
            ASSERT_EQ(edit.MonthsModel()->rowCount(), 2);
            EXPECT_EQ(cell(edit, 1, TGDMonthsModel::ColYear), QStringLiteral("2011"));
            EXPECT_EQ(cell(edit, 1, TGDMonthsModel::ColMonth), QStringLiteral("4"));
            enterSum(edit, 0, QStringLiteral("500"));
            // A comma is accepted as the decimal separator, while the labels show a point: 500 +
            // 300,50 gives "800.50".
            enterSum(edit, 1, QStringLiteral("300,50"));
            EXPECT_EQ(cell(edit, 0, TGDMonthsModel::ColObl4ast), QStringLiteral("500.00")) << "from 2008: the sum";
            EXPECT_EQ(edit.SumaLabel()->text(), QStringLiteral("800.50"));
            EXPECT_EQ(edit.Obl4astLabel()->text(), QStringLiteral("800.50"));
            type(edit, "Miasto", QStringLiteral("Пловдив"));
            type(edit, "Predmet", QStringLiteral("Превод на документи"));
            edit.SaveButton()->click();
        });
        form.NewButton()->click();
        EXPECT_TRUE(editor.ran());
        EXPECT_EQ(form.List().recordCount(), 1);
        form.CloseButton()->click();
    });
    TEnterGDForm::ShowGDList(2011, 3);
    // The expectations in the callback prove nothing if the window never opened, so this is
    // checked before the stored data.
    ASSERT_TRUE(list.ran());
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // The sum is the stored number turned into text, so it reads 300.5 here and not 300.50 as in
    // the editor.
    EXPECT_EQ(partsOf(2011, 1), (QStringList{"2011-03:500", "2011-04:300.5"}));
    EXPECT_EQ(scalar(QStringLiteral("select IzpID from dolmGD")).toInt(), izp);
    // The full name is stored in the contract row itself, next to the performer's ID.
    EXPECT_EQ(scalar(QStringLiteral("select IzpIme from dolmGD")).toString(), QStringLiteral("Петър Иванов Петров"));
    EXPECT_EQ(scalar(QStringLiteral("select Meseci_Broi from dolmGD")).toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SumaDogovor from dolmGD")).toDouble(), 800.5);
    // The test never enters this percentage, so the 25 has to be filled in by the code under test.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Proc_Priznati from dolmGD")).toDouble(), 25.0);
    EXPECT_GT(scalar(QStringLiteral("select SumaPoluch from dolmGD")).toDouble(), 0.0) << "computed on saving";
    // The amounts of the single months must add up to the amount of the whole contract. A cent
    // lost in splitting or rounding would fail here.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(SumaPoluch) from dolmGDMesec")).toDouble(),
                     scalar(QStringLiteral("select SumaPoluch from dolmGD")).toDouble());
}

// Both tables are captured as text before the editor opens and compared again after Cancel, so a
// change in any column or row is noticed.
TEST_F(ContractFormsTest, CancelAfterMovingTheDatesLeavesTheDatabaseAsBefore)
{
    const int izp = addPerformer();
    // March to June makes four parts of 100 each, hence the four rows and the total of 400.00 in
    // the editor.
    addContract(5, QDate(2011, 3, 15), QDate(2011, 6, 10), izp);
    const QStringList contracts = contents(QStringLiteral("dolmGD"));
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Редактиране"));
        EXPECT_EQ(edit.MonthsModel()->rowCount(), 4);
        EXPECT_EQ(edit.SumaLabel()->text(), QStringLiteral("400.00"));
        // Moving the end to August extends the rows to March through August, six in all. Moving
        // the start to May then drops the first two months and leaves four, with May in row 0.
        setDate(edit, "DataKrai", QDate(2011, 8, 20));
        EXPECT_EQ(edit.MonthsModel()->rowCount(), 6);
        setDate(edit, "Data", QDate(2011, 5, 2));
        EXPECT_EQ(edit.MonthsModel()->rowCount(), 4);
        EXPECT_EQ(cell(edit, 0, TGDMonthsModel::ColMonth), QStringLiteral("5"));
        // Queried while the editor is still open: the laid out months exist only in its model
        // until saving.
        EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts) << "nothing is written before saving";
        edit.CancelButton()->click();
    });
    EXPECT_FALSE(TEditGDForm::EditGD(list));
    // Cancel must also take the data set out of editing, or the list would be left with a pending
    // row.
    EXPECT_EQ(list.state(), TDataSetState::Browse);
    EXPECT_EQ(contents(QStringLiteral("dolmGD")), contracts);
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
}

// The end has to be strictly later than the start, so 10 March to 10 March is refused, both on
// leaving the field and on saving.
TEST_F(ContractFormsTest, EqualDatesLayNoMonthsAndSaveNothing)
{
    addPerformer();
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        setDate(edit, "Data", QDate(2011, 3, 10));
        setDate(edit, "DataKrai", QDate(2011, 3, 10));
        // value(0) gives an empty string when no message came, so a missing warning fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(sink.texts().value(0), QStringLiteral("Не може краят на договора да е преди началото."));
        EXPECT_FALSE(edit.MonthsGrid()->isEnabled());
        EXPECT_EQ(edit.MonthsModel()->rowCount(), 0);
        type(edit, "Miasto", QStringLiteral("София"));
        type(edit, "Predmet", QStringLiteral("Ремонт"));
        // Drops the warnings from entering the dates, so that the exact comparison below sees only
        // what saving reports. No performer is chosen either, yet the dates are the only
        // complaint.
        sink.clear();
        edit.SaveButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не може краят на договора да е преди началото.")});
        EXPECT_TRUE(edit.isVisible());
        edit.CancelButton()->click();
    });
    // NewGD returns false when the editor is cancelled.
    EXPECT_FALSE(TEditGDForm::NewGD(list, QDate(2011, 3, 1)));
    EXPECT_EQ(rowCount(QStringLiteral("dolmGD")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("dolmGDMesec")), 0);
}

// The seven contracts lie in January while the editor is opened for March, so both the proposed
// number, 7 + 1 = 8, and the duplicate check go by the year and not by the month.
TEST_F(ContractFormsTest, ADuplicateNumberIsWarnedAndReplacedByTheNextOne)
{
    const int izp = addPerformer();
    for (int nomer = 1; nomer <= 7; ++nomer)
        addContract(nomer, QDate(2011, 1, 3), QDate(2011, 1, 31), izp);
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        auto *nomer = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Nomer")));
        EXPECT_EQ(nomer->text(), QStringLiteral("8"));
        type(edit, "Nomer", QStringLiteral("3"));
        // Everything but the number is still empty, and the first message is nevertheless the one
        // about the number. The editor then puts 8 back and stays open for another try.
        edit.SaveButton()->click();
        EXPECT_EQ(sink.texts().value(0),
                  QStringLiteral("Вече има договор с номер 3 през тази година. Моля въведете друг номер."));
        EXPECT_EQ(nomer->text(), QStringLiteral("8"));
        EXPECT_TRUE(edit.isVisible());
        edit.CancelButton()->click();
    });
    EXPECT_FALSE(TEditGDForm::NewGD(list, QDate(2011, 3, 1)));
    EXPECT_EQ(rowCount(QStringLiteral("dolmGD")), 7);
}

// The period March to May gives rows 0 to 2. Only 0 and 2 get a sum, so the current cell must land
// on row 1, which is April.
TEST_F(ContractFormsTest, AMonthWithoutASumBlocksSavingOnItsCell)
{
    addPerformer();
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        ModalDriver<TIzborIzpForm> chooser([](TIzborIzpForm &choose) { choose.ChooseButton()->click(); });
        edit.ChooseButton()->click();
        setDate(edit, "Data", QDate(2011, 3, 1));
        setDate(edit, "DataKrai", QDate(2011, 5, 31));
        enterSum(edit, 0, QStringLiteral("100"));
        enterSum(edit, 2, QStringLiteral("100"));
        type(edit, "Miasto", QStringLiteral("София"));
        // The editor starts on page 0, so it is moved away first. Otherwise the later check of the
        // page would pass even if saving did not switch back.
        edit.Pages()->setCurrentIndex(1);
        edit.SaveButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете сума за месеца")});
        EXPECT_EQ(edit.Pages()->currentIndex(), 0) << "page \"Суми\"";
        EXPECT_EQ(edit.MonthsGrid()->currentIndex().row(), 1);
        EXPECT_EQ(edit.MonthsGrid()->currentIndex().column(), int(TGDMonthsModel::ColSuma));
        edit.CancelButton()->click();
    });
    EXPECT_FALSE(TEditGDForm::NewGD(list, QDate(2011, 3, 1)));
    EXPECT_EQ(rowCount(QStringLiteral("dolmGDMesec")), 0);
}

// The two performers differ in name, insurance type and disability, so the fields show which of
// them was looked up.
TEST_F(ContractFormsTest, ATypedPerformerNumberIsLookedUpOrChosen)
{
    addPerformer(QStringLiteral("Иван"));
    const int disabled = addPerformer(QStringLiteral("Стефан"), true, 2);
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        auto *number = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("IzpID")));
        // Imitates typing and leaving the field. The order matters: setText clears the modified
        // flag of a QLineEdit, so the flag is set after it and before editingFinished.
        const auto typeNumber = [&](const QString &text) {
            number->setText(text);
            emit number->textEdited(text);
            number->setModified(true);
            emit number->editingFinished();
        };
        typeNumber(QString::number(disabled));
        EXPECT_EQ(list.fieldByName(QStringLiteral("IzpIme")).asString(), QStringLiteral("Стефан Иванов Петров"));
        EXPECT_EQ(list.fieldByName(QStringLiteral("TypeOsig")).asInteger(), 2);
        // A disabled performer's taxable part stays as typed.
        setDate(edit, "Data", QDate(2011, 3, 1));
        setDate(edit, "DataKrai", QDate(2011, 3, 31));
        // The same 500 gave a taxable part of 500.00 for the performer who is not disabled; here
        // the part stays at zero.
        enterSum(edit, 0, QStringLiteral("500"));
        EXPECT_EQ(cell(edit, 0, TGDMonthsModel::ColObl4ast), QStringLiteral("0.00"));

        // The chooser opens while editingFinished is being handled, so its driver has to exist
        // before the number is typed.
        ModalDriver<TIzborIzpForm> chooser([](TIzborIzpForm &choose) { choose.CancelButton()->click(); });
        typeNumber(QStringLiteral("99"));
        EXPECT_TRUE(chooser.ran()) << "an unknown number opens the chooser";
        EXPECT_EQ(list.fieldByName(QStringLiteral("IzpIme")).asString(), QStringLiteral("Стефан Иванов Петров"))
            << "a cancelled choice changes nothing";
        EXPECT_EQ(list.fieldByName(QStringLiteral("IzpID")).asInteger(), disabled);
        edit.CancelButton()->click();
    });
    EXPECT_FALSE(TEditGDForm::NewGD(list, QDate(2011, 3, 1)));
    EXPECT_EQ(rowCount(QStringLiteral("dolmGD")), 0);
}

// The delegate is called directly for its cell editors, without opening them in the view. The
// unique_ptr deletes each one before the form goes away, and a deleted child removes itself from
// the viewport, so nothing is freed twice.
TEST_F(ContractFormsTest, TheMonthGridTakesAmountsAndPicksTheOtherInsurance)
{
    const int izp = addPerformer();
    addContract(2, QDate(2011, 3, 1), QDate(2011, 3, 31), izp);
    DataSet list;
    openList(list, 2011, 3);
    ModalDriver<TEditGDForm> editor([&](TEditGDForm &edit) {
        QTableView *grid = edit.MonthsGrid();
        TGDMonthsModel *model = edit.MonthsModel();
        const QStyleOptionViewItem option;
        const std::unique_ptr<QWidget> amount(grid->itemDelegate()->createEditor(
            grid->viewport(), option, model->index(0, TGDMonthsModel::ColSuma)));
        auto *line = qobject_cast<QLineEdit *>(amount.get());
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->validator(), nullptr);
        // Both separators pass, with up to two decimals or none. validate takes its arguments by
        // reference, hence the local copies.
        for (const char *text : {"12,50", "300.5", "7"}) {
            QString typed = QString::fromLatin1(text);
            int pos = 0;
            EXPECT_EQ(line->validator()->validate(typed, pos), QValidator::Acceptable) << text;
        }
        // Invalid, and not merely Intermediate, makes the line edit refuse the keystroke. Letters,
        // a third decimal and an exponent are all turned away.
        for (const char *text : {"abc", "1.234", "1e5"}) {
            QString typed = QString::fromLatin1(text);
            int pos = 0;
            EXPECT_EQ(line->validator()->validate(typed, pos), QValidator::Invalid) << text;
        }
        const std::unique_ptr<QWidget> pick(grid->itemDelegate()->createEditor(
            grid->viewport(), option, model->index(0, TGDMonthsModel::ColImaDrDohodi)));
        auto *box = qobject_cast<QComboBox *>(pick.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 2);
        box->setCurrentIndex(0);
        // Writes the picked entry into the model as the view does when an editor is committed. The
        // model itself also refuses text outside the two choices, as checked below.
        grid->itemDelegate()->setModelData(box, model, model->index(0, TGDMonthsModel::ColImaDrDohodi));
        EXPECT_EQ(cell(edit, 0, TGDMonthsModel::ColImaDrDohodi), QStringLiteral("ИМА"));
        EXPECT_FALSE(model->setData(model->index(0, TGDMonthsModel::ColImaDrDohodi), QStringLiteral("може би")));
        EXPECT_FALSE(model->flags(model->index(0, TGDMonthsModel::ColYear)) & Qt::ItemIsEditable);
        edit.CancelButton()->click();
    });
    EXPECT_FALSE(TEditGDForm::EditGD(list));
}

// Both contracts have number 1 and both have a part in January 2012; only the year tells them
// apart. The older one's January part carries Godina 2011, the year it began, so deleting by
// number and month alone would take it too.
TEST_F(ContractFormsTest, DeleteAsksAndRemovesOnlyTheContractsOwnMonths)
{
    const int izp = addPerformer();
    addContract(1, QDate(2011, 12, 1), QDate(2012, 1, 31), izp);
    addContract(1, QDate(2012, 1, 10), QDate(2012, 2, 28), izp);
    ModalDriver<TEnterGDForm> window([&](TEnterGDForm &form) {
        ASSERT_EQ(form.List().recordCount(), 2);
        ASSERT_TRUE(form.List().locate({QStringLiteral("Godina")}, {2012}));
        // The answer is queued before the click because the question is asked and answered within
        // it. After No the contract stays, and the second click has to ask again.
        sink.answer(mrNo);
        form.DeleteButton()->click();
        EXPECT_EQ(form.List().recordCount(), 2);
        sink.answer(mrYes);
        form.DeleteButton()->click();
        EXPECT_EQ(form.List().recordCount(), 1);
        form.CloseButton()->click();
    });
    TEnterGDForm::ShowGDList(QDate(2012, 1, 1));
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Желаете ли да изтриете избрания договор?"),
                                         QStringLiteral("Желаете ли да изтриете избрания договор?")}));
    EXPECT_TRUE(partsOf(2012, 1).isEmpty());
    EXPECT_EQ(partsOf(2011, 1), (QStringList{"2011-12:100", "2012-01:100"}));
}

} // namespace
