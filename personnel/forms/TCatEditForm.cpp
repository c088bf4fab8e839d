/*
 * Edits the rows of one shared table behind a list of names, with m_entries as the snapshot that
 * ties list positions to row IDs. Picking a list row, starting a new category and closing each
 * settle the pending change first. Changes come in through the binder or through the box and combo
 * handlers, which put the table into edit themselves, and showRecord then repaints the controls
 * from the table. Two flags hold back feedback: m_listing while code changes the list,
 * m_catTrudTyped while typed text waits to be stored.
 */
#include "TCatEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataSet.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TFieldBinder.h"

namespace {

const QString s_flags = QStringLiteral("Flags");
const QString s_catTrud = QStringLiteral("CatTrud");
const QString s_id = QStringLiteral("ID");

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = NewNamedControl<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TCatEditForm::TCatEditForm(QWidget *parent) : QDialog(parent), m_table(DataMod().tblCat)
{
    setObjectName(QStringLiteral("CatEditForm"));
    // The table is read afresh: others may have changed it since it was opened.
    if (m_table.active())
        m_table.refresh();
    else
        m_table.open();

    lst_Cat = NewNamedControl<QListWidget>(this, "lst_Cat");
    btn_New = button(this, "btn_New", QStringLiteral("Нова категория..."));
    edt_ImeCat = NewNamedControl<QLineEdit>(this, "edt_ImeCat");
    cb_CatTrud = NewNamedControl<QComboBox>(this, "cb_CatTrud");
    cb_CatTrud->setEditable(true);
    cb_CatTrud->setInsertPolicy(QComboBox::NoInsert);
    cb_CatTrud->addItems({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")});
    cb_CatTrud->lineEdit()->setMaxLength(1);
    // The names pair with CatFlagBoxes() by position, so a flag added there needs a name here too;
    // otherwise index runs past the end of this array.
    const char *boxNames[] = {"cb_Invalid", "cb_DogUpr", "cb_SocPomosht", "cb_UchFond"};
    int index = 0;
    for (const TCatFlagBox &flag : CatFlagBoxes()) {
        auto *box = NewNamedControl<QCheckBox>(this, boxNames[index++]);
        box->setText(flag.Caption);
        const int bit = flag.Bit;
        // clicked, unlike toggled, is not emitted by setChecked, so showRecord can repaint the
        // boxes without starting an edit.
        connect(box, &QCheckBox::clicked, this, [this, bit](bool checked) { flagBoxClicked(bit, checked); });
        FlagBoxes << box;
    }
    btn_Save = button(this, "btn_Save", QStringLiteral("Запис"));
    btn_Save->setDefault(true);
    btn_Cancel = button(this, "btn_Cancel", QStringLiteral("Отказ"));
    btn_Close = button(this, "btn_Close", QStringLiteral("Затвори"));

    m_binder = new TFieldBinder(m_table, this);
    m_binder->bindText(edt_ImeCat, QStringLiteral("ImeCat"));
    connect(m_binder, &TFieldBinder::dataSetChanged, this, [this] { showRecord(); });

    // The current row also changes while the list is refilled or its highlight restored; m_listing
    // keeps those changes from SelectEntry, which would finish the pending edit and move the
    // table.
    connect(lst_Cat, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_listing)
            SelectEntry(row);
    });
    connect(btn_New, &QPushButton::clicked, this, [this] { btn_NewClick(); });
    connect(btn_Save, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { btn_CancelClick(); });
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_CatTrud, &QComboBox::activated, this, [this](int item) { catTrudChosen(cb_CatTrud->itemText(item)); });
    // textEdited fires for typing but not for setEditText, so the flag marks text that the record
    // does not hold yet.
    connect(cb_CatTrud->lineEdit(), &QLineEdit::textEdited, this, [this] { m_catTrudTyped = true; });
    // editingFinished also comes when the focus leaves an untouched box; without the check, just
    // passing through would put the record into edit.
    connect(cb_CatTrud->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_catTrudTyped)
            catTrudChosen(cb_CatTrud->currentText());
    });

    auto *list = new QVBoxLayout;
    list->addWidget(new QLabel(QStringLiteral("Категории:"), this));
    list->addWidget(lst_Cat, 1);
    list->addWidget(btn_New);
    auto *panel = new QVBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Наименование на категорията:"), this));
    panel->addWidget(edt_ImeCat);
    auto *catTrud = new QHBoxLayout;
    catTrud->addWidget(new QLabel(QStringLiteral("Категория труд:"), this));
    catTrud->addWidget(cb_CatTrud);
    catTrud->addStretch(1);
    panel->addLayout(catTrud);
    for (QCheckBox *box : FlagBoxes)
        panel->addWidget(box);
    panel->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Save);
    buttons->addWidget(btn_Cancel);
    buttons->addWidget(btn_Close);
    panel->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 2);
    layout->addLayout(panel, 3);
    resize(560, 340);

    rebuildList();
    if (m_entries.isEmpty())
        btn_NewClick();
    else
        SelectEntry(0);
    showRecord();
}

