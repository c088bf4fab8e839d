/*
 * Edits the accounting scheme of one payment kind at a time in a grid, and helps to fill the cells
 * from an accounting database. Selecting a kind first settles the edits of the previous one, then
 * loads its own rows. With the direct link, entering a cell leads to showChoices, which connects
 * when needed; a taken choice is written to the cell and moves the grid on, which opens the
 * choices of the next cell. m_loading silences the grid's signals while code fills it, and
 * m_modified tells whether the shown scheme has unsaved edits.
 */
#include "TAutoOschetForm.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ErrorLog.h"
#include "MessageSink.h"
#include "TKontCellDelegate.h"
#include "TKontSmeSetupForm.h"
#include "TMvkLoginForm.h"
#include "TParagraph.h"
#include "TWaitCursor.h"

namespace {

// The least number of rows shown: a scheme of 2 rows gets 4 empty ones after it, one of 8 rows is
// shown with 8.
constexpr int s_firstRows = 6;
// The longest text, in characters, that setCellText puts into a cell; the cell delegate is given
// the same number.
constexpr int s_cellWidth = 10;
const QString s_modifiedMark = QStringLiteral(" (*)");

} // namespace

// m_db is declared before m_schemes, so it copies Db before Db is moved from.
TAutoOschetForm::TAutoOschetForm(FolderDb Db, QString IniFileName, QWidget *parent)
    : QDialog(parent), m_db(Db), m_schemes(std::move(Db)), m_iniFileName(std::move(IniFileName))
{
    buildWidgets();
    m_settings = TMvkSettings::Read(m_iniFileName);
    (m_settings.DirectLink ? rb_Mirvek : rb_VhodMvk)->setChecked(true);
    lbl_Danni->setText(m_settings.DatabasePath);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Дт"), QStringLiteral("I"), QStringLiteral("II"),
                                       QStringLiteral("III"), QStringLiteral("Кт"), QStringLiteral("I"),
                                       QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("Сума")});
    fillKinds();
    // Setting the current row runs selectKind through the list's signal, and that loads the first
    // scheme. The widgets and their connections must therefore exist by now.
    if (lb_VidPl->count() > 0)
        lb_VidPl->setCurrentRow(0);
    // The radio buttons report clicks, and setChecked is not a click, so the state that depends on
    // the link is set by this call.
    linkChanged();
    lb_VidPl->setFocus();
    connect(qApp, &QApplication::focusChanged, this, &TAutoOschetForm::focusMoved);
}

TAutoOschetForm::~TAutoOschetForm() = default;

