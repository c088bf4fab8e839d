/*
 * Drives the documents window, with its list of persons, their cards and their documents, against
 * a database in a test folder. The form gets its other dialogs as callbacks in TDocFormServices;
 * the fixture supplies ones that answer at once and note their arguments, so nothing waits for a
 * user. Messages go to a recording sink, which also gives the answers to questions. Most tests
 * open the form, act through its widgets and then compare the recorded calls, the database rows
 * and the files.
 */
#include "TDocsIzborForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "DocumentStore.h"
#include "HrDocsFixture.h"
#include "MessageSink.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TIniFile.h"
#include "TQdDateEdit.h"
#include "TypeText.h"

namespace {

// The endings 1234, 5678 and 9999 differ, so a few digits typed in the search point to one person.
const QString Anna = QStringLiteral("7001011234");
const QString Ivan = QStringLiteral("8001015678");
const QString Petar = QStringLiteral("8101019999");

class DocsIzborFormTest : public HrDocsFixture
{
protected:
    void SetUp() override
    {
        HrDocsFixture::SetUp();
        // The form keeps its layout in a dolm.ini in the current folder, so the process moves into
        // the test folder and the old path is kept for TearDown.
        m_savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder()));
        addPayrollRow(QDate(2010, 1, 1), QStringLiteral("Анна Иванова"), Anna);
        addPayrollRow(QDate(2010, 1, 1), QStringLiteral("Иван Петров"), Ivan);
        addPayrollRow(QDate(2010, 2, 1), QStringLiteral("Петър Стоянов"), Petar);
        // Only Anna starts with a card. Tests that need a person without education, specialty or
        // card use Ivan or Petar.
        addCard(Anna, {{QStringLiteral("sluj_obrazovanie"), QStringLiteral("висше")},
                       {QStringLiteral("sluj_specialnost"), QStringLiteral("право")},
                       {QStringLiteral("sluj_LK_nomer"), QStringLiteral("111")}});
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order: the process leaves the test folder first, and then the
        // base fixture cleans up.
        QDir::setCurrent(m_savedCurrent);
        HrDocsFixture::TearDown();
    }

    // Builds the callbacks given to the form. They capture the fixture and read its fields when
    // called, so a test can change chosenUv62 while the form is open.
    TDocFormServices services()
    {
        TDocFormServices s;
        s.Firm = [] { return firm(); };
        // Takes the place of the document editor: it stores the document at once and reports the
        // new id through docId, as the form expects from a document that was kept. It also checks
        // that the form asks for a new one, with id 0 and regenerate set.
        s.ShowDocument = [this](const TDocValueList &values, const QString &templateName, bool regenerate,
                                const TDolmDocAddInfo &info, int &docId, QWidget *) {
            EXPECT_TRUE(regenerate);
            EXPECT_EQ(docId, 0);
            madeValues = values;
            docId = TDocumentStore(db()).Save(0, templateName, info, QByteArrayLiteral("{\\rtf1 x}"));
            return true;
        };
        s.OpenDocument = [this](int docId, QWidget *) {
            opened.push_back(docId);
            return true;
        };
        s.ChooseContractUv62 = [this](DataSet &rows, QWidget *) {
            // The rows offered for the choice must belong to the selected person, which is Anna in
            // the test that gets here.
            EXPECT_EQ(rows.fieldByName(QStringLiteral("EGN")).asString(), Anna);
            return chosenUv62;
        };
        s.EditTrDog = [this](const QString &egn, int id, QWidget *) {
            trDog.push_back(egn + QLatin1Char('/') + QString::number(id));
            return true;
        };
        s.MakeDopSpor = [this](const QString &egn, const QString &name, QWidget *) {
            dopSpor.push_back(egn + QLatin1Char('/') + name);
            return true;
        };
        // Returns false, as if the clerk had given up the dialog.
        s.MakeZapPrekr = [](const QString &, const QString &, QWidget *) { return false; };
        return s;
    }

    // Collects the shown texts of one column from top to bottom, so a whole list can be compared
    // at once.
    static QStringList column(QAbstractItemModel *model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // Finds a menu entry by its object name. The result is null when there is no such entry, and
    // the callers trigger it without checking, so the names must match those in the form.
    static QAction *action(TDocsIzborForm &form, const QString &name)
    {
        return form.mnu_NewDoc->findChild<QAction *>(name);
    }

    RecordingMessageSink sink;
    TDocValueList madeValues;
    std::vector<int> opened;
    QStringList trDog;
    QStringList dopSpor;
    // -1 stands for no notification chosen.
    int chosenUv62 = -1;

private:
    QString m_savedCurrent;
};

