/*
 * Edits the owners of one month: a list on the left picks a row, and the pages on the right show
 * its fields and its children. m_sobst holds the rows and the rules for storing them, while
 * m_binder carries values between the controls and the current row. Choosing an owner moves
 * m_sobst, after which rowChanged loads the row and refreshes the buttons. Storing goes the other
 * way, from the binder's commit through Post to showResult, which either rebuilds the list or
 * points at the refused field. The flags m_loading, m_rebuilding and m_switchingPage mark changes
 * made by the code itself, so that the signals they raise are not taken for the user's. Year,
 * month and lock must be set before the first show, which opens the month.
 */
#include "TSobstEditForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataModOperator.h"
#include "DeteRules.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "IMonthDataPrompts.h"
#include "PayrollRowFields.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "SmallLists.h"
#include "SobstRowRules.h"
#include "TDataMod.h"
#include "TNewDeteDlg.h"
#include "TOblastEditFilter.h"
#include "TQdDateEdit.h"

namespace {

const QString s_deleteChildText = QStringLiteral(
    "Внимание!!!  \n\r\n\rИзтриването на информация за дадено дете \n\rще направи данните за майченство, "
    "надбавки за отглеждане на малко дете и\n\rдетски за всички минали месеци, които са въведени, невалидни. "
    "\n\r\n\r  Желаете ли въпреки това да изтриете записа?");

} // namespace

