// The firm's kinds: the rows, the new-kind windows, editing, deleting and the list.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlRecord>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "EDatabaseError.h"
#include "FormsFixture.h"
#include "ModalDriver.h"
#include "TEditObezVidsForm.h"
#include "TNewObezVidForm.h"
#include "TNewUdruzkaVidForm.h"
#include "TObezDefaultsForm.h"
#include "TObezVid.h"
#include "TObezVidConfigurator.h"
#include "TObezVidRows.h"

namespace {

// ID of a row in dolmObezVid, not a model number or a position in a list.
constexpr int s_seededSickLeave = 1;
// Models offered by the benefit window: 1, 2, 3, 4, 10, 11, 12, 13.
constexpr int s_plainModelIndex = 2; // "Нестандартно обезщетение" (3): no defaults
// These two are positions in the model box of the benefit window, so they shift if the order of
// the models changes: position 2 is model 3 and position 0 is model 1.
constexpr int s_sickModelIndex = 0;  // sick leave (1): a percentage per period

class KindsConfigTest : public FormsFixture
{
protected:
    QString columns(int id, const char *list)
    {
        QSqlQuery q = db().exec(QStringLiteral("select %1 from dolmObezVid where ID=?").arg(QLatin1String(list)), {id});
        if (!q.next())
            return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        return values.join(QLatin1Char('|'));
    }
    int kindCount() { return scalar(QStringLiteral("select count(*) from dolmObezVid")).toInt(); }
    int maxId() { return scalar(QStringLiteral("select max(ID) from dolmObezVid")).toInt(); }
    // Sends key presses one by one, so that the field's limit is met the way a user meets it.
    static void typeKeys(QWidget *edit, int count)
    {
        for (int i = 0; i < count; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(edit, &press);
        }
    }
};

} // namespace

TEST_F(KindsConfigTest, CreateVidWritesOneRowAndReturnsItsId)
{
    const int before = kindCount();
    // 1 | 4 must set OblSocOs and OblDZPO and leave the two columns between and after them at 0.
    // The name is the only label with visible text here, and it is stored for the days and the sum
    // too.
    const int id = TObezVidRows::CreateVid(db(), QStringLiteral("Ново"), QString(), true, {QStringLiteral("1234"),
                                           QStringLiteral("Описание")}, true, 1 | 4, 5, QString());
    EXPECT_EQ(kindCount(), before + 1);
    // The new row has the highest ID, so a stale or guessed return value would be noticed.
    EXPECT_EQ(id, maxId());
    EXPECT_EQ(columns(id, "Ime, TextBrDni, TextSuma, InternalVid, OblSocOs, OblZOV, OblDZPO, Obl_S_DOD, Udrujka, "
                          "TegPar, TegParIme, Li4Udrujka"),
              QStringLiteral("Ново|Ново|Ново|5|1|0|1|0|1|1234|Описание|1"));
    const auto row = TObezVidRows::ReadVid(db(), id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Flags, 1 | 4);
    EXPECT_TRUE(row->Udrujka);
    EXPECT_TRUE(row->Li4Udrujka);
    // An unknown ID gives an empty optional and no exception; callers have to test it before use.
    EXPECT_FALSE(TObezVidRows::ReadVid(db(), 999).has_value());
}

TEST_F(KindsConfigTest, UpdateVidWritesTheNamesAndTheFlagsOrNothing)
{
    const int id = TObezVidRows::CreateVid(db(), QStringLiteral("Старо"), QString(), false, {}, false, 0, 3, QString());
    const char *fields = "Ime, TextBrDni, TextSuma, InternalVid, OblSocOs, OblZOV, OblDZPO, Obl_S_DOD";
    const QString before = columns(id, fields);
    // Dereferenced without a test because the row was created just above.
    TObezVidRow row = *TObezVidRows::ReadVid(db(), id);
    row.Ime = QStringLiteral("Ново");
    row.TextBrDni = QStringLiteral("Дни");
    row.TextSuma = QStringLiteral("Сума");
    row.Flags = TObezVid::FlagSocOs | TObezVid::FlagDOD;

    // The trigger fires only when an update sets OblSocOs, so names written by a statement of
    // their own would get through. Abort undoes just the failing statement in SQLite; earlier ones
    // go back only if the whole update is a transaction.
    db().exec(QStringLiteral("create trigger refuse before update of OblSocOs on dolmObezVid "
                             "begin select raise(abort, 'refused'); end"));
    EXPECT_THROW(TObezVidRows::UpdateVid(db(), row, true), EDatabaseError);
    EXPECT_EQ(columns(id, fields), before) << "the names went back with the flags";

    db().exec(QStringLiteral("drop trigger refuse"));
    // The same row object is written again once the refusal is gone, which shows that the failed
    // attempt leaves the connection usable.
    TObezVidRows::UpdateVid(db(), row, true);
    EXPECT_EQ(columns(id, fields), QStringLiteral("Ново|Дни|Сума|3|1|0|0|1"));
}

