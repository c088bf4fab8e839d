// The benefits pane: the list of the sheet's current person, new, edit and delete.

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "FakeObezEditDialog.h"
#include "FormsFixture.h"
#include "ModalDriver.h"
#include "RecordingMessageSink.h"
#include "TNewObezForm.h"
#include "Tpane_Obez.h"

namespace {

// Gives each test two payroll rows in May 2010 for two different people, an open sheet dataset
// standing on the first of them, and a hidden pane built over it. Tests write benefit records
// straight into dolmObez and then act on the pane, so what the pane shows and what is stored can
// be compared separately.
class PaneObezTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The rows belong to egn and to other, so vedom.next() moves the sheet to a different
        // person.
        addRow(may, {});
        addRow(may, {}, EmployeeVid, 2, other);
        // Looking the row up by EGN alone is enough because egn has just one row here; a second
        // row for the same person would make this id ambiguous.
        vedomId = scalar(QStringLiteral("select ID from dolmVedom where EGN=?"), {egn}).toInt();
        vedom.setDatabase(db());
        vedom.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec=?"), {MonthKey(may)},
                           QStringLiteral("ID"));
        vedom.open();
        // The callbacks capture this and read locked and may when called, so a test can lock the
        // month after the pane is built. Each lock query is counted, which lets a test tell a
        // button that asked from one that did not.
        pane = std::make_unique<Tpane_Obez>(TObezPaneHost{vedom, obez, [this] {
                                                              ++lockChecks;
                                                              return locked;
                                                          },
                                                          [this] { return may; }});
    }
    void TearDown() override
    {
        // The pane works on the fixture's datasets, so it is destroyed first, before the base
        // fixture is taken down.
        pane.reset();
        FormsFixture::TearDown();
    }

    // Inserts by SQL, past the pane and its dataset, so the list stays stale until something
    // refreshes it. vedomID and udrujka are variants because 0 and NULL are different stored
    // values that the tests need to tell apart. An empty person means egn, and the new record's ID
    // is returned.
    int addRecord(int vid, const QVariant &vedomID, const QVariant &udrujka, double suma = 10, int brDni = 3,
                  const QString &person = QString())
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID, "
                                 "Udrujka) values (?, ?, ?, ?, ?, 0, ?, ?)"),
                  {MonthKey(may), person.isEmpty() ? egn : person, vid, brDni, suma, vedomID, udrujka});
        // SQLite keeps this value per connection, so it must be read through the same connection
        // before another insert.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // Counts across people and months, so a record stored under the wrong person would still be
    // noticed.
    int records() const { return scalar(QStringLiteral("select count(*) from dolmObez")).toInt(); }
    // The grid's rows, each as its three cells.
    QStringList shown() const
    {
        QStringList rows;
        const QAbstractItemModel *model = pane->grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            // data() without a role gives the display text, so the expected strings include the
            // formatting: a Suma of 62.5 reads "62.50".
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    const QDate may = QDate(2010, 5, 1);
    const QString other = QStringLiteral("6001010010");
    int vedomId = 0;
    bool locked = false;
    int lockChecks = 0;
    DataSet vedom;
    DataSet obez;
    RecordingMessageSink sink;
    std::unique_ptr<Tpane_Obez> pane;
};

// A dialog that must not open: when it does anyway, it is cancelled and noted.
struct NoNewObezForm {
    // Tests assert that driver.ran() stays false; the click only keeps an unexpected modal dialog
    // from blocking the run.
    ModalDriver<TNewObezForm> driver{[](TNewObezForm &form) { form.BitBtn2->click(); }};
};

} // namespace

