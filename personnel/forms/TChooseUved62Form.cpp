/*
 * Shows notifications in a read-only grid and runs commands on the current one. ApplyFilter turns
 * the flags, the employee of m_row and the radio buttons into the query of m_list; grid and
 * dataset then keep their current rows in step, so commands can take their record from
 * CurrentID(). New, edit and delete finish with reload, which reads the list again. Choosing links
 * the current record to m_row unless uvNoLink is set, then closes. The counts returned by the file
 * step are kept in m_counts for the accompanying letter.
 */
#include "TChooseUved62Form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "DataSetModel.h"
#include "EQdException.h"
#include "MessageSink.h"
#include "QdControls.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TUv62PreSaveForm.h"
#include "Uv62Entry.h"

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *result = NewNamedControl<QPushButton>(parent, name);
    result->setText(caption);
    result->setAutoDefault(false);
    return result;
}

// Runs a command of a button; an error reaches the clerk and the list stays open.
template <typename Command>
void guarded(Command &&command)
{
    // An EAbort ends the command without a message, while an EQdException is shown; exceptions of
    // unrelated types are not caught here.
    try {
        command();
    } catch (const EAbort &) {
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
}

} // namespace

TChooseUved62Form::TChooseUved62Form(DataSet &Row, Uv62ListFlags Flags, TUv62FormServices Services,
                                     QWidget *parent)
    : QDialog(parent), m_row(Row), m_flags(Flags), m_services(std::move(Services)), m_list(DataMod().Db())
{
    auto *layout = new QVBoxLayout(this);
    AddUv62ListColumns(m_list);
    m_model = new DataSetModel(m_list, this);
    DataSetColumn date{QStringLiteral("DogDate"), QStringLiteral("От дата")};
    // A null date and the empty-date value both show as a blank cell.
    date.displayText = [](const DataField &field) {
        return field.isNull() || IsEmptyDate(field.asDate()) ? QString()
                                                             : field.asDate().toString(QStringLiteral("dd.MM.yyyy"));
    };
    m_model->setColumnDescriptions({{QStringLiteral("DogNomer"), QStringLiteral("№")},
                                    date,
                                    {QStringLiteral("EGN"), QStringLiteral("ЕГН")},
                                    {QStringLiteral("WholeName"), QStringLiteral("Име")},
                                    {QStringLiteral("TipDocStr"), QStringLiteral("Вид")},
                                    {QStringLiteral("DogOsnovStr"), QStringLiteral("Основание")},
                                    {QStringLiteral("ID_NKPD"), QStringLiteral("НКПД")},
                                    {QStringLiteral("ID_NKID"), QStringLiteral("НКИД")}});
    grd_Uv62 = NewNamedControl<QTableView>(this, "grd_Uv62");
    grd_Uv62->setModel(m_model);
    grd_Uv62->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Uv62->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Uv62->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Uv62->verticalHeader()->hide();
    grd_Uv62->setWordWrap(false);
    // The ground's long text takes the room the other columns leave.
    grd_Uv62->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grd_Uv62->horizontalHeader()->setSectionResizeMode(m_model->columnOfField(QStringLiteral("DogOsnovStr")),
                                                       QHeaderView::Stretch);
    layout->addWidget(grd_Uv62, 1);

    grp_Filter = new QGroupBox(QStringLiteral("Филтър по служители:"), this);
    auto *filter = new QHBoxLayout(grp_Filter);
    rb_Person = NewNamedControl<QRadioButton>(grp_Filter, "rb_Person");
    rb_Person->setText(Uv62PersonFilterText(rowText("EGN"), rowText("Ime")));
    rb_Person->setChecked(true);
    rb_All = NewNamedControl<QRadioButton>(grp_Filter, "rb_All");
    rb_All->setText(QStringLiteral("Всички"));
    filter->addWidget(rb_Person);
    filter->addWidget(rb_All);
    filter->addStretch(1);
    layout->addWidget(grp_Filter);

    auto *buttons = new QHBoxLayout;
    btn_New = button(this, "btn_New", QStringLiteral("Ново..."));
    btn_Edit = button(this, "btn_Edit", QStringLiteral("Редактиране"));
    btn_Delete = button(this, "btn_Delete", QStringLiteral("Изтриване"));
    btn_File = button(this, "btn_File", QStringLiteral("Запис на дискета"));
    btn_PridPism = button(this, "btn_PridPism", QStringLiteral("Придружително писмо"));
    btn_Print = button(this, "btn_Print", QStringLiteral("Печат"));
    // uvViewOnly turns this button into the exit and hides btn_Cancel below; whether a click also
    // links the record depends on uvNoLink alone.
    btn_Choose = button(this, "btn_Choose", (m_flags & uvViewOnly) ? QStringLiteral("Изход") : QStringLiteral("Избор"));
    btn_Choose->setDefault(true);
    btn_Cancel = button(this, "btn_Cancel", QStringLiteral("Отказ"));
    for (QPushButton *b : {btn_New, btn_Edit, btn_Delete, btn_File, btn_PridPism, btn_Print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_Choose);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    // An unset std::function converts to false, so a service that was not given hides its button.
    btn_Print->setVisible(bool(m_services.PrintUv62));
    btn_PridPism->setVisible(bool(m_services.PridPism));
    btn_Cancel->setVisible(!(m_flags & uvViewOnly));
    resize(1100, 420);

    // setModel installs the selection model, so this connection has to come after it. Dataset
    // records count from 1 and grid rows from 0: picking grid row 4 moves to record 5. The
    // comparison avoids a needless move when updateButtons selects the row the dataset already
    // stands on.
    connect(grd_Uv62->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() + 1 != m_list.recNo())
                    m_list.moveTo(current.row() + 1);
            });
    connect(grd_Uv62, &QTableView::doubleClicked, this, [this] { guarded([this] { editClick(); }); });
    connect(rb_Person, &QRadioButton::clicked, this, &TChooseUved62Form::ApplyFilter);
    connect(rb_All, &QRadioButton::clicked, this, &TChooseUved62Form::ApplyFilter);
    connect(btn_New, &QPushButton::clicked, this, [this] { guarded([this] { newClick(); }); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { guarded([this] { editClick(); }); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteClick(); }); });
    connect(btn_File, &QPushButton::clicked, this, &TChooseUved62Form::fileClick);
    connect(btn_PridPism, &QPushButton::clicked, this, [this] { guarded([this] { pridPismClick(); }); });
    connect(btn_Print, &QPushButton::clicked, this, [this] { guarded([this] { printClick(); }); });
    connect(btn_Choose, &QPushButton::clicked, this, &TChooseUved62Form::chooseClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_flags & uvHideFilter)
        grp_Filter->hide();
    ApplyFilter();
}

