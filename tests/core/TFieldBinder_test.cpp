/*
 * Checks that TFieldBinder keeps widgets and the current record of a DataSet in step, in both
 * directions. Small forms bind widgets to the columns of one test table. The tests then act as the
 * user, through key events, clicks and chosen items, or as code, through the fields and the
 * dataset, and compare the widgets, the dataset's state, the stored row and the recorded messages.
 * A user's change puts the dataset in Edit, post() writes it and cancel() brings the record back,
 * while merely showing a record must leave the state at Browse.
 */
#include <functional>
#include <ostream>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "ProgramFolder.h"
#include "QdDates.h"
#include "RecordingMessageSink.h"
#include "ScopedDisableControls.h"
#include "TFieldBinder.h"
#include "TQdDateEdit.h"

namespace {

// The fixture's SQL spells the same name out, so the two must change together.
const QString s_table = QStringLiteral("dolmProba");

// A form as the forms of the program are built: widgets bound to the fields, a save
// button that commits and posts, a cancel button, and buttons enabled from the
// dataset's state.
class PersonForm : public QWidget
{
public:
    // The binder is a member and holds on to the dataset's records, so the form is created after
    // the dataset and goes away before it. The widgets are children of the form, which deletes
    // them.
    explicit PersonForm(DataSet &rows) : binder(rows)
    {
        ime = new QLineEdit(this);
        belezhka = new QLineEdit(this);
        suma = new QLineEdit(this);
        broj = new QSpinBox(this);
        // A spin box shows its special text at its minimum, so -1 stands for null and 0 remains an
        // ordinary value.
        broj->setRange(-1, 1000);
        broj->setSpecialValueText(QStringLiteral("-"));
        kurs = new QDoubleSpinBox(this);
        kurs->setRange(0, 100);
        data = new QDateEdit(this);
        aktiven = new QCheckBox(QStringLiteral("Активен"), this);
        flag = new QCheckBox(QStringLiteral("Флаг"), this);
        kod = new QComboBox(this);
        // This item has no data, so choosing it means null; the other two carry the codes 1 and 2.
        kod->addItem(QStringLiteral("(няма)"));
        kod->addItem(QStringLiteral("Първи"), 1);
        kod->addItem(QStringLiteral("Втори"), 2);
        save = new QPushButton(QStringLiteral("Запис"), this);
        cancel = new QPushButton(QStringLiteral("Отказ"), this);

        binder.bindText(ime, QStringLiteral("Ime"));
        binder.bindText(belezhka, QStringLiteral("Belezhka"));
        // The 2 limits the digits after the decimal separator.
        binder.bindNumber(suma, QStringLiteral("Suma"), 2);
        binder.bindNumber(broj, QStringLiteral("Broj"));
        binder.bindNumber(kurs, QStringLiteral("Kurs"));
        binder.bindDate(data, QStringLiteral("Data"));
        // Both check boxes are bound with true, yet only this one lets the user choose null,
        // because the column of flag is NOT NULL.
        binder.bindCheck(aktiven, QStringLiteral("Aktiven"), true);
        binder.bindCheck(flag, QStringLiteral("Flag"), true);
        binder.bindCode(kod, QStringLiteral("Kod"));

        // The result of post() can be dropped here, since a refusal has already been shown as a
        // message.
        connect(save, &QPushButton::clicked, this, [this] { binder.post(); });
        connect(cancel, &QPushButton::clicked, this, [this] { binder.cancel(); });
        // One signal serves opening, scrolling, editing, posting and cancelling, so the buttons
        // need no other trigger.
        connect(&binder, &TFieldBinder::dataSetChanged, this, [this] { updateButtons(); });
        // Sets the buttons for the state the dataset is in at construction, before any signal has
        // come.
        updateButtons();
    }

    // The two conditions differ for a new record nobody has touched: it can be cancelled, but it
    // has no changes to save.
    void updateButtons()
    {
        save->setEnabled(binder.isDirty());
        cancel->setEnabled(binder.canPost());
    }

    TFieldBinder binder;
    QLineEdit *ime, *belezhka, *suma;
    QSpinBox *broj;
    QDoubleSpinBox *kurs;
    QDateEdit *data;
    QCheckBox *aktiven, *flag;
    QComboBox *kod;
    QPushButton *save, *cancel;
};

// Types into a line edit as the user does, replacing its text (the validator sees
// every key).
void typeInto(QLineEdit *edit, const QString &text)
{
    // With the whole text selected, the first key replaces it.
    edit->selectAll();
    // An empty text sends no characters, so the Delete key has to remove the selection.
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &del);
    }
    for (const QChar c : text) {
        // The key code is 0 because the line edit takes the character from the event's text.
        // sendEvent returns after the key is handled, so the binder meets each partial text: "12"
        // arrives as "1" and then "12".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// The user picks an item of a list.
void choose(QComboBox *box, int index)
{
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's choice, so the
    // signal is emitted by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Two persons: the first with every value, the second with nulls wherever the
// table allows them (Ime and Flag are required).
class FieldBinderTest : public FolderDbFixture
{
protected:
    // The base SetUp comes first, since exec() and m_db need the database it prepares.
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral(
            "create table dolmProba (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
            "Ime VARCHAR(10) NOT NULL, Belezhka VARCHAR(20), Suma REAL, Broj INTEGER, "
            "Kurs REAL, Data DATE, Aktiven BOOLEAN, Flag BOOLEAN NOT NULL, Kod INTEGER)"));
        // The table is new, so this row gets ID 1 and the next one ID 2; the tests use these
        // numbers directly. The date goes in as ISO text and the Booleans as 0 or 1.
        exec(QStringLiteral("insert into dolmProba (Ime, Belezhka, Suma, Broj, Kurs, Data, "
                            "Aktiven, Flag, Kod) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("Петър"), QStringLiteral("бележка"), 1234.5, 7, 1.25,
              QStringLiteral("2024-03-01"), 1, 0, 2});
        exec(QStringLiteral("insert into dolmProba (Ime, Flag) values (?, ?)"),
             {QStringLiteral("Иван"), 0});
        // The dataset is set up but left closed, so a test can build its form before or after
        // open().
        rows.setDatabase(m_db);
        rows.setTableName(s_table);
    }

    // Reads the table with its own query, so a change still pending in the dataset is not seen.
    // The column name goes in by arg() because SQL cannot bind a name as a parameter.
    QVariant stored(const QString &field, int id) const
    {
        return scalar(QStringLiteral("select %1 from dolmProba where ID=?").arg(field), {id});
    }

    RecordingMessageSink sink;
    DataSet rows;
};

