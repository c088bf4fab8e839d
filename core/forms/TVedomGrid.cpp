/*
 * Shows the payroll rows of a DataSet in a table and keeps two cursors in step, the view's current
 * cell and the dataset's current record. A move that starts in the view goes through moveToRow(),
 * which first commits the open editor and posts or drops the row; a move that starts in the
 * dataset arrives through dataSetChanged(). The flag m_syncing tells currentChanged() which side
 * began, so that neither drives the other in a circle. The sheet does the posting, the ticks and
 * the sick pay calculation, while the grid decides when they happen. Focus changes drive entering
 * and leaving, and with them the legend, the find mode and the calculator button.
 */
#include "TVedomGrid.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "DataSet.h"
#include "DataSetModel.h"
#include "ErrorLog.h"
#include "MessageSink.h"
#include "TVedomCalcButton.h"
#include "TVedomFindBar.h"
#include "TVedomGridDelegate.h"
#include "TVedomLegendBar.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

namespace {

// The field where typing a row begins. A row still being edited with this field blank is dropped
// when the grid is left.
const QString s_egn = QStringLiteral("EGN");

// Ctrl with the F key: the Latin letter, the letters of that key under the Bulgarian
// layouts (BDS "о", phonetic "ф") and the key's own scan code under X11 whatever the
// layout gives.
bool isFindKey(const QKeyEvent *event)
{
    // Other modifiers are not examined, so Ctrl+Shift+F starts the search too.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    const int key = event->key();
    return key == Qt::Key_F || key == 0x041E || key == 0x043E || key == 0x0424 || key == 0x0444
        || event->nativeScanCode() == 41;
}

// Where the selection goes after a click on a tick column.
int tickClickStep(const QString &field)
{
    // The step is added to the clicked column: -2 from column 7 selects column 5.
    // setCursorColumn() clamps the sum, so a step past the edge stays on the first or last column.
    if (field == QLatin1String("Falit_VnasqLi"))
        return -2;
    if (field == QLatin1String("VtoriDog"))
        return 1;
    return -1;
}

// Call it from inside a catch block: elsewhere std::current_exception() is empty and there is
// nothing to report.
void handleError()
{
    HandleApplicationException(std::current_exception());
}

} // namespace

