// Performers of civil contracts: the checks of a performer row, the region field,
// the one row reader, and the chooser and editor windows.

#include <functional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "ContractsFixture.h"
#include "DataSet.h"
#include "IzpulnitelRow.h"
#include "ModalDriver.h"
#include "Performers.h"
#include "QStringPrinter.h"
#include "Regions.h"
#include "TEditIzpulnitelForm.h"
#include "TIzborOblasti.h"
#include "TIzborIzpForm.h"
#include "TIzpulnitel.h"
#include "TQdDateEdit.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// ---- The checks of a performer row ----

struct PerformerCase {
    // Becomes the end of the test's name through the generator lambda below, so it must be unique
    // in the table and made of ASCII letters, digits or underscores.
    const char *name;
    // Runs on a row that fillValid has just filled, so what it changes is the only reason for a
    // check to fail.
    std::function<void(DataSet &)> spoil;
    const char *message; // empty: the row passes
    // Compared only when a message is expected, so the passing cases leave it empty.
    const char *field;
};

// WithParamInterface adds the parameter alone, because ContractsFixture already brings the
// testing::Test base; deriving from TestWithParam would bring in a second one.
class ValidateIzpulnitelTest : public ContractsFixture, public testing::WithParamInterface<PerformerCase>
{
protected:
    // A performer row that passes every check, not posted.
    void fillValid(DataSet &row)
    {
        // The caller owns the data set and it stays open on the new row, so the checks read values
        // that exist in its edit buffer and not yet in the table.
        OpenPerformers(row, db());
        row.append();
        const std::pair<const char *, QVariant> values[] = {
            {"Type", 1},         {"Ime", "Петър"},         {"Prezime", "Иванов"},      {"Familia", "Петров"},
            {"EGN", "7001011234"}, {"IsLN4", false},       {"Li4naK", "123456789"},    {"Li4naKData", QDate(2010, 5, 1)},
            {"Li4naKIzdOt", "МВР София"}, {"Oblast", "ПЛОВДИВ"}, {"Naseleno", "ПЛОВДИВ"}, {"PostCode", 4000},
            {"Adres", "ул. Райко Даскалов 1"}};
        // The field names are plain Latin. The texts are UTF-8, which QVariant turns into a
        // QString when it is built from a char pointer.
        for (const auto &[name, value] : values)
            row.fieldByName(QString::fromLatin1(name)).setValue(value);
    }
};

// Takes a QVariant so that one helper can put a text, a flag, a date or a null into a field.
void set(DataSet &row, const char *field, const QVariant &value)
{
    row.fieldByName(QString::fromLatin1(field)).setValue(value);
}

TEST_P(ValidateIzpulnitelTest, FirstFailingCheckWins)
{
    const PerformerCase &c = GetParam();
    DataSet row;
    fillValid(row);
    c.spoil(row);
    const auto fault = ValidateIzpulnitel(row);
    // An empty message stands for a row that must pass. Such a case returns here, before the lines
    // that need a fault to look into.
    if (*c.message == '\0') {
        // The streamed part is evaluated only when the expectation fails, that is, when a fault is
        // present, so reading through the optional is valid there.
        EXPECT_FALSE(fault.has_value()) << fault->Message.toStdString();
        return;
    }
    // ASSERT rather than EXPECT: without a fault the two lines below would read an empty optional.
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->Message, QString::fromUtf8(c.message));
    EXPECT_EQ(fault->Field, QString::fromLatin1(c.field));
}

// A default QVariant holds no value and sets the field to null. It has static storage, so the
// lambdas of the table can use it without a capture.
const QVariant s_null;