TEST_F(DocsIzborFormTest, PersonsAndTheirTimedSearchInAnyLetterCase)
{
    TDocsIzborForm form(db(), services());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Документи"));
    EXPECT_EQ(column(form.grid_Sluj->model(), 1),
              (QStringList{QStringLiteral("Анна Иванова"), QStringLiteral("Иван Петров"), QStringLiteral("Петър Стоянов")}));
    EXPECT_EQ(form.CurrentPerson(), 0);
    EXPECT_EQ(form.lbl_Ime->text(), QStringLiteral("Анна Иванова"));

    // Typing only starts a single-shot timer of 500 ms. The test checks the timer, stops it and
    // calls SearchPersons itself, so it does not depend on real time.
    TypeText(form.ed_SearchSluj, QStringLiteral("иван 9999"));
    EXPECT_TRUE(form.tmr_Search->isActive());
    EXPECT_TRUE(form.tmr_Search->isSingleShot());
    EXPECT_EQ(form.tmr_Search->interval(), 500);
    form.tmr_Search->stop();
    form.SearchPersons();
    EXPECT_EQ(form.CurrentPerson(), 0); // "Иван" of "Иванова", but not her EGN
    // Иван Петров fits both parts, "пет" by his name and 5678 by the end of his EGN, so the
    // selection moves to row 1.
    form.ed_SearchSluj->setText(QStringLiteral("пет 5678"));
    form.SearchPersons();
    EXPECT_EQ(form.CurrentPerson(), 1);
    EXPECT_EQ(form.lbl_Ime->text(), QStringLiteral("Иван Петров"));
    // A search that finds nobody leaves the selection where it was.
    form.ed_SearchSluj->setText(QStringLiteral("никой"));
    form.SearchPersons();
    EXPECT_EQ(form.CurrentPerson(), 1);

    // With "никой" still in the box, Down leaves row 1 selected and Page Down goes on to row 2.
    // Neither may leave the timer running, since a late search could move the selection again.
    QTest::keyClick(form.ed_SearchSluj, Qt::Key_Down);
    EXPECT_FALSE(form.tmr_Search->isActive());
    EXPECT_EQ(form.CurrentPerson(), 1);
    QTest::keyClick(form.ed_SearchSluj, Qt::Key_PageDown);
    EXPECT_EQ(form.CurrentPerson(), 2);
    EXPECT_FALSE(form.tmr_Search->isActive());
    form.reject();
}

