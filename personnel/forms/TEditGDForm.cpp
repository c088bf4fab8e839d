/*
 * Edits one civil contract row of a list the caller owns, together with its monthly sums held in
 * m_months. NewGD or EditGD puts the row in append or edit state, and start then takes over the
 * key, the months and the controls. A change of dates runs RefreshMonths, which lays the months
 * out again and opens or closes the grid; the model works on the same m_months, and its
 * totalsChanged signal updates the labels. Leaving with Accepted goes through done and save, which
 * commit, check and write; any other result cancels the row.
 */
#include "TEditGDForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "CivilContracts.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "DialogButtons.h"
#include "EQdException.h"
#include "QdControls.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "StatutoryFigures.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TGDMonthsModel.h"
#include "TGDMonthsDelegate.h"
#include "TIzborIzpForm.h"
#include "TIzpulnitel.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"

namespace {

constexpr int s_numberLength = 9;

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<QLineEdit>(parent, name);
}

TQdDateEdit *dateEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<TQdDateEdit>(parent, name);
}

QString amountText(Currency value)
{
    // QString::number ignores the locale, so 1234.5 is shown as 1234.50 with a point and no
    // thousands separator.
    return QString::number(value.toStorage(), 'f', 2);
}

// A date can be missing in two ways, as null or as a stored empty date; both keep the month grid
// closed.
bool emptyDate(const DataField &field)
{
    return field.isNull() || IsEmptyDate(field.asDate());
}

// Translates the column named by a failed month check into the grid's column, so that the cursor
// can be put on the faulty cell. The return after the switch covers a value outside the
// enumeration.
int columnOf(TGDMonthColumn column)
{
    switch (column) {
    case TGDMonthColumn::Suma:
        return TGDMonthsModel::ColSuma;
    case TGDMonthColumn::Obl4ast:
        return TGDMonthsModel::ColObl4ast;
    case TGDMonthColumn::ImaDrDohodi:
        return TGDMonthsModel::ColImaDrDohodi;
    case TGDMonthColumn::DrugOsigDohod:
        return TGDMonthsModel::ColDrugOsigDohod;
    }
    return TGDMonthsModel::ColSuma;
}

} // namespace