// Besides one broken field at a time, the table fixes the order and the exceptions.
// NamesBeforeNumber empties both Familia and EGN and expects the fault of Familia. The number
// 7013321234 starts with month 13 and day 32, so it is refused as an EGN, yet passes once IsLN4 is
// true and DataRazdane is given. Blank texts such as "  " count as missing, and a missing value is
// reported before the check for Cyrillic letters.
INSTANTIATE_TEST_SUITE_P(
    Checks, ValidateIzpulnitelTest,
    testing::Values(
        PerformerCase{"Valid", [](DataSet &) {}, "", ""},
        PerformerCase{"ValidForeigner", [](DataSet &r) { set(r, "IsLN4", true); set(r, "EGN", "1234567890");
                                                         set(r, "DataRazdane", QDate(1980, 1, 2)); }, "", ""},
        PerformerCase{"NoFirstName", [](DataSet &r) { set(r, "Ime", "  "); }, "Въведете собствено име", "Ime"},
        PerformerCase{"LatinFirstName", [](DataSet &r) { set(r, "Ime", "Petar"); }, "Използвайте само кирилица", "Ime"},
        PerformerCase{"NoMiddleName", [](DataSet &r) { set(r, "Prezime", s_null); }, "Въведете презиме", "Prezime"},
        PerformerCase{"LatinMiddleName", [](DataSet &r) { set(r, "Prezime", "Ivanov"); }, "Използвайте само кирилица",
                      "Prezime"},
        PerformerCase{"NoFamilyName", [](DataSet &r) { set(r, "Familia", " "); }, "Въведете фамилия", "Familia"},
        PerformerCase{"LatinFamilyName", [](DataSet &r) { set(r, "Familia", "Petrov"); }, "Използвайте само кирилица",
                      "Familia"},
        PerformerCase{"NamesBeforeNumber", [](DataSet &r) { set(r, "Familia", s_null); set(r, "EGN", s_null); },
                      "Въведете фамилия", "Familia"},
        PerformerCase{"NoNumber", [](DataSet &r) { set(r, "EGN", s_null); }, "Въведете ЕГН/ЛНЧ", "EGN"},
        PerformerCase{"EgnWithoutBirthDate", [](DataSet &r) { set(r, "EGN", "7013321234"); }, "Въведете коректно ЕГН",
                      "EGN"},
        PerformerCase{"ForeignerNumberIsNoEgn", [](DataSet &r) { set(r, "IsLN4", true); set(r, "EGN", "7013321234");
                                                                 set(r, "DataRazdane", QDate(1980, 1, 2)); }, "", ""},
        PerformerCase{"ForeignerWithoutBirthDate", [](DataSet &r) { set(r, "IsLN4", true); },
                      "Въведете дата на раждане", "DataRazdane"},
        PerformerCase{"NoCard", [](DataSet &r) { set(r, "Li4naK", s_null); }, "Въведете № лична карта", "Li4naK"},
        PerformerCase{"NoCardDate", [](DataSet &r) { set(r, "Li4naKData", s_null); },
                      "Въведете дата на издаване на личната карта", "Li4naKData"},
        PerformerCase{"NoIssuer", [](DataSet &r) { set(r, "Li4naKIzdOt", s_null); },
                      "Въведете издател на личната карта", "Li4naKIzdOt"},
        PerformerCase{"NoRegion", [](DataSet &r) { set(r, "Oblast", " "); }, "Въведете област", "Oblast"},
        PerformerCase{"LatinRegion", [](DataSet &r) { set(r, "Oblast", "Plovdiv"); }, "Използвайте само кирилица",
                      "Oblast"},
        PerformerCase{"UnknownRegion", [](DataSet &r) { set(r, "Oblast", "ТРАКИЯ"); },
                      "Невалидна област. Задайте област от номенклатурата.", "Oblast"},
        PerformerCase{"NoTown", [](DataSet &r) { set(r, "Naseleno", s_null); }, "Въведете населено място", "Naseleno"},
        PerformerCase{"LatinTown", [](DataSet &r) { set(r, "Naseleno", "Sofia"); }, "Използвайте само кирилица",
                      "Naseleno"},
        PerformerCase{"NoPostCode", [](DataSet &r) { set(r, "PostCode", s_null); }, "Въведете пощенски код",
                      "PostCode"},
        PerformerCase{"NoAddress", [](DataSet &r) { set(r, "Adres", "  "); }, "Въведете адрес", "Adres"}),
    [](const testing::TestParamInfo<PerformerCase> &info) { return std::string(info.param.name); });

// ---- One row reader ----

