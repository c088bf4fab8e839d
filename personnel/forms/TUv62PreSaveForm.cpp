/*
 * Lists the notices that Uv62ListingWindow selects for the row's month, each with a check box, and
 * writes the checked ones to a file in a chosen folder. FillList() runs once, from the
 * constructor, and stores each notice's ID in its list item; writeClick() collects the IDs from
 * there. The counts returned by WriteUv62File are kept in the form, and Execute() hands them on if
 * the dialog was accepted.
 */
#include "TUv62PreSaveForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "EQdException.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TChooseSubdirForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "Uv62File.h"
#include "Uv62FileListing.h"
#include "Uv62Reader.h"

// Row is read here for its month and not kept. Chooser may be null, in which case writeClick()
// uses its own; otherwise it must outlive the form.
TUv62PreSaveForm::TUv62PreSaveForm(const DataSet &Row, IDeclFolderChooser *Chooser,
                                   TEasyCopy::FreeSpaceQuery FreeSpace, QWidget *parent)
    : QDialog(parent), m_uv62(DataMod().Db()), m_chooser(Chooser), m_freeSpace(std::move(FreeSpace))
{
    setWindowTitle(QStringLiteral("Дискета с уведомления по чл. 62, ал. 4 от КТ "));
    // A row without this field leaves m_month as it was, and FillList() tests its validity.
    if (const DataField *month = Row.findField(QStringLiteral("Godina_mesec")))
        m_month = month->asDate();
    auto *layout = new QVBoxLayout(this);
    lst_Uv62 = NewNamedControl<QListWidget>(this, "lst_Uv62");
    layout->addWidget(lst_Uv62, 1);
    auto *buttons = new QHBoxLayout;
    btn_Write = NewNamedControl<QPushButton>(this, "btn_Write");
    btn_Write->setText(QStringLiteral("Запис на дискета"));
    btn_Write->setDefault(true);
    btn_Cancel = NewNamedControl<QPushButton>(this, "btn_Cancel");
    btn_Cancel->setText(QStringLiteral("Отказ"));
    btn_Cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btn_Write);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    resize(640, 360);
    connect(btn_Write, &QPushButton::clicked, this, &TUv62PreSaveForm::writeClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    FillList();
}

TUv62PreSaveForm::~TUv62PreSaveForm() = default;

// Without a valid month the list stays empty and m_uv62 is not opened. writeClick() then stops at
// its check for no IDs, before it reaches the refresh.
void TUv62PreSaveForm::FillList()
{
    lst_Uv62->clear();
    if (!m_month.isValid())
        return;
    m_uv62.setLiveQuery(QStringLiteral("dolmUv62"), Uv62ListingCondition(),
                        Uv62ListingParams(Uv62ListingWindow(m_month)), QStringLiteral("ID"));
    m_uv62.open();
    for (m_uv62.first(); !m_uv62.eof(); m_uv62.next()) {
        TUv62Info info;
        ReadUv62Info(m_uv62.database(), m_uv62.fieldByName(QStringLiteral("ID")).asInteger(), info);
        auto *item = new QListWidgetItem(Uv62ListingLine(info), lst_Uv62);
        // The ID travels with the item, so writeClick() does not depend on the dataset's position
        // or order.
        item->setData(Qt::UserRole, info.ID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const DataField &sent = m_uv62.fieldByName(QStringLiteral("Izprateno"));
        // Notices already sent start unchecked; a null Izprateno counts as not sent, so those
        // start checked.
        item->setCheckState(!sent.isNull() && sent.asBoolean() ? Qt::Unchecked : Qt::Checked);
    }
}

void TUv62PreSaveForm::writeClick()
{
    QList<int> ids;
    for (int i = 0; i < lst_Uv62->count(); ++i)
        if (lst_Uv62->item(i)->checkState() == Qt::Checked)
            ids << lst_Uv62->item(i)->data(Qt::UserRole).toInt();
    if (ids.isEmpty()) {
        ShowWarning(QStringLiteral("Моля маркирайте поне едно уведомление!"));
        return;
    }
    // EAbort ends the attempt without a message, while EQdException is shown. Either way the
    // dialog stays open with its check marks, and m_counts is not assigned.
    try {
        TFirmaInfo firm;
        Operator().GetFirmaInfo(firm);
        TChooseSubdir programChooser(this);
        m_counts = WriteUv62File(DataMod().Db(), ids, firm.Bulstat, DataMod().DataFolder(),
                                 m_chooser ? *m_chooser : programChooser, m_freeSpace);
    } catch (const EAbort &) {
        return;
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    // Runs after the file is written, so the dataset is read again; the list itself is not
    // refilled, since the dialog closes next.
    m_uv62.refresh();
    accept();
}

// The null chooser selects TChooseSubdir. An empty result means that the dialog was closed without
// a completed write.
std::optional<TUv62PridPismInfo> TUv62PreSaveForm::Execute(const DataSet &Row, QWidget *parent)
{
    TUv62PreSaveForm form(Row, nullptr, TEasyCopy::FreeSpaceOf, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Counts();
}