// The form is built on a closed dataset here, so the values have to arrive through the dataset's
// notifications.
TEST_F(FieldBinderTest, ShowsTheCurrentRecordOnOpenScrollAndClose)
{
    PersonForm form(rows);
    EXPECT_TRUE(form.ime->text().isEmpty()) << "a closed dataset leaves the widgets blank";

    rows.open();
    EXPECT_EQ(form.ime->text(), QStringLiteral("Петър"));
    // The limit comes from the column's VARCHAR(10).
    EXPECT_EQ(form.ime->maxLength(), 10);
    EXPECT_EQ(form.belezhka->text(), QStringLiteral("бележка"));
    EXPECT_EQ(form.suma->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(form.broj->value(), 7);
    EXPECT_DOUBLE_EQ(form.kurs->value(), 1.25);
    EXPECT_EQ(form.kurs->text(), QStringLiteral("1.25")) << "a decimal point whatever the locale";
    EXPECT_EQ(form.data->date(), QDate(2024, 3, 1));
    EXPECT_EQ(form.data->text(), QStringLiteral("01.03.2024"));
    EXPECT_EQ(form.aktiven->checkState(), Qt::Checked);
    EXPECT_EQ(form.flag->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.kod->currentText(), QStringLiteral("Втори"));

    rows.next();
    EXPECT_EQ(form.ime->text(), QStringLiteral("Иван"));
    EXPECT_TRUE(form.belezhka->text().isEmpty());
    EXPECT_TRUE(form.suma->text().isEmpty());
    // Null moves the box to its minimum, which is displayed as the special text.
    EXPECT_EQ(form.broj->value(), -1);
    EXPECT_EQ(form.broj->text(), QStringLiteral("-")) << "null shows the special text";
    EXPECT_EQ(form.data->date(), EmptyDate());
    EXPECT_EQ(form.data->text().trimmed(), QString()) << "the empty date shows blank";
    EXPECT_EQ(form.aktiven->checkState(), Qt::PartiallyChecked) << "null is not false";
    EXPECT_EQ(form.flag->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.kod->currentIndex(), 0) << "null shows the item without a code";

    // Filling a widget fires its change signals as well. Were they taken for the user's input,
    // scrolling alone would start an edit.
    EXPECT_EQ(rows.state(), TDataSetState::Browse) << "showing a record changes nothing";
    EXPECT_FALSE(form.binder.isDirty());
    EXPECT_FALSE(form.save->isEnabled());
    EXPECT_FALSE(form.cancel->isEnabled());

    rows.close();
    EXPECT_TRUE(form.ime->text().isEmpty());
    // A closed dataset selects no item at all, unlike a null, which selects item 0.
    EXPECT_EQ(form.kod->currentIndex(), -1);
}

TEST_F(FieldBinderTest, TypingEditsTheRecordAndSavePostsIt)
{
    rows.open();
    PersonForm form(rows);

    typeInto(form.ime, QStringLiteral("Петко"));
    // The first key is enough to start the edit; nobody calls edit().
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Петко"));
    EXPECT_TRUE(form.binder.isDirty());
    EXPECT_TRUE(form.save->isEnabled());
    EXPECT_TRUE(form.cancel->isEnabled());
    EXPECT_TRUE(stored(QStringLiteral("Ime"), 1).toString() == QStringLiteral("Петър"))
        << "nothing is written before the save";

    // click() does nothing on a disabled button, so this also depends on the button having been
    // enabled by the typing.
    form.save->click();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(stored(QStringLiteral("Ime"), 1).toString(), QStringLiteral("Петко"));
    EXPECT_FALSE(form.binder.isDirty());
    EXPECT_FALSE(form.save->isEnabled());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(FieldBinderTest, AVetoIsShownAndTheEditAndTheValuesStay)
{
    // Captured by reference, so setting it to false later lifts the veto without removing the
    // handler.
    bool refuse = true;
    rows.onBeforePost([&refuse](DataSet &row) {
        if (refuse && row.fieldByName(QStringLiteral("Suma")).asFloat() > 1000)
            throw EQdException(QStringLiteral("Сумата е над 1000 лв."));
    });
    rows.open();
    PersonForm form(rows);

    typeInto(form.ime, QStringLiteral("Петко"));
    // The comma is accepted as the decimal separator: the field gets 2000.5, which is over 1000
    // and triggers the veto.
    typeInto(form.suma, QStringLiteral("2000,5"));
    form.save->click();

    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Сумата е над 1000 лв."));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_TRUE(form.binder.isDirty());
    EXPECT_EQ(form.ime->text(), QStringLiteral("Петко"));
    EXPECT_EQ(form.suma->text(), QStringLiteral("2000,5")) << "the user's own text stays";
    EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("Suma")).asFloat(), 2000.5);
    EXPECT_EQ(stored(QStringLiteral("Ime"), 1).toString(), QStringLiteral("Петър"));

    // The required field left empty is the dataset's own refusal.
    typeInto(form.ime, QString());
    // With the veto lifted, the only refusal left is the one for the empty required field.
    refuse = false;
    // Called directly rather than by the button, to see the result as well as the message.
    EXPECT_FALSE(form.binder.post());
    ASSERT_EQ(sink.messages().size(), 2u);
    EXPECT_EQ(sink.messages()[1].text, QStringLiteral("Полето 'Ime' трябва да има стойност."));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);

    typeInto(form.ime, QStringLiteral("Петко"));
    form.save->click();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Suma"), 1).toDouble(), 2000.5);
    // The count is still 2, so the successful save added no message.
    EXPECT_EQ(sink.messages().size(), 2u);
}