// Builds the controls and ties them to field names, but shows no data: the row gets its append or
// edit state only afterwards, and start loads the bindings. The department list stays unbound and
// is filled in start and read in save.
TEditGDForm::TEditGDForm(DataSet &List, QWidget *parent) : QDialog(parent), m_list(List), m_binder(List, this)
{
    auto *layout = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    edt_IzpID = lineEdit(this, "edt_IzpID");
    btn_Izbor = new QPushButton(QStringLiteral("Избор"), this);
    btn_Izbor->setObjectName(QStringLiteral("btn_Izbor"));
    // Without this, Enter in one of the boxes could press this button instead of the dialog's
    // default one.
    btn_Izbor->setAutoDefault(false);
    edt_IzpIme = lineEdit(this, "edt_IzpIme");
    // The name follows from the chosen performer and is written by takeIzpulnitel, so the box
    // takes neither typing nor focus.
    edt_IzpIme->setReadOnly(true);
    edt_IzpIme->setFocusPolicy(Qt::NoFocus);
    head->addWidget(new QLabel(QStringLiteral("Изпълнител №:"), this), 0, 0);
    auto *performer = new QHBoxLayout;
    performer->addWidget(edt_IzpID);
    performer->addWidget(btn_Izbor);
    performer->addWidget(edt_IzpIme, 1);
    head->addLayout(performer, 0, 1, 1, 3);
    edt_Nomer = lineEdit(this, "edt_Nomer");
    head->addWidget(new QLabel(QStringLiteral("Граждански договор №:"), this), 1, 0);
    head->addWidget(edt_Nomer, 1, 1);
    edt_Data = dateEdit(this, "edt_Data");
    edt_DataKrai = dateEdit(this, "edt_DataKrai");
    head->addWidget(new QLabel(QStringLiteral("Дата на договора:"), this), 2, 0);
    head->addWidget(edt_Data, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("Край на договора:"), this), 2, 2);
    head->addWidget(edt_DataKrai, 2, 3);
    edt_Miasto = lineEdit(this, "edt_Miasto");
    head->addWidget(new QLabel(QStringLiteral("Град/село:"), this), 3, 0);
    head->addWidget(edt_Miasto, 3, 1);
    cmb_Otdel = new QComboBox(this);
    cmb_Otdel->setObjectName(QStringLiteral("cmb_Otdel"));
    head->addWidget(new QLabel(QStringLiteral("Отдел:"), this), 3, 2);
    head->addWidget(cmb_Otdel, 3, 3);
    lbl_Suma = new QLabel(this);
    lbl_Obl4ast = new QLabel(this);
    head->addWidget(new QLabel(QStringLiteral("Сума:"), this), 4, 0);
    head->addWidget(lbl_Suma, 4, 1);
    head->addWidget(new QLabel(QStringLiteral("Обл. част:"), this), 4, 2);
    head->addWidget(lbl_Obl4ast, 4, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    layout->addLayout(head);

    m_pages = new QTabWidget(this);
    tab_Sumi = new QWidget(m_pages);
    auto *sumi = new QVBoxLayout(tab_Sumi);
    auto *percent = new QHBoxLayout;
    cmb_Proc = new QComboBox(tab_Sumi);
    cmb_Proc->setObjectName(QStringLiteral("cmb_Proc"));
    // The list offers the usual percentages; another one can be typed, and ValidateGD judges it
    // when saving.
    cmb_Proc->setEditable(true);
    cmb_Proc->addItems({QStringLiteral("10"), QStringLiteral("35"), QStringLiteral("50"), QStringLiteral("60"),
                        QStringLiteral("70")});
    percent->addWidget(new QLabel(QStringLiteral("% норм. признати разходи:"), tab_Sumi));
    percent->addWidget(cmb_Proc);
    percent->addStretch(1);
    lbl_TotalSuma = new QLabel(tab_Sumi);
    lbl_TotalObl4ast = new QLabel(tab_Sumi);
    percent->addWidget(new QLabel(QStringLiteral("ОБЩО:"), tab_Sumi));
    percent->addWidget(lbl_TotalSuma);
    percent->addWidget(lbl_TotalObl4ast);
    sumi->addLayout(percent);
    sumi->addWidget(new QLabel(QStringLiteral("СУМИ ПО МЕСЕЦИ:"), tab_Sumi));
    // The model refers to m_months itself, so code that changes the months directly must call
    // Reload for the grid to follow.
    m_monthsModel = new TGDMonthsModel(m_months, this);
    grd_Mesec = new QTableView(tab_Sumi);
    grd_Mesec->setObjectName(QStringLiteral("grd_Mesec"));
    grd_Mesec->setModel(m_monthsModel);
    grd_Mesec->setItemDelegate(new TGDMonthsDelegate(TGDMonthsModel::PickListRole, grd_Mesec));
    grd_Mesec->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grd_Mesec->verticalHeader()->hide();
    grd_Mesec->horizontalHeader()->setStretchLastSection(true);
    // Stays closed until RefreshMonths finds a valid period, because there are no month rows to
    // fill before that.
    grd_Mesec->setEnabled(false);
    sumi->addWidget(grd_Mesec, 1);
    auto *note = new QLabel(QStringLiteral("От 2008 г. с въвеждането на плоския данък в колоната \"Обл. част\" "
                                           "се попълва същата сума като в колоната \"Сума\"."),
                            tab_Sumi);
    note->setWordWrap(true);
    sumi->addWidget(note);
    m_pages->addTab(tab_Sumi, QStringLiteral("Суми"));

    tab_Predmet = new QWidget(m_pages);
    auto *predmet = new QFormLayout(tab_Predmet);
    predmet->setRowWrapPolicy(QFormLayout::WrapAllRows);
    edt_Predmet = lineEdit(tab_Predmet, "edt_Predmet");
    edt_ZadVuzl = lineEdit(tab_Predmet, "edt_ZadVuzl");
    edt_ZadIzp = lineEdit(tab_Predmet, "edt_ZadIzp");
    predmet->addRow(QStringLiteral("Предмет на договора:"), edt_Predmet);
    predmet->addRow(QStringLiteral("ВЪЗЛОЖИТЕЛЯТ се задължава да:"), edt_ZadVuzl);
    predmet->addRow(QStringLiteral("ИЗПЪЛНИТЕЛЯТ се задължава да:"), edt_ZadIzp);
    m_pages->addTab(tab_Predmet, QStringLiteral("Предмет и условия"));
    layout->addWidget(m_pages, 1);

    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Zapis", .cancelName = "btn_Otkaz"});
    btn_Zapis = buttons.ok;
    btn_Otkaz = buttons.cancel;
    layout->addLayout(buttons.row);
    resize(720, 520);

    // These bindings carry the text boxes, dates and percentage both ways: load() fills the
    // controls from the row and commit() writes them back.
    m_binder.bindNumber(edt_IzpID, QStringLiteral("IzpID"), 0);
    m_binder.bindText(edt_IzpIme, QStringLiteral("IzpIme"));
    m_binder.bindNumber(edt_Nomer, QStringLiteral("Nomer"), 0);
    m_binder.bindDate(edt_Data, QStringLiteral("Data"));
    m_binder.bindDate(edt_DataKrai, QStringLiteral("DataKrai"));
    m_binder.bindText(edt_Miasto, QStringLiteral("Miasto"));
    m_binder.bindComboText(cmb_Proc, QStringLiteral("Proc_Priznati"));
    m_binder.bindText(edt_Predmet, QStringLiteral("Predmet"));
    m_binder.bindText(edt_ZadVuzl, QStringLiteral("Zadulj_Vuzl"));
    m_binder.bindText(edt_ZadIzp, QStringLiteral("Zadulj_Izp"));
    new TKeyFilterInstaller(edt_IzpID, s_numberLength, DigitKeyFilter);
    new TKeyFilterInstaller(edt_Nomer, s_numberLength, DigitKeyFilter);

    connect(btn_Izbor, &QPushButton::clicked, this, &TEditGDForm::chooseIzpulnitel);
    connect(edt_IzpID, &QLineEdit::editingFinished, this, &TEditGDForm::izpIdLeft);
    connect(edt_Nomer, &QLineEdit::editingFinished, this, &TEditGDForm::nomerLeft);
    // Only a date left by the user asks for messages; the calls from start and save are silent.
    for (TQdDateEdit *edit : {edt_Data, edt_DataKrai})
        connect(edit, &TQdDateEdit::editingFinished, this, [this] { RefreshMonths(true); });
    connect(m_monthsModel, &TGDMonthsModel::totalsChanged, this, &TEditGDForm::showTotals);
    // The year and the month are not entered: the cursor moves on to the sum.
    connect(grd_Mesec->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.column() < TGDMonthsModel::ColSuma)
                    grd_Mesec->setCurrentIndex(m_monthsModel->index(current.row(), TGDMonthsModel::ColSuma));
            });
}

