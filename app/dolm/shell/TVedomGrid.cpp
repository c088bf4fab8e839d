/*
 * Shows the payroll dataset as a table and keeps two cursors in step: the view's current cell and
 * the dataset's current record. A move started in the view first settles the record being left
 * (commit the editor, then cancel or post) and then moves the dataset; a move of the dataset comes
 * back through dataSetChanged(), which sets the cell. m_syncing marks the cell changes made to
 * follow the dataset, so that they do not start another move. The calculator button and the cached
 * row colours depend on the same record and are refreshed along these paths.
 */
#include "TVedomGrid.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "DataSet.h"
#include "DataSetModel.h"
#include "ErrorLog.h"
#include "TVedomCalcButton.h"
#include "TVedomFindBar.h"
#include "TVedomGridDelegate.h"
#include "TVedomLegendBar.h"
#include "TVedomRowIndicator.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

// The grid's construction, its settings, the cursor over the dataset's rows, the
// calculator button and the row colours. Keys, mouse and focus: TVedomGridInput.cpp;
// the find bar and the status bar: TVedomGridFind.cpp.

TVedomGrid::TVedomGrid(DataSet &qryVedom, TVedomSheet &sheet, QWidget *parent)
    : QTableView(parent), m_qryVedom(qryVedom), m_sheet(sheet)
{
    setObjectName(QStringLiteral("grid1"));
    m_model = new DataSetModel(m_qryVedom, this);
    m_model->setRowBuffered(true);
    m_model->setColumnDescriptions(VedomColumnDescriptions(m_sheet));

    m_delegate = new TVedomGridDelegate(this);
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
    // The column widths are those of the sheet's small font: 8 points, texts cut at
    // the cell's edge rather than shortened with an ellipsis.
    QFont cellFont = font();
    cellFont.setPointSize(8);
    setFont(cellFont);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    auto *indicator = new TVedomRowIndicator(this);
    indicator->SetMarkOf([this](int row) {
        // With a closed dataset dataSetRow() is -1, so no row gets a mark.
        if (row != dataSetRow())
            return TVedomRowIndicator::TMark::None;
        switch (m_qryVedom.state()) {
        case TDataSetState::Edit:
            return TVedomRowIndicator::TMark::Edited;
        case TDataSetState::Insert:
            return TVedomRowIndicator::TMark::New;
        default:
            return TVedomRowIndicator::TMark::Current;
        }
    });
    setVerticalHeader(indicator);
    // Measured after setFont() above, so the height fits the small font and not the default one.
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
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(8);
    header->setDefaultSectionSize(64);
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    for (const TVedomGridColumn &column : columns) {
        // A column without a field gets a square cell, as wide as the row is high. For the others
        // a width of 0 means the header's default of 64 set above.
        if (column.fieldName.isEmpty())
            m_widths.push_back(rowHeight);
        else
            m_widths.push_back(column.width > 0 ? column.width : header->defaultSectionSize());
    }
    applyColumnWidths();
    // Remembers a width the user has dragged. The flag leaves out the resizes made by
    // applyColumnWidths(), which would otherwise write into the list while it is being read.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingWidths && section >= 0 && section < int(m_widths.size()))
            m_widths[section] = size;
        placeCalcButton();
    });
    // The kept widths are put on again after the model has reset, so the user's own widths survive
    // a reload.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });

    // A child of the viewport, so that the rectangle from visualRect() can be used as its geometry
    // without conversion.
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

    m_qryVedom.addChangeObserver(this, [this] { dataSetChanged(); });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    // The dataset may already stand on a row; no change will report that, so the grid catches up
    // here.
    dataSetChanged();
}

TVedomGrid::~TVedomGrid()
{
    // The focus moves while the widgets go: the grid no longer follows it.
    disconnect(m_focusConnection);
    // The observer captured this, and the dataset is merely referenced here and can live on after
    // the grid.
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
    // The number of days is an input of the row colour, so colours worked out with the old number
    // no longer hold.
    m_colours.clear();
    viewport()->update();
}

void TVedomGrid::SetShowRedRowsTip(bool on)
{
    // Arms a hint that is given once: redCellPainted() switches the flag off again. The repaint
    // lets red cells already in view set it off.
    m_showRedRowsTip = on;
    if (on)
        viewport()->update();
}

