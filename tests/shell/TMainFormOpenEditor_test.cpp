// The grid's open cell editor comes first: every action of the window that posts,
// checks, switches the month, runs a command or closes writes the typed text into the
// row before it runs; a refused text keeps the editor open and stops the action.

#include <ostream>
#include <tuple>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataSetModel.h"
#include "MainFormFixture.h"
#include "TMainTopPanel.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"
#include "VedomGridColumns.h"

namespace {

const QString s_egn = QStringLiteral("7501010010");
const QString s_saveQuestion = QStringLiteral("Желаете ли да запаметите последните промени?");
const QString s_closeQuestion =
    QStringLiteral("Желаете ли да запаметите последните промени\n\rпреди да напуснете приложението?");

enum class Action { PostButton, F9, NextMonthArrow, Recalculation, Close, ExitCommand };
enum class Typed { Change, NoChange, Refused };

struct ActionCase {
    const char *name;
    Action action;
    // The question the action asks about a changed row (empty: none).
    QString question;
};

const ActionCase s_actions[] = {
    {"post_button", Action::PostButton, {}},
    {"f9", Action::F9, {}},
    {"next_month_arrow", Action::NextMonthArrow, s_saveQuestion},
    {"recalculation", Action::Recalculation, {}},
    {"close", Action::Close, s_closeQuestion},
    {"exit_command", Action::ExitCommand, s_closeQuestion},
};

struct TypedCase {
    const char *name;
    Typed typed;
};

void PrintTo(const ActionCase &c, std::ostream *os)
{
    *os << c.name;
}

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

const TypedCase s_typed[] = {{"change", Typed::Change}, {"no_change", Typed::NoChange}, {"refused", Typed::Refused}};

// The sheet of June open on one stored row (a wage of 800), July with the same person.
class OpenEditorFixture : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const QDate &month : {june, july})
            addRow(month, 1, QStringLiteral("Иван Петров Иванов"), s_egn);
        showForm();
        form->AddOwnCommands();
        openSheet(6);
    }

    // Opens the editor of the wage cell of the first row, as F2 does.
    QLineEdit *openWageEditor()
    {
        TVedomGrid *grid = form->Grid();
        grid->setFocus();
        const QModelIndex wage = grid->Model().index(0, VedomGridColumnOf(QStringLiteral("Vuznagr")));
        grid->setCurrentIndex(wage);
        QTest::keyClick(grid, Qt::Key_F2);
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }

    // The action ran: its own effect, told apart from the row's post.
    bool ran(Action action)
    {
        switch (action) {
        case Action::NextMonthArrow:
            return form->MonthDate() == july;
        case Action::Recalculation:
            return sheet().state() == TDataSetState::Edit; // the computed row waits for the clerk
        case Action::Close:
        case Action::ExitCommand:
            return !form->isVisible();
        case Action::PostButton:
        case Action::F9:
            return sheet().state() == TDataSetState::Browse;
        }
        return false;
    }

    void act(Action action, QWidget *editor)
    {
        switch (action) {
        case Action::PostButton:
            form->TopPanel()->PostButton()->click();
            break;
        case Action::F9:
            QTest::keyClick(editor ? editor : QApplication::focusWidget(), Qt::Key_F9);
            break;
        case Action::NextMonthArrow:
            form->TopPanel()->NextMonthButton()->click();
            break;
        case Action::Recalculation:
            form->MainMenu().Run(QStringLiteral("AHMMenuItem4"));
            break;
        case Action::Close:
            form->close();
            break;
        case Action::ExitCommand:
            form->MainMenu().Run(QStringLiteral("N1")); // "&Изход"
            break;
        }
        QApplication::processEvents();
    }

    const QDate june = QDate(Year, 6, 1);
    const QDate july = QDate(Year, 7, 1);
};

class MainFormOpenEditor : public OpenEditorFixture,
                           public testing::WithParamInterface<std::tuple<ActionCase, TypedCase>>
{
};

} // namespace

TEST_P(MainFormOpenEditor, TheTypedTextReachesTheRowBeforeTheActionOrStopsIt)
{
    const ActionCase &action = std::get<0>(GetParam());
    const Typed typed = std::get<1>(GetParam()).typed;
    ASSERT_EQ(stored(june, s_egn, "Vuznagr").toDouble(), 800.0);
    const QPointer<QLineEdit> editor = openWageEditor();
    ASSERT_FALSE(editor.isNull());
    if (typed == Typed::Change) {
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("900"));
    } else if (typed == Typed::Refused) {
        // The editor keeps only what may become a number; a point alone is none yet.
        editor->setText(QStringLiteral("."));
    }
    if (typed == Typed::Change && !action.question.isEmpty())
        sink.answer(mrYes);

    act(action.action, editor.data());

    EXPECT_EQ(sink.unansweredQuestions(), 0);
    const QStringList errors = sink.texts(RecordingMessageSink::Kind::Exception);
    switch (typed) {
    case Typed::Change:
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(sink.texts(), action.question.isEmpty() ? QStringList() : QStringList{action.question});
        EXPECT_EQ(stored(june, s_egn, "Vuznagr").toDouble(), 900.0);
        EXPECT_TRUE(ran(action.action));
        break;
    case Typed::NoChange:
        EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(june, s_egn, "Vuznagr").toDouble(), 800.0);
        EXPECT_TRUE(ran(action.action));
        break;
    case Typed::Refused:
        // One message; the editor stays with the text and the action did not run.
        EXPECT_EQ(sink.messages().size(), 1u) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(errors.size(), 1);
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(QApplication::focusWidget(), editor.data());
        EXPECT_EQ(editor->text(), QStringLiteral("."));
        EXPECT_EQ(stored(june, s_egn, "Vuznagr").toDouble(), 800.0);
        EXPECT_EQ(form->MonthDate(), june);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(sheet().state(), TDataSetState::Browse);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MainFormOpenEditor,
                         testing::Combine(testing::ValuesIn(s_actions), testing::ValuesIn(s_typed)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

namespace {

QStringList s_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        s_warnings << text;
}

} // namespace

// A month opened from code (no action of the clerk) while a cell editor is open: the
// view lets the editor go with the rows it belonged to. Its text is not written into
// a row of the other month, and no warning about editors is printed.
TEST_F(OpenEditorFixture, ASheetReopenedUnderAnOpenEditorDropsItWithoutAWarning)
{
    const QPointer<QLineEdit> editor = openWageEditor();
    ASSERT_FALSE(editor.isNull());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("900"));
    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    form->Sheet().OpenMonth(Year, 7);
    QApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(s_warnings.filter(QStringLiteral("closeEditor")).isEmpty())
        << s_warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(june, s_egn, "Vuznagr").toDouble(), 800.0);
    EXPECT_EQ(stored(july, s_egn, "Vuznagr").toDouble(), 800.0);
    EXPECT_NE(sheet().state(), TDataSetState::Edit);
}