TEditGDForm::~TEditGDForm() = default;

int TEditGDForm::NextGDNomer(int Year)
{
    // The leading :: picks the free function; inside the class the member of the same name hides
    // it. The same holds for GDNomerExists and ValidateGD.
    return ::NextGDNomer(DataMod().Db(), Year);
}

bool TEditGDForm::GDNomerExists(int Number, int Year)
{
    return ::GDNomerExists(DataMod().Db(), Number, Year);
}

// The row must be appended before its fields are set, and the defaults must be set before start,
// which copies Godina and Nomer as the original key and loads the controls. For a MonthDate of 1
// March 2024 the contract gets Godina 2024, the next number of 2024 and that year's recognised
// percentage. If the dialog is not accepted, done cancels the appended row.
bool TEditGDForm::NewGD(DataSet &List, const QDate &MonthDate, QWidget *parent)
{
    TEditGDForm form(List, parent);
    form.setWindowTitle(QStringLiteral("Нов граждански договор"));
    const int year = MonthDate.year();
    List.append();
    List.fieldByName(QStringLiteral("Nomer")).setAsInteger(NextGDNomer(year));
    List.fieldByName(QStringLiteral("Godina")).setAsInteger(year);
    List.fieldByName(QStringLiteral("Godina_mesec")).setAsDate(MonthDate);
    List.fieldByName(QStringLiteral("Proc_Priznati")).setAsFloat(GDRecognisedPercent(year));
    form.start(true, year, MonthDate.month());
    return form.exec() == Accepted;
}