TEST_F(PaneObezTest, ListsTheBenefitsOfTheCurrentRowAndThoseBoundToNone)
{
    // The three records to be listed have VedomID equal to the row's id, 0 and NULL. Both 0 and
    // NULL count as bound to no row, and an Udrujka of 0 or NULL counts as a benefit.
    const int ofRow = addRecord(1, vedomId, 0, 62.5, 5);
    addRecord(3, 0, QVariant(), 20, 1);
    addRecord(2, QVariant(), QVariant(), 7.25, 2);
    addRecord(1, vedomId + 100, 0);                  // another payroll row
    addRecord(3, vedomId, 1);                        // a deduction: the record's own Udrujka
    addRecord(1, QVariant(), 0, 10, 3, other);       // another person

    pane->RefreshObezList();

    EXPECT_EQ(pane->EGN(), egn);
    EXPECT_EQ(pane->VedomID(), vedomId);
    EXPECT_EQ(pane->GodinaMesec(), may);
    EXPECT_EQ(pane->lbl_SluzName->text(), QStringLiteral("Иван Петров"));
    const QAbstractItemModel *model = pane->grid->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Бр.дни"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Наименование"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Сума"));
    // Rows come in the order they were added. The first has Vid 1, BrDni 5 and Suma 62.5, giving
    // "5|Болнични-неработотоспособност|62.50"; the other three records are filtered out.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("5|Болнични-неработотоспособност|62.50"),
                                    QStringLiteral("1|Неспазено предизвестие чл.220|20.00"),
                                    QStringLiteral("2|Болнични-раждане|7.25")}));
    // A refresh leaves the dataset on the first listed record, which is also the one the memo
    // describes.
    EXPECT_EQ(obez.fieldByName(QStringLiteral("ID")).asInteger(), ofRow);
    EXPECT_EQ(pane->memo_Ime->toPlainText(), QStringLiteral("Болнични-неработотоспособност"));
    EXPECT_TRUE(pane->memo_Ime->isReadOnly());
    EXPECT_EQ(pane->grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The memo follows the row chosen in the grid.
    pane->grid->setCurrentIndex(model->index(2, 1));
    EXPECT_EQ(pane->memo_Ime->toPlainText(), QStringLiteral("Болнични-раждане"));

    // The next person of the sheet: the list follows.
    vedom.next();
    pane->RefreshObezList();
    EXPECT_EQ(pane->EGN(), other);
    // This is the record added above for other with the defaults of 3 days and 10; its NULL
    // VedomID ties it to the person but to no payroll row.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("3|Болнични-неработотоспособност|10.00")});

    // The sheet closed: no person, an empty list.
    vedom.close();
    pane->RefreshObezList();
    EXPECT_TRUE(pane->EGN().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(pane->memo_Ime->toPlainText().isEmpty());
}

TEST_F(PaneObezTest, ANewBenefitIsStoredForTheRowAndACancelStoresNothingYetRefreshes)
{
    // Both passes share one database, so each starts by emptying the table and refreshing the
    // pane. confirmed is what the fake edit window reports back, while the kind dialog before it
    // is accepted both times.
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        db().exec(QStringLiteral("delete from dolmObez"));
        pane->RefreshObezList();
        FakeObezEditDialogFactory edit([confirmed](FakeEditWindow &) { return confirmed; });
        ModalDriver<TNewObezForm> driver([](TNewObezForm &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Ново обезщетение")) << "benefit kinds only";
            // Index 2 is the third kind offered; it is stored as Vid 3 and gives the edit window
            // the caption checked below.
            form.cb_ObezVid->setCurrentIndex(2);
            form.BitBtn1->click();
        });
        // A record stored behind the pane's back shows after the action either way.
        const int meanwhile = addRecord(2, QVariant(), 0);
        pane->btn_new->click();
        ASSERT_TRUE(driver.ran());
        EXPECT_EQ(edit.created, 1);
        EXPECT_EQ(edit.window.caption, QStringLiteral("Неспазено предизвестие чл.220"));
        if (confirmed) {
            EXPECT_EQ(records(), 2);
            // The record stored meanwhile has Vid 2, so the filter on Vid 3 picks out the new one,
            // which must carry the id of the sheet's row.
            EXPECT_EQ(scalar(QStringLiteral("select VedomID from dolmObez where Vid=3 and EGN=? and Godina_Mesec=?"),
                             {egn, MonthKey(may)})
                          .toInt(),
                      vedomId);
            EXPECT_EQ(shown().size(), 2);
        } else {
            EXPECT_EQ(records(), 1);
            EXPECT_EQ(shown().size(), 1);
            EXPECT_EQ(obez.fieldByName(QStringLiteral("ID")).asInteger(), meanwhile);
        }
    }
}

