/*
 * Lists the stored certificates and runs the actions on them, with a smaller dialog that picks the
 * person and period of a new one. A new certificate goes from the chooser through Fill into
 * TUP2EditForm, which stores it; editing and printing load the stored one by its ID. The grid and
 * m_list are filled together by reload() and keep the same order, so the current row number serves
 * as an index into m_list. Whatever changes the stored certificates has to be followed by
 * reload().
 */
#include "TUP2Form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "EQdException.h"
#include "MessageSink.h"
#include "QdMessages.h"
#include "TUP2EditForm.h"

namespace {

// Month and year are displayed, but the edit holds a full date whose day stays hidden. Code that
// compares two of these must leave the day out, as done() does.
QDateEdit *monthEdit(QWidget *parent, const char *name, const QDate &month)
{
    auto *edit = new QDateEdit(month, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("MM.yyyy"));
    edit->setDateRange(QDate(1980, 1, 1), QDate(2050, 12, 31));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The period starts as the twelve months ending with Month: for a December it runs from January of
// the same year. People are added in the order of m_persons, so the box's index is also the index
// in that list.
TUP2NewForm::TUP2NewForm(const QList<TUP2Person> &Persons, const QDate &Month, QWidget *parent)
    : QDialog(parent), m_persons(Persons)
{
    setWindowTitle(QStringLiteral("Нов УП-2"));
    cmb_Person = new QComboBox(this);
    cmb_Person->setObjectName(QStringLiteral("cmb_Person"));
    for (const TUP2Person &person : m_persons)
        cmb_Person->addItem(QStringLiteral("%1 (%2)").arg(person.Ime, person.EGN));
    dte_Beg = monthEdit(this, "dte_Beg", Month.addMonths(-11));
    dte_End = monthEdit(this, "dte_End", Month);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Лице:"), cmb_Person);
    fields->addRow(QStringLiteral("От месец:"), dte_Beg);
    fields->addRow(QStringLiteral("До месец:"), dte_End);
    const DialogButtons buttons = NewDialogButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);
}

TUP2NewForm::~TUP2NewForm() = default;

// With no people the box has no current item and the index is -1; the empty result is what done()
// tests for.
QString TUP2NewForm::EGN() const
{
    const int index = cmb_Person->currentIndex();
    return index < 0 ? QString() : m_persons.at(index).EGN;
}

QDate TUP2NewForm::Beg() const { return dte_Beg->date(); }
QDate TUP2NewForm::End() const { return dte_End->date(); }

// Both accept() and reject() arrive here, so the checks apply to acceptance alone and cancelling
// always works. Returning without calling QDialog::done keeps the dialog open for a correction.
void TUP2NewForm::done(int result)
{
    if (result == QDialog::Accepted) {
        if (EGN().isEmpty()) {
            ShowWarning(QStringLiteral("Изберете лице."));
            return;
        }
        // Both dates are moved to the first of their month before comparing. A beginning on 31 May
        // and an end on 1 May are thus the same month and pass, while an end in April is refused.
        if (QDate(End().year(), End().month(), 1) < QDate(Beg().year(), Beg().month(), 1)) {
            ShowWarning(QStringLiteral("Краят на периода е преди началото му."));
            return;
        }
    }
    QDialog::done(result);
}

// Engine is kept by reference and must outlive the dialog. Print is called without a test for
// being empty, so it has to hold a function.
TUP2Form::TUP2Form(FolderDb Db, TDolmOperator &Engine, TPrintUP2 Print, const QDate &Month, QWidget *parent)
    : QDialog(parent), m_db(std::move(Db)), m_engine(Engine), m_print(std::move(Print)), m_month(Month)
{
    setWindowTitle(QStringLiteral("Удостоверения УП-2"));
    grd_List = new QTableWidget(0, 4, this);
    grd_List->setObjectName(QStringLiteral("grd_List"));
    grd_List->setHorizontalHeaderLabels({QStringLiteral("ЕГН"), QStringLiteral("Име"), QStringLiteral("Период"),
                                         QStringLiteral("Доход")});
    grd_List->verticalHeader()->hide();
    grd_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_List->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grd_List->horizontalHeader()->setStretchLastSection(true);
    grd_List->setMinimumSize(grd_List->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 80,
                             grd_List->fontMetrics().lineSpacing() * 12);

    btn_New = button(this, "btn_New", "Ново");
    btn_Edit = button(this, "btn_Edit", "Редактиране");
    btn_Delete = button(this, "btn_Delete", "Изтриване");
    btn_Print = button(this, "btn_Print", "Печат");
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {btn_New, btn_Edit, btn_Delete, btn_Print})
        actions->addWidget(b);
    actions->addStretch();
    // The OK button serves as the closing button. Each action stores its own result, so nothing is
    // left to save on closing.
    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Затвори"), .okName = "btn_Close", .cancelCaption = QString(),
                                .okDefault = false});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grd_List);
    layout->addLayout(actions);
    layout->addLayout(buttons.row);

    connect(btn_New, &QPushButton::clicked, this, [this] { newCertificate(); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { editCertificate(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { deleteCertificate(); });
    connect(btn_Print, &QPushButton::clicked, this, [this] { printCertificate(); });
    // The signal's row and column are ignored: the double click has already made its row current,
    // and editCertificate() works on that.
    connect(grd_List, &QTableWidget::cellDoubleClicked, this, [this] { editCertificate(); });
    reload(0);
}

TUP2Form::~TUP2Form() = default;

// Reads the list again and selects the certificate with the given ID. With 0, or an ID no longer
// in the list, the first row is selected.
void TUP2Form::reload(int currentId)
{
    m_list = TUP2Certificate::List(m_db);
    grd_List->setRowCount(int(m_list.size()));
    const QString date = QStringLiteral("MM.yyyy");
    // -1 marks an empty list; otherwise row 0 stands until a matching ID is found.
    int current = m_list.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_list.size(); ++r) {
        const TUP2Certificate &c = m_list.at(r);
        const QStringList cells{c.EGN, UP2PersonName(m_db, c.EGN),
                                c.BegPeriod.toString(date) + QStringLiteral(" - ") + c.EndPeriod.toString(date),
                                c.dohod.toString(2)};
        // The grid owns its items, and setItem deletes the one it replaces, so repeated reloads do
        // not pile them up.
        for (int column = 0; column < cells.size(); ++column)
            grd_List->setItem(r, column, new QTableWidgetItem(cells.at(column)));
        if (c.ID == currentId)
            current = r;
    }
    // For an empty list both indexes are -1, which leaves no current cell; currentId() then gives
    // 0.
    grd_List->setCurrentCell(current, current < 0 ? -1 : 0);
    for (QPushButton *b : {btn_Edit, btn_Delete, btn_Print})
        b->setEnabled(!m_list.isEmpty());
}

// 0 means that no certificate is selected, and the actions return on it. The upper bound guards
// the index into m_list.
int TUP2Form::currentId() const
{
    const int row = grd_List->currentRow();
    return row < 0 || row >= m_list.size() ? 0 : m_list.at(row).ID;
}

// Cancelling the chooser or a failed Fill ends here with the list untouched. The filled
// certificate is handed to the editor for changes, and the list is read again just when the editor
// has saved.
void TUP2Form::newCertificate()
{
    TUP2NewForm chooser(UP2Persons(m_db), m_month, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    TUP2Certificate filled;
    try {
        filled = TUP2Certificate::Fill(m_db, m_engine, chooser.EGN(), chooser.Beg(), chooser.End());
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    TUP2EditForm editor(m_db, filled, UP2PersonName(m_db, filled.EGN), this);
    if (editor.exec() == QDialog::Accepted)
        reload(editor.Certificate().ID);
}

void TUP2Form::editCertificate()
{
    const int id = currentId();
    if (id == 0)
        return;
    // Loaded by ID at the moment of the click, not taken from m_list, so the editor starts from
    // what is stored now.
    const TUP2Certificate stored = TUP2Certificate::Load(m_db, id);
    TUP2EditForm editor(m_db, stored, UP2PersonName(m_db, stored.EGN), this);
    if (editor.exec() == QDialog::Accepted)
        reload(id);
}

void TUP2Form::deleteCertificate()
{
    const int id = currentId();
    if (id == 0)
        return;
    if (MessageDlg(QStringLiteral("Изтриване на удостоверението?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Reached after an explicit yes; any other answer returns above. The removed ID cannot be
    // selected again, hence reload(0).
    TUP2Certificate::Remove(m_db, id);
    reload(0);
}

// Prints the stored certificate, loaded again by its ID; how it is printed is up to the function
// given to the constructor.
void TUP2Form::printCertificate()
{
    const int id = currentId();
    if (id == 0)
        return;
    const TUP2Certificate stored = TUP2Certificate::Load(m_db, id);
    m_print(stored, UP2PersonName(m_db, stored.EGN));
}