TEST_F(FieldBinderTest, CancelShowsTheRecordAsItWas)
{
    rows.open();
    PersonForm form(rows);
    typeInto(form.ime, QStringLiteral("Друг"));
    typeInto(form.suma, QStringLiteral("-")); // not a number yet: waits in the edit
    // setValue() and setDate() emit the same change signals as the user's input, so the binder
    // writes them to the fields.
    form.broj->setValue(99);
    form.data->setDate(QDate(2020, 1, 31));
    form.aktiven->click();
    choose(form.kod, 1);
    EXPECT_EQ(form.suma->text(), QStringLiteral("-"));

    // Cancelling must also restore suma, whose "-" never reached the dataset and so cannot be
    // undone there.
    form.cancel->click();
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_FALSE(form.binder.isDirty());
    EXPECT_FALSE(form.cancel->isEnabled());
    EXPECT_EQ(form.ime->text(), QStringLiteral("Петър"));
    EXPECT_EQ(form.suma->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(form.broj->value(), 7);
    EXPECT_EQ(form.data->date(), QDate(2024, 3, 1));
    EXPECT_EQ(form.aktiven->checkState(), Qt::Checked);
    EXPECT_EQ(form.kod->currentText(), QStringLiteral("Втори"));

    // A new record that is cancelled goes back to the record shown before.
    rows.append();
    EXPECT_TRUE(form.ime->text().isEmpty());
    EXPECT_TRUE(form.cancel->isEnabled());
    EXPECT_FALSE(form.save->isEnabled()) << "an untouched new record has no changes";
    form.cancel->click();
    EXPECT_EQ(form.ime->text(), QStringLiteral("Петър"));
    // Still 2, so the cancelled new record left no row behind.
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_F(FieldBinderTest, DirtyStateComesFromTheDatasetAndCodeChangesAreShown)
{
    rows.open();
    PersonForm form(rows);
    typeInto(form.suma, QStringLiteral("-")); // waits: a sign needs its digits
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_FALSE(form.binder.isDirty()) << "a text that is no value is not a change yet";

    // A value set by code is shown; the text still being typed is kept.
    rows.fieldByName(QStringLiteral("Belezhka")).setAsString(QStringLiteral("от кода"));
    // Assigning the field starts the edit by itself, and the binder refreshes the widget of that
    // field without touching the unfinished text in suma.
    EXPECT_EQ(form.belezhka->text(), QStringLiteral("от кода"));
    EXPECT_EQ(form.suma->text(), QStringLiteral("-"));
    EXPECT_TRUE(form.binder.isDirty());
    EXPECT_TRUE(form.save->isEnabled());

    // Typing back the old text does not make the record clean: the dataset says so.
    typeInto(form.belezhka, QStringLiteral("бележка"));
    EXPECT_TRUE(form.binder.isDirty());

    // While being typed the text keeps its comma; after the post the widget is filled from the
    // field again and shows a point.
    typeInto(form.suma, QStringLiteral("12,75"));
    form.save->click();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Suma"), 1).toDouble(), 12.75);
    EXPECT_EQ(form.suma->text(), QStringLiteral("12.75")) << "the posted value is shown";
}

TEST_F(FieldBinderTest, NumbersAreTypedStrictly)
{
    rows.open();
    PersonForm form(rows);
    QLineEdit nomer;
    // A second widget on Broj. The field holds whole numbers, so the 2 decimals asked for have no
    // effect and the separator in "4,5" is refused, leaving "45".
    form.binder.bindNumber(&nomer, QStringLiteral("Broj"), 2);
    EXPECT_EQ(nomer.text(), QStringLiteral("7"));

    // A refused key is dropped and the following ones still count: in "1.2.3" the second point is
    // lost and the 3 becomes the second decimal, giving "1.23".
    const struct {
        const char *name;
        QLineEdit *edit;
        const char *typed;
        const char *shown; // what the validator let through
    } cases[] = {
        {"letters", form.suma, "12a3", "123"},
        {"third_decimal", form.suma, "1.234", "1.23"},
        {"exponent", form.suma, "1e5", "15"},
        {"second_separator", form.suma, "1.2.3", "1.23"},
        {"whole_number_field", &nomer, "4,5", "45"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown));
    }
    // Each case replaces the text of the one before, so the fields hold the result of the last
    // case for their widget.
    EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("Suma")).asFloat(), 1.23);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Broj")).asInteger(), 45);

    // A text that never became a number is refused at the commit, with the field named.
    typeInto(form.suma, QStringLiteral("-"));
    // try and catch are used instead of EXPECT_THROW because the message is compared too;
    // ADD_FAILURE covers a commit that throws nothing.
    try {
        form.binder.commit();
        ADD_FAILURE() << "the commit took '-'";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'-' не е валидна стойност за полето 'Suma'."));
    }
    // post() meets the same refusal as commit(), but shows it as a message and returns false
    // instead of throwing.
    EXPECT_FALSE(form.binder.post());
    EXPECT_EQ(sink.texts(), QStringList{"'-' не е валидна стойност за полето 'Suma'."});
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(form.suma->text(), QStringLiteral("-"));
}