TCatEditForm::~TCatEditForm()
{
    // The shared table never stays in edit once the window is gone.
    if (editing())
        RunGuarded([this] { m_table.cancel(); });
}

QList<int> TCatEditForm::EntryIDs() const
{
    QList<int> ids;
    for (const TCatEntry &entry : m_entries)
        ids << entry.ID;
    return ids;
}

bool TCatEditForm::editing() const
{
    return m_table.state() == TDataSetState::Edit || m_table.state() == TDataSetState::Insert;
}

bool TCatEditForm::post()
{
    return m_binder->post();
}

bool TCatEditForm::finishChange()
{
    if (!editing())
        return true;
    if (!IsCatNameGiven(m_table.fieldByName(QStringLiteral("ImeCat")).asString())) {
        ShowError(CatNameMissingText());
        edt_ImeCat->setFocus();
        return false;
    }
    if (!post())
        return false;
    rebuildList();
    return true;
}

void TCatEditForm::rebuildList()
{
    if (editing())
        return;
    RunGuarded([this] { m_entries = CatListEntries(m_table); });
    {
        // clear and addItem can move the current row, which without the flag would call
        // SelectEntry in the middle of the refill.
        const QScopedValueRollback<bool> listing(m_listing, true);
        lst_Cat->clear();
        for (const TCatEntry &entry : m_entries)
            lst_Cat->addItem(entry.ImeCat);
    }
    selectCurrentEntry();
}

void TCatEditForm::selectCurrentEntry()
{
    // -1 removes the highlight. It stays -1 for a new record, which has no list entry yet, and
    // indexOf gives the same for a row the list leaves out.
    int row = -1;
    if (m_table.active() && m_table.state() != TDataSetState::Insert && !m_table.isEmpty())
        row = EntryIDs().indexOf(m_table.fieldByName(s_id).asInteger());
    const QScopedValueRollback<bool> listing(m_listing, true);
    lst_Cat->setCurrentRow(row);
}

void TCatEditForm::SelectEntry(int Row)
{
    if (Row < 0 || Row >= m_entries.size())
        return;
    // The list has already moved its highlight to the picked row; on a refusal it is set back to
    // match the record still being changed.
    if (!finishChange()) {
        selectCurrentEntry();
        return;
    }
    // finishChange may have refilled m_entries, so the bound is tested again: with Row 4 and 4
    // entries, row becomes 0, and an empty list stops at the next test.
    const int row = Row < m_entries.size() ? Row : 0;
    if (row >= m_entries.size())
        return;
    RunGuarded([&] { m_table.locate({s_id}, {m_entries[row].ID}); });
    selectCurrentEntry();
    showRecord();
}