TChooseUved62Form::~TChooseUved62Form() = default;

QString TChooseUved62Form::rowText(const char *name) const
{
    // With no open dataset or no such field the text is empty, so callers need no checks of their
    // own.
    const DataField *field = m_row.active() ? m_row.findField(QLatin1String(name)) : nullptr;
    return field ? field->asString() : QString();
}

void TChooseUved62Form::ApplyFilter()
{
    // m_filterHidden latches: once a filter has come back without PersonOnly, the radio buttons no
    // longer count and later calls pass person as false.
    const bool person = !m_filterHidden && rb_Person->isChecked() && !(m_flags & uvHideFilter);
    const TUv62ListFilter filter = Uv62ListFilter(m_flags, rowText("EGN"), rowText("Ime"), person);
    if (!filter.PersonOnly && !m_filterHidden) {
        // Hiding the group is for the rest of the dialog.
        m_filterHidden = true;
        grp_Filter->hide();
    }
    setWindowTitle(filter.Caption);
    m_list.close();
    m_list.setSql(filter.Sql, filter.Params);
    m_list.open();
    updateButtons();
}

// 0 stands for no current record; the edit, delete and print commands return on it.
int TChooseUved62Form::CurrentID() const
{
    if (!m_list.active() || m_list.isEmpty())
        return 0;
    return m_list.fieldByName(QStringLiteral("ID")).asInteger();
}