// The dataset must outlive the grid, because the destructor still calls it to take the observer
// off.
TVedomGrid::TVedomGrid(DataSet &qryVedom, TVedomSheet &sheet, QWidget *parent)
    : QTableView(parent), m_qryVedom(qryVedom), m_sheet(sheet)
{
    setObjectName(QStringLiteral("grid1"));
    m_model = new DataSetModel(m_qryVedom, this);
    m_model->setRowBuffered(true);
    m_model->setColumnDescriptions(VedomColumnDescriptions());

    m_delegate = new TVedomGridDelegate(this);
    // The delegate paints but knows no rules: it asks the grid for a row's colour and reports back
    // when it has painted a red cell.
    m_delegate->SetRowColour([this](int row) { return rowColour(row); });
    m_delegate->SetRedOtrDniCellPainted([this] { redCellPainted(); });
    setItemDelegate(m_delegate);
    setModel(m_model);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Rows follow the font: a font 15 pixels high gives rows of 19. The Fixed mode below keeps the
    // user from dragging them.
    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = horizontalHeader();
    QFont titleFont = header->font();
    titleFont.setBold(true);
    header->setFont(titleFont);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(8);
    // Set before the widths are gathered, because a column without a width of its own takes this
    // default.
    header->setDefaultSectionSize(64);
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    for (const TVedomGridColumn &column : columns) {
        // A column bound to no field becomes as wide as a row is high, which makes its cells
        // square.
        if (column.fieldName.isEmpty())
            m_widths.push_back(rowHeight);
        else
            m_widths.push_back(column.width > 0 ? column.width : header->defaultSectionSize());
    }
    applyColumnWidths();
    // A width dragged by the user is remembered, so that the next model reset brings back that
    // width and not the initial one. Widths set by applyColumnWidths() are not stored again.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingWidths && section >= 0 && section < int(m_widths.size()))
            m_widths[section] = size;
        placeCalcButton();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });

    // A child of the viewport, so the rectangle from visualRect() serves as its geometry without
    // conversion.
    m_calcButton = new TVedomCalcButton(viewport());
    m_calcButton->hide();
    connect(m_calcButton, &TVedomCalcButton::clicked, this, [this] { calcButtonClicked(); });

    m_legendBar = new TVedomLegendBar(this);
    m_findBar = new TVedomFindBar(this);
    m_findBar->hide();
    connect(m_findBar, &TVedomFindBar::textTyped, this, [this](const QString &text) { findTyped(text); });
    connect(m_findBar, &TVedomFindBar::findNext, this, [this] { findNext(); });
    connect(m_findBar, &TVedomFindBar::findPrior, this, [this] { findPrior(); });
    connect(m_findBar, &TVedomFindBar::endFind, this, [this] { EndFind(); });

    // The observer is registered under this pointer, and the destructor removes it by the same
    // key; left behind, it would call into a destroyed grid.
    m_qryVedom.addChangeObserver(this, [this] { dataSetChanged(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    // The dataset may be open already, and no change would then announce its current row.
    dataSetChanged();
}

TVedomGrid::~TVedomGrid()
{
    m_qryVedom.removeChangeObserver(this);
}

DataSetModel &TVedomGrid::Model()
{
    return *m_model;
}

QWidget *TVedomGrid::LegendBar()
{
    return m_legendBar;
}

QWidget *TVedomGrid::FindBar()
{
    return m_findBar;
}

void TVedomGrid::SetBrDni(int brDni)
{
    m_brDni = brDni;
    viewport()->update();
}

// Switching on forces a repaint because the tip is set off by the painting of a red cell; without
// it a grid already on screen would stay silent.
void TVedomGrid::SetShowRedRowsTip(bool on)
{
    m_showRedRowsTip = on;
    if (on)
        viewport()->update();
}

void TVedomGrid::SetTipShower(
    std::function<void(const QString &title, const QString &text, const QString &name, int ms)> show)
{
    m_showTip = std::move(show);
}

// An empty hook also removes the chooser from the delegate. Otherwise the delegate gets a wrapper
// that adds the year of the current record, which the delegate does not know.
void TVedomGrid::SetNkidChooser(TChooseNkidHook hook)
{
    m_nkidHook = std::move(hook);
    if (!m_nkidHook) {
        m_delegate->SetNkidChooser(nullptr);
        return;
    }
    m_delegate->SetNkidChooser([this](QWidget *parent, QString &code) {
        if (!m_nkidHook)
            return false;
        // The hook is told whether the year is after 2008: a record of December 2008 gives false,
        // one of January 2009 gives true. Without a current record the year is 0, hence false.
        const int year = m_qryVedom.active() && dataSetRow() >= 0
            ? m_qryVedom.fieldByName(QStringLiteral("godina_mesec")).asDate().year()
            : 0;
        // The hook fills in a name as well, but only the code goes back to the delegate.
        QString name;
        return m_nkidHook(parent, year > 2008, code, name);
    });
}

void TVedomGrid::SetCalcButtonEnabled(bool on)
{
    m_calcButton->setEnabled(on);
}

void TVedomGrid::FillCategoryPickList()
{
    m_model->setPickList(VedomGridColumnOf(QStringLiteral("Vid")), m_sheet.CategoryPickList());
}

void TVedomGrid::FillDepartmentPickList()
{
    m_model->setPickList(VedomGridColumnOf(QStringLiteral("Otdel")), m_sheet.DepartmentPickList());
}

int TVedomGrid::CalcColumn() const
{
    return VedomCalcColumn();
}

void TVedomGrid::FocusField(const QString &fieldName)
{
    // An unknown field gives a negative column and leaves the cursor where it is. Without this
    // test setCursorColumn() would clamp it to the first column.
    const int column = VedomGridColumnOf(fieldName);
    if (column < 0)
        return;
    setCursorColumn(column);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

// ---------------------------------------------------------------------------
// Rows and the dataset's cursor

int TVedomGrid::dataSetRow() const
{
    // Record numbers start at 1 and view rows at 0, so record 1 is row 0. A closed dataset gives
    // -1, which callers test as "no row".
    return m_qryVedom.active() ? m_qryVedom.recNo() - 1 : -1;
}

int TVedomGrid::lastColumn() const
{
    return int(VedomGridColumns().size()) - 1;
}

QModelIndex TVedomGrid::cell(int row, int column) const
{
    // Only the column is clamped; the row must be checked by the caller.
    return m_model->index(row, std::clamp(column, 0, lastColumn()));
}

bool TVedomGrid::isTickColumn(int column) const
{
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    return column >= 0 && column < int(columns.size()) && columns[column].tick;
}

QString TVedomGrid::fieldOfColumn(int column) const
{
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    return column >= 0 && column < int(columns.size()) ? columns[column].fieldName : QString();
}

void TVedomGrid::applyColumnWidths()
{
    // The flag keeps the sectionResized handler from writing these widths back into m_widths while
    // they are being read. The rollback restores it on any way out.
    QScopedValueRollback<bool> applying(m_applyingWidths, true);
    for (int i = 0; i < int(m_widths.size()) && i < m_model->columnCount(); ++i)
        setColumnWidth(i, m_widths[i]);
}

// Brings the view after the dataset. The cursor takes the dataset's row but keeps the column in
// m_column, and m_syncing stops currentChanged() from treating this as a move to be settled.
void TVedomGrid::dataSetChanged()
{
    const int row = dataSetRow();
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || current.row() != row) {
            QScopedValueRollback<bool> syncing(m_syncing, true);
            setCurrentIndex(cell(row, m_column));
        }
    }
    // A new row lets the calculator button appear again after hideCalcButton() has parked it; a
    // change within the same row leaves it parked.
    if (row != m_lastRow) {
        m_lastRow = row;
        m_calcParked = false;
    }
    placeCalcButton();
    emit statusChanged();
}

// True means that no editor is left open. On false the value was not accepted and the editor
// stays, so the caller must not move or post.
bool TVedomGrid::commitOpenEditor()
{
    QWidget *editor = m_delegate->OpenEditor();
    if (!editor)
        return true;
    if (!m_delegate->CommitEditor(editor, m_delegate->OpenEditorIndex()))
        return false;
    // NoHint matters: with SubmitModelCache closeEditor() would run enterKey() and move the cursor
    // in the middle of the caller's work.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Makes the current row ready to be left. Callers go on only when this returns true; false means
// that the editor or the sheet refused, and the unsaved row must stay current.
bool TVedomGrid::settleRow()
{
    if (!commitOpenEditor())
        return false;
    const TDataSetState state = m_qryVedom.state();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return true;
    // A row opened for editing but not changed is cancelled instead of posted, so an untouched new
    // row disappears here.
    if (!m_qryVedom.modified()) {
        m_qryVedom.cancel();
        return true;
    }
    return m_sheet.PostRow();
}

// The one way by which the view moves the dataset. A row outside the dataset is no failure: the
// current row is settled, the dataset stays and the result is true, so callers read dataSetRow()
// afterwards.
bool TVedomGrid::moveToRow(int row)
{
    try {
        const int current = dataSetRow();
        // Staying in the row commits the editor but does not post, so a row can be filled cell by
        // cell.
        if (row == current)
            return commitOpenEditor();
        // Dropping a new row nobody filled in moves the rows after it up.
        const bool dropsNewRow = m_qryVedom.state() == TDataSetState::Insert && !m_qryVedom.modified();
        if (!settleRow())
            return false;
        // With an untouched new row at 2 and a target of 5, the wanted record has moved up to row
        // 4 once the new row is gone. Targets above the new row keep their number.
        if (dropsNewRow && row > current)
            --row;
        if (row >= 0 && row < m_qryVedom.recordCount() && row != dataSetRow())
            m_qryVedom.moveTo(row + 1);
        return true;
    } catch (...) {
        handleError();
        return false;
    }
}

// Without a row there is no cell to select, so the column is only remembered and dataSetChanged()
// uses it when a row appears.
void TVedomGrid::setCursorColumn(int column)
{
    const int target = std::clamp(column, 0, lastColumn());
    const int row = dataSetRow();
    if (row < 0 || row >= m_model->rowCount()) {
        m_column = target;
        return;
    }
    setCurrentIndex(cell(row, target));
}

// Handles both directions. When the dataset has moved first, or only the column changes, the
// column is recorded; when the view has moved to another row, the dataset is made to follow.
void TVedomGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    if (!m_syncing && current.row() != dataSetRow()) {
        // A move made by code: the dataset's row is settled first.
        moveToRow(current.row());
        // The move was refused or ended on another row, for example after a dropped new row. The
        // cursor then goes back to the dataset's row under m_syncing, so that this correction
        // starts no further move.
        if (currentIndex().row() != dataSetRow()) {
            QScopedValueRollback<bool> syncing(m_syncing, true);
            setCurrentIndex(cell(dataSetRow(), currentIndex().column()));
        }
        return;
    }
    // The cursor following the dataset keeps its column: no column is entered.
    const bool columnChanged = current.column() != m_column;
    // Kept apart from the current index, which may become invalid; the next row is then entered in
    // the same column.
    m_column = current.column();
    if (columnChanged)
        columnEntered(current.column());
}

// Runs when the cursor changes column, not when it only follows the dataset to another row.
// Entering a column also frees the parked calculator button.
void TVedomGrid::columnEntered(int column)
{
    m_calcParked = false;
    placeCalcButton();
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    if (column >= 0 && column < int(columns.size()))
        showLegend(columns[column].legend);
    insertFirstRow();
}

void TVedomGrid::showLegend(const QString &text)
{
    // An unchanged text raises no signal, so moving between columns with the same legend costs
    // nothing.
    if (m_legendBar->Legend() == text)
        return;
    m_legendBar->SetLegend(text);
    emit legendChanged(text);
}

// Called by the view for the navigation keys, before the current index changes. The row is
// therefore settled here, and a refusal is answered with the present index, which leaves the
// cursor in place.
QModelIndex TVedomGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || !current.isValid())
        return target;
    // The keys step over the calculator column.
    if (target.column() == CalcColumn() && current.column() != CalcColumn()) {
        // With the calculator in column 10, Right from 9 lands on 11 and Left from 11 lands on 9.
        // Other moves that end on the column are left alone.
        if (cursorAction == MoveRight || cursorAction == MoveNext)
            target = cell(target.row(), CalcColumn() + 1);
        else if (cursorAction == MoveLeft || cursorAction == MovePrevious)
            target = cell(target.row(), CalcColumn() - 1);
    }
    if (target.row() == dataSetRow())
        return target;
    if (!moveToRow(target.row()))
        return currentIndex();
    // The row is read again from the dataset, since dropping a new row can make it differ from the
    // target.
    return cell(dataSetRow(), target.column());
}