bool TEditGDForm::EditGD(DataSet &List, QWidget *parent)
{
    TEditGDForm form(List, parent);
    form.setWindowTitle(QStringLiteral("Редактиране"));
    // The year that governs the number and month checks comes from the contract's own month, not
    // from today's date.
    const QDate month = List.fieldByName(QStringLiteral("Godina_mesec")).asDate();
    List.edit();
    form.start(false, month.year(), month.month());
    return form.exec() == Accepted;
}

// Takes the current row over into the form. The caller must have set the row's fields already, and
// the months must be loaded before the totals and the grid are shown.
void TEditGDForm::start(bool isNew, int year, int month)
{
    m_isNew = isNew;
    m_year = year;
    m_month = month;
    // The key as it stands now is kept because the number can be changed in the dialog; the months
    // are loaded by it, and save passes it to SaveGD beside the edited row.
    m_oldGodina = m_list.fieldByName(QStringLiteral("Godina")).asInteger();
    m_oldNomer = m_list.fieldByName(QStringLiteral("Nomer")).asInteger();
    m_izpId = m_list.fieldByName(QStringLiteral("IzpID")).asInteger();
    m_months.Clear();
    // A new contract has no stored months, so it starts from the cleared set.
    if (!isNew)
        m_months.Load(m_list.database(), m_oldGodina, m_oldNomer);
    // A value kept for the contract as a whole is passed on to the months just loaded; null means
    // there is none, and the months stay as they are.
    const DataField &contractWide = m_list.fieldByName(QStringLiteral("IzpImaDrDohodi"));
    if (!contractWide.isNull())
        m_months.FillImaDrDohodi(contractWide.asBoolean());
    m_binder.load();
    fillDepartments();
    showTotals();
    // Silent, since a new contract has no dates yet and opening the dialog must not begin with a
    // warning.
    RefreshMonths(false);
    m_pages->setCurrentWidget(tab_Sumi);
}

void TEditGDForm::fillDepartments()
{
    cmb_Otdel->clear();
    // The blank entry carries ID 0 and stands for no department.
    cmb_Otdel->addItem(QString(), 0);
    QSqlQuery q = m_list.database().exec(QStringLiteral("select ID, Ime from dolmOtdeli order by ID"));
    while (q.next())
        cmb_Otdel->addItem(q.value(1).toString(), q.value(0).toInt());
    // An ID that is not in the table gives -1, and the blank entry is shown instead; saving then
    // writes 0.
    const int item = cmb_Otdel->findData(m_list.fieldByName(QStringLiteral("Otdel")).asInteger());
    cmb_Otdel->setCurrentIndex(item < 0 ? 0 : item);
}

// Makes the performer with this ID the contract's performer: number, full name and insured kind go
// into the row, and the disability mark goes to the month rule. An unknown ID leaves the row as it
// was.
void TEditGDForm::takeIzpulnitel(int id)
{
    TIzpulnitel performer;
    Operator().GetIzpulnitel(id, performer);
    if (performer.ID <= 0)
        return;
    QStringList names;
    // Blank parts are skipped, so a missing second name leaves no double space: "A", "" and "B"
    // give "A B".
    for (const QString &name : {performer.IME, performer.Prezime, performer.Familia})
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    // The last performer accepted is remembered here so that izpIdLeft can bring the number back
    // after a failed search.
    m_izpId = performer.ID;
    m_list.fieldByName(QStringLiteral("IzpID")).setAsInteger(performer.ID);
    m_list.fieldByName(QStringLiteral("IzpIme")).setAsString(names.join(QLatin1Char(' ')));
    m_list.fieldByName(QStringLiteral("TypeOsig")).setAsInteger(performer.TypeOsig);
    m_inv = performer.aInv;
    // The month rule depends on the year and the disability mark, so a new performer changes it at
    // once, without waiting for a change of dates.
    m_monthsModel->SetRule(m_year, m_inv);
}

void TEditGDForm::chooseIzpulnitel()
{
    TIzpulnitel performer;
    TIzborIzpForm::ChooseIzpulnitel(performer, this);
    // A dialog left without a choice gives no positive ID, and the current performer stays.
    if (performer.ID > 0)
        takeIzpulnitel(performer.ID);
}