TEST_F(ContractsFixture, ReadIzpulnitelAndGetIzpulnitelAgreeOnTheSameRow)
{
    // Written with plain SQL, past the editor and its checks, so that TypeOsig can hold 7, a value
    // the reader has to map to another one. The other columns differ from their defaults where
    // possible, to show a column that is not read.
    db().exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, PostCode, Oblast, Naseleno, Adres, "
                             "Li4naK, Li4naKData, Li4naKIzdOt, EGN, IsLN4, DataRazdane, Pol, TypeOsig, aInv) values "
                             "(1, 'Анна', 'Петрова', 'Колева', 1000, 'СОФИЯ-ГРАД', 'СОФИЯ', 'ул. 1', '55', '2009-02-03', "
                             "'МВР', '1234567890', 1, '1975-04-05', 0, 7, 1)"));
    // SQLite keeps the last row id per connection, so it must be asked for before anything else is
    // inserted.
    const int id = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    DataSet rows;
    OpenPerformers(rows, db());
    // ReadIzpulnitel takes the row the cursor stands on, while GetIzpulnitel below finds its row
    // by number. Without this step the two could read different rows.
    ASSERT_TRUE(rows.locate({QStringLiteral("ID")}, {id}));
    TIzpulnitel read;
    TIzborIzpForm::ReadIzpulnitel(rows, read);
    TIzpulnitel got;
    op().GetIzpulnitel(id, got);
    // Equality alone would also hold if both readers missed the same column, so the lines below
    // check single values against what was inserted.
    EXPECT_EQ(read, got);
    EXPECT_EQ(read.ID, id);
    EXPECT_EQ(read.IME, QStringLiteral("Анна"));
    EXPECT_EQ(read.TypeOsig, TIzpulnitel::OsigurenVsichki) << "a stored 7 reads as 0";
    EXPECT_TRUE(read.IsLn4);
    EXPECT_TRUE(read.aInv);
    EXPECT_EQ(read.DataRazdane, QDate(1975, 4, 5));
}

TEST_F(ContractsFixture, IsIzpulnitelUsedWhileAContractRefersToThePerformer)
{
    // Two performers that differ in name and in having a contract: the second one shows that a row
    // is not taken as used merely because contracts exist.
    const int used = addPerformer();
    const int free = addPerformer(QStringLiteral("Георги"));
    addContract(1, QDate(2011, 3, 1), QDate(2011, 4, 30), used);
    EXPECT_TRUE(TIzborIzpForm::IsIzpulnitelUsed(used));
    EXPECT_FALSE(TIzborIzpForm::IsIzpulnitelUsed(free));
}

// ---- The windows ----

class PerformerFormsTest : public ContractsFixture
{
protected:
    // Puts text into a line edit as a user would. The field must be shown by a QLineEdit; a date
    // box goes through its own setDate.
    void fill(TEditIzpulnitelForm &form, const char *field, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(form.FieldWidget(QString::fromLatin1(field)));
        // A failed ASSERT leaves this helper only, not the test that called it, so the caller goes
        // on with the field unfilled.
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
        // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand
        // for a form that listens to it.
        emit edit->textEdited(text);
    }
    // Fills what a person with an EGN needs to pass the checks. The birth date is left out on
    // purpose: the foreigner test depends on its absence.
    void fillPerson(TEditIzpulnitelForm &form)
    {
        fill(form, "Ime", QStringLiteral("Мария"));
        fill(form, "Prezime", QStringLiteral("Иванова"));
        fill(form, "Familia", QStringLiteral("Димова"));
        fill(form, "EGN", QStringLiteral("8001015678"));
        fill(form, "Li4naK", QStringLiteral("987654321"));
        qobject_cast<TQdDateEdit *>(form.FieldWidget(QStringLiteral("Li4naKData")))->setDate(QDate(2012, 1, 9));
        fill(form, "Li4naKIzdOt", QStringLiteral("МВР Русе"));
        fill(form, "Oblast", QStringLiteral("РУСЕ"));
        fill(form, "Naseleno", QStringLiteral("РУСЕ"));
        fill(form, "PostCode", QStringLiteral("7000"));
        fill(form, "Adres", QStringLiteral("ул. Борисова 5"));
    }
    static void click(QPushButton *button) { button->click(); }
    // Looks the button up by its object name and gives nullptr when there is none, so the name
    // must match the form's exactly.
    static QPushButton *button(QWidget &form, const char *name)
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
};