TEST_F(DocsIzborFormTest, DocumentSearchWithPercentAndQuotesKeepsTheCurrentDocument)
{
    // The dates fall from row to row, so the expected list is newest first as well as in the order
    // of adding.
    addDocRow(Anna, QStringLiteral("Молба 100% \"бърза\""), QString(), 0, QDate(2010, 3, 1), QStringLiteral("Анна Иванова"));
    addDocRow(Anna, QStringLiteral("Молба за отпуск"), QString(), 0, QDate(2010, 2, 1), QStringLiteral("Анна Иванова"));
    addDocRow(Anna, QStringLiteral("Заповед"), QString(), 0, QDate(2010, 1, 1), QStringLiteral("Анна Иванова"));
    TDocsIzborForm form(db(), services());
    form.show();
    QAbstractItemModel *docs = form.grid_Docs->model();
    EXPECT_EQ(column(docs, 0), (QStringList{QStringLiteral("Молба 100% \"бърза\""), QStringLiteral("Молба за отпуск"),
                                            QStringLiteral("Заповед")}));
    // Picks the middle document, so that the search has to keep it current; a fall back to the
    // first row would show in the title.
    form.grid_Docs->selectRow(1);
    EXPECT_EQ(form.Docs().fieldByName(QStringLiteral("Title")).asString(), QStringLiteral("Молба за отпуск"));
    TypeText(form.ed_SearchDocs, QStringLiteral("МОЛБА"));
    form.btn_SearchDocs->click();
    EXPECT_EQ(docs->rowCount(), 2);
    EXPECT_EQ(form.Docs().fieldByName(QStringLiteral("Title")).asString(), QStringLiteral("Молба за отпуск"));
    // Each search must find only the first title. A "%" taken as an SQL wildcard would match all
    // three. "0% молба" does not occur as a phrase, so its words are looked for separately and in
    // any order, and both are required: "молба" alone would also find the second title.
    for (const QString &search : {QStringLiteral("%"), QStringLiteral("\"БЪРЗА\""), QStringLiteral("0% молба")}) {
        form.ed_SearchDocs->setText(search);
        QTest::keyClick(form.ed_SearchDocs, Qt::Key_Return);
        EXPECT_EQ(column(docs, 0), QStringList{QStringLiteral("Молба 100% \"бърза\"")}) << search.toStdString();
    }
    // In an SQL LIKE pattern "_" matches any single character. Taken literally it occurs in no
    // title, so the list is empty.
    form.ed_SearchDocs->setText(QStringLiteral("_"));
    form.btn_SearchDocs->click();
    EXPECT_EQ(docs->rowCount(), 0);
    form.reject();
}

TEST_F(DocsIzborFormTest, VisitedPersonGetsACardAndTheIssuerStartsWithMVR)
{
    {
        TDocsIzborForm form(db(), services());
        form.show();
        form.SelectPerson(1);
        // Still only Anna's card: selecting Ivan does not store one for him yet.
        EXPECT_EQ(rowCount(QStringLiteral("dolmDosie")), 1); // stored when the clerk leaves
        form.ed_LK_izdatel->setFocus();
        // Lets pending events run, so that the form has reacted to the focus before the field is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(form.ed_LK_izdatel->text(), QStringLiteral("МВР - "));
        // Moving on to Petar is what writes Ivan's card, including the prefix that the form put in
        // and nobody typed.
        form.SelectPerson(2);
        EXPECT_EQ(db().scalar(QStringLiteral("select sluj_LK_izdatel from dolmDosie where EGN=?"), {Ivan}).toString(),
                  QStringLiteral("МВР - "));
        // Closing counts as leaving too: Petar's card is looked up after the form is gone.
        form.reject();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmDosie where EGN=? and sluj_LK_nomer is null"),
                          {Petar})
                  .toInt(),
              1);
    // Anna was selected when the form opened and then left, and the number on her card must come
    // through that unchanged.
    EXPECT_EQ(db().scalar(QStringLiteral("select sluj_LK_nomer from dolmDosie where EGN=?"), {Anna}).toString(),
              QStringLiteral("111"));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
}