// Turns a typed number into a performer when the box is left. It does nothing when the user has
// not typed, or when the focus went to the cancel button, where a search window would only be in
// the way.
void TEditGDForm::izpIdLeft()
{
    if (!edt_IzpID->isModified() || btn_Otkaz->hasFocus())
        return;
    // Cleared before a window opens: that window takes the focus, and a second editingFinished
    // would otherwise start the search again.
    edt_IzpID->setModified(false);
    const int number = edt_IzpID->text().trimmed().toInt();
    // toInt also gives 0 for an empty or unreadable text, so those open the choice window too.
    if (number == 0) {
        chooseIzpulnitel();
        return;
    }
    TIzpulnitel performer;
    TIzborIzpForm::FindIzpulnitel(number, performer, this);
    if (performer.ID > 0) {
        takeIzpulnitel(performer.ID);
        return;
    }
    // Nothing chosen: the number of the performer shown comes back.
    DataField &izpId = m_list.fieldByName(QStringLiteral("IzpID"));
    // With no earlier performer the field goes back to null instead of holding a number that
    // belongs to nobody.
    if (m_izpId > 0)
        izpId.setAsInteger(m_izpId);
    else
        izpId.clear();
}

// Checks the contract number when its box is left, unless the user is on the way to the cancel
// button. A missing, zero or taken number is answered and replaced with the next one of the year,
// and the focus returns to the box.
void TEditGDForm::nomerLeft()
{
    if (!edt_Nomer->isModified() || btn_Otkaz->hasFocus())
        return;
    edt_Nomer->setModified(false);
    const DataField &nomer = m_list.fieldByName(QStringLiteral("Nomer"));
    QString warning;
    if (nomer.isNull() || nomer.asInteger() == 0)
        warning = QStringLiteral("Задайте валиден номер на граждански договор.");
    else if (m_isNew && GDNomerExists(nomer.asInteger(), m_year))
        warning = GDNomerExistsText(nomer.asInteger());
    if (warning.isEmpty())
        return;
    ShowWarning(warning);
    m_list.fieldByName(QStringLiteral("Nomer")).setAsInteger(NextGDNomer(m_year));
    edt_Nomer->setFocus();
}

// Brings the month rows in line with the dates of the row. The grid is closed first, so each early
// return leaves it closed, and it is opened again only after the rows are laid out. The months
// already entered stay in m_months when a date is missing or the period is refused, since Layout
// is not reached.
void TEditGDForm::RefreshMonths(bool Messages)
{
    if (btn_Otkaz->hasFocus())
        return;
    m_gridOpen = false;
    grd_Mesec->setEnabled(false);
    const int izpId = m_list.fieldByName(QStringLiteral("IzpID")).asInteger();
    if (izpId > 0) {
        TIzpulnitel performer;
        Operator().GetIzpulnitel(izpId, performer);
        // The mark is read afresh from the stored performer; a performer who cannot be found
        // counts as not disabled. Without a performer number the earlier value stays.
        m_inv = performer.ID > 0 && performer.aInv;
    }
    // Set before the dates are examined, so the rule is current even when the period is
    // incomplete.
    m_monthsModel->SetRule(m_year, m_inv);
    const DataField &data = m_list.fieldByName(QStringLiteral("Data"));
    const DataField &krai = m_list.fieldByName(QStringLiteral("DataKrai"));
    if (emptyDate(data) || emptyDate(krai))
        return;
    // Equal dates are refused along with reversed ones: the end must be at least one day after the
    // start.
    if (data.asDate() >= krai.asDate()) {
        if (Messages)
            ShowWarning(QStringLiteral("Не може краят на договора да е преди началото."));
        return;
    }
    // Whole months count, whatever the days: 15 March to 2 May becomes 1 March to 1 May, which
    // takes in March, April and May.
    const QDate first = FirstDayOfMonth(data.asDate());
    const QDate last = FirstDayOfMonth(krai.asDate());
    m_months.Layout(first, last);
    // The number of rows may have changed behind the model, so it has to reload before the grid is
    // used again.
    m_monthsModel->Reload();
    m_list.fieldByName(QStringLiteral("Meseci_Broi")).setAsInteger(TGDMonths::MonthCount(first, last));
    showTotals();
    grd_Mesec->setEnabled(true);
    m_gridOpen = true;
}

// The same two totals stand in the head of the dialog and on the sums page; both pairs are set
// together so they cannot differ.
void TEditGDForm::showTotals()
{
    for (QLabel *label : {lbl_Suma, lbl_TotalSuma})
        label->setText(amountText(m_months.TotalSuma()));
    for (QLabel *label : {lbl_Obl4ast, lbl_TotalObl4ast})
        label->setText(amountText(m_months.TotalObl4ast()));
}