void TVedomGrid::SetTipShower(
    std::function<void(const QString &title, const QString &text, const QString &name, int ms)> show)
{
    m_showTip = std::move(show);
}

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
        // Read when the chooser opens, so it belongs to the row being edited at that moment. A row
        // of 2009 passes true, one of 2008 passes false; without a current row the year is 0 and
        // false is passed too.
        const int year = m_qryVedom.active() && dataSetRow() >= 0
            ? m_qryVedom.fieldByName(QStringLiteral("godina_mesec")).asDate().year()
            : 0;
        // Needed for the hook's signature; the name is dropped and the code alone goes back to the
        // delegate.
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
    const int column = VedomGridColumnOf(fieldName);
    // An unknown field leaves the cursor where it is. Without this check the clamp in
    // setCursorColumn() would turn -1 into column 0.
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
    // Record numbers start at 1 and rows at 0: record 1 is row 0. The result -1 means that there
    // is no current row, and callers test for it.
    return m_qryVedom.active() ? m_qryVedom.recNo() - 1 : -1;
}

int TVedomGrid::lastColumn() const
{
    return int(VedomGridColumns().size()) - 1;
}

QModelIndex TVedomGrid::cell(int row, int column) const
{
    // The column is brought into range, the row is not: callers check it or take it from
    // dataSetRow().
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
    // Restores the flag's earlier value on leaving, also after an exception.
    QScopedValueRollback<bool> applying(m_applyingWidths, true);
    for (int i = 0; i < int(m_widths.size()) && i < m_model->columnCount(); ++i)
        setColumnWidth(i, m_widths[i]);
}

void TVedomGrid::dataSetChanged()
{
    m_colours.clear();
    const int row = dataSetRow();
    // The model can hold fewer rows than the dataset's position implies, for instance while it is
    // reloading; the cell then stays as it is.
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || current.row() != row) {
            // The row comes into view; the columns stay where they are (a click on
            // another row is mapped to its cell after the dataset moved).
            QScopedValueRollback<bool> syncing(m_syncing, true);
            const int horizontal = horizontalScrollBar()->value();
            // Setting the current cell would otherwise scroll it into view sideways as well.
            // scrollTo() below brings in the row, and the saved horizontal position is then put
            // back.
            setAutoScroll(false);
            setCurrentIndex(cell(row, m_column));
            setAutoScroll(true);
            scrollTo(currentIndex());
            horizontalScrollBar()->setValue(horizontal);
        }
    }
    // Just a change of row brings a parked calculator button back. Other changes of the same row,
    // such as a value being written, leave it hidden.
    if (row != m_lastRow) {
        m_lastRow = row;
        m_calcParked = false;
    }
    placeCalcButton();
    verticalHeader()->viewport()->update();
    emit statusChanged();
}