TEST_F(DocsIzborFormTest, NewDocumentNeedsEducationAndSpecialty)
{
    TDocsIzborForm form(db(), services());
    form.show();
    // Ivan has no card, so both education and specialty are missing. They are asked for one at a
    // time, each with its own message and the focus on the field to fill in, and the menu stays
    // closed until both are there.
    form.SelectPerson(1);
    form.btn_NewDoc->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте ниво образование")});
    EXPECT_EQ(form.tabs_Card->currentIndex(), 1);
    EXPECT_EQ(form.focusWidget(), form.cb_obrazovanie);
    EXPECT_FALSE(form.mnu_NewDoc->isVisible());

    form.cb_obrazovanie->setCurrentIndex(5);
    // Setting the index from code does not emit activated, so the signal is sent by hand. Entry 5
    // is "висше", as the query at the end shows.
    emit form.cb_obrazovanie->activated(5);
    // Emptied before each further click, so the next comparison sees only the messages of that
    // click.
    sink.clear();
    form.btn_NewDoc->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте специалност")});
    EXPECT_EQ(form.focusWidget(), form.ed_specialnost);
    EXPECT_FALSE(form.mnu_NewDoc->isVisible());

    TypeText(form.ed_specialnost, QStringLiteral("икономист"));
    sink.clear();
    form.btn_NewDoc->click();
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_TRUE(form.mnu_NewDoc->isVisible());
    form.mnu_NewDoc->hide();
    // The query runs while the form is open and Ivan is still selected, so the card must have been
    // stored without leaving him.
    EXPECT_EQ(db().scalar(QStringLiteral("select sluj_obrazovanie || '/' || sluj_specialnost from dolmDosie "
                                         "where EGN=?"),
                          {Ivan})
                  .toString(),
              QStringLiteral("висше/икономист"));
    form.reject();
}

TEST_F(DocsIzborFormTest, ContractItemOpensTheDetailsOnlyForAContractNotification)
{
    // The three notifications lead to three outcomes: TipDoc 1 is a contract, TipDoc 2 is refused
    // as another kind, and a number made of a blank counts as missing.
    const int contract = addNotification({{QStringLiteral("EGN"), Anna}, {QStringLiteral("TipDoc"), 1}});
    const int agreement = addNotification({{QStringLiteral("EGN"), Anna}, {QStringLiteral("TipDoc"), 2}});
    const int noNumber = addNotification({{QStringLiteral("EGN"), Anna}, {QStringLiteral("DogNomer"), QStringLiteral(" ")}});
    TDocsIzborForm form(db(), services());
    form.show();
    struct Case {
        int chosen;
        QStringList warnings;
        QStringList opened;
    };
    // Each row gives the notification chosen, the warnings expected and the calls to EditTrDog
    // expected. Choosing nothing, -1, ends silently with neither a warning nor a call.
    for (const Case &c :
         {Case{-1, {}, {}}, Case{agreement, {QStringLiteral("Избраното уведомление не се отнася за трудов договор")}, {}},
          Case{noNumber, {QStringLiteral("Не е зададен номер на договора в уведомлението")}, {}},
          Case{contract, {}, {Anna + QLatin1Char('/') + QString::number(contract)}}}) {
        SCOPED_TRACE(c.chosen);
        // The sink and the list are kept for the whole test, so they are emptied before each row;
        // otherwise earlier warnings would be compared again.
        sink.clear();
        trDog.clear();
        chosenUv62 = c.chosen;
        action(form, QStringLiteral("act_TrDog"))->trigger();
        EXPECT_EQ(sink.texts(), c.warnings);
        EXPECT_EQ(trDog, c.opened);
    }
    action(form, QStringLiteral("act_DopSpor"))->trigger();
    // The additional agreement is handed the EGN and the name of the selected person.
    EXPECT_EQ(dopSpor, QStringList{Anna + QStringLiteral("/Анна Иванова")});
    form.reject();
}

