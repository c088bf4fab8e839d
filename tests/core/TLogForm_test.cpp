/*
 * Tests the log window by loading small UTF-8 files into it and reading back its text box. Each
 * test builds its files in a temporary directory of its own, which vanishes with the fixture. One
 * test checks how file lines become memo lines, one that a file that cannot be opened raises an
 * exception, and the last runs the window modally, both directly and through the installed message
 * sink. In the modal test the driver has to exist before the window is shown, because the showing
 * call returns only after the window is closed.
 */
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "ModalDriver.h"
#include "MessageSink.h"
#include "TLogForm.h"
#include "WidgetMessageSink.h"

namespace {

class LogFormTest : public testing::Test
{
protected:
    // Each call overwrites the same rest.log, so a path from an earlier call sees the new bytes.
    // The local QFile closes on return, which flushes the data before the caller reads it.
    QString write(const QByteArray &bytes)
    {
        const QString name = m_dir.filePath(QStringLiteral("rest.log"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return name;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(LogFormTest, LoadsOneMemoLinePerFileLine)
{
    // A final line break ends the last line and does not open another: two lines each ending in a
    // break give two entries, not three. A blank line between others is kept, as in "първи", "",
    // "трети".
    const struct { const char *name; QByteArray bytes; QStringList lines; } cases[] = {
        {"empty", "", {}},
        {"final_break", "Таблица 1: добре\nТаблица 2: поправена\n",
         {"Таблица 1: добре", "Таблица 2: поправена"}},
        {"no_final_break", "ред\nпоследен", {"ред", "последен"}},
        {"crlf_and_blank", "първи\r\n\r\nтрети\r\n", {"първи", "", "трети"}},
        {"bom", "\xEF\xBB\xBFначало\n", {"начало"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TLogForm form;
        form.LoadFile(write(c.bytes));
        const QPlainTextEdit *memo = form.Memo();
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->objectName(), "mem_Log");
        const QString text = memo->toPlainText();
        // Splitting an empty string yields one empty entry, so empty text is mapped to an empty
        // list first.
        EXPECT_EQ(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')), c.lines);
    }
}

TEST_F(LogFormTest, UnreadableFileRaisesTheSystemErrorText)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.log"));
    // The probe fails on the same path, so its errorString supplies the expected text without
    // tying the test to one system's wording.
    QFile probe(missing);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    TLogForm form;
    try {
        form.LoadFile(missing);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), probe.errorString());
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(TLogForm::ShowLog(QStringLiteral("Дневник"), missing), EQdException);
}

TEST_F(LogFormTest, ShowLogShowsTheFileModallyUntilClosed)
{
    const QString name = write("Проверка: 2 грешки\nКрай\n");
    WidgetMessageSink widgets;
    const ScopedMessageSink installed(&widgets);
    // The viewer is set on the class, not on the local sink, so it would outlast this test; the
    // empty function at the end clears it.
    WidgetMessageSink::SetLogViewer(&TLogForm::ShowLog);
    const struct { const char *name; void (*show)(const QString &, const QString &); } ways[] = {
        {"direct", &TLogForm::ShowLog},
        {"through_the_sink",
         [](const QString &caption, const QString &file) { MessageSink().showLog(caption, file); }}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        QString caption, text, button;
        ModalDriver<TLogForm> driver([&](TLogForm &form) {
            caption = form.windowTitle();
            text = form.Memo()->toPlainText();
            const QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
            ASSERT_EQ(buttons.size(), 1);
            button = buttons.front()->text();
            // The click closes the window, and only then does the show call below return.
            buttons.front()->click();
        });
        way.show(QStringLiteral("Реструктуриране"), name);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(caption, QStringLiteral("Реструктуриране"));
        EXPECT_EQ(text, QStringLiteral("Проверка: 2 грешки\nКрай"));
        EXPECT_EQ(button, QStringLiteral("Затвори"));
    }
    WidgetMessageSink::SetLogViewer({});
}