TEST_F(KindsConfigTest, ListsCountANullUdrujkaAsABenefitAndGoByID)
{
    // Created before the benefit, so its ID lies between the seeded ones and the benefit. The list
    // of benefits must skip it and still end with the later ID.
    const int deduction = TObezVidRows::CreateVid(db(), QStringLiteral("Удръжка"), QString(), false, {}, true, 8, 5,
                                                  QString());
    const int benefit = TObezVidRows::CreateVid(db(), QStringLiteral("Обезщетение"), QString(), false, {}, false, 0, 3,
                                                QString());
    QList<int> benefits;
    for (const TObezVidListItem &item : TObezVidRows::VidList(db(), false))
        benefits << item.ID;
    EXPECT_EQ(benefits, (QList<int>{1, 2, 3, 4, 5, 6, 7, benefit})) << "the seeded kinds have a null Udrujka";
    const auto deductions = TObezVidRows::VidList(db(), true);
    ASSERT_EQ(deductions.size(), 1);
    EXPECT_EQ(deductions[0].ID, deduction);
    EXPECT_EQ(deductions[0].Ime, QStringLiteral("Удръжка"));
    // The position constants at the top rest on this order.
    EXPECT_EQ(TObezVidRows::ModelList(false), (QList<int>{1, 2, 3, 4, 10, 11, 12, 13}));
    EXPECT_EQ(TObezVidRows::ModelList(true), QList<int>{5});
}

struct NewKindCheck
{
    // Each row fills the fields before the one under test and leaves the later ones wrong as well,
    // the model included. A single warning therefore proves the order of the checks as well as
    // their presence.
    const char *name;
    bool deduction;
    const char *kindName;
    // Used by the benefit window only, as is the sum text; the deduction rows leave both empty.
    const char *days;
    const char *sum;
    bool noModel;
    const char *warning;
    const char *focused; // object name of the field focused
};

class NewKindChecks : public KindsConfigTest, public testing::WithParamInterface<NewKindCheck> {};

TEST_P(NewKindChecks, RefuseInOrderAndFocusTheField)
{
    const NewKindCheck &c = GetParam();
    // The two windows have no common type with a save button, so the button is remembered apart
    // from the dialog.
    std::unique_ptr<QDialog> form;
    QPushButton *save = nullptr;
    if (c.deduction) {
        auto deduction = std::make_unique<TNewUdruzkaVidForm>();
        deduction->edt_Name->setText(QString::fromUtf8(c.kindName));
        if (c.noModel)
            deduction->edt_InternalVid->setCurrentIndex(-1);
        // Has to be read before the move below, which leaves this pointer null. The button itself
        // lives on with its window.
        save = deduction->btn_Save;
        form = std::move(deduction);
    } else {
        auto benefit = std::make_unique<TNewObezVidForm>();
        benefit->edt_Name->setText(QString::fromUtf8(c.kindName));
        // All texts are written, even an empty one, so that nothing the window starts with can
        // satisfy a check.
        benefit->edt_TextBrDni->setText(QString::fromUtf8(c.days));
        benefit->edt_TextSuma->setText(QString::fromUtf8(c.sum));
        if (c.noModel)
            benefit->edt_InternalVid->setCurrentIndex(-1);
        save = benefit->btn_save;
        form = std::move(benefit);
    }
    form->show();
    // Qt reports a focus widget only for an active window, which a test run without a user may not
    // get by merely showing the form.
    QApplication::setActiveWindow(form.get());
    save->click();
    // A dialog starts with the result Rejected, and an accepted save would have changed it.
    EXPECT_EQ(form->result(), int(QDialog::Rejected)) << "not closed";
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.warning)});
    // A null focus widget would crash the next line.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focused));
}

