/*
 * Switches the grid in and out of searching, looks up the typed text and supplies the two
 * status-bar texts. A search asks m_findList for a row number and showMatch locates that number in
 * the dataset, whose current row the cursor follows. The list is loaded at the first search, for
 * the month of the dataset's current row, and stays until EndFind clears it.
 */
#include "TVedomGrid.h"

#include <exception>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>

#include "DataSet.h"
#include "ErrorLog.h"
#include "TVedomFindBar.h"
#include "TVedomLegendBar.h"

// The grid's find bar and its status-bar texts.

// ---------------------------------------------------------------------------
// Find

void TVedomGrid::StartFind()
{
    if (m_finding)
        return;
    try {
        // When the pending row is refused, searching does not start and neither the bars nor the
        // selection change.
        if (!settleRow())
            return;
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return;
    }
    m_finding = true;
    m_legendBar->hide();
    m_findBar->Clear();
    m_findBar->show();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit findToggled(true);
    m_findBar->Edit()->setFocus();
}

void TVedomGrid::EndFind()
{
    if (!m_finding)
        return;
    // Reset before the focus moves, because the grid getting the focus runs gridEnter, which calls
    // EndFind while this flag is on.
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

// False for a closed or empty dataset; the callers then pass -1 on, which shows as not found.
bool TVedomGrid::ensureFindList()
{
    if (m_findList.Loaded())
        return true;
    if (!m_qryVedom.active() || m_qryVedom.isEmpty())
        return false;
    const QDate month = m_qryVedom.fieldByName(QStringLiteral("godina_mesec")).asDate();
    m_findList.Load(m_qryVedom.database(), month);
    return true;
}

// A negative number means no match. The found mark is set before the row is settled, so it stays
// even when a refused post keeps the cursor where it is.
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
        // An emptied text takes the mark off and leaves the cursor on its row, without loading the
        // list.
        if (text.isEmpty()) {
            m_findBar->SetMatch(TVedomFindBar::TMatch::None);
            return;
        }
        showMatch(ensureFindList() ? m_findList.FindFirst(text) : -1);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::findNext()
{
    try {
        const QString text = m_findBar->Edit()->text();
        showMatch(ensureFindList() ? m_findList.FindNext(text) : -1);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

void TVedomGrid::findPrior()
{
    try {
        const QString text = m_findBar->Edit()->text();
        showMatch(ensureFindList() ? m_findList.FindPrior(text) : -1);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}

// ---------------------------------------------------------------------------
// Status bar

QString TVedomGrid::StatusCaption() const
{
    // The find bar does not count as inside the grid, so the application's hint is shown while
    // typing there. StatusText tests the same condition, and the two must stay alike for caption
    // and text to match.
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
