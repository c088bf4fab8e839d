#pragma once

#include <functional>
#include <vector>

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QTableView>

#include "ChooseNkidHook.h"
#include "VedomFind.h"
#include "VedomRowColour.h"

class DataSet;
class DataSetModel;
class TVedomCalcButton;
class TVedomFindBar;
class TVedomGridDelegate;
class TVedomLegendBar;
class TVedomSheet;

// The payroll sheet grid of the main window (grid1): the month's rows of the sheet
// dataset in 43 numbered columns (the calculator column " *" after BolnDni), rows
// coloured by their state, Boolean columns drawn as ticks and toggled by a click,
// the calculator button over the current row's calculator cell, the legend bar and
// the find bar.
//
// The grid edits by row: a cell edit changes only the current row's buffer; the row
// is posted through the sheet's post wrapper when the cursor leaves it (a row nobody
// changed is cancelled instead), by F9 and by Enter on the last column. A refused
// post keeps the cursor on the row. Leaving the grid drops a pending change whose
// EGN is empty. Every error of a key, a click or an edit goes to the application-wide
// handler.
//
// The dataset and the sheet outlive the grid. The legend bar and the find bar are
// children of the grid until the window puts them in its layout; they share one place
// (the find bar shows while searching).
class TVedomGrid : public QTableView
{
    Q_OBJECT
public:
    TVedomGrid(DataSet &qryVedom, TVedomSheet &sheet, QWidget *parent = nullptr);
    ~TVedomGrid() override;

    DataSetModel &Model();
    QWidget *LegendBar();
    QWidget *FindBar();
    TVedomFindBar *FindPanel() const { return m_findBar; }
    TVedomLegendBar *LegendPanel() const { return m_legendBar; }
    TVedomCalcButton *CalcButton() const { return m_calcButton; }

    // The working days of the shown month (0 = not set), for the row colours.
    void SetBrDni(int brDni);
    int BrDni() const { return m_brDni; }
    // While on, the first red OtrDni cell drawn shows the red-rows hint once.
    void SetShowRedRowsTip(bool on);
    bool ShowRedRowsTip() const { return m_showRedRowsTip; }
    // Shows a hint balloon (title, text, hint name, milliseconds).
    void SetTipShower(std::function<void(const QString &title, const QString &text, const QString &name, int ms)> show);
    // The economic-activity chooser behind the ellipsis of column 12; without one the
    // column is edited as text.
    void SetNkidChooser(TChooseNkidHook hook);
    // The calculator button is disabled in a locked month.
    void SetCalcButtonEnabled(bool on);
    void FillCategoryPickList();
    void FillDepartmentPickList();
    // The grid column of the calculator (the model's column, 0-based).
    int CalcColumn() const;
    // Puts the cursor on the column of the field in the current row.
    void FocusField(const QString &fieldName);
    // Writes the text of an open cell editor into the row through the model (as Tab
    // does) and closes the editor; an unchanged text writes nothing. False when the
    // text was refused: the reason was shown once and the editor stays open with it.
    // Every action of the window that checks, posts, saves, switches the month or
    // closes calls it first and does not run on false.
    bool CommitOpenEditor();

    // The find bar: StartFind posts a pending edit, shows the bar instead of the legend
    // and selects whole rows; EndFind undoes it and focuses the grid.
    void StartFind();
    void EndFind();
    bool Finding() const { return m_finding; }

    // The status bar: "Избран:" and three blanks with the current row's IME while the
    // grid has the focus and the sheet is not empty; otherwise "Помощ:" and three
    // blanks with the application's hint.
    QString StatusCaption() const;
    QString StatusText(const QString &appHint) const;

    // Letters typed on a cell without an editor do nothing (no jump to a row).
    void keyboardSearch(const QString &search) override;

signals:
    void gridEntered();
    void statusChanged();
    void legendChanged(const QString &text);
    // The find bar was opened (true) or closed: the window's search button follows.
    void findToggled(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    int dataSetRow() const;
    int lastColumn() const;
    QModelIndex cell(int row, int column) const;
    bool isTickColumn(int column) const;
    QString fieldOfColumn(int column) const;

    // The dataset changed: the cursor follows its current row.
    void dataSetChanged();
    // A pending change is stored (or, when nothing was changed, dropped) before the
    // cursor leaves the row; false when the post was refused.
    bool settleRow();
    // Moves the dataset to a row of the grid after settling the current one.
    bool moveToRow(int row);
    // The cursor onto a cell without leaving the dataset's row.
    void setCursorColumn(int column);
    void columnEntered(int column);
    void showLegend(const QString &text);

    void enterKey();
    void appendRow();
    void toggleTick(int column, int selectionStep);
    void insertFirstRow();
    void postRow();
    void cancelRow();

    void focusChanged(QWidget *old, QWidget *now);
    void gridEnter();
    void gridLeave();

    void placeCalcButton();
    void hideCalcButton();
    void calcButtonClicked();

    void findTyped(const QString &text);
    void findNext();
    void findPrior();
    void showMatch(int nomer);
    bool ensureFindList();

    // A field's value in a row of the grid, read without moving the dataset.
    QVariant valueAt(int row, const QString &fieldName) const;
    TVedomRowColour rowColour(int row) const;
    bool insideGrid(const QWidget *widget) const;
    void applyColumnWidths();
    void redCellPainted();

    DataSet &m_qryVedom;
    TVedomSheet &m_sheet;
    DataSetModel *m_model = nullptr;
    TVedomGridDelegate *m_delegate = nullptr;
    TVedomCalcButton *m_calcButton = nullptr;
    TVedomLegendBar *m_legendBar = nullptr;
    TVedomFindBar *m_findBar = nullptr;
    TVedomFindList m_findList;
    std::function<void(const QString &, const QString &, const QString &, int)> m_showTip;
    TChooseNkidHook m_nkidHook;
    QPersistentModelIndex m_pressed;
    QMetaObject::Connection m_focusConnection;
    std::vector<int> m_widths;
    mutable std::vector<signed char> m_colours; // per row; -1 not worked out yet
    int m_column = 0;
    int m_lastRow = -1;
    int m_brDni = 0;
    bool m_showRedRowsTip = false;
    bool m_finding = false;
    bool m_syncing = false;
    bool m_inside = false;
    bool m_calcParked = true;
    bool m_applyingWidths = false;
};