TEST_F(PerformerFormsTest, NewPerformerIsSavedAsType1AndShownInTheChooser)
{
    TIzpulnitel chosen;
    // The driver has to exist before the window opens, because ChooseIzpulnitel returns only after
    // the window is closed; the lambda plays the user in between.
    ModalDriver<TIzborIzpForm> chooser([&](TIzborIzpForm &form) {
        EXPECT_EQ(form.Query().recordCount(), 0);
        // A second driver for the editor, nested because the editor opens from inside the
        // chooser's New button click. It must be in place before that click.
        ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
            EXPECT_EQ(edit.windowTitle(), QStringLiteral("Нов изпълнител"));
            EXPECT_TRUE(edit.EgnButton()->isChecked());
            // With an EGN selected, the birth date and PolBox are not asked for, so both stay
            // hidden.
            EXPECT_FALSE(edit.FieldWidget(QStringLiteral("DataRazdane"))->isVisible());
            EXPECT_FALSE(edit.PolBox()->isVisible());
            EXPECT_EQ(edit.TypeOsigBox()->currentText(), QStringLiteral("Осигурен за всички случаи"));
            EXPECT_FALSE(edit.InvBox()->isChecked());
            fillPerson(edit);
            // Moves both boxes away from the defaults checked above; the chosen record must later
            // show TypeOsig 1 and aInv true, which the defaults would not give.
            edit.TypeOsigBox()->setCurrentIndex(1);
            edit.InvBox()->setChecked(true);
            click(button(edit, "btn_OK"));
        });
        form.NewButton()->click();
        EXPECT_TRUE(editor.ran());
        EXPECT_EQ(form.Query().recordCount(), 1) << "shown at once";
        // Nothing is located first: the row just added must be the current one for the choice to
        // return it.
        form.ChooseButton()->click();
    });
    TIzborIzpForm::ChooseIzpulnitel(chosen);
    ASSERT_TRUE(chooser.ran());
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(chosen.ID, 0);
    EXPECT_EQ(chosen.IME, QStringLiteral("Мария"));
    EXPECT_EQ(chosen.TypeOsig, 1);
    EXPECT_TRUE(chosen.aInv);
    EXPECT_EQ(chosen.Oblast, QStringLiteral("РУСЕ"));
    // Nothing in the lambda sets Type, so the 1 in the table has to come from the code that
    // creates the row.
    EXPECT_EQ(scalar(QStringLiteral("select Type from dolmNom where ID=?"), {chosen.ID}).toInt(), 1);
}

TEST_F(PerformerFormsTest, AForeignerWithoutBirthDateIsRefusedAndEgnClearsTheBirthDate)
{
    DataSet rows;
    OpenPerformers(rows, db());
    // The lambda looks at both the editor and the data set it edits, which is why rows is declared
    // outside and captured by reference.
    ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
        fillPerson(edit);
        // Uses click instead of setChecked, since only click sends the clicked signal as a user's
        // press does.
        edit.Ln4Button()->click();
        EXPECT_TRUE(edit.FieldWidget(QStringLiteral("DataRazdane"))->isVisible());
        click(button(edit, "btn_OK"));
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете дата на раждане")});
        EXPECT_TRUE(edit.isVisible()) << "the editor stays open";
        // The refused row must not have reached the table, though it is still held in the data
        // set.
        EXPECT_EQ(rowCount(QStringLiteral("dolmNom")), 0);

        qobject_cast<TQdDateEdit *>(edit.FieldWidget(QStringLiteral("DataRazdane")))->setDate(QDate(1985, 6, 7));
        // The date reaches the row as soon as it is set, before OK. This makes the null check
        // after the switch back to EGN meaningful.
        EXPECT_EQ(rows.fieldByName(QStringLiteral("DataRazdane")).asDate(), QDate(1985, 6, 7));
        edit.EgnButton()->click();
        EXPECT_FALSE(edit.FieldWidget(QStringLiteral("DataRazdane"))->isVisible());
        EXPECT_TRUE(rows.fieldByName(QStringLiteral("DataRazdane")).isNull());
        // The same OK that was refused now passes: the birth date is empty again, but a person
        // with an EGN does not need one.
        click(button(edit, "btn_OK"));
    });
    EXPECT_TRUE(TEditIzpulnitelForm::NewIzpulnitel(rows));
    EXPECT_EQ(rowCount(QStringLiteral("dolmNom")), 1);
    EXPECT_TRUE(scalar(QStringLiteral("select DataRazdane from dolmNom")).isNull());
}

TEST_F(PerformerFormsTest, AFailedCheckTakesTheFocusToItsField)
{
    DataSet rows;
    OpenPerformers(rows, db());
    ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
        fillPerson(edit);
        fill(edit, "Naseleno", QStringLiteral("Ruse"));
        // Puts the focus on another box first, so that finding it on Naseleno later proves that
        // the failed check moved it.
        edit.FieldWidget(QStringLiteral("Ime"))->setFocus();
        click(button(edit, "btn_OK"));
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Използвайте само кирилица")});
        // focusWidget gives the child that last took the focus within this window, and works even
        // when the window is not the active one.
        EXPECT_EQ(edit.focusWidget(), edit.FieldWidget(QStringLiteral("Naseleno")));
        EXPECT_EQ(qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Naseleno")))->text(),
                  QStringLiteral("Ruse"))
            << "the typed text stays";
        // The refused save keeps the window open, so it has to be closed here or NewIzpulnitel
        // would not return.
        click(button(edit, "btn_Cancel"));
    });
    EXPECT_FALSE(TEditIzpulnitelForm::NewIzpulnitel(rows));
    EXPECT_EQ(rowCount(QStringLiteral("dolmNom")), 0);
}

