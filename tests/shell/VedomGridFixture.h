/*
 * Lets a test work the payroll grid as a clerk would, by clicks and keys, over real tables in a
 * folder. Values travel from the table through the data set to the sheet and the grid; the host
 * answers the sheet's questions and passes its cursor requests on to the grid. A test that writes
 * by SQL has to refresh the data set before the grid can show the change. Comparing the data set
 * with the table tells a pending edit from a posted one.
 */
#pragma once

// A firm folder with June 2011 (22 working days) and three employees, the payroll
// sheet opened on it and its grid in a window, for the grid's tests.

#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DayBits.h"
#include "IObezEditDialog.h"
#include "IVedomSheetHost.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "TVedomCalcButton.h"
#include "TVedomFindBar.h"
#include "TVedomGrid.h"
#include "TVedomLegendBar.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

// The first day stands for the month. The 22 working days are written separately in the host, the
// month's record and the grid, so another month means changing those too.
inline const QDate s_month(2011, 6, 1);
inline const QString s_egn1 = QStringLiteral("7501011232");
inline const QString s_egn2 = QStringLiteral("8002022343");
inline const QString s_egn3 = QStringLiteral("8503033459");

// The window's side of the sheet: the data module's folder and engine, June 2011 with
// 22 working days, unlocked unless a test locks it; the cursor requests go to the grid.
class GridHost final : public IVedomSheetHost
{
public:
    FolderDb Db() const override { return data->Db(); }
    TDolmOperator &Engine() override { return DolmOperatorOf(data->Operator()); }
    int Year() const override { return s_month.year(); }
    int Month() const override { return s_month.month(); }
    int BrDni() const override { return 22; }
    bool CarryOverRunning() const override { return false; }
    // Warns on each call while locked, so a test can tell from the messages how often the lock was
    // asked about.
    bool IsEditLocked() override
    {
        if (locked)
            ShowWarning(QStringLiteral("Този месец е заключен и промените са забранени!"));
        return locked;
    }
    // The request is recorded even when there is no grid, as while SetUp opens the month before
    // building it.
    void FocusField(const QString &fieldName) override
    {
        focused << fieldName;
        if (grid)
            grid->FocusField(fieldName);
    }

    // Both pointers are borrowed: the fixture owns the data module and the window owns the grid.
    TDataMod *data = nullptr;
    TVedomGrid *grid = nullptr;
    bool locked = false;
    QStringList focused;
};

// A benefit window that must not open.
class NoObezDialogFactory final : public IObezEditDialogFactory
{
public:
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with a null
    // dialog.
    std::unique_ptr<IObezEditDialog> create() override
    {
        ADD_FAILURE() << "the benefit window was opened";
        return nullptr;
    }
};