// A text of blanks counts as missing, as the rows with spaces show.
INSTANTIATE_TEST_SUITE_P(
    Table, NewKindChecks,
    testing::Values(
        NewKindCheck{"benefit_name", false, "  ", "", "", true, "Не сте задали име на вида обезщетение", "edt_Name"},
        NewKindCheck{"benefit_days_text", false, "Вид", " ", "", true, "Не сте задали текст за бр.дни",
                     "edt_TextBrDni"},
        NewKindCheck{"benefit_sum_text", false, "Вид", "Дни", " ", true, "Не сте задали текст за сумата",
                     "edt_TextSuma"},
        NewKindCheck{"benefit_model", false, "Вид", "Дни", "Сума", true, "Не сте задали модел на обезщетението",
                     "edt_InternalVid"},
        NewKindCheck{"deduction_name", true, " ", "", "", true, "Не сте задали име на вида удръжка", "edt_Name"},
        NewKindCheck{"deduction_model", true, "Вид", "", "", true, "Не сте задали модел на удръжката",
                     "edt_InternalVid"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KindsConfigTest, TheNameAndTextsTakeAtMostTheirLength)
{
    TNewObezVidForm benefit;
    // 45 keys exceed even the longest limit of 40, so each field is cut by its own limit and not
    // by the end of the typing.
    struct Limit { QLineEdit *edit; int length; };
    for (const Limit &l : {Limit{benefit.edt_Name, 30}, Limit{benefit.edt_TextBrDni, 30}, Limit{benefit.edt_TextSuma, 30},
                           Limit{benefit.edt_TegPar, 6}, Limit{benefit.edt_TegParIme, 40}}) {
        SCOPED_TRACE(l.edit->objectName().toStdString());
        // Text already in the field would count towards the limit.
        l.edit->clear();
        typeKeys(l.edit, 45);
        EXPECT_EQ(l.edit->text().size(), l.length);
    }
    TNewUdruzkaVidForm deduction;
    typeKeys(deduction.edt_Name, 45);
    EXPECT_EQ(deduction.edt_Name->text().size(), 30);
}

struct TaxBoxCase
{
    const char *name;
    const char *box;
    // Four digits in the order of the columns, with a single 1. If two boxes were swapped the 1
    // would turn up in another place.
    const char *columnsExpected; // OblSocOs|OblZOV|OblDZPO|Obl_S_DOD
};

class TaxBoxes : public KindsConfigTest, public testing::WithParamInterface<TaxBoxCase> {};

TEST_P(TaxBoxes, EachBoxLandsOnItsOwnColumn)
{
    const TaxBoxCase &c = GetParam();
    // The driver has to exist before NewVid is called, because that call blocks in the modal
    // window until the function given here closes it.
    ModalDriver<TNewObezVidForm> driver([&c](TNewObezVidForm &form) {
        form.edt_Name->setText(QStringLiteral("Нов вид"));
        // A model without defaults, so no second window opens after saving.
        form.edt_InternalVid->setCurrentIndex(s_plainModelIndex);
        // All four boxes are set, the unwanted ones to off, so the result doesn't depend on how
        // the window starts.
        for (QCheckBox *box : {form.cb_ObSocOs, form.cb_ObDZPO, form.cb_ObZOV, form.cb_ObDOD})
            box->setChecked(box->objectName() == QLatin1String(c.box));
        form.edt_TegPar->setText(QStringLiteral("123"));
        form.btn_save->click();
    });
    const int id = TObezVidConfigurator::NewVid(false);
    // With no ID the comparisons below would only report a missing row.
    ASSERT_NE(id, 0);
    EXPECT_EQ(columns(id, "OblSocOs, OblZOV, OblDZPO, Obl_S_DOD"), QString::fromUtf8(c.columnsExpected));
    // The days and sum texts are not touched by the driver, so these are the ones a new benefit
    // gets by default.
    EXPECT_EQ(columns(id, "Ime, TextBrDni, TextSuma, InternalVid, Udrujka, TegPar, Li4Udrujka"),
              QStringLiteral("Нов вид|Бр.дни-|Обезщетение за|3|0|123|0"));
}

INSTANTIATE_TEST_SUITE_P(Table, TaxBoxes,
                         testing::Values(TaxBoxCase{"social", "cb_ObSocOs", "1|0|0|0"},
                                         TaxBoxCase{"health", "cb_ObZOV", "0|1|0|0"},
                                         TaxBoxCase{"pension_fund", "cb_ObDZPO", "0|0|1|0"},
                                         TaxBoxCase{"income_tax", "cb_ObDOD", "0|0|0|1"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DeductionCase
{
    const char *name;
    const char *radio;
    // The personal choice stores 1 in both columns, and the taxed one also has 1 in the first.
    // Only Li4Udrujka tells them apart, so reading back has to look at it before it settles on
    // taxed.
    const char *stored; // Obl_S_DOD|Li4Udrujka
};

class DeductionKinds : public KindsConfigTest, public testing::WithParamInterface<DeductionCase> {};

TEST_P(DeductionKinds, AreStoredAndReadBack)
{
    const DeductionCase &c = GetParam();
    int id = 0;
    {
        // The inner block ends this driver before another one for the same window type is set up
        // below.
        ModalDriver<TNewUdruzkaVidForm> driver([&c](TNewUdruzkaVidForm &form) {
            form.edt_Name->setText(QStringLiteral("Заем"));
            form.findChild<QRadioButton *>(QString::fromUtf8(c.radio))->setChecked(true);
            form.btn_Save->click();
        });
        id = TObezVidConfigurator::NewVid(true);
    }
    ASSERT_NE(id, 0);
    EXPECT_EQ(columns(id, "Obl_S_DOD, Li4Udrujka"), QString::fromUtf8(c.stored));
    EXPECT_EQ(columns(id, "Ime, TextBrDni, TextSuma, InternalVid, Udrujka, TegPar"),
              QStringLiteral("Заем|Заем|Заем|5|1|null"));
    // Stays empty if the window never opens or no button is checked, and the last comparison then
    // fails.
    QString checked;
    ModalDriver<TNewUdruzkaVidForm> reopened([&checked](TNewUdruzkaVidForm &form) {
        // Editing uses the window for new kinds, title included.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Нов вид удръжка"));
        EXPECT_EQ(form.edt_Name->text(), QStringLiteral("Заем"));
        for (QRadioButton *rb : {form.rb_DOD, form.rb_NotDOD, form.rb_Li4Udruj}) {
            if (rb->isChecked())
                checked = rb->objectName();
        }
        // Leaves without saving; this pass only looks at what was loaded.
        form.reject();
    });
    TObezVidConfigurator::EditVid(id, true);
    EXPECT_EQ(checked, QString::fromUtf8(c.radio));
}

INSTANTIATE_TEST_SUITE_P(Table, DeductionKinds,
                         testing::Values(DeductionCase{"taxed", "rb_DOD", "1|0"},
                                         DeductionCase{"untaxed", "rb_NotDOD", "0|0"},
                                         DeductionCase{"personal", "rb_Li4Udruj", "1|1"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KindsConfigTest, TheDefaultsWindowOpensAfterCreatingOnlyForAModelWithDefaults)
{
    // The plain model is the counter-check: for it the second window must stay away.
    for (const int modelIndex : {s_plainModelIndex, s_sickModelIndex}) {
        SCOPED_TRACE(modelIndex);
        ModalDriver<TNewObezVidForm> form([modelIndex](TNewObezVidForm &f) {
            f.edt_Name->setText(QStringLiteral("Вид ") + QString::number(modelIndex));
            f.edt_InternalVid->setCurrentIndex(modelIndex);
            f.btn_save->click();
        });
        int shownFor = 0;
        // Set up in both rounds, so that a window opened by mistake would be closed and counted
        // and not block the test. The label must carry the name just entered, which holds the
        // model's position, 0 for sick leave.
        ModalDriver<TObezDefaultsForm> defaults([&shownFor](TObezDefaultsForm &f) {
            shownFor = 1;
            EXPECT_EQ(f.lbl_ObezName->text(), QStringLiteral("Вид 0"));
            f.reject();
        });
        TObezVidConfigurator::NewVid(false);
        EXPECT_EQ(defaults.ran(), modelIndex == s_sickModelIndex);
    }
}

TEST_F(KindsConfigTest, AUsedKindOpensReadOnlyAndCannotBeDeleted)
{
    const int id = TObezVidRows::CreateVid(db(), QStringLiteral("Използван"), QString(), false, {}, false, 0, 3,
                                           QString());
    // One benefit record with this kind is enough to count as use.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid) values ('2010-05-01', ?, ?)"), {egn, id});
    ModalDriver<TNewObezVidForm> driver([](TNewObezVidForm &form) {
        EXPECT_EQ(form.edt_Name->text(), QStringLiteral("Използван"));
        EXPECT_FALSE(form.btn_save->isEnabled());
        // A click on a disabled button does nothing in Qt, so the window stays open after it and
        // reject has to end it. The unchanged name at the end shows that nothing was saved.
        form.edt_Name->setText(QStringLiteral("Друго"));
        form.btn_save->click();
        form.reject();
    });
    TObezVidConfigurator::EditVid(id, false);
    EXPECT_TRUE(driver.ran());
    // The refusal comes at once, without a question first, as the exact list of messages shows.
    TObezVidConfigurator::DeleteVid(id);
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("Не можете да редактирате този вид обезщетение, защото той се използва"),
                           QStringLiteral("Не можете да изтриете този вид обезщетение, защото той се използва")}));
    EXPECT_EQ(columns(id, "Ime"), QStringLiteral("Използван"));

    // Once its record is gone the kind is deleted; its defaults rows stay.
    db().exec(QStringLiteral("delete from dolmObez where Vid=?"), {id});
    // A row in dolmObezDefs is no use of the kind and must not stop the deletion.
    db().exec(QStringLiteral("insert into dolmObezDefs (Godina_Mesec, Vid) values ('2010-01-01', ?)"), {id});
    TObezVidConfigurator::DeleteVid(id);
    EXPECT_EQ(columns(id, "Ime"), QStringLiteral("<none>"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmObezDefs where Vid=?"), {id}).toInt(), 1);
}

TEST_F(KindsConfigTest, RenamingAKindWithItsOwnPayrollColumnsKeepsItsFlags)
{
    // A mixed pattern, so that flags all cleared or all set by saving would both be noticed.
    db().exec(QStringLiteral("update dolmObezVid set OblSocOs=1, OblZOV=0, OblDZPO=1, Obl_S_DOD=0 where ID=?"),
              {s_seededSickLeave});
    ModalDriver<TNewObezVidForm> driver([](TNewObezVidForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Нов вид обезщетение"));
        // The boxes are hidden for this model and the user can't correct them, so saving must not
        // take their state for the flags.
        EXPECT_FALSE(form.cb_ObSocOs->isVisible());
        EXPECT_FALSE(form.gb_TegPar->isVisible());
        EXPECT_EQ(form.edt_InternalVid->currentIndex(), s_sickModelIndex);
        form.edt_Name->setText(QStringLiteral("Болнични"));
        // No driver waits for the defaults window: it belongs to creating a kind, and this model
        // would open it there.
        form.btn_save->click();
    });
    TObezVidConfigurator::EditVid(s_seededSickLeave, false);
    EXPECT_EQ(columns(s_seededSickLeave, "Ime, OblSocOs, OblZOV, OblDZPO, Obl_S_DOD"),
              QStringLiteral("Болнични|1|0|1|0"));
}

TEST_F(KindsConfigTest, TheListWindowShowsTheKindsAndDeletesOnlyOnYes)
{
    // Two kinds, so that after a deletion it can be seen which one went and that the other stayed.
    const int first = TObezVidRows::CreateVid(db(), QStringLiteral("Първа"), QString(), false, {}, true, 8, 5, QString());
    const int second =
        TObezVidRows::CreateVid(db(), QStringLiteral("Втора"), QString(), false, {}, true, 8, 5, QString());
    // Answers are taken in the order they are queued, one for each click on the delete button:
    // first No, then Yes.
    sink.answer(mrNo);
    sink.answer(mrYes);
    ModalDriver<TEditObezVidsForm> driver([&](TEditObezVidsForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Видове удръжки"));
        EXPECT_EQ(form.BitBtn4->text(), QStringLiteral("Стойности по\nподразбиране"));
        EXPECT_EQ(form.IDs(), (QList<int>{first, second}));
        // The first row is selected from the start, so both clicks below concern the first kind
        // without the test choosing it.
        EXPECT_EQ(form.cb_ObezVid->currentRow(), 0);
        form.BitBtn3->click(); // No
        EXPECT_EQ(form.IDs().size(), 2);
        form.BitBtn3->click(); // Yes
        EXPECT_EQ(form.IDs(), QList<int>{second});
        // Ends the modal window, without which ShowVidList would not return.
        form.BitBtn5->click();
    });
    TObezVidConfigurator::ShowVidList(true);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Да изтрия ли този вид удръжка?"),
                                         QStringLiteral("Да изтрия ли този вид удръжка?")}));
}