bool TVedomGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The tick columns and the calculator column have no in-place editor.
    if (index.isValid() && (isTickColumn(index.column()) || index.column() == CalcColumn()))
        return false;
    // Editing works on the dataset's current record, so a cell of another row opens no editor
    // before the dataset has moved there.
    if (index.isValid() && index.row() != dataSetRow())
        return false;
    return QTableView::edit(index, trigger, event);
}

// The hint SubmitModelCache stands for Enter pressed in the editor: once it is closed, the cursor
// goes on as enterKey() directs.
void TVedomGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        enterKey();
}

// ---------------------------------------------------------------------------
// Keys and mouse

void TVedomGrid::keyPressEvent(QKeyEvent *event)
{
    // Exceptions end here, as they must not pass through Qt's event loop. A case that returns has
    // used up its key; one that breaks leaves it to the base class below.
    try {
        if (isFindKey(event)) {
            event->accept();
            // While a search is running the key is swallowed, so the text already typed is not
            // cleared.
            if (!m_finding)
                StartFind();
            return;
        }
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        const bool inserting = m_qryVedom.active() && m_qryVedom.state() == TDataSetState::Insert;
        switch (event->key()) {
        case Qt::Key_F9:
            event->accept();
            if (commitOpenEditor())
                postRow();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            if (commitOpenEditor())
                enterKey();
            return;
        case Qt::Key_Space:
            if (plain && currentIndex().isValid() && isTickColumn(currentIndex().column())) {
                event->accept();
                // Read before the dialog opens, so the answer applies to the cell on which the key
                // was pressed.
                const int column = currentIndex().column();
                // The question is whether to give up the change, so the answer No carries it out.
                // A mouse click toggles without asking.
                if (MessageDlg(QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?"),
                               TMsgDlgType::mtConfirmation, {mbYes, mbNo})
                    == mrNo)
                    m_sheet.ToggleTick(fieldOfColumn(column));
                // The cursor goes one column on whatever the answer was.
                setCursorColumn(column + 1);
                return;
            }
            break;
        case Qt::Key_Escape:
            // With an editor open, Escape belongs to the editor; without one it gives up the
            // changes of the whole row.
            if (!m_delegate->OpenEditor() && m_qryVedom.active()
                && (m_qryVedom.state() == TDataSetState::Edit || inserting)) {
                event->accept();
                cancelRow();
                return;
            }
            break;
        case Qt::Key_Down:
            if (plain && m_qryVedom.active()) {
                // An untouched new row is already waiting for input, so Down does nothing instead
                // of dropping it and adding another.
                if (inserting && !m_qryVedom.modified() && !m_delegate->OpenEditor()) {
                    event->accept();
                    return;
                }
                if (dataSetRow() == m_model->rowCount() - 1) {
                    // Past the last row a new row is appended.
                    event->accept();
                    appendRow();
                    return;
                }
            }
            break;
        case Qt::Key_Up:
            if (plain && inserting && !m_qryVedom.modified() && !m_delegate->OpenEditor()) {
                // A new row nobody filled in disappears.
                event->accept();
                cancelRow();
                return;
            }
            break;
        default:
            break;
        }
    } catch (...) {
        handleError();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Enter walks through the row from left to right and from its last column to the EGN column of the
// next row.
void TVedomGrid::enterKey()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    try {
        if (current.column() == lastColumn()) {
            const int row = dataSetRow();
            // On the last row Enter appends a new one, but not while that row is itself being
            // inserted. In that case moveToRow() is asked for a row past the end, which settles
            // the new row.
            if (row == m_model->rowCount() - 1 && m_qryVedom.state() != TDataSetState::Insert) {
                if (!settleRow())
                    return;
                m_qryVedom.append();
            } else if (!moveToRow(row + 1)) {
                return;
            }
            setCursorColumn(VedomGridColumnOf(s_egn));
            return;
        }
        int next = current.column() + 1;
        // As with the arrow keys, the calculator column is skipped: from 9 the cursor goes to 11
        // when the calculator is in 10.
        if (next == CalcColumn())
            ++next;
        setCursorColumn(next);
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::appendRow()
{
    try {
        // A row that cannot be posted stays current with its changes, and nothing is appended.
        if (!settleRow())
            return;
        m_qryVedom.append();
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::postRow()
{
    // The state is asked only of an open dataset; a closed one counts as Inactive and nothing is
    // posted. Exceptions are left to keyPressEvent(), which calls this.
    const TDataSetState state = m_qryVedom.active() ? m_qryVedom.state() : TDataSetState::Inactive;
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        m_sheet.PostRow();
}

void TVedomGrid::cancelRow()
{
    try {
        m_qryVedom.cancel();
    } catch (...) {
        handleError();
    }
}

// The cursor moves only when the toggle threw nothing; after an error it stays on the tick.
void TVedomGrid::toggleTick(int column, int selectionStep)
{
    try {
        m_sheet.ToggleTick(fieldOfColumn(column));
    } catch (...) {
        handleError();
        return;
    }
    setCursorColumn(column + selectionStep);
}

void TVedomGrid::insertFirstRow()
{
    try {
        // Acts only on an open, empty and writable dataset, so it can be called on every entry
        // into the grid or a column without adding rows to a filled one.
        if (!m_qryVedom.active() || !m_qryVedom.isEmpty() || m_qryVedom.readOnly())
            return;
        m_qryVedom.insert();
        // The dataset is empty, so the first row can take number 1 without a search for the next
        // free one.
        m_qryVedom.fieldByName(QStringLiteral("Nomer")).setAsInteger(1);
        setCursorColumn(VedomGridColumnOf(s_egn));
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = QPersistentModelIndex();
    const QModelIndex index = indexAt(event->position().toPoint());
    // The row being left is settled before the base class moves the cursor. If it is refused, the
    // press goes no further, and m_pressed stays empty, so the release toggles no tick.
    if (index.isValid() && index.row() != dataSetRow()) {
        if (!moveToRow(index.row())) {
            event->accept();
            return;
        }
        // With an untouched new row at 2, a click on row 5 takes the dataset to row 4. Index 5 now
        // shows another record, so passing the press on would select the wrong one.
        if (dataSetRow() != index.row()) {
            // The rows moved up under the mouse (a dropped new row).
            setCursorColumn(index.column());
            event->accept();
            return;
        }
    }
    if (event->button() == Qt::LeftButton)
        m_pressed = index;
    QTableView::mousePressEvent(event);
}

void TVedomGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click on a tick cell toggles it again, as a click does.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && isTickColumn(index.column())) {
        // Qt sends this event in place of the second press, so the cell is recorded here for the
        // release that follows. The base class is left out.
        m_pressed = index;
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TVedomGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A tick toggles only when press and release hit the same cell of the dataset's current row;
    // dragging off the cell before letting go cancels it. A model reset in between invalidates the
    // persistent index and cancels it as well.
    const bool tickClick = event->button() == Qt::LeftButton && index.isValid() && m_pressed.isValid()
        && index == QModelIndex(m_pressed) && isTickColumn(index.column()) && index.row() == dataSetRow();
    m_pressed = QPersistentModelIndex();
    QTableView::mouseReleaseEvent(event);
    if (tickClick)
        toggleTick(index.column(), tickClickStep(fieldOfColumn(index.column())));
}

// ---------------------------------------------------------------------------
// Entering and leaving the grid

bool TVedomGrid::insideGrid(const QWidget *widget) const
{
    if (!widget)
        return false;
    // Both bars are created as children of the grid, so they must be ruled out before
    // isAncestorOf(). Typing in the find bar thus counts as being outside the grid.
    if (m_findBar == widget || m_findBar->isAncestorOf(widget) || m_legendBar == widget
        || m_legendBar->isAncestorOf(widget))
        return false;
    return widget == this || isAncestorOf(widget);
}

void TVedomGrid::focusChanged(QWidget *, QWidget *now)
{
    // Focus passing between the grid and its own editor is no new entry; only the status text is
    // refreshed.
    if (insideGrid(now)) {
        if (!m_inside)
            gridEnter();
        else
            emit statusChanged();
        return;
    }
    // Focus passing to another window (a message, a dialog) does not leave the grid.
    if (m_inside && now && now->window() == window())
        gridLeave();
}

void TVedomGrid::gridEnter()
{
    // Set first, because EndFind() gives the focus to the grid and the focus change this may raise
    // must not enter a second time.
    m_inside = true;
    if (m_finding)
        EndFind();
    emit statusChanged();
    hideCalcButton();
    const QModelIndex current = currentIndex();
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    const int column = current.isValid() ? current.column() : m_column;
    if (column >= 0 && column < int(columns.size()))
        showLegend(columns[column].legend);
    emit gridEntered();
    insertFirstRow();
}

void TVedomGrid::gridLeave()
{
    m_inside = false;
    try {
        commitOpenEditor();
        // A row under edit without an EGN is thrown away. One with an EGN is not posted here and
        // keeps its edit state after the focus has gone.
        const TDataSetState state = m_qryVedom.active() ? m_qryVedom.state() : TDataSetState::Inactive;
        if ((state == TDataSetState::Edit || state == TDataSetState::Insert)
            && m_qryVedom.fieldByName(s_egn).asString().trimmed().isEmpty())
            m_qryVedom.cancel();
    } catch (...) {
        handleError();
    }
    showLegend(QString());
    hideCalcButton();
    emit statusChanged();
}

// ---------------------------------------------------------------------------
// The calculator button

void TVedomGrid::hideCalcButton()
{
    // Parking outlasts the later calls of placeCalcButton() on scrolling or resizing; the button
    // comes back with the next change of row or column.
    m_calcParked = true;
    m_calcButton->hide();
}

// Works out from scratch whether and where the button is shown, so it can be called at any time.
// It needs an existing current row, no parking and a sheet that offers the calculation.
void TVedomGrid::placeCalcButton()
{
    const int row = dataSetRow();
    if (m_calcParked || row < 0 || row >= m_model->rowCount() || !m_sheet.CalcSickPayAvailable()) {
        m_calcButton->hide();
        return;
    }
    const QRect rect = visualRect(cell(row, CalcColumn()));
    // A hidden column gives an empty rectangle and a cell scrolled away lies outside the viewport;
    // in both cases there is nowhere to show the button.
    if (rect.isEmpty() || !viewport()->rect().intersects(rect)) {
        m_calcButton->hide();
        return;
    }
    m_calcButton->setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
    m_calcButton->show();
    m_calcButton->raise();
}

void TVedomGrid::calcButtonClicked()
{
    if (!m_sheet.CalcSickPayAvailable())
        return;
    try {
        // The calculation must see the value still in the editor, so a refused value stops it.
        if (!commitOpenEditor())
            return;
        m_calcButton->SetDown(true);
        // The button stays pressed during the calculation, and the guard raises it again even when
        // an exception leaves the block.
        const auto raise = qScopeGuard([this] { m_calcButton->SetDown(false); });
        setCursorColumn(CalcColumn());
        if (m_sheet.CalcRowSickPay())
            viewport()->update();
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::scrollContentsBy(int dx, int dy)
{
    // The button has fixed coordinates and is no part of a cell, so it is placed again after the
    // base class has moved the contents. The resize and geometry handlers below keep the same
    // order.
    QTableView::scrollContentsBy(dx, dy);
    placeCalcButton();
}

void TVedomGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeCalcButton();
}

void TVedomGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeCalcButton();
}

// ---------------------------------------------------------------------------
// Find

void TVedomGrid::StartFind()
{
    if (m_finding)
        return;
    try {
        // A search moves the dataset from row to row, so an unfinished row is settled before the
        // find mode begins.
        if (!settleRow())
            return;
    } catch (...) {
        handleError();
        return;
    }
    m_finding = true;
    m_legendBar->hide();
    m_findBar->Clear();
    m_findBar->show();
    // Whole rows are selected during a search. The new behaviour does not widen the existing
    // selection, so the current row is selected again by hand.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit findToggled(true);
    // Moving the focus to the find bar counts as leaving the grid and runs gridLeave(), so it
    // comes last, when the find mode is fully set up.
    m_findBar->Edit()->setFocus();
}

void TVedomGrid::EndFind()
{
    if (!m_finding)
        return;
    // Cleared first, so that the setFocus() below, which leads to gridEnter(), does not end the
    // search again.
    m_finding = false;
    m_findList.Clear();
    m_findBar->hide();
    m_legendBar->show();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    emit findToggled(false);
    setFocus();
}

// The list is loaded at the first search and not when the bar opens. It covers the month of the
// current record; a closed or empty dataset has none, and callers then report no match.
bool TVedomGrid::ensureFindList()
{
    if (m_findList.Loaded())
        return true;
    if (!m_qryVedom.active() || m_qryVedom.isEmpty())
        return false;
    const QDate month = m_qryVedom.fieldByName(QStringLiteral("godina_mesec")).asDate();
    m_findList.Load(month);
    return true;
}

// Takes the number found in the list, negative for none. Without a match the cursor stays; with
// one, the dataset is positioned by nomer and the view follows through dataSetChanged().
void TVedomGrid::showMatch(int nomer)
{
    if (nomer < 0) {
        m_findBar->SetMatch(TVedomFindBar::TMatch::NotFound);
        return;
    }
    m_findBar->SetMatch(TVedomFindBar::TMatch::Found);
    if (!settleRow())
        return;
    m_qryVedom.locate({QStringLiteral("nomer")}, {nomer});
}

void TVedomGrid::findTyped(const QString &text)
{
    try {
        // An empty text is neither found nor missing, so the bar returns to its neutral state and
        // the cursor stays.
        if (text.isEmpty()) {
            m_findBar->SetMatch(TVedomFindBar::TMatch::None);
            return;
        }
        showMatch(ensureFindList() ? m_findList.FindFirst(text) : -1);
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::findNext()
{
    try {
        // The text is read from the bar at each step, so the search goes on with what stands there
        // now.
        const QString text = m_findBar->Edit()->text();
        showMatch(ensureFindList() ? m_findList.FindNext(text) : -1);
    } catch (...) {
        handleError();
    }
}

void TVedomGrid::findPrior()
{
    try {
        const QString text = m_findBar->Edit()->text();
        showMatch(ensureFindList() ? m_findList.FindPrior(text) : -1);
    } catch (...) {
        handleError();
    }
}

// ---------------------------------------------------------------------------
// Status bar, row colours, the red-rows hint

QString TVedomGrid::StatusCaption() const
{
    // The same condition as in StatusText(); the two must agree, or the caption would announce a
    // selection beside a hint.
    const bool selected = insideGrid(QApplication::focusWidget()) && m_qryVedom.active() && !m_qryVedom.isEmpty();
    return selected ? QStringLiteral("Избран:") : QStringLiteral("Помощ:");
}

QString TVedomGrid::StatusText(const QString &appHint) const
{
    const bool selected = insideGrid(QApplication::focusWidget()) && m_qryVedom.active() && !m_qryVedom.isEmpty();
    if (selected)
        return QStringLiteral("   ") + m_qryVedom.fieldByName(QStringLiteral("IME")).asString();
    return QStringLiteral("   ") + appHint;
}

// Values are read through the model by row number and not from the current record, so painting a
// row does not move the dataset. An empty value counts as 0 or as an invalid date.
TVedomRowColour TVedomGrid::rowColour(int row) const
{
    const QVariant otrDni = valueAt(row, QStringLiteral("OtrDni"));
    const QVariant endDate = valueAt(row, QStringLiteral("EndDate"));
    const QVariant begDate = valueAt(row, QStringLiteral("BegDate"));
    const QVariant dniObez = valueAt(row, QStringLiteral("DniObez_ch222"));
    return VedomRowColour(otrDni.toDouble(), m_brDni, endDate.toDate(), begDate.toDate(), dniObez.toDouble());
}

void TVedomGrid::redCellPainted()
{
    if (!m_showRedRowsTip)
        return;
    // Cleared before the timer is started, so several red cells in one paint give one tip.
    // SetShowRedRowsTip() has to arm it again.
    m_showRedRowsTip = false;
    // Shown after the paint: a window does not open inside a paint event.
    QTimer::singleShot(0, this, [this] {
        if (!m_showTip)
            return;
        try {
            m_showTip(QStringLiteral("Внимание!!!"),
                      QStringLiteral("Редовете които са отбелязани с червен цвят съдържат невалиден брой "
                                     "отработени дни. Моля поправете грешките..."),
                      QStringLiteral("RedRows"), 7000);
        } catch (...) {
            handleError();
        }
    });
}

QVariant TVedomGrid::valueAt(int row, const QString &fieldName) const
{
    return m_model->fieldValue(row, fieldName);
}
