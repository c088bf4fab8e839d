#pragma once

#include <vector>

#include <QList>
#include <QObject>
#include <QString>

class DataSet;
class QDockWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
struct DataSetColumn;

// What the windows about the payroll sheet's current person share: their name and
// title, a bold value after its caption (the person's name, a count), the grid of
// the person's records kept on the dataset's current record, action buttons that
// Enter does not press, the buttons a locked month disables, the dock of the main
// window and the refresh on the sheet's signals. A pane derives from its Qt widget
// class first and from this class second; the widget is handed in at construction.
class TPersonPane
{
public:
    virtual ~TPersonPane();
    TPersonPane(const TPersonPane &) = delete;
    TPersonPane &operator=(const TPersonPane &) = delete;

    // Takes the sheet's current person (or the person's records) again.
    virtual void Refresh() = 0;
    // Refresh runs on each of the given signals of the sheet's window.
    template <class TSheet, class... TSignals>
    void RefreshOn(TSheet *sheet, TSignals... sheetSignals)
    {
        (QObject::connect(sheet, sheetSignals, m_widget, [this] { Refresh(); }), ...);
    }

    // The buttons a locked month disables.
    QList<QWidget *> LockSensitive() const { return m_lockSensitive; }
    // The dock holding the pane; nullptr when not docked.
    QDockWidget *Dock() const;

protected:
    TPersonPane(QWidget *widget, const char *objectName, const QString &title);

    // Puts the pane into a new dock of the main window, titled as the pane, which the
    // user may move to the left or the right side.
    QDockWidget *dockInto(QWidget *mainWindow, const char *dockName);
    // A caption and a bold label after it that takes the rest of the row.
    QHBoxLayout *newCaptionedValue(const QString &caption, QLabel *&value, const char *valueName) const;
    // A named button of the pane's actions; Enter does not press it. LockSensitive()
    // lists it when asked.
    QPushButton *newActionButton(const QString &caption, const char *name, bool lockSensitive = false);
    // A read-only grid ("grid") of the records in the described columns, a child of
    // the parent, one whole row chosen at a time. Choosing a row moves the dataset to
    // it; whatever that raises reaches the application-wide handler.
    QTableView *newRecordGrid(DataSet &records, std::vector<DataSetColumn> columns, QWidget *parent) const;
    // The grid's current row becomes the dataset's current record, if it shows it.
    static void showCurrentRecord(QTableView *grid, const DataSet &records);
    // The dataset is open and holds records.
    static bool hasRecords(const DataSet &records);

private:
    QWidget *m_widget;
    QList<QWidget *> m_lockSensitive;
};