bool TVedomGrid::CommitOpenEditor()
{
    QWidget *editor = m_delegate->OpenEditor();
    // An editor the view is letting go (its rows were reset) is hidden first: its text
    // belongs to rows no longer shown, and the view no longer holds it to close.
    if (!editor || editor->isHidden())
        return true;
    // A refused value leaves the editor open with its text, and false tells the caller to stay on
    // the cell.
    if (!m_delegate->CommitEditor(editor, m_delegate->OpenEditorIndex()))
        return false;
    // NoHint keeps closeEditor() from going on to enterKey(), so committing does not move the
    // cursor by itself.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Makes the current record ready to be left; false means it must not be left. The editor is
// committed first, because its text can be the very change that makes the record modified.
bool TVedomGrid::settleRow()
{
    if (!CommitOpenEditor())
        return false;
    const TDataSetState state = m_qryVedom.state();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return true;
    // A record opened for editing but not changed is cancelled rather than posted, so entering a
    // cell and leaving it saves nothing.
    if (!m_qryVedom.modified()) {
        m_qryVedom.cancel();
        return true;
    }
    return m_sheet.PostRow();
}

bool TVedomGrid::moveToRow(int row)
{
    try {
        const int current = dataSetRow();
        // Staying on the row commits the open editor but does not post: the record remains in its
        // edit state while the cursor moves among its cells.
        if (row == current)
            return CommitOpenEditor();
        // Dropping a new row nobody filled in moves the rows after it up.
        const bool dropsNewRow = m_qryVedom.state() == TDataSetState::Insert && !m_qryVedom.modified();
        if (!settleRow())
            return false;
        if (dropsNewRow && row > current)
            --row;
        // The count and the position are read again, since settling can change both. Row 4 is
        // record 5, hence the + 1. A row out of range moves nothing and still gives true.
        if (row >= 0 && row < m_qryVedom.recordCount() && row != dataSetRow())
            m_qryVedom.moveTo(row + 1);
        return true;
    } catch (...) {
        // The callers are event handlers of the view, and an exception must not pass through Qt's
        // own code. The false returned makes them keep the cursor in place.
        HandleApplicationException(std::current_exception());
        return false;
    }
}

void TVedomGrid::setCursorColumn(int column)
{
    const int target = std::clamp(column, 0, lastColumn());
    const int row = dataSetRow();
    // Without a row the column is just remembered; dataSetChanged() uses it when a row appears.
    if (row < 0 || row >= m_model->rowCount()) {
        m_column = target;
        return;
    }
    // The rest happens in currentChanged(), which stores the column and reports it as entered.
    setCurrentIndex(cell(row, target));
}

void TVedomGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    if (!m_syncing && current.row() != dataSetRow()) {
        // A move made by code: the dataset's row is settled first.
        moveToRow(current.row());
        // The move was refused, or ended on another record. The cell goes back to the dataset's
        // row, with m_syncing set so that this does not begin a new move.
        if (currentIndex().row() != dataSetRow()) {
            QScopedValueRollback<bool> syncing(m_syncing, true);
            setCurrentIndex(cell(dataSetRow(), currentIndex().column()));
        }
        return;
    }
    // The cursor following the dataset keeps its column: no column is entered.
    const bool columnChanged = current.column() != m_column;
    m_column = current.column();
    if (columnChanged)
        columnEntered(current.column());
}

void TVedomGrid::columnEntered(int column)
{
    // Entering a column ends the parking begun by hideCalcButton().
    m_calcParked = false;
    placeCalcButton();
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    if (column >= 0 && column < int(columns.size()))
        showLegend(columns[column].legend);
    insertFirstRow();
}

void TVedomGrid::showLegend(const QString &text)
{
    if (m_legendBar->Legend() == text)
        return;
    m_legendBar->SetLegend(text);
    emit legendChanged(text);
}

QModelIndex TVedomGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || !current.isValid())
        return target;
    // The keys step over the calculator column.
    if (target.column() == CalcColumn() && current.column() != CalcColumn()) {
        // If the calculator is column 5, Right from 4 lands on 6 and Left from 6 lands on 4. Up
        // and Down keep their column and need no correction.
        if (cursorAction == MoveRight || cursorAction == MoveNext)
            target = cell(target.row(), CalcColumn() + 1);
        else if (cursorAction == MoveLeft || cursorAction == MovePrevious)
            target = cell(target.row(), CalcColumn() - 1);
    }
    if (target.row() == dataSetRow())
        return target;
    // The dataset moves before the view does, so when Qt sets the returned cell its row already
    // matches. If the record cannot be left, returning the current cell cancels the key.
    if (!moveToRow(target.row()))
        return currentIndex();
    // Takes the row from the dataset and not from target, because settling the record can shift
    // the rows.
    return cell(dataSetRow(), target.column());
}

void TVedomGrid::keyboardSearch(const QString &)
{
    // Letters typed on a cell without an editor do not jump to another row.
}

bool TVedomGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The tick columns and the calculator column have no in-place editor.
    if (index.isValid() && (isTickColumn(index.column()) || index.column() == CalcColumn()))
        return false;
    // The dataset edits its current record, so an editor on another row would write into the wrong
    // one.
    if (index.isValid() && index.row() != dataSetRow())
        return false;
    return QTableView::edit(index, trigger, event);
}

void TVedomGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // This hint means that the entry goes on as with the Enter key. It is handled after the base
    // call, when the editor has been closed.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        enterKey();
}

// ---------------------------------------------------------------------------
// The calculator button

void TVedomGrid::hideCalcButton()
{
    // The flag is needed besides hide(): scrolling, resizing and dataset changes call
    // placeCalcButton(), which would show the button again at once.
    m_calcParked = true;
    m_calcButton->hide();
}