// Finds the control for a field name without regard to case. A field with no entry here, such as
// Otdel, gives nullptr, so callers must test the result.
QWidget *TEditGDForm::FieldWidget(const QString &fieldName) const
{
    const std::pair<const char *, QWidget *> widgets[] = {
        {"IzpID", edt_IzpID},   {"Nomer", edt_Nomer},         {"Data", edt_Data},
        {"DataKrai", edt_DataKrai}, {"Miasto", edt_Miasto},   {"Proc_Priznati", cmb_Proc},
        {"Predmet", edt_Predmet}, {"Zadulj_Vuzl", edt_ZadVuzl}, {"Zadulj_Izp", edt_ZadIzp}};
    for (const auto &[name, widget] : widgets)
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}

void TEditGDForm::focusField(const QString &fieldName)
{
    // The page is switched first because a control on a hidden page cannot take the focus at once.
    if (fieldName == QLatin1String("Proc_Priznati"))
        m_pages->setCurrentWidget(tab_Sumi);
    else if (fieldName == QLatin1String("Predmet"))
        m_pages->setCurrentWidget(tab_Predmet);
    if (QWidget *widget = FieldWidget(fieldName))
        widget->setFocus();
}

bool TEditGDForm::ValidateMonths()
{
    // The year passed on is that of the contract's start date, not m_year.
    const auto fault = m_months.Validate(m_list.fieldByName(QStringLiteral("Proc_Priznati")).asCurrency(), m_inv,
                                         m_list.fieldByName(QStringLiteral("Data")).asDate().year());
    if (!fault)
        return true;
    ShowWarning(fault->Message);
    m_pages->setCurrentWidget(tab_Sumi);
    // The fault's row number is used directly as the grid row, so the model must show the months
    // in the order m_months keeps them.
    grd_Mesec->setCurrentIndex(m_monthsModel->index(fault->Row, columnOf(fault->Column)));
    grd_Mesec->setFocus();
    return false;
}

bool TEditGDForm::ValidateGD()
{
    const auto fault = ::ValidateGD(m_list, m_isNew, m_year, m_months, m_inv);
    if (!fault)
        return true;
    // A fault that carries a Month points at a cell of the grid; otherwise Field names the control
    // to go to.
    if (fault->Month) {
        ShowWarning(fault->Message);
        m_pages->setCurrentWidget(tab_Sumi);
        grd_Mesec->setCurrentIndex(m_monthsModel->index(fault->Month->Row, columnOf(fault->Month->Column)));
        grd_Mesec->setFocus();
        return false;
    }
    ShowWarning(fault->Message);
    // A refused number is replaced with a proposal right away, so the user can simply save again.
    if (fault->Field == QLatin1String("Nomer"))
        m_list.fieldByName(QStringLiteral("Nomer")).setAsInteger(NextGDNomer(m_year));
    focusField(fault->Field);
    return false;
}

// Writes the contract if it passes the checks; false keeps the dialog open. The order matters:
// typed values go into the row, the months follow the dates, and only then is the whole checked
// and stored.
bool TEditGDForm::save()
{
    try {
        // The box being typed in may not have been left yet, so its text is brought into the row
        // here. A value that cannot be taken raises EQdException, which is shown and stops the
        // save.
        m_binder.commit();
    } catch (const EQdException &error) {
        ShowWarning(error.message());
        return false;
    }
    // Dates typed last may not have reached the months. It stays silent because ValidateGD follows
    // with its own messages.
    RefreshMonths(false);
    if (!ValidateGD())
        return false;
    // The department list has no binding, so its ID is written by hand, after the checks have
    // passed.
    m_list.fieldByName(QStringLiteral("Otdel")).setAsInteger(cmb_Otdel->currentData().toInt());
    return SaveGD(m_list, m_months, m_oldGodina, m_oldNomer);
}

// Accepting and rejecting both end here, closing the window included. Returning without calling
// QDialog::done keeps the dialog open after a failed save, with the row still in edit.
void TEditGDForm::done(int result)
{
    if (result == Accepted) {
        if (!save())
            return;
    } else {
        m_binder.cancel();
    }
    QDialog::done(result);
}