void TAutoOschetForm::buildWidgets()
{
    setWindowTitle(QStringLiteral("Настойка на автоматично осчетоводяване"));

    lb_VidPl = new QListWidget(this);
    lb_VidPl->setObjectName(QStringLiteral("lb_VidPl"));
    lb_VidPl->setFixedWidth(150);
    auto *kindLabel = new QLabel(QStringLiteral("Вид плащане:"), this);
    kindLabel->setBuddy(lb_VidPl);
    connect(lb_VidPl, &QListWidget::currentRowChanged, this, &TAutoOschetForm::selectKind);

    lbl_KontShema = new QLabel(QStringLiteral("Схема на осчетоводяване:"), this);
    lbl_KontShema->setObjectName(QStringLiteral("lbl_KontShema"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setColumnCount(KontColumn::Count);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    for (int column = 0; column < KontColumn::Count; ++column)
        m_grid->setColumnWidth(column, column == KontColumn::Suma ? 90 : 62);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumWidth(9 * 62 + 40);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellChanged, this, &TAutoOschetForm::cellChanged);
    // Rebuilding the rows can move the current cell. Without the m_loading test, loading a scheme
    // could open the choices, and even ask for a login, halfway through.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_loading)
            showChoices();
    });

    pan_Izbor = new QFrame(this);
    pan_Izbor->setObjectName(QStringLiteral("pan_Izbor"));
    pan_Izbor->setFrameShape(QFrame::Box);
    pan_Izbor->setAutoFillBackground(true);
    pan_Izbor->resize(320, 200);
    auto *title = new QLabel(QStringLiteral("Изберете"), pan_Izbor);
    btn_IzborClose = new QToolButton(pan_Izbor);
    btn_IzborClose->setText(QStringLiteral("X"));
    // A click on the button leaves the focus where it is, so it causes no focus move for
    // focusMoved to act on.
    btn_IzborClose->setFocusPolicy(Qt::NoFocus);
    lb_Izbor = new QListWidget(pan_Izbor);
    lb_Izbor->setObjectName(QStringLiteral("lb_Izbor"));
    lb_Izbor->installEventFilter(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(btn_IzborClose);
    auto *panelLayout = new QVBoxLayout(pan_Izbor);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    panelLayout->addLayout(titleRow);
    panelLayout->addWidget(lb_Izbor);
    pan_Izbor->hide();
    connect(btn_IzborClose, &QToolButton::clicked, this, [this] {
        hidePanel();
        m_grid->setFocus();
    });
    // The focus returns to the grid while the panel is still visible. focusMoved ignores a move
    // from the panel to the grid, so the list is not rebuilt before takeChoice reads its current
    // item.
    connect(lb_Izbor, &QListWidget::itemDoubleClicked, this, [this] {
        m_grid->setFocus();
        takeChoice();
    });
    m_grid->setItemDelegate(new TKontCellDelegate(this, s_cellWidth));

    rb_VhodMvk = new QRadioButton(QStringLiteral("Връзка чрез файл за експорт VHODMVK.TXT"), this);
    rb_VhodMvk->setObjectName(QStringLiteral("rb_VhodMvk"));
    rb_Mirvek = new QRadioButton(QStringLiteral("Директна връзка със счетоводен продукт Мирвек-ЖТ"), this);
    rb_Mirvek->setObjectName(QStringLiteral("rb_Mirvek"));
    connect(rb_VhodMvk, &QRadioButton::clicked, this, &TAutoOschetForm::linkChanged);
    connect(rb_Mirvek, &QRadioButton::clicked, this, &TAutoOschetForm::linkChanged);
    lbl_Danni = new QLabel(this);
    lbl_Danni->setObjectName(QStringLiteral("lbl_Danni"));
    lbl_Danni->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btn_ConfMvk = new QPushButton(QStringLiteral("Избор на данни"), this);
    btn_ConfMvk->setObjectName(QStringLiteral("btn_ConfMvk"));
    btn_Save = new QPushButton(QStringLiteral("Запис"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_EditKontVar = new QPushButton(QStringLiteral("Настройка на сметките"), this);
    btn_EditKontVar->setObjectName(QStringLiteral("btn_EditKontVar"));
    btn_Close = new QPushButton(QStringLiteral("Изход"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    // With autoDefault on, Enter pressed elsewhere in the dialog could click one of these buttons;
    // in this window Enter moves through the grid.
    for (QPushButton *button : {btn_ConfMvk, btn_Save, btn_EditKontVar, btn_Close})
        button->setAutoDefault(false);
    connect(btn_ConfMvk, &QPushButton::clicked, this, &TAutoOschetForm::chooseData);
    connect(btn_Save, &QPushButton::clicked, this, [this] {
        try {
            saveScheme();
        } catch (...) {
            HandleApplicationException(std::current_exception());
        }
    });
    connect(btn_EditKontVar, &QPushButton::clicked, this, &TAutoOschetForm::editAccounts);
    // reject ends in done, so leaving by this button also settles the scheme and writes the
    // settings.
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);

    auto *kinds = new QVBoxLayout;
    kinds->addWidget(kindLabel);
    kinds->addWidget(lb_VidPl);
    auto *scheme = new QVBoxLayout;
    scheme->addWidget(lbl_KontShema);
    scheme->addWidget(m_grid, 1);
    auto *link = new QGroupBox(this);
    auto *linkLayout = new QVBoxLayout(link);
    linkLayout->addWidget(rb_VhodMvk);
    linkLayout->addWidget(rb_Mirvek);
    auto *dataRow = new QHBoxLayout;
    dataRow->addWidget(btn_ConfMvk);
    dataRow->addWidget(lbl_Danni, 1);
    linkLayout->addLayout(dataRow);
    scheme->addWidget(link);
    auto *top = new QHBoxLayout;
    top->addLayout(kinds);
    top->addLayout(scheme, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Save);
    buttons->addWidget(btn_EditKontVar);
    buttons->addStretch();
    buttons->addWidget(btn_Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(860, 520);
}

void TAutoOschetForm::fillKinds()
{
    m_kinds = MvkPaymentKinds();
    // List rows and m_kinds share the same index; selectKind and setKindMark rely on that.
    for (const TMvkPaymentKind &kind : m_kinds) {
        auto *item = new QListWidgetItem(kind.Code, lb_VidPl);
        // A code yielded by several obligation lines is told apart by the line's title.
        item->setToolTip(ParagraphTable()[kind.Line].Desc);
    }
}

void TAutoOschetForm::selectKind(int Index)
{
    // An index of -1 means that the list has no current row; the scheme on screen then stays.
    if (Index == m_kindIndex || Index < 0)
        return;
    // This must come before m_kindIndex changes, because the save and the removal of the mark go
    // by the old index.
    if (!settleScheme()) {
        // The scheme that could not be stored stays shown.
        const QSignalBlocker block(lb_VidPl);
        // The list has already moved to the new row, so it is put back; signals are blocked so
        // that this is not announced as another selection.
        lb_VidPl->setCurrentRow(m_kindIndex);
        return;
    }
    m_kindIndex = Index;
    lbl_KontShema->setText(QStringLiteral("Схема на осчетоводяване /") + ParagraphTable()[m_kinds[Index].Line].Desc +
                           QStringLiteral("/:"));
    loadScheme();
}

void TAutoOschetForm::loadScheme()
{
    hidePanel();
    const QList<TKontRow> rows = m_schemes.Load(m_kinds[m_kindIndex].Code);
    // setText raises cellChanged. With the flag set the handler ignores it, so a freshly loaded
    // scheme does not count as edited.
    m_loading = true;
    resetGrid(std::max(s_firstRows, int(rows.size())));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < KontColumn::Count; ++column)
            m_grid->item(row, column)->setText(rows[row][column]);
    m_loading = false;
    m_modified = false;
    // Runs after the texts are in, since the accounts in a row decide which of its cells are open.
    // Stored text in closed cells is kept.
    applyEditableAll();
}

// Gives true when the caller may leave the current scheme: nothing was changed, the changes were
// given up, or they were saved. False means that the save failed, and the caller must stay.
bool TAutoOschetForm::settleScheme()
{
    if (!m_modified || m_kindIndex < 0)
        return true;
    const QString question = QStringLiteral("Желаете ли да запазите промените в схемата на осчетоводяване за вид плащане ") +
                             m_kinds[m_kindIndex].Code + QStringLiteral(" ?");
    // Giving up the changes drops the flag and the mark but does not restore the grid. The callers
    // go on to load another scheme or to close the window.
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes) {
        m_modified = false;
        setKindMark(m_kindIndex, false);
        return true;
    }
    try {
        saveScheme();
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return false;
    }
    return true;
}

// A failure leaves as an exception, not as false, so callers need a try block. The flag and the
// mark are cleared after Save, and a scheme that could not be stored still counts as modified.
bool TAutoOschetForm::saveScheme()
{
    if (!m_modified || m_kindIndex < 0)
        return true;
    m_schemes.Save(m_kinds[m_kindIndex].Code, schemeRows());
    m_modified = false;
    setKindMark(m_kindIndex, false);
    return true;
}

void TAutoOschetForm::markModified()
{
    // Called for each typed text as well as for each finished edit; after the first change it has
    // nothing left to do.
    if (m_modified || m_kindIndex < 0)
        return;
    m_modified = true;
    setKindMark(m_kindIndex, true);
}

void TAutoOschetForm::setKindMark(int Index, bool Marked)
{
    // The text is built anew from the code, so the mark cannot pile up and comes off without
    // searching the text.
    if (QListWidgetItem *item = lb_VidPl->item(Index))
        item->setText(m_kinds[Index].Code + (Marked ? s_modifiedMark : QString()));
}

// Takes the rows as shown, trimmed cell by cell, including those that are wholly empty.
QList<TKontRow> TAutoOschetForm::schemeRows() const
{
    QList<TKontRow> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        TKontRow values;
        for (int column = 0; column < KontColumn::Count; ++column)
            values[column] = cellText(row, column);
        rows.append(values);
    }
    return rows;
}

void TAutoOschetForm::resetGrid(int Rows)
{
    // The previous value is put back rather than false: loadScheme calls this with the flag
    // already set and still has its texts to write.
    const bool loading = std::exchange(m_loading, true);
    m_grid->setRowCount(0);
    m_grid->setRowCount(Rows);
    // A new row has no items. They are created here because setCellText and applyEditable skip a
    // cell without one.
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < KontColumn::Count; ++column)
            m_grid->setItem(row, column, new QTableWidgetItem);
    m_loading = loading;
}