TEST_F(DocsIzborFormTest, TemplateDocumentsGetTheirOwnFilesAndDeletionKeepsTheFile)
{
    TDocsIzborForm form(db(), services());
    form.show();
    action(form, QStringLiteral("RTF_PLAT_OTP"))->trigger();
    // The same template is used twice in a row for one person, to see that the second document
    // does not take over the file of the first.
    action(form, QStringLiteral("RTF_PLAT_OTP"))->trigger();
    EXPECT_EQ(madeValues.Value(QStringLiteral("sluj_ime")), QStringLiteral("Анна Иванова"));
    EXPECT_EQ(madeValues.Value(QStringLiteral("firma_MOL")), QStringLiteral("Мария Петрова"));
    const QStringList files = column(form.grid_Docs->model(), 0);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], QStringLiteral("Молба за платен отпуск"));
    const QStringList names =
        QDir(folder() + QStringLiteral("docs")).entryList({QStringLiteral("molPlat*.rtf")}, QDir::Files);
    ASSERT_EQ(names.size(), 2);
    // Two files are there and their names differ, so each row in the list has a file to itself.
    EXPECT_NE(names[0], names[1]);

    form.btn_Edit->click();
    ASSERT_EQ(opened.size(), 1u);
    // Editing passes on the id of the document that is current in the list.
    EXPECT_EQ(opened[0], form.CurrentDocId());

    // The id and the row are read before deleting: afterwards another document is current, and the
    // row that leads to the file is gone.
    const int id = form.CurrentDocId();
    const std::optional<TDocRow> row = TDocumentStore(db()).Read(id);
    ASSERT_TRUE(row.has_value());
    // The sink answers the question in place of the clerk. With No both documents stay, and only
    // the Yes further down removes one.
    sink.answer(mrNo);
    form.btn_Delete->click();
    EXPECT_EQ(form.grid_Docs->model()->rowCount(), 2);
    sink.answer(mrYes);
    form.btn_Delete->click();
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Наистина ли желаете да изтриете избрания документ?"));
    EXPECT_EQ(form.grid_Docs->model()->rowCount(), 1);
    EXPECT_FALSE(TDocumentStore(db()).Read(id).has_value());
    // Deleting takes away the database row but leaves the file on the disk; its path comes from
    // the copy of the row read earlier.
    EXPECT_TRUE(QFile::exists(TDocumentStore(db()).FilePath(*row)));
    form.reject();
}

TEST_F(DocsIzborFormTest, TemplateDocumentWithoutPayrollDataShowsTheError)
{
    TDocsIzborForm form(db(), services());
    form.show();
    // The payroll rows go after the form has loaded its list, so Anna can still be selected
    // although the data for her document is missing.
    db().exec(QStringLiteral("delete from dolmVedom where EGN=?"), {Anna});
    action(form, QStringLiteral("RTF_FRC9"))->trigger();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Липсва информация за служител с ЕГН: 7001011234")});
    // The document callback would have stored a row, so a count of 0 shows that the error stopped
    // the work before it.
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 0);
    form.reject();
}

TEST_F(DocsIzborFormTest, LayoutWidthsAreKeptInDolmIni)
{
    {
        TDocsIzborForm form(db(), services());
        form.show();
        // 300 is the width when no dolm.ini has been written yet.
        EXPECT_EQ(form.grid_Docs->columnWidth(0), 300);
        form.grid_Docs->setColumnWidth(0, 222);
        form.grid_Sluj->setColumnWidth(1, 111);
        // The two sizes add up to the width of the form, which leaves the left pane its 250
        // pixels.
        form.spl_Main->setSizes({250, form.width() - 250});
        // The widths are written when the form closes, so the block ends it before the file is
        // read.
        form.reject();
    }
    const TIniFile ini(QDir(folder()).filePath(QStringLiteral("dolm.ini")));
    // The default of 0 differs from all the widths set above, so a key that was not written fails
    // the check.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DocsIzborForm"), QStringLiteral("grid_col_0"), 0), 222);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DocsIzborForm"), QStringLiteral("sluj_col_1"), 0), 111);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("DocsIzborForm"), QStringLiteral("pan_Left_width"), 0), 250);
    // A second form reads the same file and must come up with the widths that the first one left,
    // which proves the way back as well.
    TDocsIzborForm again(db(), services());
    again.show();
    EXPECT_EQ(again.grid_Docs->columnWidth(0), 222);
    EXPECT_EQ(again.grid_Sluj->columnWidth(1), 111);
    EXPECT_EQ(again.spl_Main->sizes().value(0), 250);
    again.reject();
}

} // namespace