void TCatEditForm::btn_NewClick()
{
    if (!finishChange())
        return;
    RunGuarded([this] {
        m_table.append();
        m_table.fieldByName(s_catTrud).setAsInteger(3);
    });
    selectCurrentEntry();
    showRecord();
    edt_ImeCat->setFocus();
}

void TCatEditForm::btn_SaveClick()
{
    if (editing()) {
        if (!IsCatNameGiven(m_table.fieldByName(QStringLiteral("ImeCat")).asString())) {
            ShowError(CatNameMissingText());
            edt_ImeCat->setFocus();
            return;
        }
        if (!post())
            return;
    }
    rebuildList();
    showRecord();
}

void TCatEditForm::btn_CancelClick()
{
    if (editing())
        m_binder->cancel();
    // After a new category was dropped the table may stand on a row the list does
    // not show (the owners'): the first listed one becomes current.
    if (m_table.active() && !m_table.isEmpty() && !EntryIDs().contains(m_table.fieldByName(s_id).asInteger())
        && !m_entries.isEmpty())
        RunGuarded([this] { m_table.locate({s_id}, {m_entries.first().ID}); });
    selectCurrentEntry();
    showRecord();
}

void TCatEditForm::done(int result)
{
    if (editing()) {
        const bool named = IsCatNameGiven(m_table.fieldByName(QStringLiteral("ImeCat")).asString());
        if (!named)
            ShowError(CatNameMissingText());
        // post is tried just for a named record; a missing name or a refused post ends in cancel,
        // and closing goes on either way.
        if (!named || !post())
            m_binder->cancel();
    }
    QDialog::done(result);
}

void TCatEditForm::startEdit()
{
    // A record already in Edit or Insert is left as it is. Callers test editing() afterwards,
    // because the edit may not have started.
    if (m_table.state() == TDataSetState::Browse)
        RunGuarded([this] { m_table.edit(); });
}

void TCatEditForm::flagBoxClicked(int Bit, bool Checked)
{
    startEdit();
    if (editing()) {
        DataField &flags = m_table.fieldByName(s_flags);
        RunGuarded([&] { flags.setAsInteger(CatFlagsWithBox(flags.asInteger(), Bit, Checked)); });
    }
    // Runs even when no edit could be started: the click has already flipped the box, and this
    // sets it back to the stored flag.
    showRecord();
}

void TCatEditForm::catTrudChosen(const QString &Text)
{
    // Cleared first, so that showRecord below may write the stored value over what was typed.
    m_catTrudTyped = false;
    startEdit();
    if (editing())
        RunGuarded([&] { m_table.fieldByName(s_catTrud).setAsInteger(CatTrudOf(Text)); });
    showRecord();
}

void TCatEditForm::showRecord()
{
    setWindowTitle(CatEditCaption(m_table.state()));
    // Only a listed category or a new one is edited here, never the owners'.
    const bool shown = m_table.active() && !m_table.isEmpty()
        && (m_table.state() == TDataSetState::Insert
            || EntryIDs().contains(m_table.fieldByName(s_id).asInteger()));
    edt_ImeCat->setEnabled(shown);
    cb_CatTrud->setEnabled(shown);
    const int flags = shown ? m_table.fieldByName(s_flags).asInteger() : 0;
    const QList<TCatFlagBox> &boxes = CatFlagBoxes();
    // FlagBoxes was built from CatFlagBoxes() in the same order, so i fits both. A Flags of 5, for
    // example, checks a box whose Bit is 4 (5 & 4 = 4) and clears one whose Bit is 2 (5 & 2 = 0).
    for (int i = 0; i < FlagBoxes.size(); ++i) {
        FlagBoxes[i]->setEnabled(shown);
        FlagBoxes[i]->setChecked((flags & boxes[i].Bit) != 0);
    }
    // showRecord also runs when the binder reports a dataset change, and half-typed text has to
    // survive that until editingFinished stores it.
    if (!m_catTrudTyped)
        cb_CatTrud->setEditText(shown ? m_table.fieldByName(s_catTrud).asString() : QString());
}