QString TAutoOschetForm::cellText(int Row, int Column) const
{
    const QTableWidgetItem *item = m_grid->item(Row, Column);
    return item ? item->text().trimmed() : QString();
}

void TAutoOschetForm::setCellText(int Row, int Column, const QString &Text)
{
    // Outside loading, a changed text raises cellChanged, so writing an account here also updates
    // which cells of its row are open.
    if (QTableWidgetItem *item = m_grid->item(Row, Column))
        item->setText(Text.left(s_cellWidth));
}

// Gives the Nivo of the account typed in the cell, or 0 when there is no reader, the export file
// is chosen, or the lookup leaves Number at 0. Text that is not a whole number is looked up as 0.
int TAutoOschetForm::accountNivo(int Row, int Column) const
{
    if (!m_reader || !rb_Mirvek->isChecked())
        return 0;
    TSmeInfo info;
    m_reader->FindAccount(cellText(Row, Column).toInt(), info);
    return info.Number == 0 ? 0 : info.Nivo;
}

void TAutoOschetForm::applyEditable(int Row, bool EmptyClosed)
{
    // Changing the flags or the text of an item raises cellChanged too. Without the flag this
    // would mark the scheme as modified and call itself again.
    const bool loading = std::exchange(m_loading, true);
    // Both levels are read before the loop, so emptying a cell cannot alter the decision for the
    // cells after it.
    const int debit = accountNivo(Row, KontColumn::Debit);
    const int credit = accountNivo(Row, KontColumn::Credit);
    for (int column = 0; column < KontColumn::Count; ++column) {
        QTableWidgetItem *item = m_grid->item(Row, column);
        if (!item)
            continue;
        const bool editable = KontColumnEditable(column, debit, credit);
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        // After an edited account, cells that the new account does not open lose their old text.
        // Passes over a loaded scheme or a changed link give false and keep it.
        if (!editable && EmptyClosed)
            item->setText(QString());
    }
    m_loading = loading;
}