// m_binder is given the rows of m_sobst, so m_sobst has to be declared before it in the class:
// members are constructed in the order of declaration, not in the order written here.
TSobstEditForm::TSobstEditForm(QWidget *parent)
    : QDialog(parent), m_sobst(Operator()), m_binder(m_sobst.Rows())
{
    setObjectName(QStringLiteral("SobstEditForm"));
    setWindowTitle(QStringLiteral("Собственици"));

    auto *listLabel = new QLabel(QStringLiteral("Собственици:"), this);
    lst_Sobst = NewNamedControl<QListWidget>(this, "lst_Sobst");
    lst_Sobst->setMinimumWidth(lst_Sobst->fontMetrics().horizontalAdvance(QStringLiteral("0000000000 ИВАН ИВАНОВ")) + 24);
    btn_New = new QPushButton(QStringLiteral("Нов..."), this);
    btn_New->setObjectName(QStringLiteral("btn_New"));
    btn_Delete = new QPushButton(QStringLiteral("Изтриване"), this);
    btn_Delete->setObjectName(QStringLiteral("btn_Delete"));
    pc_Pages = NewNamedControl<QTabWidget>(this, "pc_Pages");
    pc_Pages->addTab(newGeneralPage(), QStringLiteral("Обща информация"));
    pc_Pages->addTab(newSickPage(), QStringLiteral("Болнични"));
    pc_Pages->addTab(newDatesPage(), QStringLiteral("Назначаване, освобождаване"));
    btn_Close = new QPushButton(QStringLiteral("Затвори"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    // With autoDefault off, Enter does not press these buttons, which leaves it free for moving
    // between fields in keyPressEvent.
    for (QPushButton *each : {btn_New, btn_Delete, btn_Close})
        each->setAutoDefault(false);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(btn_New);
    listButtons->addWidget(btn_Delete);
    auto *list = new QVBoxLayout;
    list->addWidget(listLabel);
    list->addWidget(lst_Sobst, 1);
    list->addLayout(listButtons);
    auto *body = new QHBoxLayout;
    body->addLayout(list);
    body->addWidget(pc_Pages, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btn_Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // Both calls come after the pages, whose controls they use. Binding goes first because Qt
    // calls slots in the order they were connected, and the recalculations connected afterwards
    // need the row already written.
    bindFields();
    connectActions();
}

TSobstEditForm::~TSobstEditForm() = default;

// The setters come before exec because the first show runs openMonth, which reads all three
// values. The dialog's result is not used; whatever is stored is stored while it is open.
void TSobstEditForm::Execute(qint16 Year, qint16 Month, bool Locked, QWidget *parent)
{
    TSobstEditForm form(parent);
    form.SetGodina(Year);
    form.SetMesec(Month);
    form.SetMonthLocked(Locked);
    form.exec();
}

void TSobstEditForm::bindFields()
{
    m_binder.bindText(ed_Ime, QStringLiteral("Ime"));
    m_binder.bindChoice(grp_LN4, QStringLiteral("LN4_IsLN4"), 0);
    m_binder.bindText(ed_EGN, QStringLiteral("EGN"));
    m_binder.bindDate(ed_DataRazdane, QStringLiteral("LN4_DataRazdane"));
    m_binder.bindCode(cmb_Pol, QStringLiteral("LN4_Pol"));
    m_binder.bindText(ed_Familia, QStringLiteral("Familia"));
    m_binder.bindText(ed_Iniciali, QStringLiteral("Iniciali"));
    m_binder.bindNumber(ed_PostCode, QStringLiteral("PostCode"), 0);
    m_binder.bindText(ed_Naseleno, QStringLiteral("Naseleno"));
    m_binder.bindText(ed_Adres, QStringLiteral("Adres"));
    m_binder.bindCode(cmb_Otdel, QStringLiteral("Otdel"));
    m_binder.bindNumber(ed_Vuznagr, QStringLiteral("Vuznagr"), 2);
    m_binder.bindNumber(ed_DrugiOsigDohod, QStringLiteral("DrugiOsigDohod"), 2);
    m_binder.bindCode(cmb_PodVid, QStringLiteral("Pod_Vid"));
    m_binder.bindChoice(grp_CustOsnZap, QStringLiteral("CustOsnZap"), 1);
    m_binder.bindCheck(cb_Nov, QStringLiteral("Nov"));
    m_binder.bindCheck(cb_Chlen114, QStringLiteral("Chlen114"));
    m_binder.bindNumber(ed_BolnDni, QStringLiteral("BolnDni"), 0);
    m_binder.bindCheck(cb_SobBoln_UseLast, QStringLiteral("SobBoln_UseLast"));
    m_binder.bindNumber(ed_Boln, QStringLiteral("Boln"), 2);
    m_binder.bindNumber(ed_BolnRL, QStringLiteral("BolnRL"), 2);
    m_binder.bindNumber(ed_Mai4_DniV, QStringLiteral("Mai4_DniV"), 0);
    m_binder.bindCheck(cb_SobRBoln_UseLast, QStringLiteral("SobRBoln_UseLast"));
    m_binder.bindNumber(ed_Mai4_Boln, QStringLiteral("Mai4_Boln"), 2);
    m_binder.bindNumber(ed_Mai4_BolnRL, QStringLiteral("Mai4_BolnRL"), 2);
    m_binder.bindNumber(ed_BrDniDete, QStringLiteral("BrDniDete"), 0);
    m_binder.bindNumber(ed_MalkoDete, QStringLiteral("MalkoDete"), 2);
    m_binder.bindNumber(ed_A1_BegDay, QStringLiteral("A1_BegDay"), 0);
    m_binder.bindNumber(ed_A3_EndDay, QStringLiteral("A3_EndDay"), 0);
    // Changes of the row reported by the binder arrive at rowChanged, so the buttons and the
    // caption follow edits without each control refreshing them.
    connect(&m_binder, &TFieldBinder::dataSetChanged, this, [this] { rowChanged(); });
}

void TSobstEditForm::connectActions()
{
    connect(btn_New, &QPushButton::clicked, this, [this] { btn_NewClick(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { btn_DeleteClick(); });
    connect(btn_Save1, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
    connect(btn_Save2, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
    // Goes through the overridden reject, so unsaved changes are asked about as they are for
    // Escape.
    connect(btn_Close, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_Recalc, &QPushButton::clicked, this, [this] { btn_RecalcClick(); });
    connect(btn_Info6, &QPushButton::clicked, this, [this] { btn_Info6Click(); });
    connect(btn_NewDete, &QPushButton::clicked, this, [this] { btn_NewDeteClick(); });
    connect(btn_EditDete, &QPushButton::clicked, this, [this] { btn_EditDeteClick(); });
    connect(btn_DeleteDete, &QPushButton::clicked, this, [this] { btn_DeleteDeteClick(); });
    connect(grid_Deca, &QTableView::doubleClicked, this, [this] { btn_EditDeteClick(); });
    connect(btn_Oblast, &QPushButton::clicked, this, [this] {
        if (hasRow())
            OblastFilter->Choose(this);
    });
    connect(lst_Sobst, &QListWidget::currentRowChanged, this, [this](int row) { listChosen(row); });
    connect(pc_Pages, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    // The continuation boxes are written by the binder first, then the pay follows them.
    connect(cb_SobBoln_UseLast, &QCheckBox::clicked, this, [this] { runGuarded([this] { m_sobst.UpdateSickPay(); }); });
    // clicked is emitted for the user's click but not for setChecked, so showing a row does not
    // recalculate its pay.
    connect(cb_SobRBoln_UseLast, &QCheckBox::clicked, this,
            [this] { runGuarded([this] { m_sobst.UpdateMaternityPay(); }); });
}

// ---- Opening ----

void TSobstEditForm::showEvent(QShowEvent *event)
{
    if (!m_opened) {
        // Set before openMonth, so that another show event arriving while the month is being
        // opened does not open it twice.
        m_opened = true;
        openMonth();
    }
    QDialog::showEvent(event);
}

// Fills the two code lists before a row is loaded, since the binder can show a code only when its
// item exists. After that it opens the month, builds the list and shows the current row.
void TSobstEditForm::openMonth()
{
    cmb_Otdel->clear();
    // The blank item with code 0 stands for no department.
    cmb_Otdel->addItem(QString(), 0);
    DataSet &otdeli = DataMod().tblOtdeli;
    // The table is closed and opened again on the current database, so the list shows the
    // departments as they are now.
    otdeli.close();
    otdeli.setDatabase(DataMod().Db());
    otdeli.open();
    for (otdeli.first(); !otdeli.eof(); otdeli.next())
        cmb_Otdel->addItem(RowText(otdeli, QStringLiteral("Ime")), RowInteger(otdeli, QStringLiteral("ID")));
    cmb_PodVid->clear();
    const QStringList kinds = PodVidNames();
    // The position in the list of names is itself the code: the third name is stored as 2.
    for (int i = 0; i < kinds.size(); ++i)
        cmb_PodVid->addItem(kinds.at(i), i);

    pc_Pages->setCurrentIndex(0);
    m_sobst.Open(m_year, m_month, m_locked);
    rebuildList();
    // A month without owners starts straight away with a new row to fill in.
    if (!m_sobst.HasOwners())
        btn_NewClick();
    m_binder.load();
    rowChanged();
}

bool TSobstEditForm::hasRow() const
{
    // Rows() is not const, hence the cast; the data set is only queried here.
    const DataSet &rows = const_cast<TSobstRows &>(m_sobst).Rows();
    return rows.active() && !rows.isEmpty();
}

// ---- The current row ----

void TSobstEditForm::rowChanged()
{
    // Loading a row writes to it, which is reported back to this method; the flag stops that from
    // starting another load.
    if (m_loading)
        return;
    DataSet &rows = m_sobst.Rows();
    // The key is 0 with no row, -1 for a row being inserted, otherwise the row's ID. Going from
    // owner 7 to a new row changes it from 7 to -1 and loads once; typing keeps it at -1, so the
    // entered values are not loaded over.
    const int key = !hasRow() ? 0 : rows.state() == TDataSetState::Insert ? -1 : m_sobst.CurrentID();
    // While the list is being rebuilt the key is not recorded either, so the next call still sees
    // the difference and loads the row.
    if (key != m_loadedID && !m_rebuilding) {
        m_loadedID = key;
        loadRow();
    }
    setWindowTitle(m_sobst.Caption());
    const bool editing = m_sobst.Editing();
    btn_Save1->setEnabled(editing);
    btn_Save2->setEnabled(editing);
    btn_Delete->setEnabled(m_sobst.HasOwners());
    const bool row = hasRow();
    const bool foreigner = row && RowFlag(rows, QStringLiteral("LN4_IsLN4"));
    for (QWidget *each : {static_cast<QWidget *>(lbl_DataRazdane), static_cast<QWidget *>(ed_DataRazdane),
                          static_cast<QWidget *>(lbl_Pol), static_cast<QWidget *>(cmb_Pol)})
        each->setVisible(foreigner);
    // With no row the choice stays visible; SobstKindHidden is asked only when there is a row to
    // look at.
    rg_CustOsnZap->setVisible(!row || !SobstKindHidden(rows));
    const bool children = m_sobst.Children().active() && !m_sobst.Children().isEmpty();
    // Adding a child needs only an owner, while editing and deleting also need a child to work on.
    btn_NewDete->setEnabled(row);
    btn_EditDete->setEnabled(children);
    btn_DeleteDete->setEnabled(children);
    OblastFilter->ShowField();
}

void TSobstEditForm::loadRow()
{
    // The rollback puts the old value back on leaving the method, even by an exception, so a
    // failed load does not block later refreshes.
    const QScopedValueRollback<bool> loading(m_loading, true);
    if (hasRow()) {
        LoadSobstRow(m_sobst.Rows());
        // The row as loaded: the boxes and the choices show it without being changes.
        m_binder.load();
    }
    m_sobst.OpenChildren();
}

void TSobstEditForm::rebuildList()
{
    // Clearing the list and setting its current item both raise currentRowChanged; under this flag
    // listChosen ignores them instead of moving to another owner.
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    lst_Sobst->clear();
    const int current = m_sobst.CurrentID();
    for (const TSobstRows::Entry &entry : m_sobst.ListEntries()) {
        auto *item = new QListWidgetItem(entry.Text, lst_Sobst);
        // The ID travels with the item, so listChosen finds the owner without relying on the text
        // or the position.
        item->setData(Qt::UserRole, entry.ID);
        if (entry.ID == current)
            lst_Sobst->setCurrentItem(item);
    }
    setWindowTitle(m_sobst.Caption());
}

void TSobstEditForm::listChosen(int row)
{
    if (m_rebuilding || row < 0)
        return;
    // Read before anything is stored: a successful postRow rebuilds the list, which deletes this
    // item and may change the row numbers.
    const int id = lst_Sobst->item(row)->data(Qt::UserRole).toInt();
    if (id == m_sobst.CurrentID() && !m_sobst.Editing())
        return;
    DataSet &rows = m_sobst.Rows();
    if (m_sobst.Editing()) {
        const QString question = rows.state() == TDataSetState::Insert
                                     ? QStringLiteral("Желаете ли да запишете новия собственик?")
                                     : QStringLiteral("Желаете ли да запазите промените по избрания собственик?");
        if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) == mrYes) {
            // When the pending row cannot be stored, the move is dropped and the chosen owner is
            // not opened.
            if (!postRow())
                return;
        } else {
            m_binder.cancel();
        }
    }
    m_sobst.MoveTo(id);
    // Built again after the move, so that the highlight matches the row m_sobst is now on.
    rebuildList();
    rowChanged();
}

// ---- Storing ----

bool TSobstEditForm::postRow()
{
    // Having nothing to store counts as success, which lets callers use this method as a gate
    // before their own work.
    if (!m_sobst.Editing())
        return true;
    try {
        // Takes the values from the controls into the row. A value that cannot be converted is
        // reported here, and Post is not reached with a half-written row.
        m_binder.commit();
    } catch (const EQdException &e) {
        ShowError(e.message());
        return false;
    }
    return showResult(m_sobst.Post());
}

// Turns the outcome of storing an owner or changing a child into what the user sees. True is
// returned for Stored alone, and postRow passes that on to its callers.
bool TSobstEditForm::showResult(const TSobstPostResult &Result)
{
    switch (Result.Outcome) {
    case TSobstPostResult::Kind::Stored:
        rebuildList();
        rowChanged();
        return true;
    case TSobstPostResult::Kind::Locked:
        // The controls are loaded from the row again, so values that were not stored do not stay
        // on the screen.
        m_binder.load();
        rowChanged();
        return false;
    case TSobstPostResult::Kind::Refused:
        // Comes before the message, so the page with the refused field is already showing behind
        // it.
        focusField(Result.Field);
        ShowWarning(Result.Message);
        return false;
    case TSobstPostResult::Kind::Failed:
        if (!Result.Message.isEmpty())
            ShowWarning(Result.Message);
        rowChanged();
        return false;
    }
    return false;
}

void TSobstEditForm::focusField(const QString &Field)
{
    const std::pair<const char *, QWidget *> fields[] = {
        {"Familia", ed_Familia}, {"Iniciali", ed_Iniciali}, {"PostCode", ed_PostCode},
        {"Oblast", ed_Oblast},   {"Naseleno", ed_Naseleno}, {"Adres", ed_Adres},
        {"Ime", ed_Ime},         {"EGN", ed_EGN},           {"LN4_DataRazdane", ed_DataRazdane},
        {"LN4_Pol", cmb_Pol},    {"Vuznagr", ed_Vuznagr},   {"BolnDni", ed_BolnDni},
    };
    QWidget *widget = nullptr;
    for (const auto &[name, control] : fields) {
        if (Field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            widget = control;
    }
    // The first page, or the page that holds the field (the days of leave).
    int page = 0;
    // Finds the page by asking which one contains the control. A name missing from the table
    // leaves widget null, so the loop is skipped, the first page is shown and the focus does not
    // move.
    for (int i = 0; widget && i < pc_Pages->count(); ++i) {
        if (pc_Pages->widget(i)->isAncestorOf(widget))
            page = i;
    }
    {
        // Without the flag, opening another page while the ЕГН is incomplete would make
        // pageChanged switch back and show its own warning.
        const QScopedValueRollback<bool> switching(m_switchingPage, true);
        pc_Pages->setCurrentIndex(page);
    }
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
}

void TSobstEditForm::btn_SaveClick()
{
    if (m_sobst.Editing())
        postRow();
}

// ---- The list's buttons ----

void TSobstEditForm::btn_NewClick()
{
    // The row being edited has to be stored first; if that fails, no new row is begun.
    if (!postRow())
        return;
    runGuarded([this] { m_sobst.Rows().append(); });
    {
        // No list entry stands for the row just begun, so the highlight is removed, with
        // listChosen kept quiet meanwhile.
        const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
        lst_Sobst->setCurrentRow(-1);
        lst_Sobst->clearSelection();
    }
    const QScopedValueRollback<bool> switching(m_switchingPage, true);
    pc_Pages->setCurrentIndex(0);
    ed_Familia->setFocus(Qt::OtherFocusReason);
}

void TSobstEditForm::btn_DeleteClick()
{
    if (!m_sobst.HasOwners())
        return;
    // The lock is checked before the question, so nobody confirms a deletion that cannot happen.
    if (!m_sobst.CheckUnlocked())
        return;
    if (MessageDlg(QStringLiteral("Желаете ли да изтриете избрания запис?"), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo})
        != mrYes)
        return;
    runGuarded([this] { m_sobst.DeleteCurrent(); });
    // Runs even when the deletion failed and was reported, so the list shows the rows that are
    // really there.
    rebuildList();
    if (!m_sobst.HasOwners())
        btn_NewClick();
    rowChanged();
}

// ---- The sick-leave page ----

void TSobstEditForm::runGuarded(const std::function<void()> &Action)
{
    // Reports whatever the action throws, because exceptions must not pass through Qt's event
    // handling. Nothing is returned, so the code after a call runs whether the action succeeded or
    // not.
    try {
        Action();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TSobstEditForm::afterLeaving(QObject *watched)
{
    // The cast holds because eventFilter passes in only the three day boxes. The text is compared
    // with the one saved on entry, so passing through a box, or changing 3 to 5 and back to 3,
    // recalculates nothing.
    auto *edit = static_cast<QLineEdit *>(watched);
    if (!hasRow() || edit->text() == m_enteredText)
        return;
    runGuarded([this, watched] {
        // The update methods work on the row, not on the controls, so the new number of days has
        // to be written first.
        m_binder.commit();
        if (watched == ed_BolnDni)
            m_sobst.UpdateSickPay();
        else if (watched == ed_Mai4_DniV)
            m_sobst.UpdateMaternityPay();
        else
            m_sobst.UpdateSmallChild();
    });
}

void TSobstEditForm::btn_RecalcClick()
{
    if (hasRow())
        runGuarded([this] { m_sobst.Recalculate(); });
}

void TSobstEditForm::btn_Info6Click()
{
    if (!hasRow())
        return;
    const QString egn = RowText(m_sobst.Rows(), QStringLiteral("EGN"));
    // The month is passed as its first day. If the call returns false, the offer to recalculate is
    // skipped.
    if (!MonthDataPrompts().EditPastMonths(QDate(m_year, m_month, 1), egn))
        return;
    if (MessageDlg(QStringLiteral("Желаете ли да преизчислите болничните?"), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo})
        == mrYes)
        btn_RecalcClick();
}

void TSobstEditForm::pageChanged(int index)
{
    // The first page is open to everyone, since that is where the ЕГН is entered.
    if (m_switchingPage || index == 0)
        return;
    // The box is read instead of the row, so a number just typed counts before it is committed.
    // Only the length is tested: 9 characters send the user back, 10 let the page stay.
    if (ed_EGN->text().size() == 10)
        return;
    {
        // Going back changes the page again; the flag makes that nested call return at once.
        const QScopedValueRollback<bool> switching(m_switchingPage, true);
        pc_Pages->setCurrentIndex(0);
    }
    ShowWarning(QStringLiteral("Първо задайте ЕГН"));
    ed_EGN->setFocus(Qt::OtherFocusReason);
}

// ---- The children ----

bool TSobstEditForm::postPendingForChildren()
{
    // The tests run in this order and stop at the first that fails. The owner's row is stored
    // last, so that a child is added to or changed under an owner already stored.
    return hasRow() && m_sobst.CheckUnlocked() && postRow();
}

void TSobstEditForm::btn_NewDeteClick()
{
    if (!postPendingForChildren())
        return;
    TDeteValues values;
    if (!TNewDeteDlg::Execute(values, this))
        return;
    showResult(m_sobst.AddChild(values));
}

void TSobstEditForm::btn_EditDeteClick()
{
    DataSet &children = m_sobst.Children();
    // Tested here as well as on the button, because a double click on the grid arrives even when
    // there is no child and the button is disabled.
    if (!children.active() || children.isEmpty() || !postPendingForChildren())
        return;
    TDeteValues values = ReadDete(children);
    values.EditMode = true;
    if (!TNewDeteDlg::Execute(values, this))
        return;
    showResult(m_sobst.EditChild(values));
}

void TSobstEditForm::btn_DeleteDeteClick()
{
    DataSet &children = m_sobst.Children();
    if (!children.active() || children.isEmpty() || !postPendingForChildren())
        return;
    // Asked after the owner's pending changes have been stored; answering No keeps the child but
    // does not take those changes back.
    if (MessageDlg(s_deleteChildText, TMsgDlgType::mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    showResult(m_sobst.DeleteChild());
}

// ---- Keys, focus and closing ----

bool TSobstEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ed_Ime && hasRow()) {
        DataSet &rows = m_sobst.Rows();
        // A name that is just the general word for an owner is cleared on entry, ready for a real
        // one; case and surrounding spaces do not matter.
        if (event->type() == QEvent::FocusIn
            && ed_Ime->text().trimmed().toUpper() == QStringLiteral("СОБСТВЕНИК"))
            runGuarded([&rows] { rows.fieldByName(QStringLiteral("Ime")).clear(); });
        else if (event->type() == QEvent::FocusOut)
            runGuarded([this, &rows] {
                // The typed name must be in the row before FillSobstNameParts, which is given the
                // row and not the control.
                m_binder.commit();
                FillSobstNameParts(rows);
            });
    } else if (watched == ed_BolnDni || watched == ed_Mai4_DniV || watched == ed_BrDniDete) {
        // One saved text serves all three boxes, since only one of them has the focus at a time.
        if (event->type() == QEvent::FocusIn)
            m_enteredText = static_cast<QLineEdit *>(watched)->text();
        else if (event->type() == QEvent::FocusOut)
            afterLeaving(watched);
    }
    // Events are passed on in every case: the filter watches the focus and does not swallow
    // anything.
    return QDialog::eventFilter(watched, event);
}

void TSobstEditForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Both Enter keys move to the next control as Tab does, and the early return keeps QDialog
        // from pressing a default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSobstEditForm::canClose()
{
    DataSet &rows = m_sobst.Rows();
    // The question depends on the ЕГН in the row: an edited row without one is dropped without
    // asking.
    if (m_sobst.Editing() && !RowText(rows, QStringLiteral("EGN")).isEmpty()) {
        const int answer =
            MessageDlg(QStringLiteral("Има несъхранени промени. Желаете ли да ги съхраните преди да излезнете?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo, mbCancel});
        if (answer == mrCancel)
            return false;
        // Yes closes the form only if the row was really stored; a refusal keeps it open with the
        // error reported.
        if (answer == mrYes && !postRow())
            return false;
    }
    // A row still being edited here was answered with No or has no ЕГН, so its changes are undone
    // before the form goes away.
    if (m_sobst.Editing())
        m_binder.cancel();
    return true;
}

void TSobstEditForm::reject()
{
    if (canClose())
        QDialog::reject();
}

void TSobstEditForm::closeEvent(QCloseEvent *event)
{
    if (!isVisible() || canClose()) {
        // Calls the base version directly, because this class's own reject would ask the question
        // a second time. A form that is already hidden is closed without asking.
        QDialog::reject();
        event->accept();
    } else {
        event->ignore();
    }
}