void TVedomGrid::placeCalcButton()
{
    if (!m_calcButton)
        return; // the view lays itself out while it is being built
    const int row = dataSetRow();
    if (m_calcParked || row < 0 || row >= m_model->rowCount() || !m_sheet.CalcSickPayAvailable()) {
        m_calcButton->hide();
        return;
    }
    const QRect rect = visualRect(cell(row, CalcColumn()));
    // The rectangle is empty for a hidden column and lies outside the viewport for a cell scrolled
    // away.
    if (rect.isEmpty() || !viewport()->rect().intersects(rect)) {
        m_calcButton->hide();
        return;
    }
    m_calcButton->setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
    m_calcButton->show();
    // Keeps the button above other children of the viewport, such as an open editor.
    m_calcButton->raise();
}

void TVedomGrid::calcButtonClicked()
{
    if (!m_sheet.CalcSickPayAvailable())
        return;
    try {
        // The value being typed has to be in the record before the computation reads it; a refused
        // value stops the click here.
        if (!CommitOpenEditor())
            return;
        m_calcButton->SetDown(true);
        // Raises the button on whichever way the block is left. After an exception this happens
        // before the handler below runs, so the button is up again by the time the error is dealt
        // with.
        const auto raise = qScopeGuard([this] { m_calcButton->SetDown(false); });
        setCursorColumn(CalcColumn());
        if (m_sheet.CalcRowSickPay())
            viewport()->update();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The button is a widget and not a painted cell, so it has to be placed anew. This follows the
    // base call, because visualRect() depends on the new scroll position.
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
// Row colours and the red-rows hint

TVedomRowColour TVedomGrid::rowColour(int row) const
{
    // A row's colour is worked out once for all its cells, until the rows change.
    if (row < 0)
        return TVedomRowColour::White;
    // -1 marks a row whose colour is not known yet. dataSetChanged() and SetBrDni() empty the
    // list, which makes the colours be worked out again.
    if (row < int(m_colours.size()) && m_colours[std::size_t(row)] >= 0)
        return TVedomRowColour(m_colours[std::size_t(row)]);
    // Grows just as far as needed: if row 7 is painted first, the list gets 8 entries, and rows 0
    // to 6 stay at -1.
    if (row >= int(m_colours.size()))
        m_colours.resize(std::size_t(row) + 1, -1);
    const QVariant otrDni = valueAt(row, QStringLiteral("OtrDni"));
    const QVariant endDate = valueAt(row, QStringLiteral("EndDate"));
    const QVariant begDate = valueAt(row, QStringLiteral("BegDate"));
    const QVariant dniObez = valueAt(row, QStringLiteral("DniObez_ch222"));
    // Empty fields take part as 0 or as an invalid date, which is what the conversions of QVariant
    // give.
    const TVedomRowColour colour =
        VedomRowColour(otrDni.toDouble(), m_brDni, endDate.toDate(), begDate.toDate(), dniObez.toDouble());
    // Stored as a signed char to leave room for -1, so the colour values must stay between 0 and
    // 127.
    m_colours[std::size_t(row)] = static_cast<signed char>(colour);
    return colour;
}

void TVedomGrid::redCellPainted()
{
    if (!m_showRedRowsTip)
        return;
    // Cleared at once and not in the timer, since one paint can meet many red cells and each would
    // otherwise queue its own hint.
    m_showRedRowsTip = false;
    // Shown after the paint: a window does not open inside a paint event.
    QTimer::singleShot(0, this, [this] {
        // Looked at when the timer fires, because SetTipShower() may have changed the function
        // since the paint. Passing this as the context drops the call if the grid is gone by then.
        if (!m_showTip)
            return;
        try {
            m_showTip(QStringLiteral("Внимание!!!"),
                      QStringLiteral("Редовете които са отбелязани с червен цвят съдържат невалиден брой "
                                     "отработени дни. Моля поправете грешките..."),
                      QStringLiteral("RedRows"), 7000);
        } catch (...) {
            // The timer calls from the event loop, where an exception must not escape.
            HandleApplicationException(std::current_exception());
        }
    });
}

QVariant TVedomGrid::valueAt(int row, const QString &fieldName) const
{
    return m_model->fieldValue(row, fieldName);
}