TEST_F(PerformerFormsTest, CancelLeavesTheRowAsItWas)
{
    addPerformer();
    // A copy of the whole table's contents, so that a change to any column or row would show, not
    // just one to Ime.
    const QStringList before = contents(QStringLiteral("dolmNom"));
    DataSet rows;
    OpenPerformers(rows, db());
    ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Редактиране на изпълнител"));
        // The typed name makes a pending change, without which cancelling would have nothing to
        // undo.
        fill(edit, "Ime", QStringLiteral("Стоян"));
        click(button(edit, "btn_Cancel"));
    });
    EXPECT_FALSE(TEditIzpulnitelForm::EditIzpulnitel(rows));
    // Browse means that no edit is left pending, which a later move or post on the same data set
    // could otherwise write.
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(contents(QStringLiteral("dolmNom")), before);
}

TEST_F(PerformerFormsTest, DeleteIsRefusedWhileAContractUsesThePerformer)
{
    const int used = addPerformer();
    addPerformer(QStringLiteral("Георги"));
    addContract(1, QDate(2011, 3, 1), QDate(2011, 4, 30), used);
    ModalDriver<TIzborIzpForm> chooser([&](TIzborIzpForm &form) {
        ASSERT_TRUE(form.Query().locate({QStringLiteral("ID")}, {used}));
        // The answer is given before the click, because the confirmation is asked while the click
        // is still being handled.
        sink.answer(mrYes);
        form.DeleteButton()->click();
        EXPECT_EQ(sink.texts().last(), QStringLiteral("Избраният изпълнител се използва затова не може да се изтрие"));
        EXPECT_EQ(form.Query().recordCount(), 2);
        // Moves to the second of the two rows, which must be the performer without a contract. The
        // check of the remaining ID at the end confirms which one was deleted.
        form.Query().first();
        form.Query().next();
        sink.answer(mrYes);
        form.DeleteButton()->click();
        EXPECT_EQ(form.Query().recordCount(), 1);
        form.CancelButton()->click();
    });
    TIzpulnitel chosen;
    TIzborIzpForm::ChooseIzpulnitel(chosen);
    // An ID of -1 marks that nobody was chosen; callers can tell a cancelled window by it.
    EXPECT_EQ(chosen.ID, -1) << "Отказ";
    EXPECT_EQ(rowCount(QStringLiteral("dolmNom")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select ID from dolmNom")).toInt(), used);
}

TEST_F(PerformerFormsTest, ChooseOnAnEmptyListDoesNotClose)
{
    ModalDriver<TIzborIzpForm> chooser([&](TIzborIzpForm &form) {
        // With no current row there is nothing to return, so the click must leave the window open
        // and Cancel has to end it.
        form.ChooseButton()->click();
        EXPECT_TRUE(form.isVisible());
        form.CancelButton()->click();
    });
    TIzpulnitel chosen;
    TIzborIzpForm::ChooseIzpulnitel(chosen);
    EXPECT_EQ(chosen.ID, -1);
}

TEST_F(PerformerFormsTest, FindIzpulnitelReadsTheNumberOrFallsBackToTheChooser)
{
    const int id = addPerformer();
    TIzpulnitel found;
    // No driver is set up yet: a known number must be read without opening the chooser, which
    // nobody would close here.
    TIzborIzpForm::FindIzpulnitel(id, found);
    EXPECT_EQ(found.ID, id);
    EXPECT_EQ(found.Familia, QStringLiteral("Петров"));

    ModalDriver<TIzborIzpForm> chooser([](TIzborIzpForm &form) { form.CancelButton()->click(); });
    TIzpulnitel missing;
    // The table holds a single performer, so id + 10 is certain to be unknown.
    TIzborIzpForm::FindIzpulnitel(id + 10, missing);
    EXPECT_TRUE(chooser.ran()) << "an unknown number opens the chooser";
    EXPECT_EQ(missing.ID, -1);
}

TEST_F(PerformerFormsTest, TypingARegionNumberShowsItsNameAndFillsAnEmptyTown)
{
    DataSet rows;
    OpenPerformers(rows, db());
    ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
        auto *region = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Oblast")));
        auto *town = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Naseleno")));
        // Focus events are sent straight to the box, so the test does not depend on the window
        // system giving the window the real focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(region, &in);
        // Region numbers count from 1 and the list from 0: 16 is the entry at index 15, РАЗГРАД.
        // The number turns into the name when the box loses the focus.
        region->setText(QStringLiteral("16"));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(region, &out);
        EXPECT_EQ(region->text(), QStringLiteral("РАЗГРАД"));
        EXPECT_EQ(town->text(), QStringLiteral("РАЗГРАД"));
        // Entering the box again turns the name back into its number, so that the user edits what
        // was typed.
        QApplication::sendEvent(region, &in);
        EXPECT_EQ(region->text(), QStringLiteral("16"));
        // 99 is beyond the list, so the box is emptied on leaving. The town was filled by the
        // first number and keeps its value.
        region->setText(QStringLiteral("99"));
        QApplication::sendEvent(region, &out);
        EXPECT_EQ(region->text(), QString());
        EXPECT_EQ(town->text(), QStringLiteral("РАЗГРАД"));
        click(button(edit, "btn_Cancel"));
    });
    EXPECT_FALSE(TEditIzpulnitelForm::NewIzpulnitel(rows));
    EXPECT_EQ(rowCount(QStringLiteral("dolmNom")), 0);
}

