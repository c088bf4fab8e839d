// The payroll sheet grid's number cells: what their editors take, a pasted text that is
// no number, and the text a number shows in a cell too narrow for it.

#include <string>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "TVedomGridDelegate.h"
#include "VedomGridFixture.h"

namespace {

const QString s_wageLegend = QStringLiteral("Заплата за 8 часов работен ден");

QStringList errorLogLines()
{
    QFile file(ProgramDataFolder() + QStringLiteral("error.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// ---- What a number cell's editor takes ----

struct TypedCase {
    const char *name;
    const char *field;
    const char *typed; // key by key
    const char *kept;
};

class VedomGridTyping : public VedomGridTest, public testing::WithParamInterface<TypedCase>
{
};

TEST_P(VedomGridTyping, TheEditorKeepsOnlyWhatTheColumnsFormatAllows)
{
    const TypedCase &c = GetParam();
    editCell(0, c.field, QString()); // an empty editor: a refused first key keeps no selection
    type(QString::fromUtf8(c.typed));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.kept));
    EXPECT_TRUE(sink.messages().empty()) << "a key not taken gives no message";
}

INSTANTIATE_TEST_SUITE_P(
    Columns, VedomGridTyping,
    testing::Values(
        // an amount: digits, one point, two decimals, no sign
        TypedCase{"amount_letters", "Vuznagr", "1a00", "100"},
        TypedCase{"amount_decimals", "Vuznagr", "950.505", "950.50"},
        TypedCase{"amount_second_point", "Vuznagr", "1.2.5", "1.25"},
        TypedCase{"amount_no_sign", "Vuznagr", "-+12", "12"},
        TypedCase{"amount_comma_is_no_point", "Vuznagr", "12,5", "125"},
        TypedCase{"amount_exponent", "Vuznagr", "1e3", "13"},
        TypedCase{"amount_other_digits", "Vuznagr", "١٢3", "3"},
        TypedCase{"amount_blanks", "Vuznagr", " 1 0", "10"},
        // days: a real column (insured days) and a whole one (days worked)
        TypedCase{"days_real", "BrDniStaz", "21.5", "21.5"},
        TypedCase{"days_whole", "OtrDni", "21.5", "215"},
        TypedCase{"days_no_sign", "OtrDni", "-3", "3"},
        // hours: whole, no sign
        TypedCase{"hours", "Chasa", "7.5", "75"},
        TypedCase{"hours_no_sign", "Chasa", "-8", "8"},
        // a column that takes negative values: one leading minus
        TypedCase{"negative", "DrugiUdrujki", "-12.55", "-12.55"},
        TypedCase{"negative_sign_only_first", "DrugiUdrujki", "1-2", "12"},
        TypedCase{"negative_one_sign", "DrugiUdrujki", "--3", "-3"},
        TypedCase{"negative_no_plus", "DrugiUdrujki", "+4", "4"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VedomGridTest, TextColumnsStillTakeAnyText)
{
    editCell(0, "dlujnost", QStringLiteral("Шофьор 2-ри клас"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Шофьор 2-ри клас"));
}

// ---- A pasted text that is no number ----

TEST_F(VedomGridTest, APastedTextThatIsNoNumberGivesOneMessageNamingTheLegend)
{
    const QStringList logBefore = errorLogLines();
    click(cell(0, "Vuznagr"));
    key(Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1a00"));
    key(Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();

    EXPECT_EQ(editor->text(), QStringLiteral("800.00")) << "the paste is not taken";
    const QString message =
        QStringLiteral("'1a00' не е валидна стойност за полето '%1'.").arg(s_wageLegend);
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception), QStringList{message});
    const QStringList log = errorLogLines();
    ASSERT_EQ(log.size(), logBefore.size() + 1);
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(": (EDatabaseError) ") + message)) << log.last().toStdString();

    // Nothing of it reaches the row: posting it gives no second message.
    key(Qt::Key_Return);
    key(Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
    EXPECT_EQ(errorLogLines().size(), logBefore.size() + 1);
    EXPECT_EQ(stored(s_egn1, "Vuznagr").toDouble(), 800.0);

    // A pasted number is taken as typed.
    click(cell(0, "Vuznagr"));
    key(Qt::Key_F2);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1200.5"));
    key(Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("1200.5"));
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
}

// ---- A number wider than its cell ----

TEST_F(VedomGridTest, ANumberWiderThanItsCellIsShortenedNeverCutIntoAnotherNumber)
{
    auto *delegate = qobject_cast<TVedomGridDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex staz = cell(0, "BrDniStaz");
    ASSERT_EQ(staz.data().toString(), QStringLiteral("22.00"));
    const QRect rect = grid->visualRect(staz);
    ASSERT_GT(rect.width(), 0);

    const QString wide = delegate->ShownText(staz, rect.adjusted(0, 0, 200, 0));
    EXPECT_EQ(wide, QStringLiteral("22.00")) << "a number that fits is shown whole";
    for (int width = 1; width <= QFontMetrics(grid->font()).horizontalAdvance(wide) + 8; ++width) {
        SCOPED_TRACE(width);
        const QString shown = delegate->ShownText(staz, QRect(rect.topLeft(), QSize(width, rect.height())));
        if (shown == wide)
            continue;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "shortened with an ellipsis: '" << shown.toStdString() << "'";
        EXPECT_TRUE(wide.startsWith(shown.chopped(1))) << "its left part: " << shown.toStdString();
    }

    // Column 9's own width: the day count shown is 22.00 or marked as shortened.
    const QString inColumn = delegate->ShownText(staz, rect);
    EXPECT_TRUE(inColumn == wide || inColumn.endsWith(QChar(0x2026))) << inColumn.toStdString();
    EXPECT_NE(inColumn, QStringLiteral("2.00"));

    // Texts keep being cut at the cell's edge.
    const QModelIndex name = cell(0, "ime");
    const QRect narrow(grid->visualRect(name).topLeft(), QSize(20, rect.height()));
    EXPECT_EQ(delegate->ShownText(name, narrow), name.data().toString());
}

TEST(VedomCellText, KeepsWhatFitsAndMarksWhatDoesNot)
{
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("1234.50");
    const int full = metrics.horizontalAdvance(text);
    EXPECT_EQ(VedomCellText(text, metrics, full), text);
    EXPECT_EQ(VedomCellText(text, metrics, full + 10), text);
    const QString shortened = VedomCellText(text, metrics, full - 1);
    EXPECT_TRUE(shortened.endsWith(QChar(0x2026))) << shortened.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shortened), full - 1);
    EXPECT_TRUE(text.startsWith(shortened.chopped(1)));
}

} // namespace