void TChooseUved62Form::reload(int ID)
{
    m_list.refresh();
    // The record is looked up again by its ID after the refresh; with 0, as after a deletion, the
    // list stays where the refresh leaves it.
    if (ID > 0)
        m_list.locate({QStringLiteral("ID")}, {ID});
    updateButtons();
}

void TChooseUved62Form::updateButtons()
{
    btn_File->setEnabled(m_list.active() && !m_list.isEmpty());
    // Record 3 selects grid row 2; a recNo of 0 or less selects nothing.
    if (m_list.recNo() > 0)
        grd_Uv62->selectRow(m_list.recNo() - 1);
}

void TChooseUved62Form::newClick()
{
    TEnterUved62Form form(m_services, this);
    form.StartNew(m_row, 0);
    // CurrentID() is taken before the refresh, so the list goes back to the record that was
    // current, not to the new one.
    if (form.exec() == QDialog::Accepted)
        reload(CurrentID());
}

void TChooseUved62Form::editClick()
{
    // Kept in a local before the modal form opens, so that the ID edited is also the one looked up
    // afterwards.
    const int id = CurrentID();
    if (id == 0)
        return;
    TEnterUved62Form form(m_services, this);
    form.StartOpen(id);
    if (form.exec() == QDialog::Accepted)
        reload(id);
}

void TChooseUved62Form::deleteClick()
{
    const int id = CurrentID();
    if (id == 0)
        return;
    if (MessageDlg(QStringLiteral("Наистина ли желаете да изтриете това уведомление?"), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo})
        != mrYes)
        return;
    // The second question is put the other way round: deleting needs mrYes above and mrNo here, so
    // giving the same answer twice deletes nothing.
    if (MessageDlg(QStringLiteral("Желаете ли да се откажете?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrNo)
        return;
    DeleteUv62(DataMod().Db(), id);
    reload(0);
}

void TChooseUved62Form::fileClick()
{
    if (m_list.isEmpty())
        return;
    // An empty result leaves m_counts as it was, so the letter keeps the counts of the last run
    // that returned some.
    if (const std::optional<TUv62PridPismInfo> counts = TUv62PreSaveForm::Execute(m_row, this))
        m_counts = *counts;
}

void TChooseUved62Form::pridPismClick()
{
    if (m_services.PridPism)
        m_services.PridPism(m_counts, this);
}

void TChooseUved62Form::printClick()
{
    const int id = CurrentID();
    // The constructor hides btn_Print without the service; the test here also keeps an empty
    // std::function from being called, which would throw.
    if (id == 0 || !m_services.PrintUv62)
        return;
    m_services.PrintUv62(id, Operator().GetFirmaBulstat(), this);
}

void TChooseUved62Form::chooseClick()
{
    // The link is made before accept, while the dialog is still open. With an empty list the ID
    // passed is 0.
    if (!(m_flags & uvNoLink))
        LinkUv62ToRow(m_row, CurrentID());
    accept();
}

bool TChooseUved62Form::ShowUv62List(DataSet &Row, Uv62ListFlags Flags, QWidget *parent)
{
    TChooseUved62Form form(Row, Flags, TUv62FormServices::Real(), parent);
    return form.exec() == QDialog::Accepted;
}

int TChooseUved62Form::ChooseUv62(DataSet &Rows, Uv62ListFlags Flags, QWidget *parent)
{
    TChooseUved62Form form(Rows, Flags, TUv62FormServices::Real(), parent);
    // There are three outcomes: the ID of the current record, 0 when accepted with no current
    // record, and -1 when not accepted. Unless uvNoLink is set, chooseClick has by then also
    // called LinkUv62ToRow for Rows.
    return form.exec() == QDialog::Accepted ? form.CurrentID() : -1;
}