// A firm folder with June 2011 (22 working days) and three employees, the sheet
// opened on it and the grid in a window beside a line edit the focus can go to.
class VedomGridTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        // Set before the folder is opened, so that the operator the host hands out as its engine
        // is a TDolmOperator.
        dataMod->SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
            return std::make_unique<TDolmOperator>(db, std::move(captions));
        });
        const QString firm = path(QStringLiteral("Firm"));
        // A failed assertion here skips the test's body, but TearDown still runs, so it has to
        // cope with members that were never built.
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, 30, 22, 240, 1, ?)"),
                  {MonthKey(s_month), qint64(DefaultWorkDayBits(s_month))});
        // 22, 10 and 5 days all fit in the month's 22, so no row starts out red.
        addRow(1, QStringLiteral("Иван Петров Иванов"), s_egn1, 22);
        addRow(2, QStringLiteral("Мария Георгиева Колева"), s_egn2, 10);
        addRow(3, QStringLiteral("Петър Стоянов Димов"), s_egn3, 5);
        // The host reads the folder through this pointer, so it is set before the sheet is built
        // and opened.
        host.data = dataMod.get();
        sheet = std::make_unique<TVedomSheet>(rows, host, dataMod->tblCat, dataMod->tblOtdeli);
        sheet->OpenMonth(s_month.year(), s_month.month());
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        outside = new QLineEdit(window.get());
        layout->addWidget(outside);
        // The window is the parent and deletes the grid, which is why the fixture keeps only a
        // plain pointer.
        grid = new TVedomGrid(rows, *sheet, window.get());
        host.grid = grid;
        grid->SetBrDni(22);
        layout->addWidget(grid, 1);
        layout->addWidget(grid->LegendBar());
        layout->addWidget(grid->FindBar());
        window->resize(1400, 400);
        window->show();
        window->activateWindow();
        // Only an active window can give a widget the keyboard focus, on which key(), type() and
        // the focus tests depend.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
        // Drops messages from the set-up, so that a test counts only its own.
        sink.clear();
    }

    void TearDown() override
    {
        // The order is the reverse of SetUp: the grid goes with its window while the sheet and the
        // rows it refers to still exist, then the sheet, then the data set is closed before the
        // data module goes.
        window.reset();
        sheet.reset();
        rows.close();
        DataModFixture::TearDown();
    }

    FolderDb db() const { return dataMod->Db(); }

    // Stores the row straight in the table; once the sheet is open, it appears only after a
    // refresh.
    void addRow(int nomer, const QString &ime, const QString &egn, int otrDni,
                const QVariantMap &more = {})
    {
        PayrollRowBuilder(s_month, nomer).ime(ime).egn(egn).worker(otrDni).set(more).store(db());
    }

    // Reads the table and not the data set, so an edit that is not yet posted does not show here.
    QVariant stored(const QString &egn, const char *field) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmVedom where EGN=?").arg(QLatin1String(field)), {egn});
    }
    int storedRows() const { return db().scalar(QStringLiteral("select count(*) from dolmVedom")).toInt(); }

    QModelIndex cell(int row, const char *field) const
    {
        return grid->Model().index(row, VedomGridColumnOf(QString::fromLatin1(field)));
    }
    int column(const char *field) const { return VedomGridColumnOf(QString::fromLatin1(field)); }
    void click(const QModelIndex &index)
    {
        // Without scrolling, the centre of a hidden cell would lie outside the viewport and the
        // click would miss it.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    }
    // Keys go where the focus is: the grid or its open editor.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, Qt::Key(code), modifiers);
    }
    // Types text as the keyboard gives it, Cyrillic letters included.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            // The focus is looked up for each letter, since the first one may open an editor that
            // has to receive the rest.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            // Letters travel as the event's text with key code 0; the space keeps its own code,
            // for widgets that react to the key.
            const int code = c == QLatin1Char(' ') ? int(Qt::Key_Space) : 0;
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    // Puts the cursor on a cell and types a new text into it.
    void editCell(int row, const char *field, const QString &text)
    {
        click(grid->Model().index(row, column(field)));
        key(Qt::Key_F2);
        QLineEdit *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // A pick list cell opens a combo box, whose inner line edit takes the text.
        if (auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget()))
            editor = box->lineEdit();
        // Ends only this helper, not the test that called it.
        ASSERT_NE(editor, nullptr);
        // The typed text replaces the selected old one. With an empty text nothing would be typed,
        // so Delete clears the cell.
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        type(text);
    }
    int currentRow() const { return grid->currentIndex().row(); }
    int currentColumn() const { return grid->currentIndex().column(); }
    QColor pixel(const QModelIndex &index)
    {
        grid->scrollTo(index);
        const QImage image = grid->viewport()->grab().toImage();
        const QRect rect = grid->visualRect(index);
        // Two pixels inside the lower right corner, where the background shows and not the text or
        // the cell's edge.
        return image.pixelColor(rect.right() - 2, rect.bottom() - 2);
    }

    // Members are destroyed in reverse order, so the host and the rows outlive the sheet and the
    // window even without TearDown.
    GridHost host;
    DataSet rows;
    std::unique_ptr<TVedomSheet> sheet;
    std::unique_ptr<QWidget> window;
    TVedomGrid *grid = nullptr;
    QLineEdit *outside = nullptr;
};