// Nothing happens without a person; an unposted new row with an EGN gets a record
// bound to no row.
TEST_F(PaneObezTest, NewWithoutAPersonDoesNothing)
{
    // Each case puts the sheet into a state that yields no EGN; the cases run in order on the same
    // dataset, so each starts from what the previous one left.
    struct Case {
        const char *name;
        std::function<void(DataSet &)> sheet;
    };
    const Case cases[] = {
        {"no_sheet", [](DataSet &rows) { rows.close(); }},
        {"empty_sheet", [](DataSet &rows) { rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec=?"),
                                                               {MonthKey(QDate(2001, 1, 1))}, QStringLiteral("ID"));
                                             // No row exists for January 2001, so the dataset is
                                             // open but empty. The next case appends its blank row
                                             // to this same empty sheet.
                                             rows.open(); }},
        {"row_without_egn", [](DataSet &rows) { rows.append(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.sheet(vedom);
        NoNewObezForm none;
        FakeObezEditDialogFactory edit([](FakeEditWindow &) { return true; });
        pane->btn_new->click();
        EXPECT_FALSE(none.driver.ran());
        EXPECT_EQ(records(), 0);
        // The appended row leaves the sheet in Insert and is dropped here. active() is asked first
        // because the first case leaves the sheet closed.
        if (vedom.active() && vedom.state() != TDataSetState::Browse)
            vedom.cancel();
    }
}

TEST_F(PaneObezTest, ANewRowNotYetPostedGetsARecordBoundToNoRowAndStaysInEdit)
{
    // The appended row has its EGN only in the edit buffer and is not in the database, so there is
    // no payroll id to bind a benefit to; the record is stored with a NULL VedomID and listed by
    // person.
    vedom.append();
    vedom.fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("8001010010"));
    FakeObezEditDialogFactory edit([](FakeEditWindow &) { return true; });
    ModalDriver<TNewObezForm> driver([](TNewObezForm &form) {
        form.cb_ObezVid->setCurrentIndex(2);
        form.BitBtn1->click();
    });
    pane->btn_new->click();
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(scalar(QStringLiteral("select VedomID from dolmObez where EGN='8001010010'")).isNull());
    // Creating the benefit must not post or cancel the sheet's pending row.
    EXPECT_EQ(vedom.state(), TDataSetState::Insert) << "the clerk posts the row";
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(PaneObezTest, EditLoadsARecordWithVedomIdZeroAndSavesIt)
{
    // VedomID 0 matches no payroll row. Saving must keep the record, under the same ID, rather
    // than treat it as an orphan.
    const int id = addRecord(3, 0, QVariant(), 20, 1);
    pane->RefreshObezList();
    FakeObezEditDialogFactory edit([](FakeEditWindow &) { return true; });
    pane->btn_Edit->click();
    EXPECT_EQ(edit.created, 1);
    EXPECT_EQ(edit.window.caption, QStringLiteral("Неспазено предизвестие чл.220"));
    EXPECT_EQ(records(), 1) << "no failed lookup deletes it";
    EXPECT_EQ(scalar(QStringLiteral("select ID from dolmObez")).toInt(), id);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(PaneObezTest, EditAndDeleteOnAnEmptyListDoNothing)
{
    pane->RefreshObezList();
    // No answer function is given because the edit window must not be created at all.
    FakeObezEditDialogFactory edit;
    pane->btn_Edit->click();
    pane->SpeedButton3->click();
    EXPECT_EQ(edit.created, 0);
    EXPECT_TRUE(sink.texts().isEmpty()) << "no question";
}

// answer is the modal result handed to the delete question; deleted tells whether the record goes
// and the row's columns are cleared.
struct DeleteCase {
    const char *name;
    int answer;
    bool deleted;
};

class PaneObezDelete : public PaneObezTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(PaneObezDelete, DeletesOnlyOnYesAndClearsTheRowsColumns)
{
    const DeleteCase &c = GetParam();
    // The columns are written by SQL to match the record added below, 5 days and 62.5, so the
    // sheet must be refreshed before its dataset sees them.
    db().exec(QStringLiteral("update dolmVedom set BolnDni=5, Boln=62.5 where ID=?"), {vedomId});
    vedom.refresh();
    addRecord(1, vedomId, 0, 62.5, 5);
    pane->RefreshObezList();
    // The answer is set before the click because the question is asked while the click is being
    // handled.
    sink.answer(c.answer);
    pane->SpeedButton3->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Наистина ли желаете да изтриете това обезщетение?")});
    EXPECT_EQ(records(), c.deleted ? 0 : 1);
    EXPECT_EQ(shown().size(), c.deleted ? 0 : 1);
    // On Yes, BolnDni goes from 5 to 0 and Boln from 62.5 to 0, read from the sheet's dataset
    // without a refresh in the test. With the other answers both keep their values.
    EXPECT_EQ(vedom.fieldByName(QStringLiteral("BolnDni")).asInteger(), c.deleted ? 0 : 5);
    EXPECT_DOUBLE_EQ(vedom.fieldByName(QStringLiteral("Boln")).asFloat(), c.deleted ? 0 : 62.5);
}

// Closing the question, or getting no result from it, counts as No: only mrYes deletes.
INSTANTIATE_TEST_SUITE_P(Table, PaneObezDelete,
                         testing::Values(DeleteCase{"yes", mrYes, true}, DeleteCase{"no", mrNo, false},
                                         DeleteCase{"closed", mrCancel, false}, DeleteCase{"none", mrNone, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaneObezTest, ALockedMonthStopsEachButtonBeforeAnything)
{
    addRecord(1, vedomId, 0);
    pane->RefreshObezList();
    locked = true;
    NoNewObezForm none;
    FakeObezEditDialogFactory edit([](FakeEditWindow &) { return true; });
    pane->btn_new->click();
    pane->btn_Edit->click();
    pane->SpeedButton3->click();
    // One query per click, three in total. The refresh above happens before locking and adds
    // nothing to the count, so listing does not ask for the lock.
    EXPECT_EQ(lockChecks, 3);
    EXPECT_FALSE(none.driver.ran());
    EXPECT_EQ(edit.created, 0);
    EXPECT_TRUE(sink.texts().isEmpty()) << "no delete question";
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(pane->LockSensitive(),
              (QList<QWidget *>{pane->btn_new, pane->btn_Edit, pane->SpeedButton3}));
}

TEST_F(PaneObezTest, ABenefitSavedElsewhereRefreshesTheListOnlyWhileShown)
{
    pane->RefreshObezList();
    addRecord(1, vedomId, 0);
    // The fixture's pane has not been shown yet, so this notice is ignored and the list stays
    // empty although the record is stored. The same call after show() picks it up.
    pane->BenefitsChanged();
    EXPECT_TRUE(shown().isEmpty()) << "hidden";
    pane->show();
    pane->BenefitsChanged();
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(PaneObezTest, TheDockedPaneIsTitledAndADoubleClickEdits)
{
    QWidget window;
    // This is a second pane on the same datasets as the fixture's own, with a lock callback that
    // reports an open month.
    Tpane_Obez *docked = Tpane_Obez::CreateDocked(
        TObezPaneHost{vedom, obez, [] { return false; }, [this] { return may; }}, &window);
    ASSERT_NE(docked->Dock(), nullptr);
    EXPECT_EQ(docked->Dock()->windowTitle(), QStringLiteral("Обезщетения"));
    EXPECT_EQ(docked->Dock()->widget(), docked);
    addRecord(3, vedomId, 0);
    docked->RefreshObezList();
    FakeObezEditDialogFactory edit([](FakeEditWindow &) { return false; });
    // Emitting the grid's signal runs the connected handler directly, without mouse events or a
    // visible window.
    emit docked->grid->doubleClicked(docked->grid->model()->index(0, 1));
    EXPECT_EQ(edit.created, 1);
}