void TAutoOschetForm::applyEditableAll()
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        applyEditable(row, false);
}

void TAutoOschetForm::cellChanged(int Row, int Column)
{
    if (m_loading)
        return;
    markModified();
    // The other columns do not affect which cells are open, so the row is checked again just for
    // the two account columns.
    if (Column == KontColumn::Debit || Column == KontColumn::Credit)
        applyEditable(Row, true);
}

// The reader is kept when the export file is chosen, as accountNivo disregards it then. Going back
// to the direct link uses the same connection without a new login.
void TAutoOschetForm::linkChanged()
{
    btn_ConfMvk->setEnabled(rb_Mirvek->isChecked());
    if (!rb_Mirvek->isChecked())
        hidePanel();
    applyEditableAll();
}

void TAutoOschetForm::chooseData()
{
    const QFileInfo current(m_settings.DatabasePath);
    // The emptiness test is needed because an empty path would resolve to the working folder,
    // which exists; the home folder is used instead.
    const QString folder = !m_settings.DatabasePath.isEmpty() && current.absoluteDir().exists()
                               ? current.absolutePath()
                               : QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Избор на данни"), folder,
                       QStringLiteral("Мирвек-ЖТ / Склад-ЖТ база данни (*.gdb *.fdb);;Всички (*.*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    activateWindow();
    if (!chosen)
        return;
    // Reader and login belong to the old database, so both go before the path changes. The next
    // visit to a cell that offers choices connects again and asks for a login.
    m_reader.reset();
    m_connected = false;
    m_login.reset();
    m_settings.DatabasePath = QDir::toNativeSeparators(dialog.selectedFiles().front());
    lbl_Danni->setText(m_settings.DatabasePath);
    // Without a reader both levels of a row are 0, so the open cells are worked out again.
    applyEditableAll();
}

// Opens the database at the stored path, asking for a login if none is held. Gives false for a
// blank path, a cancelled login or a failed connection; just the last of these shows an error.
bool TAutoOschetForm::connectReader()
{
    m_reader.reset();
    m_connected = false;
    if (m_settings.DatabasePath.trimmed().isEmpty())
        return false;
    if (!m_login) {
        m_login = TMvkLoginForm::Ask(this, m_settings.User);
        // The keys go on to the grid, also where no window manager activates the
        // window again when the login closes.
        activateWindow();
        m_grid->setFocus();
        if (!m_login)
            return false;
        // The name is kept even if the connection then fails, and is handed to the next login.
        m_settings.User = m_login->User;
    }
    try {
        const TWaitCursor wait;
        m_reader = TMvkInfo::Connect(m_settings.DatabasePath.trimmed(), *m_login);
    } catch (...) {
        // A refused login is asked for again at the next try.
        m_login.reset();
        HandleApplicationException(std::current_exception());
        return false;
    }
    m_connected = true;
    // The levels of the accounts can now be looked up, so the rows already on screen are checked
    // again.
    applyEditableAll();
    return true;
}

void TAutoOschetForm::showChoices()
{
    // A login or an error message shown below moves the focus, and connectReader sets it to the
    // grid. Those moves can lead back here, and this test stops a second run inside the first.
    if (m_choosing)
        return;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (!rb_Mirvek->isChecked() || row < 0 || column < 0 || column == KontColumn::Suma) {
        hidePanel();
        return;
    }
    if (!m_connected && !connectReader()) {
        hidePanel();
        return;
    }
    try {
        const TWaitCursor wait;
        // The whole list is kept because CellTyped filters it afresh for each text.
        m_fullChoices = choicesFor(row, column);
    } catch (...) {
        hidePanel();
        HandleApplicationException(std::current_exception());
        return;
    }
    if (m_fullChoices.isEmpty()) {
        hidePanel();
        return;
    }
    setChoiceItems(m_fullChoices);
    placePanel(row, column);
    pan_Izbor->show();
    // The panel is a child of the dialog, like the controls it covers, and has to be lifted above
    // them.
    pan_Izbor->raise();
}

// Lists the accounts for an account column, or the nomenclature of the row's account for the
// columns after it. Without a reader or a known account the list is empty. The amount column must
// not be passed; showChoices turns it away.
QStringList TAutoOschetForm::choicesFor(int Row, int Column) const
{
    QStringList items;
    if (!m_reader)
        return items;
    if (Column == KontColumn::Debit || Column == KontColumn::Credit) {
        // The number comes first in the text: CellTyped matches its beginning, and takeChoice
        // obtains the code from the same text.
        for (const TSmeInfo &account : m_reader->Accounts())
            items.append(account.NumberText + QStringLiteral(" - ") + account.Name);
        return items;
    }
    const int accountColumn = Column < KontColumn::Credit ? KontColumn::Debit : KontColumn::Credit;
    TSmeInfo account;
    m_reader->FindAccount(cellText(Row, accountColumn).toInt(), account);
    if (account.Number == 0)
        return items;
    // The distance from the account column picks the nomenclature: two columns after Credit gives
    // level 2 and so A2 of the credit account.
    const int level = Column - accountColumn;
    TNomInfoArray nomenclature;
    m_reader->GetNomenclature(level == 1 ? account.A1 : level == 2 ? account.A2 : account.A3, nomenclature);
    for (const TNomInfo &item : nomenclature)
        items.append(QString::number(item.Number) + QStringLiteral(" - ") + item.Name);
    return items;
}

void TAutoOschetForm::placePanel(int Row, int Column)
{
    const QRect cell = m_grid->visualRect(m_grid->model()->index(Row, Column));
    // visualRect counts from the grid's viewport, while the panel is placed within the dialog, so
    // the corner is mapped across.
    const QRect inForm(m_grid->viewport()->mapTo(this, cell.topLeft()), cell.size());
    pan_Izbor->move(ChoicePanelPos(inForm, pan_Izbor->size(), size(), m_grid->rowHeight(Row),
                                   m_grid->columnWidth(Column)));
}

void TAutoOschetForm::setChoiceItems(const QStringList &Items)
{
    lb_Izbor->clear();
    lb_Izbor->addItems(Items);
    // The first entry is preselected so that Enter has something to take. With an empty list there
    // is no current item, and takeChoice does nothing.
    if (!Items.isEmpty())
        lb_Izbor->setCurrentRow(0);
}

void TAutoOschetForm::CellTyped(const QString &Text)
{
    markModified();
    if (pan_Izbor->isHidden())
        return;
    const int column = m_grid->currentColumn();
    if (column == KontColumn::Debit || column == KontColumn::Credit) {
        // Filtering starts from the full list, not from the entries left by the previous text, so
        // deleting a character can bring entries back.
        setChoiceItems(FilterChoices(m_fullChoices, Text));
        return;
    }
    const QString prefix = Text.trimmed();
    // For the other columns the list stays whole and the selection jumps to the first match. With
    // entries starting 3, 12 and 15, typing 1 selects 12 and typing 15 selects 15; typing 2
    // matches none and leaves the selection.
    for (int i = 0; i < lb_Izbor->count(); ++i)
        if (lb_Izbor->item(i)->text().startsWith(prefix)) {
            lb_Izbor->setCurrentRow(i);
            return;
        }
}

// While the panel is open, list keys steer it although the focus stays in the grid, and Enter
// takes the choice. With the panel closed Enter moves to the next cell. Other keys give false and
// are left to the caller.
bool TAutoOschetForm::GridKey(int Key)
{
    if (!pan_Izbor->isHidden() && IsChoiceListKey(Key)) {
        if (IsEnterKey(Key)) {
            takeChoice();
            return true;
        }
        const int step = Key == Qt::Key_PageUp ? -10 : Key == Qt::Key_PageDown ? 10 : Key == Qt::Key_Up ? -1 : 1;
        const int last = lb_Izbor->count() - 1;
        // The row is held within the list: from row 20 of 25 entries, PageDown aims at 30 and
        // stops at 24. For an empty list last is -1, and raising it to 0 keeps the bounds of clamp
        // in order.
        lb_Izbor->setCurrentRow(std::clamp(lb_Izbor->currentRow() + step, 0, std::max(last, 0)));
        return true;
    }
    if (IsEnterKey(Key)) {
        moveOn();
        return true;
    }
    return false;
}

void TAutoOschetForm::takeChoice()
{
    const QListWidgetItem *chosen = lb_Izbor->currentItem();
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (!chosen || row < 0 || column < 0)
        return;
    setCellText(row, column, ChoiceCode(chosen->text()));
    // Choosing the code already in the cell raises no cellChanged, so the mark is set here as
    // well.
    markModified();
    // This comes last. The move can rebuild the choice list, which deletes the item chosen points
    // to, and it needs the level of the account just written.
    moveOn();
}

void TAutoOschetForm::moveOn()
{
    // Without a current cell both indexes are -1, and the move starts from the first cell.
    const int row = std::max(m_grid->currentRow(), 0);
    const int column = std::max(m_grid->currentColumn(), 0);
    const QPoint next =
        NextKontCell(row, column, accountNivo(row, KontColumn::Debit), accountNivo(row, KontColumn::Credit));
    // Going past the last row adds one. The flag keeps the new empty items from counting as an
    // edit, and it is restored before setCurrentCell so that the new cell can show its choices.
    if (next.y() >= m_grid->rowCount()) {
        const bool loading = std::exchange(m_loading, true);
        m_grid->insertRow(next.y());
        for (int c = 0; c < KontColumn::Count; ++c)
            m_grid->setItem(next.y(), c, new QTableWidgetItem);
        m_loading = loading;
        applyEditable(next.y(), false);
    }
    m_grid->setCurrentCell(next.y(), next.x());
}

void TAutoOschetForm::hidePanel()
{
    pan_Izbor->hide();
}

bool TAutoOschetForm::isGridOrEditor(const QWidget *Widget) const
{
    // An open cell editor lives inside the grid's viewport, so the ancestor test covers it.
    return Widget && (Widget == m_grid || m_grid->isAncestorOf(Widget));
}

void TAutoOschetForm::focusMoved(QWidget *from, QWidget *to)
{
    // Only moves between this window's controls count: a dialog on top (the login, a
    // message) and the focus coming back from it leave the panel as it is.
    if (!from || !to || !isAncestorOf(from) || !isAncestorOf(to))
        return;
    // Leaving the grid for another control hides the panel, and coming from one shows the choices.
    // Moves between the grid, its editor and the panel change nothing, so a list in use is not
    // rebuilt.
    const bool toPanel = pan_Izbor->isAncestorOf(to);
    if (isGridOrEditor(from) && !isGridOrEditor(to) && !toPanel)
        hidePanel();
    else if (isGridOrEditor(to) && !isGridOrEditor(from) && !pan_Izbor->isAncestorOf(from))
        showChoices();
}

bool TAutoOschetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_grid && GridKey(key))
            return true;
        // Same order as for a double click: the focus first, then the choice. The key is consumed,
        // so the dialog does not handle Enter as well.
        if (watched == lb_Izbor && IsEnterKey(key)) {
            m_grid->setFocus();
            takeChoice();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAutoOschetForm::editAccounts()
{
    TKontSmeSetupForm form(m_db, this);
    form.exec();
}

void TAutoOschetForm::done(int result)
{
    // When the save fails the window stays open with its edits, and neither the connection nor the
    // settings are touched.
    if (!settleScheme())
        return;
    m_reader.reset();
    m_connected = false;
    m_settings.DirectLink = rb_Mirvek->isChecked();
    // Written whatever the result is, since the window's own close button ends in reject.
    m_settings.Write(m_iniFileName);
    QDialog::done(result);
}