TEST_F(FieldBinderTest, APastedTextThatIsNoNumberIsRefusedWithOneMessage)
{
    QTemporaryDir program; // the message's error.log line goes there
    ASSERT_TRUE(program.isValid());
    // The folder is a setting of the whole program, so it is reset at the end of the test for the
    // tests that follow.
    SetProgramFolder(program.path());
    rows.open();
    PersonForm form(rows);
    const QString before = form.suma->text();
    form.suma->selectAll();
    // insert() brings the whole text in one step, so it is judged as a whole and not key by key:
    // typed, "1a00" would have become "100".
    form.suma->insert(QStringLiteral("1a00")); // what a paste inserts
    // Runs the queued events before the checks, so a message raised from a queued call is counted
    // too.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.suma->text(), before);
    // This refusal is recorded under the kind Exception, and the same message accounts for the
    // line in error.log.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception),
              QStringList{QStringLiteral("'1a00' не е валидна стойност за полето 'Suma'.")});
    EXPECT_EQ(rows.state(), TDataSetState::Browse) << "nothing was written";

    form.suma->selectAll();
    form.suma->insert(QStringLiteral("-3,5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.suma->text(), QStringLiteral("-3,5")) << "a number with the comma is taken";
    // Still the one message from the first paste; the good number added none.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
    QFile log(program.filePath(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 1) << "one line in error.log";
    SetProgramFolder(QString());
}

TEST_F(FieldBinderTest, ARequiredBooleanIsNeverChosenAsNull)
{
    rows.open();
    PersonForm form(rows);
    rows.append();
    ASSERT_EQ(form.flag->checkState(), Qt::PartiallyChecked) << "a new record's null shows";
    // Leaves the null of the new record by going to true.
    form.flag->click();
    EXPECT_EQ(form.flag->checkState(), Qt::Checked);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Flag")).value(), QVariant(true));
    // Two clicks go from true to false and back to true. In a round of three states they would end
    // at null, so Checked proves that null is skipped.
    form.flag->click();
    form.flag->click();
    EXPECT_EQ(form.flag->checkState(), Qt::Checked);

    // The nullable one goes round all three states.
    form.aktiven->click();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Aktiven")).value(), QVariant(true));
    form.aktiven->click();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Aktiven")).value(), QVariant(false));
    form.aktiven->click();
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Aktiven")).isNull());
}

// A query given by setSql() makes the dataset read only here, so the field refuses the very first
// key.
TEST_F(FieldBinderTest, AValueTheFieldRefusesIsShownAndTheFieldKeepsItsValue)
{
    DataSet view(m_db);
    view.setSql(QStringLiteral("select p.Ime, p.Broj from dolmProba p order by p.ID"));
    view.open();
    ASSERT_TRUE(view.readOnly());
    TFieldBinder binder(view);
    QLineEdit ime;
    binder.bindText(&ime, QStringLiteral("Ime"));
    // A single character means a single attempt to write, which is why exactly one message is
    // expected.
    typeInto(&ime, QStringLiteral("Х"));
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(ime.text(), QStringLiteral("Петър"));
    // The refused write must not leave the dataset in an edit that nobody can post.
    EXPECT_EQ(view.state(), TDataSetState::Browse);
}

// Each widget kind carries a value and null to the table and back: the user sets
// the widget, the form saves, the dataset is read again and the widget shows it.
struct RoundTrip {
    const char *name;
    const char *field;
    // The cases start from a row whose value differs from the expected one, so an act that did
    // nothing could not pass.
    bool fromNullRow; // start from the row of nulls (else from the row of values)
    std::function<void(PersonForm &)> act;
    // Returns an invalid QVariant where the widget shows null, so that it compares equal to a null
    // in expected.
    std::function<QVariant(const PersonForm &)> shown; // the value the widget stands for
    QVariant expected;
};

void PrintTo(const RoundTrip &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second testing::Test base.
class FieldBinderRoundTrip : public FieldBinderTest,
                             public testing::WithParamInterface<RoundTrip>
{
};

// Goes through the table and a second form, so a value that stayed only in the first widget or in
// the dataset's memory cannot pass.
TEST_P(FieldBinderRoundTrip, ValueReachesTheTableAndComesBack)
{
    const RoundTrip &c = GetParam();
    rows.open();
    if (c.fromNullRow)
        rows.next();
    // Kept now, because reopening the dataset loses the position.
    const int id = rows.fieldByName(QStringLiteral("ID")).asInteger();
    {
        // The inner block destroys this form before the dataset is closed and reopened, so only
        // the second form follows the rereading.
        PersonForm form(rows);
        c.act(form);
        // Works only if the act made the record dirty, since otherwise the button is disabled.
        form.save->click();
        EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rows.state(), TDataSetState::Browse);
    }
    // Only null or not null is checked on the raw column, whose type can differ from the field's:
    // a date is stored as text. The value itself is compared through the field below.
    const QVariant inTable = stored(QString::fromUtf8(c.field), id);
    if (c.expected.isNull())
        EXPECT_TRUE(inTable.isNull()) << inTable.toString().toStdString();
    else
        EXPECT_FALSE(inTable.isNull());

    rows.close();
    PersonForm again(rows);
    rows.open();
    // open() starts at the first record, so the cases using the second row have to be found again
    // by ID.
    ASSERT_TRUE(rows.locate({QStringLiteral("ID")}, {id}));
    const DataField &field = rows.fieldByName(QString::fromUtf8(c.field));
    EXPECT_EQ(field.value(), c.expected);
    EXPECT_EQ(c.shown(again), c.expected);
}

// The partly checked state stands for null; the other two become true and false.
QVariant checkValue(const QCheckBox *box)
{
    return box->checkState() == Qt::PartiallyChecked ? QVariant()
                                                     : QVariant(box->checkState() == Qt::Checked);
}

QVariant numberValue(const QLineEdit *edit)
{
    return edit->text().isEmpty() ? QVariant() : QVariant(edit->text().toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    EachWidgetKind, FieldBinderRoundTrip,
    testing::Values(
        RoundTrip{"text", "Belezhka", true,
                  [](PersonForm &f) { typeInto(f.belezhka, QStringLiteral("нова")); },
                  [](const PersonForm &f) { return QVariant(f.belezhka->text()); },
                  QVariant(QStringLiteral("нова"))},
        RoundTrip{"text_null", "Belezhka", false,
                  [](PersonForm &f) { typeInto(f.belezhka, QString()); },
                  [](const PersonForm &f) {
                      return f.belezhka->text().isEmpty() ? QVariant() : QVariant(f.belezhka->text());
                  },
                  QVariant()},
        RoundTrip{"number_text", "Suma", true,
                  [](PersonForm &f) { typeInto(f.suma, QStringLiteral("-15,05")); },
                  [](const PersonForm &f) { return numberValue(f.suma); }, QVariant(-15.05)},
        RoundTrip{"number_text_null", "Suma", false,
                  [](PersonForm &f) { typeInto(f.suma, QString()); },
                  [](const PersonForm &f) { return numberValue(f.suma); }, QVariant()},
        RoundTrip{"spin", "Broj", true, [](PersonForm &f) { f.broj->setValue(0); },
                  [](const PersonForm &f) {
                      // The minimum, -1, is read as null, so the 0 of this case comes back as a
                      // real number.
                      return f.broj->value() == f.broj->minimum() ? QVariant() : QVariant(f.broj->value());
                  },
                  QVariant(0)},
        RoundTrip{"spin_null", "Broj", false,
                  [](PersonForm &f) { f.broj->setValue(f.broj->minimum()); },
                  [](const PersonForm &f) {
                      return f.broj->value() == f.broj->minimum() ? QVariant() : QVariant(f.broj->value());
                  },
                  QVariant()},
        RoundTrip{"double_spin", "Kurs", true, [](PersonForm &f) { f.kurs->setValue(2.5); },
                  [](const PersonForm &f) { return QVariant(f.kurs->value()); }, QVariant(2.5)},
        RoundTrip{"date", "Data", true,
                  [](PersonForm &f) { f.data->setDate(QDate(2024, 2, 29)); },
                  [](const PersonForm &f) { return QVariant(f.data->date()); },
                  QVariant(QDate(2024, 2, 29))},
        RoundTrip{"date_null", "Data", false,
                  [](PersonForm &f) { f.data->setDate(EmptyDate()); },
                  [](const PersonForm &f) {
                      return IsEmptyDate(f.data->date()) ? QVariant() : QVariant(f.data->date());
                  },
                  QVariant()},
        RoundTrip{"check_true", "Aktiven", true, [](PersonForm &f) { f.aktiven->click(); },
                  [](const PersonForm &f) { return checkValue(f.aktiven); }, QVariant(true)},
        RoundTrip{"check_false", "Aktiven", false, [](PersonForm &f) { f.aktiven->click(); },
                  [](const PersonForm &f) { return checkValue(f.aktiven); }, QVariant(false)},
        RoundTrip{"check_null", "Aktiven", false,
                  [](PersonForm &f) {
                      // The row starts at true, so the first click gives false and the second
                      // gives null.
                      f.aktiven->click();
                      f.aktiven->click();
                  },
                  [](const PersonForm &f) { return checkValue(f.aktiven); }, QVariant()},
        RoundTrip{"code", "Kod", true, [](PersonForm &f) { choose(f.kod, 1); },
                  [](const PersonForm &f) { return f.kod->currentData(); }, QVariant(1)},
        RoundTrip{"code_null", "Kod", false, [](PersonForm &f) { choose(f.kod, 0); },
                  [](const PersonForm &f) { return f.kod->currentData(); }, QVariant()}),
    [](const testing::TestParamInfo<RoundTrip> &info) { return std::string(info.param.name); });

// A date that may stay empty in the date edit that may stay blank.
class BlankableDateForm : public QWidget
{
public:
    // There are no buttons here, so the tests call post() and cancel() on the binder themselves.
    explicit BlankableDateForm(DataSet &rows) : binder(rows)
    {
        // This edit can be typed into like a line edit and can be empty, so null needs no
        // substitute date on the screen.
        data = new TQdDateEdit(this);
        binder.bindDate(data, QStringLiteral("Data"));
    }

    TFieldBinder binder;
    TQdDateEdit *data;
};

TEST_F(FieldBinderTest, ABlankableDateShowsNullBlankAndABlankEditWritesNull)
{
    BlankableDateForm form(rows);
    EXPECT_EQ(form.data->text(), QString()) << "a closed dataset leaves it blank";
    rows.open();
    EXPECT_EQ(form.data->text(), QStringLiteral("01.03.2024"));
    rows.next();
    EXPECT_EQ(form.data->text(), QString()) << "null shows blank";
    EXPECT_EQ(form.data->date(), EmptyDate());
    EXPECT_EQ(rows.state(), TDataSetState::Browse) << "showing a record changes nothing";

    // Day and month without a year: the text waits in the edit and no edit of the record starts.
    typeInto(form.data, QStringLiteral("1503"));
    EXPECT_EQ(rows.state(), TDataSetState::Browse) << "a text that is no date yet is not written";
    // The digits are typed without separators, and 15032011 is read as 15 March 2011.
    typeInto(form.data, QStringLiteral("15032011"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Data")).asDate(), QDate(2011, 3, 15));
    ASSERT_TRUE(form.binder.post());
    EXPECT_EQ(stored(QStringLiteral("Data"), 2).toString(), QStringLiteral("2011-03-15"));

    // Back to the row that has a date, so that clearing it is a real change.
    rows.first();
    typeInto(form.data, QString());
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Data")).isNull()) << "a blank edit clears the field";
    ASSERT_TRUE(form.binder.post());
    EXPECT_TRUE(stored(QStringLiteral("Data"), 1).isNull());
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    rows.fieldByName(QStringLiteral("Data")).setAsDate(QDate(2020, 1, 31));
    EXPECT_EQ(form.data->text(), QStringLiteral("31.01.2020")) << "a value set by code is shown";
    // The null was posted above, so cancelling the date set by code returns to blank and not to
    // 01.03.2024.
    form.binder.cancel();
    EXPECT_EQ(form.data->text(), QString());

    // A stored empty date is the same as null.
    rows.close();
    // Written by SQL while the dataset is closed, so the value is first met when open() reads the
    // rows.
    exec(QStringLiteral("update dolmProba set Data=? where ID=?"), {QStringLiteral("1899-12-30"), 1});
    rows.open();
    EXPECT_EQ(form.data->text(), QString());
    EXPECT_EQ(form.data->date(), EmptyDate());
}

TEST_F(FieldBinderTest, DisabledControlsShowTheRecordOnlyWhenTheGuardEnds)
{
    PersonForm form(rows);
    rows.open();
    {
        // The guard lasts to the end of the inner block; its destructor lets the controls follow
        // again.
        ScopedDisableControls guard(rows);
        rows.next();
        EXPECT_EQ(form.ime->text(), QStringLiteral("Петър")) << "the form does not follow";
        rows.edit();
        rows.fieldByName(QStringLiteral("Belezhka")).setAsString(QStringLiteral("нова"));
        // Posts to the second row while the form still shows the first, so the binder must not
        // write its outdated widgets into the record.
        rows.post();
        EXPECT_EQ(form.belezhka->text(), QStringLiteral("бележка"));
    }
    // One update at the end of the guard brings both the new position and the posted note.
    EXPECT_EQ(form.ime->text(), QStringLiteral("Иван"));
    EXPECT_EQ(form.belezhka->text(), QStringLiteral("нова"));
    EXPECT_FALSE(form.save->isEnabled());
}

// A form with combo boxes bound by text: a name chosen from a fixed list, a note
// chosen or typed, a code typed into a number field.
class ComboForm : public QWidget
{
public:
    explicit ComboForm(DataSet &rows) : binder(rows)
    {
        ime = new QComboBox(this);
        // This box is not editable, so it can show only its own items; a text outside the list
        // leaves it without a selection.
        ime->addItems({QStringLiteral("Петър"), QStringLiteral("Иван"), QStringLiteral("Мария")});
        belezhka = new QComboBox(this);
        belezhka->setEditable(true);
        // The empty first item gives null a place in the list. The kod box below has none, so null
        // leaves it at index -1.
        belezhka->addItems({QString(), QStringLiteral("бележка"), QStringLiteral("друга")});
        kod = new QComboBox(this);
        kod->setEditable(true);
        kod->addItems({QStringLiteral("1"), QStringLiteral("2")});
        suma = new QLineEdit(this);
        binder.bindComboText(ime, QStringLiteral("Ime"));
        binder.bindComboText(belezhka, QStringLiteral("Belezhka"));
        // The box deals in text while the field holds a whole number, so the text is converted on
        // writing and may be refused.
        binder.bindComboText(kod, QStringLiteral("Kod"));
        binder.bindNumber(suma, QStringLiteral("Suma"), 2);
    }

    TFieldBinder binder;
    QComboBox *ime, *belezhka, *kod;
    QLineEdit *suma;
};

TEST_F(FieldBinderTest, AComboBoxShowsTheFieldsText)
{
    ComboForm form(rows);
    rows.open();
    EXPECT_EQ(form.ime->currentIndex(), 0);
    EXPECT_EQ(form.belezhka->currentIndex(), 1);
    EXPECT_EQ(form.belezhka->currentText(), QStringLiteral("бележка"));
    EXPECT_EQ(form.kod->currentText(), QStringLiteral("2"));

    rows.next();
    EXPECT_EQ(form.ime->currentText(), QStringLiteral("Иван"));
    // The empty item matches the null text and is selected, index 0 and not -1.
    EXPECT_EQ(form.belezhka->currentIndex(), 0) << "null is the empty item";
    EXPECT_EQ(form.kod->currentIndex(), -1);
    EXPECT_EQ(form.kod->currentText(), QString());

    // Texts set by code that no item has: an editable box shows them, another none.
    rows.fieldByName(QStringLiteral("Belezhka")).setAsString(QStringLiteral("от кода"));
    // No item has this text. The box only loses its selection, and the field keeps the name.
    rows.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Стоян"));
    EXPECT_EQ(form.belezhka->currentIndex(), -1);
    EXPECT_EQ(form.belezhka->currentText(), QStringLiteral("от кода"));
    EXPECT_EQ(form.ime->currentIndex(), -1);
    // Showing an unknown text must not add it to the list.
    EXPECT_EQ(form.belezhka->count(), 3);
    EXPECT_EQ(rows.state(), TDataSetState::Edit) << "only the code's own changes";
    // The empty kod box wrote nothing of its own into the edit started by the code.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Kod")).value(), QVariant());

    rows.close();
    EXPECT_EQ(form.ime->currentIndex(), -1);
    EXPECT_EQ(form.belezhka->currentText(), QString());
}

TEST_F(FieldBinderTest, AChosenItemOrATypedTextIsWritten)
{
    rows.open();
    ComboForm form(rows);

    choose(form.ime, 2);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Мария"));

    typeInto(form.belezhka->lineEdit(), QStringLiteral("нова"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Belezhka")).asString(), QStringLiteral("нова"));
    // By default Return in an editable QComboBox adds the typed text as an item, so the unchanged
    // count shows that this is switched off.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form.belezhka->lineEdit(), &enter);
    EXPECT_EQ(form.belezhka->count(), 3) << "a typed text is no new item";

    // Arrives as "1" and then "15", both valid numbers, so no message is given.
    typeInto(form.kod->lineEdit(), QStringLiteral("15"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Kod")).value(), QVariant(15));
    EXPECT_TRUE(sink.messages().empty());

    // A text the field refuses is said and the field's text comes back.
    typeInto(form.kod->lineEdit(), QStringLiteral("1х"));
    // The first key replaced "15" with a valid "1", which was written. Only "1х" is refused, so
    // the box goes back to "1" and not to "15".
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("'1х' не е валидна стойност за полето 'Kod'.")});
    EXPECT_EQ(form.kod->currentText(), QStringLiteral("1"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Kod")).value(), QVariant(1));

    form.binder.post();
    EXPECT_EQ(stored(QStringLiteral("Ime"), 1).toString(), QStringLiteral("Мария"));
    EXPECT_EQ(stored(QStringLiteral("Belezhka"), 1).toString(), QStringLiteral("нова"));
    EXPECT_EQ(stored(QStringLiteral("Kod"), 1).toInt(), 1);

    // Starts from the posted note, so the null is a change made by choosing the item.
    choose(form.belezhka, 0);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Belezhka")).isNull()) << "the empty item is null";
}

// Radio buttons over a whole number (Kod, ids 1 to 3, null and other values showing the
// first) and a Boolean (Flag, ids 0 and 1, nothing shown for other values).
class ChoiceForm : public QWidget
{
public:
    // The button ids are the values written to the field. The last argument of bindChoice() names
    // the button for null and unmatched values; without it no button is checked for those.
    explicit ChoiceForm(DataSet &rows) : binder(rows)
    {
        for (int id = 1; id <= 3; ++id)
            kod.addButton(new QRadioButton(QString::number(id), this), id);
        flag.addButton(new QRadioButton(QStringLiteral("не"), this), 0);
        flag.addButton(new QRadioButton(QStringLiteral("да"), this), 1);
        binder.bindChoice(&kod, QStringLiteral("Kod"), 1);
        binder.bindChoice(&flag, QStringLiteral("Flag"));
    }

    TFieldBinder binder;
    QButtonGroup kod;
    QButtonGroup flag;
};

TEST_F(FieldBinderTest, AChoiceShowsItsButtonAndWritesOnlyTheUsersClick)
{
    rows.open();
    ChoiceForm form(rows);
    EXPECT_EQ(form.kod.checkedId(), 2);
    EXPECT_EQ(form.flag.checkedId(), 0);

    struct Shown {
        const char *name;
        QVariant kod;
        int checked;
    };
    // Kod has buttons 1 to 3, so null, 7 and 0 all fall back to button 1, while 3 finds its own.
    for (const Shown &c : {Shown{"null_shows_the_other", QVariant(), 1}, Shown{"value_3", 3, 3},
                           Shown{"no_button_shows_the_other", 7, 1}, Shown{"zero", 0, 1}}) {
        SCOPED_TRACE(c.name);
        rows.fieldByName(QStringLiteral("Kod")).setValue(c.kod);
        EXPECT_EQ(form.kod.checkedId(), c.checked);
        // The button shown as a fallback is not written back: after 7 the field is still 7
        // although button 1 is checked.
        EXPECT_EQ(rows.fieldByName(QStringLiteral("Kod")).value(), c.kod) << "showing writes nothing";
    }
    // Drops the edit the loop started; otherwise the move to the next record would post it and the
    // later check for Browse would prove nothing.
    rows.cancel();

    // A real value rounds to its button (the table's Kurs holds 1.25 in the first row).
    QButtonGroup kurs;
    auto *one = new QRadioButton(QStringLiteral("1"), &form);
    kurs.addButton(one, 1);
    kurs.addButton(new QRadioButton(QStringLiteral("2"), &form), 2);
    // Bound while the dataset is open, so the button is checked at once: 1.25 rounds to id 1.
    form.binder.bindChoice(&kurs, QStringLiteral("Kurs"));
    EXPECT_TRUE(one->isChecked());
    rows.next(); // Kurs null, no other button: none checked
    EXPECT_EQ(kurs.checkedId(), -1);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);

    // The second record is current now, which is why the stored values below are read from ID 2.
    form.kod.button(3)->click();
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Kod")).value(), QVariant(3));
    form.flag.button(1)->click();
    // For a Boolean field the ids 0 and 1 are turned into false and true.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Flag")).value(), QVariant(true));
    EXPECT_TRUE(form.binder.post());
    EXPECT_EQ(stored(QStringLiteral("Kod"), 2).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("Flag"), 2).toInt(), 1);

    // The choice was posted as 1 above, so cancelling returns to button 1 and not to the 0 the row
    // began with.
    form.flag.button(0)->click();
    form.binder.cancel();
    EXPECT_EQ(form.flag.checkedId(), 1) << "a cancelled choice shows the stored value";
    EXPECT_TRUE(sink.messages().empty());
}

// The ways in which a record can be shown again without a call to the binder.
enum class Reload { Scroll, Refresh, Cancel };

struct ReloadCase {
    const char *name;
    Reload how;
    // The texts expected in the three widgets afterwards; "" stands for a null field.
    const char *ime, *belezhka, *suma;
};

class FieldBinderReload : public FieldBinderTest, public testing::WithParamInterface<ReloadCase>
{
};

// The dataset moves, rereads or drops the edit by itself (the grid of a window, another
// writer): every widget shows the record again and texts not yet written are dropped.
TEST_P(FieldBinderReload, WidgetsShowTheRecordAgain)
{
    const ReloadCase &c = GetParam();
    rows.open();
    ComboForm form(rows);
    typeInto(form.suma, QStringLiteral("-")); // not a number yet: waits in the edit
    switch (c.how) {
    case Reload::Scroll:
        // Starts an edit that next() posts by itself, as the stored name shows. The "-" waiting in
        // suma does not hold up the move.
        choose(form.ime, 2);
        rows.next();
        EXPECT_EQ(stored(QStringLiteral("Ime"), 1).toString(), QStringLiteral("Мария"));
        break;
    case Reload::Refresh:
        // Changes the row past the dataset, as another writer would; the form learns of it only
        // through refresh().
        exec(QStringLiteral("update dolmProba set Ime=?, Belezhka=? where ID=1"),
             {QStringLiteral("Иван"), QStringLiteral("друга")});
        rows.refresh();
        break;
    case Reload::Cancel:
        choose(form.ime, 2);
        typeInto(form.belezhka->lineEdit(), QStringLiteral("нова"));
        // Called on the dataset and not on the binder, which must notice the cancelled edit from
        // the notification alone.
        rows.cancel();
        EXPECT_EQ(rows.state(), TDataSetState::Browse);
        break;
    }
    EXPECT_EQ(form.ime->currentText(), QString::fromUtf8(c.ime));
    EXPECT_EQ(form.belezhka->currentText(), QString::fromUtf8(c.belezhka));
    // The unfinished "-" is gone in each case, replaced by the record's own value or by blank.
    EXPECT_EQ(form.suma->text(), QString::fromUtf8(c.suma));
    EXPECT_TRUE(sink.messages().empty());
}

// The scroll case lands on the second row, where the note and the sum are null. The other two stay
// on the first, with the texts written by SQL or the original ones.
INSTANTIATE_TEST_SUITE_P(Cases, FieldBinderReload,
                         testing::Values(ReloadCase{"scroll", Reload::Scroll, "Иван", "", ""},
                                         ReloadCase{"refresh", Reload::Refresh, "Иван", "друга",
                                                    "1234.5"},
                                         ReloadCase{"cancel", Reload::Cancel, "Петър", "бележка",
                                                    "1234.5"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