TEST_F(PerformerFormsTest, ThePickerButtonFillsTheRegionAndATypedNumberIsTakenOnSaving)
{
    DataSet rows;
    OpenPerformers(rows, db());
    ModalDriver<TEditIzpulnitelForm> editor([&](TEditIzpulnitelForm &edit) {
        fillPerson(edit);
        // Empties the town that fillPerson set, because the region is copied only into an empty
        // town.
        fill(edit, "Naseleno", QString());
        auto *region = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Oblast")));
        auto *town = qobject_cast<QLineEdit *>(edit.FieldWidget(QStringLiteral("Naseleno")));
        {
            // The inner block ends this driver before another one for the same window type is
            // created for the cancelled pick.
            ModalDriver<TIzborOblasti> picker([](TIzborOblasti &list) {
                EXPECT_EQ(list.Selected(), QStringLiteral("РУСЕ")) << "the row's region is selected";
                // The row is counted from 0, so 15 picks the sixteenth region, the one shown as 16
                // when the box has the focus.
                list.lst_Oblasti->setCurrentRow(15);
                list.btn_OK->click();
            });
            edit.OblastButton()->click();
            EXPECT_TRUE(picker.ran());
        }
        EXPECT_EQ(region->text(), QStringLiteral("РАЗГРАД"));
        EXPECT_EQ(town->text(), QStringLiteral("РАЗГРАД")) << "an empty town takes the region";
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Oblast")).asString(), QStringLiteral("РАЗГРАД"));
        EXPECT_EQ(edit.focusWidget(), town);
        {
            ModalDriver<TIzborOblasti> picker([](TIzborOblasti &list) { list.btn_Cancel->click(); });
            edit.OblastButton()->click();
            EXPECT_TRUE(picker.ran());
        }
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Oblast")).asString(), QStringLiteral("РАЗГРАД"))
            << "a cancelled picker changes nothing";

        // "Добре" (the default button, Enter) while the box still has the focus takes the
        // typed number, with a leading zero, as leaving the box would.
        QApplication::setActiveWindow(&edit);
        // Real focus this time, unlike the sent events of the previous test. hasFocus is true only
        // in the active window, hence the activation before it.
        region->setFocus();
        ASSERT_TRUE(region->hasFocus());
        EXPECT_EQ(region->text(), QStringLiteral("16"));
        fill(edit, "Oblast", QStringLiteral("02"));
        // click() does not move the focus, so the box gets no focus-out event before saving, and
        // the save itself has to turn 02 into a name.
        click(button(edit, "btn_OK"));
    });
    EXPECT_TRUE(TEditIzpulnitelForm::NewIzpulnitel(rows));
    // An empty sink shows that 02 was converted before the checks ran; as digits it would not be a
    // region from the list.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows.state(), TDataSetState::Browse) << "closing the window leaves the row posted";
    // 02 is read as 2, which is index 1 of the list. The town keeps РАЗГРАД from the picker, as it
    // was no longer empty.
    EXPECT_EQ(scalar(QStringLiteral("select Oblast from dolmNom")).toString(), RegionList().at(1));
    EXPECT_EQ(scalar(QStringLiteral("select Naseleno from dolmNom")).toString(), QStringLiteral("РАЗГРАД"));
}

} // namespace
