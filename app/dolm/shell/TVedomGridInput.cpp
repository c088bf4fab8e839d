/*
 * Turns keys, mouse clicks and focus changes into moves of the dataset and changes of its current
 * row. Actions that lead to another row go through settleRow or moveToRow first, and a refusal
 * ends them with the cursor left on its row. A mouse press notes its cell in m_pressed, and the
 * release toggles a tick only on that same cell. focusChanged compares the new focus with
 * m_inside, so that gridEnter and gridLeave run once per crossing and not when the focus moves
 * between the grid and its cell editors.
 */
#include "TVedomGrid.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "DataSet.h"
#include "DataSetModel.h"
#include "ErrorLog.h"
#include "MessageSink.h"
#include "TVedomFindBar.h"
#include "TVedomGridDelegate.h"
#include "TVedomLegendBar.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

// The grid's keys, its mouse clicks and the focus entering and leaving it.

namespace {

const QString s_egn = QStringLiteral("EGN");

// Ctrl with the F key: the Latin letter, the letters of that key under the Bulgarian
// layouts (BDS "о", phonetic "ф") and the key's own scan code under X11 whatever the
// layout gives.
bool isFindKey(const QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    const int key = event->key();
    // Both cases of each Cyrillic letter are listed, since key() may report either one.
    return key == Qt::Key_F || key == 0x041E || key == 0x043E || key == 0x0424 || key == 0x0444
        || event->nativeScanCode() == 41;
}

// Where the selection goes after a click on a tick column.
int tickClickStep(const QString &field)
{
    // toggleTick adds the step to the clicked column: from column 20, -2 leads to 18, 1 to 21 and
    // the general -1 to 19.
    if (field == QLatin1String("Falit_VnasqLi"))
        return -2;
    if (field == QLatin1String("VtoriDog"))
        return 1;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Keys and mouse

void TVedomGrid::keyPressEvent(QKeyEvent *event)
{
    try {
        // Tested before the switch, so it works in any state of the row. While searching, the key
        // is swallowed and does nothing.
        if (isFindKey(event)) {
            event->accept();
            if (!m_finding)
                StartFind();
            return;
        }
        // The keypad modifier is not tested, so the arrow keys of the numeric keypad count as
        // plain.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        const bool inserting = m_qryVedom.active() && m_qryVedom.state() == TDataSetState::Insert;
        switch (event->key()) {
        case Qt::Key_F9:
            event->accept();
            // The text of an open editor has to be in the row before it is posted; a refused text
            // stops the post.
            if (CommitOpenEditor())
                postRow();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            if (CommitOpenEditor())
                enterKey();
            return;
        case Qt::Key_Space:
            if (plain && currentIndex().isValid() && isTickColumn(currentIndex().column())) {
                event->accept();
                const int column = currentIndex().column();
                // The question asks whether to give up the change, so No is the answer that
                // toggles the tick. Any other answer leaves it alone, and the cursor moves one
                // column on in either case.
                if (MessageDlg(QStringLiteral("Желаете ли да се окажете от промяната на тази отметка?"),
                               TMsgDlgType::mtConfirmation, {mbYes, mbNo})
                    == mrNo)
                    m_sheet.ToggleTick(fieldOfColumn(column));
                setCursorColumn(column + 1);
                return;
            }
            break;
        case Qt::Key_Escape:
            // While a cell editor is open, Escape is left to the base class; the pending row is
            // cancelled only without one.
            if (!m_delegate->OpenEditor() && m_qryVedom.active()
                && (m_qryVedom.state() == TDataSetState::Edit || inserting)) {
                event->accept();
                cancelRow();
                return;
            }
            break;
        case Qt::Key_Down:
            if (plain && m_qryVedom.active()) {
                // On a new row nobody filled in, Down does nothing, so empty rows cannot pile up
                // one after another.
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
        // Exceptions must not pass through Qt's event handling, so they end here, and the key does
        // not reach the base class afterwards.
        HandleApplicationException(std::current_exception());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Walks along the row and steps over the calculator: with CalcColumn() at 30, Enter in column 29
// goes to 31. From the last column it goes on to the EGN cell of the next row.
void TVedomGrid::enterKey()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    try {
        if (current.column() == lastColumn()) {
            const int row = dataSetRow();
            // A last row still being inserted takes the other branch, where moveToRow settles it
            // instead of another row being appended here.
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
        if (next == CalcColumn())
            ++next;
        setCursorColumn(next);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::appendRow()
{
    try {
        if (!settleRow())
            return;
        m_qryVedom.append();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

// Errors are not caught here but reach the handler in keyPressEvent. A closed dataset counts as
// Inactive and posts nothing.
void TVedomGrid::postRow()
{
    const TDataSetState state = m_qryVedom.active() ? m_qryVedom.state() : TDataSetState::Inactive;
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        m_sheet.PostRow();
}

void TVedomGrid::cancelRow()
{
    try {
        m_qryVedom.cancel();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::toggleTick(int column, int selectionStep)
{
    try {
        m_sheet.ToggleTick(fieldOfColumn(column));
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return;
    }
    // Reached only when the toggle went through; after an error the cursor stays where it was.
    setCursorColumn(column + selectionStep);
}

void TVedomGrid::insertFirstRow()
{
    try {
        // This runs each time the grid is entered, so it must do nothing unless the dataset is
        // open, writable and empty. Being empty is also what lets the new row take number 1.
        if (!m_qryVedom.active() || !m_qryVedom.isEmpty() || m_qryVedom.readOnly())
            return;
        m_qryVedom.insert();
        m_qryVedom.fieldByName(QStringLiteral("Nomer")).setAsInteger(1);
        setCursorColumn(VedomGridColumnOf(s_egn));
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = QPersistentModelIndex();
    const QModelIndex index = indexAt(event->position().toPoint());
    // The dataset moves before the view handles the click. After a refused post the click is
    // swallowed and m_pressed stays empty, so the release toggles nothing.
    if (index.isValid() && index.row() != dataSetRow()) {
        if (!moveToRow(index.row())) {
            event->accept();
            return;
        }
        // When an untouched new row at index 3 is dropped, the clicked row 7 becomes row 6. The
        // index taken before the move is then stale, and the view would put the cursor on the
        // wrong row.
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
        m_pressed = index;
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TVedomGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Worked out before m_pressed is cleared; the toggle itself waits until the view has finished
    // its own handling of the release. A press dragged to another cell toggles nothing.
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
    // The bars can be children of the grid, so they are ruled out before the ancestor test; typing
    // in the find bar would otherwise count as being in the grid. An open cell editor does count
    // as inside.
    if (m_findBar == widget || m_findBar->isAncestorOf(widget) || m_legendBar == widget
        || m_legendBar->isAncestorOf(widget))
        return false;
    return widget == this || isAncestorOf(widget);
}

// A null new widget, as when the application loses the focus, changes nothing: m_inside stays on
// and the pending row is left alone.
void TVedomGrid::focusChanged(QWidget *, QWidget *now)
{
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
    // Set before EndFind, whose setFocus can bring another focus change; with the flag on, that
    // one does not enter the grid a second time.
    m_inside = true;
    if (m_finding)
        EndFind();
    emit statusChanged();
    hideCalcButton();
    const QModelIndex current = currentIndex();
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    // Without a current cell, as in an empty grid, the remembered column decides which legend is
    // shown.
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
        // Written first, so that an EGN still in the open editor counts in the test below. A row
        // with an EGN keeps its pending change, neither posted nor cancelled here.
        CommitOpenEditor();
        const TDataSetState state = m_qryVedom.active() ? m_qryVedom.state() : TDataSetState::Inactive;
        if ((state == TDataSetState::Edit || state == TDataSetState::Insert)
            && m_qryVedom.fieldByName(s_egn).asString().trimmed().isEmpty())
            m_qryVedom.cancel();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
    showLegend(QString());
    hideCalcButton();
    emit statusChanged();
}
