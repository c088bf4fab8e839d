// The document editor, offscreen: caption, pages and their tabs, zoom, editing, closing and printing.
#include "TRtfEditForm.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "Cp1251.h"
#include "EQdException.h"
#include "FakePrinterCatalogue.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "QtPrinterPageOutput.h"
#include "RecordingMessageSink.h"
#include "RtfDocument.h"
#include "TDocPageView.h"
#include "TMvkPageSetup.h"

namespace {

// A descendant that makes its document from the RTF it is given and records its saves.
class TestEditForm : public TRtfEditForm
{
public:
    explicit TestEditForm(QByteArray rtf = QByteArray()) : m_rtf(std::move(rtf)) {}

    using TRtfEditForm::GenerateFromTemplate;
    using TRtfEditForm::LoadStoredDocument;
    using TRtfEditForm::SaveDocument;

    int saves = 0;
    // Bytes of the latest save, for reading back and comparing with the editor.
    QByteArray saved;

protected:
    // Runs on the first show, so a test has to show the form before it can expect pages or text.
    void PrepareDocument() override
    {
        LoadRtf(m_rtf);
        SetDocTitle(QStringLiteral("Трудов договор"));
    }
    void SaveDocument() override
    {
        ++saves;
        saved = DocumentRtf();
    }

private:
    // Held from construction until the first show, when PrepareDocument loads it.
    QByteArray m_rtf;
};

// The base class with its own operations reachable.
class BaseEditForm : public TRtfEditForm
{
public:
    using TRtfEditForm::GenerateFromTemplate;
    using TRtfEditForm::LoadStoredDocument;
    using TRtfEditForm::PrepareDocument;
    using TRtfEditForm::SaveDocument;
};

// A catalogue with nothing installed: no names, no default and an empty printer description.
class NoPrinters final : public IPrinterCatalogue
{
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinter() const override { return {}; }
    TPrinterInfo Printer(const QString &) const override { return {}; }
};

// An RTF document of numbered paragraphs long enough for the given pages of A4.
QByteArray documentOfPages(int pages)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("DejaVu Serif")});
    format.setFontPointSize(12);
    cursor.setBlockCharFormat(format);
    // About 48 lines of 12 points fill the frame of an A4 page; each paragraph is one line.
    const int paragraphs = (pages - 1) * 50 + 10;
    // For 3 pages this makes (3 - 1) * 50 + 10 = 110 paragraphs: two full pages of about 48 lines
    // and some 14 lines on the third. The spare room on the last page keeps the page count steady
    // if the line height varies a little.
    for (int i = 1; i <= paragraphs; ++i) {
        // The new document already has its first block, so a block is inserted from the second
        // paragraph on.
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Член %1. Текст на договора.").arg(i), format);
    }
    return WriteRtf(doc);
}

class RtfEditFormTest : public testing::Test
{
protected:
    // Makes the temporary directory current, so that files named by a relative path land there and
    // vanish with it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    // Runs before m_dir is destroyed, so the process isn't left in a directory that is about to be
    // removed.
    void TearDown() override { QDir::setCurrent(m_previousDir); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // "Печат" with the page setup answered by the button given.
    static void print(TRtfEditForm &form, bool confirm = true)
    {
        // Set up before the click because the dialog has to be answered while click() is still
        // running: ran() is asked as soon as it returns.
        ModalDriver<TMvkPageSetup> setup([confirm](TMvkPageSetup &dialog) {
            (confirm ? dialog.btn_Ok : dialog.btn_Cancel)->click();
        });
        form.btn_Print->click();
        EXPECT_TRUE(setup.ran());
    }

    // Must stay above catalogue, whose initialiser reads it; members are built in the order of
    // their declaration.
    QTemporaryDir m_dir;
    QString m_previousDir;
    RecordingMessageSink sink;
    FakePrinterCatalogue catalogue{m_dir.filePath(QStringLiteral("printed.pdf"))};
};

QStringList tabTexts(const QTabBar *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

TEST_F(RtfEditFormTest, CaptionFollowsTitleAndStatus)
{
    BaseEditForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Преглед преди печат"));
    form.SetStatusText(QStringLiteral("Създаване на страниците..."));
    // A status alone doesn't show: without a title the caption keeps its default text.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Преглед преди печат"));
    form.SetDocTitle(QStringLiteral("Заповед"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Заповед - Създаване на страниците..."));
    form.SetStatusText(QString());
    // Clearing the status removes its separator too.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Заповед"));
}

TEST_F(RtfEditFormTest, BaseOperationsOnlyShowTheirMessages)
{
    BaseEditForm form;
    form.show();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("override to implement")}) << "the first show prepares";
    form.hide();
    form.show();
    form.GenerateFromTemplate();
    form.SaveDocument();
    form.LoadStoredDocument();
    // The four texts come from the first show, GenerateFromTemplate, SaveDocument and
    // LoadStoredDocument, in that order. The second show adds none, and the capital letter belongs
    // to SaveDocument.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("override to implement"), QStringLiteral("override to implement"),
                                         QStringLiteral("Override to implement"), QStringLiteral("override to implement")}));
    EXPECT_TRUE(form.Editor()->document()->isEmpty());
    EXPECT_FALSE(form.IsModified());
}

TEST_F(RtfEditFormTest, ThreePagesGiveThreeTabsThatFollowThePageShown)
{
    TestEditForm form(documentOfPages(3));
    form.show();
    ASSERT_TRUE(form.PreviewPageShown());
    EXPECT_EQ(tabTexts(form.PageTabs()), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(form.PageTabs()->isVisibleTo(&form));
    EXPECT_FALSE(form.btn_Prior->isEnabled());

    // Page indexes count from 0 while the tab texts count from 1, so 2 is the last page and there
    // is no next one. Tabs, view and buttons have to agree whichever of them moved the page.
    form.PageTabs()->setCurrentIndex(2);
    EXPECT_EQ(form.PageView()->CurrentPage(), 2);
    EXPECT_FALSE(form.btn_Next->isEnabled());
    form.btn_First->click();
    EXPECT_EQ(form.PageTabs()->currentIndex(), 0);
    form.btn_Next->click();
    EXPECT_EQ(form.PageTabs()->currentIndex(), 1);

    // Editing away a page and coming back lays the pages out again.
    form.btn_Edit->click();
    EXPECT_FALSE(form.PreviewPageShown());
    EXPECT_FALSE(form.PageTabs()->isVisibleTo(&form));
    QTextCursor cursor(form.Editor()->document());
    cursor.movePosition(QTextCursor::End);
    // A line feed starts a new block, so the 110 paragraphs become 170. At about 48 lines a page
    // that is more than three pages hold (144) and fits in four (192).
    for (int i = 0; i < 60; ++i)
        cursor.insertText(QStringLiteral("\nДобавен ред %1").arg(i));
    // On the edit page this button leads back to the preview, which is when the pages are laid out
    // anew.
    form.btn_EditPrint->click();
    EXPECT_TRUE(form.PreviewPageShown());
    EXPECT_EQ(tabTexts(form.PageTabs()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Трудов договор"));
    // Closing a changed document asks a question, so tests that leave edits behind clear the flag
    // before the form goes.
    form.SetModified(false);
}

// start and expected are indexes into the zoom list, and key is the character typed between them.
struct ZoomCase
{
    const char *name;
    int start;
    char key;
    int expected;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam can't be used here,
// as it would bring in testing::Test a second time.
class RtfEditFormZoom : public RtfEditFormTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(RtfEditFormZoom, PlusAndMinusStepThroughTheListAndStopAtItsEnds)
{
    const ZoomCase &c = GetParam();
    TestEditForm form(documentOfPages(1));
    form.show();
    form.SetZoomIndex(c.start);
    // The key goes to the form itself, so the shortcut can't depend on the view or the zoom box
    // having the focus.
    QTest::keyClick(&form, c.key);
    EXPECT_EQ(form.ZoomIndex(), c.expected);
    EXPECT_EQ(form.cb_Zoom->currentIndex(), c.expected);
}

// The list starts with 50, 100, 150 and 200 % at 0 to 3. The fits follow from 4, and the whole
// page is last at 6. At either end the key leaves the index as it is instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Keys, RtfEditFormZoom, testing::Values(
    ZoomCase{"plus_on_100", 1, '+', 2},
    ZoomCase{"minus_on_150", 2, '-', 1},
    ZoomCase{"plus_on_whole_page", 6, '+', 6},
    ZoomCase{"minus_on_50", 0, '-', 0},
    ZoomCase{"plus_on_200_reaches_the_fits", 3, '+', 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RtfEditFormTest, ZoomListShowsTheZoomOfTheView)
{
    TestEditForm form(documentOfPages(1));
    form.show();
    form.SetZoomIndex(2);
    EXPECT_EQ(form.PageView()->Zoom(), 150);
    form.SetZoomIndex(0);
    EXPECT_EQ(form.PageView()->Zoom(), 50);

    // Ctrl and the wheel zoom in the view: 60 % is none of the fixed zooms, 50 % is.
    const auto wheel = [&](int delta) {
        // 120 is one notch of a common wheel. The event goes to the viewport because that is where
        // a scroll area receives its mouse input.
        QWheelEvent event(QPointF(10, 10), form.PageView()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form.PageView()->viewport(), &event);
    };
    wheel(120);
    EXPECT_EQ(form.PageView()->Zoom(), 60);
    // With a zoom that is not in the list nothing is selected, hence -1. One notch back gives 50
    // %, and the entry is found again.
    EXPECT_EQ(form.ZoomIndex(), -1);
    wheel(-120);
    EXPECT_EQ(form.ZoomIndex(), 0);

    // The fits follow the view's size.
    form.resize(900, 700);
    form.SetZoomIndex(6);
    const int wholePage = form.PageView()->Zoom();
    form.SetZoomIndex(4);
    // The exact zoom of a fit depends on the size of the view, so the test compares two fits in
    // the same window instead of expecting numbers.
    EXPECT_GT(form.PageView()->Zoom(), wholePage);
}

TEST_F(RtfEditFormTest, PageKeysScrollThePreviewByAFixedStep)
{
    TestEditForm form(documentOfPages(1));
    form.resize(900, 600);
    form.show();
    form.SetZoomIndex(3);
    QScrollBar *bar = form.PageView()->verticalScrollBar();
    // Makes sure that two steps of 200 fit in the scroll range. With a shorter one the bar would
    // stop at its end and the next check would say nothing about the step.
    ASSERT_GT(bar->maximum(), 400);
    form.PageView()->setFocus();
    QTest::keyClick(form.PageView(), Qt::Key_PageDown);
    QTest::keyClick(form.PageView(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 400);
    QTest::keyClick(form.PageView(), Qt::Key_PageUp);
    // 200 + 200 - 200: the step is the same both ways and doesn't follow the height of the view,
    // as a scroll area's own page step would.
    EXPECT_EQ(bar->value(), 200);
}

TEST_F(RtfEditFormTest, EditingSavingAndUndoOnTheEditPage)
{
    TestEditForm form(documentOfPages(1));
    form.show();
    form.btn_Edit->click();
    EXPECT_TRUE(form.lbl_Modified->text().isEmpty());
    // Line and column are shown counting from 1, padded to a fixed width.
    EXPECT_EQ(form.lbl_Position->text(), QStringLiteral("Ред:   1   Колона:   1"));

    QTest::keyClicks(form.Editor(), QStringLiteral("Novo "));
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(form.lbl_Modified->text(), QStringLiteral("Променен"));
    // Five characters typed from column 1 put the caret in column 6.
    EXPECT_EQ(form.lbl_Position->text(), QStringLiteral("Ред:   1   Колона:   6"));
    QTest::keyClick(form.Editor(), Qt::Key_Down);
    QTest::keyClick(form.Editor(), Qt::Key_End);
    // "Член 2. Текст на договора." has 26 characters, so the caret behind them is in column 27.
    EXPECT_EQ(form.lbl_Position->text(), QStringLiteral("Ред:   2   Колона:  27"));

    // One click must take back all five characters, as typing in one go forms a single undo step.
    form.btn_Undo->click();
    EXPECT_TRUE(form.Editor()->document()->begin().text().startsWith(QStringLiteral("Член 1.")));
    EXPECT_FALSE(form.IsModified()) << "undoing every edit gives back the loaded document";

    QTest::keyClicks(form.Editor(), QStringLiteral("X"));
    form.btn_Save->click();
    EXPECT_EQ(form.saves, 1);
    EXPECT_FALSE(form.IsModified());
    EXPECT_TRUE(form.lbl_Modified->text().isEmpty());
    // Reads the saved bytes back instead of comparing RTF source, so the check is about the text a
    // later load would give.
    QTextDocument stored;
    ReadRtf(form.saved, stored);
    EXPECT_EQ(stored.toPlainText(), form.Editor()->toPlainText());
}

TEST_F(RtfEditFormTest, ToolBarFormatsTheSelectionAndFollowsTheCaret)
{
    TestEditForm form(documentOfPages(1));
    form.show();
    form.btn_Edit->click();
    QTextEdit *editor = form.Editor();
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);   // "Член"
    editor->setTextCursor(cursor);
    EXPECT_EQ(form.ed_Size->value(), 12);
    EXPECT_EQ(form.cb_Font->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(form.btn_AlignLeft->isChecked());

    // Font attributes go to the selected word alone, while the alignment and the bullet go to the
    // whole paragraph around it. The checks below tell the two apart.
    form.btn_Bold->click();
    form.btn_Underline->click();
    form.ed_Size->setValue(16);
    form.btn_AlignCenter->click();
    form.btn_Bullets->click();
    const QTextBlock first = editor->document()->begin();
    // A change of format splits the text into fragments, so the first fragment is exactly the word
    // that was selected.
    const QTextCharFormat word = first.begin().fragment().charFormat();
    EXPECT_EQ(first.begin().fragment().text(), QStringLiteral("Член"));
    EXPECT_EQ(word.fontWeight(), QFont::Bold);
    EXPECT_TRUE(word.fontUnderline());
    EXPECT_FALSE(word.fontItalic());
    EXPECT_EQ(word.fontPointSize(), 16);
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.next().textList(), nullptr) << "alignment and bullets are the paragraph's";
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // The caret moving into other text shows its attributes.
    cursor.movePosition(QTextCursor::NextBlock);
    editor->setTextCursor(cursor);
    EXPECT_FALSE(form.btn_Bold->isChecked());
    EXPECT_FALSE(form.btn_Bullets->isChecked());
    EXPECT_EQ(form.ed_Size->value(), 12);
    EXPECT_TRUE(form.btn_AlignLeft->isChecked());
    cursor.movePosition(QTextCursor::Start);
    // One step right puts the caret behind a bold letter, and the format at a caret is that of the
    // character before it.
    cursor.movePosition(QTextCursor::Right);
    editor->setTextCursor(cursor);
    EXPECT_TRUE(form.btn_Bold->isChecked());
    EXPECT_TRUE(form.btn_Bullets->isChecked());
    EXPECT_TRUE(form.btn_AlignCenter->isChecked());
    // The caret has been in this paragraph while the controls changed to match it. If those
    // changes were applied like a user's, they would have rewritten its format.
    EXPECT_EQ(editor->document()->begin().next().begin().fragment().charFormat().fontWeight(), QFont::Normal)
        << "updating the tool bar changes no text";

    // Without a selection a style applies to what is typed next.
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    form.btn_Italic->click();
    QTest::keyClicks(editor, QStringLiteral("nov"));
    const QTextBlock last = editor->document()->lastBlock();
    QTextFragment typed;
    // Leaves the last fragment in typed. The italic text differs from what stands before it, so it
    // forms a fragment of its own.
    for (auto it = last.begin(); !it.atEnd(); ++it)
        typed = it.fragment();
    EXPECT_EQ(typed.text(), QStringLiteral("nov"));
    EXPECT_TRUE(typed.charFormat().fontItalic());
    form.btn_Bullets->click();
    EXPECT_NE(last.textList(), nullptr);
    // The button is a toggle: the second click takes the paragraph out of its list again.
    form.btn_Bullets->click();
    EXPECT_EQ(editor->document()->lastBlock().textList(), nullptr);
    form.SetModified(false);
}

TEST_F(RtfEditFormTest, DroppingARulerMarkerSetsTheParagraphsIndent)
{
    TestEditForm form(documentOfPages(1));
    form.resize(1000, 700);
    form.show();
    form.btn_Edit->click();
    TDocRuler *ruler = form.Ruler;
    const int left = ruler->MarkerX(TDocRuler::Marker::Left);
    // The left and right markers are taken near the lower edge of the ruler and the first line
    // marker near the top, at y = 4. Where markers share an x, the height of the press decides
    // which one is dragged.
    const int bottom = ruler->height() - 3;
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(left, bottom));
    QTest::mouseMove(ruler, QPoint(left + 48, bottom));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(left + 48, bottom));
    // Ruler pixels and document units match one to one, so a drag of 48 pixels is a margin of 48.
    EXPECT_EQ(form.Editor()->document()->begin().blockFormat().leftMargin(), 48);
    EXPECT_EQ(ruler->MarkerX(TDocRuler::Marker::Left), left + 48);

    const int right = ruler->MarkerX(TDocRuler::Marker::Right);
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(right, bottom));
    // No move event comes in between, so the position of the release has to count. The right
    // margin is measured from the right edge, and 30 pixels to the left give +30.
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(right - 30, bottom));
    EXPECT_EQ(form.Editor()->document()->begin().blockFormat().rightMargin(), 30);

    // Read after the left margin has changed, so that the press lands on the marker where it is
    // now. The 20 pixels dragged are then the indent relative to that margin.
    const int first = ruler->MarkerX(TDocRuler::Marker::FirstLine);
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(first, 4));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(first + 20, 4));
    EXPECT_EQ(form.Editor()->document()->begin().blockFormat().textIndent(), 20);
    // The next paragraph keeps its margin: a drop changes the paragraph with the caret and not the
    // whole document.
    EXPECT_EQ(form.Editor()->document()->begin().next().blockFormat().leftMargin(), 0);
    form.SetModified(false);
}

// One way of leaving through the exit button: whether text is typed first, the answer given,
// whether the window goes, and how many saves are expected.
struct CloseCase
{
    const char *name;
    bool edit;
    int answer;      // mrNone: no question expected
    bool closed;
    int saves;
};

class RtfEditFormClose : public RtfEditFormTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(RtfEditFormClose, AsksOnlyAfterAChange)
{
    const CloseCase &c = GetParam();
    TestEditForm form(documentOfPages(1));
    form.show();
    if (c.edit) {
        form.btn_Edit->click();
        QTest::keyClicks(form.Editor(), QStringLiteral("x"));
    }
    if (c.answer != mrNone)
        sink.answer(c.answer);
    form.btn_Exit->click();
    EXPECT_EQ(sink.texts(), c.answer == mrNone ? QStringList()
                                               : QStringList{QStringLiteral("Желаете ли да запишете промените в документа?")});
    EXPECT_EQ(form.isVisible(), !c.closed);
    EXPECT_EQ(form.saves, c.saves);
    if (c.closed) {
        // Leaving by this button counts as accepted even when the changes are thrown away; leaving
        // by Escape gives Rejected.
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Shows that the form asked nothing beyond the answer provided.
    EXPECT_EQ(sink.unansweredQuestions(), 0);
    form.SetModified(false);
}

INSTANTIATE_TEST_SUITE_P(Answers, RtfEditFormClose, testing::Values(
    CloseCase{"unchanged", false, mrNone, true, 0},
    CloseCase{"yes_saves_and_closes", true, mrYes, true, 1},
    CloseCase{"no_closes_without_saving", true, mrNo, true, 0},
    CloseCase{"cancel_stays_open", true, mrCancel, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RtfEditFormTest, EscapeAsksTooAndKeepsTheWindowOnCancel)
{
    TestEditForm form(documentOfPages(1));
    form.show();
    // textCursor() returns a copy, but inserting through it edits the document itself. The change
    // is made without opening the edit page, so the question can't depend on that page.
    form.Editor()->textCursor().insertText(QStringLiteral("x"));
    sink.answer(mrCancel);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    // The cancelled attempt must leave the change in place, or this second Escape would not ask
    // again.
    sink.answer(mrNo);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// bytes is the file content as stored, in whatever encoding the case is about; text is the
// expected result in UTF-8.
struct FileCase
{
    const char *name;
    QByteArray bytes;
    const char *text;
};

class RtfEditFormFile : public RtfEditFormTest, public testing::WithParamInterface<FileCase> {};

TEST_P(RtfEditFormFile, ChosenFileIsLoadedAsAChange)
{
    const FileCase &c = GetParam();
    TestEditForm form(documentOfPages(2));
    form.show();
    form.btn_Edit->click();
    // Starts from another zoom and from the edit page, so that the switch to the page width and to
    // the preview can be seen after loading.
    form.SetZoomIndex(0);
    // The name has no extension, so the kind of file has to be found from its content.
    const QString file = path(QStringLiteral("chosen"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    // Closing writes out the buffered bytes; the form opens the same path right after.
    out.close();
    form.LoadFileToPrint(file);
    EXPECT_EQ(form.Editor()->toPlainText(), QString::fromUtf8(c.text));
    // A chosen file counts as a change to the document, unlike the RTF loaded on the first show.
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(form.PreviewPageShown());
    EXPECT_EQ(form.cb_Zoom->currentText(), QStringLiteral("Цялата ширина"));
    EXPECT_EQ(tabTexts(form.PageTabs()), QStringList{"1"});
    form.SetModified(false);
}

// The code page 1251 case starts with the bytes D2 E5. D2 would need a continuation byte from 80
// to BF after it, so this is not valid UTF-8 and the two kinds of text can be told apart.
INSTANTIATE_TEST_SUITE_P(Kinds, RtfEditFormFile, testing::Values(
    FileCase{"rtf", "{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'ee\\'ea\\'f3\\'ec\\'e5\\'ed\\'f2\\par}", "Документ"},
    FileCase{"utf8_text", "Текст\nвтори ред", "Текст\nвтори ред"},
    FileCase{"cp1251_text", Cp1251::fromUnicode(QStringLiteral("Текст в 1251")), "Текст в 1251"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RtfEditFormTest, UnreadableChosenFileRaisesAnErrorNamingIt)
{
    TestEditForm form(documentOfPages(1));
    form.show();
    const QString missing = path(QStringLiteral("missing.rtf"));
    try {
        form.LoadFileToPrint(missing);
        ADD_FAILURE() << "no error";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(missing)) << qPrintable(e.message());
    }
    // A failed load must leave the earlier document and its unchanged state as they were.
    EXPECT_TRUE(form.Editor()->toPlainText().startsWith(QStringLiteral("Член 1.")));
    EXPECT_FALSE(form.IsModified());
}

TEST_F(RtfEditFormTest, PrintsEveryPageWithItsNumberIntoThePdf)
{
    QtPrinterPageOutput pdf;
    IPrinterPageOutput *previous = SetPrinterPageOutput(&pdf);
    TestEditForm form(documentOfPages(3));
    form.show();
    ASSERT_TRUE(form.btn_Print->isEnabled());
    EXPECT_EQ(form.lbl_Printer->text(), FakePrinterCatalogue::pdfPrinterName());
    QStringList statuses;
    // The status lasts only while a page is being printed, so the captions are collected as they
    // change. Connecting after show() leaves out those of the first layout.
    QObject::connect(&form, &QWidget::windowTitleChanged, [&](const QString &title) { statuses << title; });
    print(form);
    // Put back before the checks: a failing ASSERT returns at once and would leave the global
    // pointer at a local object.
    SetPrinterPageOutput(previous);
    EXPECT_TRUE(sink.texts().isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('\n')));

    const QStringList pages = PdfPageTexts(path(QStringLiteral("printed.pdf")));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Стр. %1").arg(i + 1))) << qPrintable(pages[i]);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Член 1. Текст на договора.")));
    // 110 is the last paragraph that documentOfPages(3) makes, so nothing was cut off at the end.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Член 110. Текст на договора.")));

    const QString title = QStringLiteral("Велмора Печат - Трудов договор - ");
    EXPECT_TRUE(statuses.contains(title + QStringLiteral("Подготовка за печат...")));
    EXPECT_TRUE(statuses.contains(title + QStringLiteral("Печат на станица 1 от 3 (%0 са разпечатани)...")));
    // The percentage counts the pages finished before the current one: 0 of 3 for the first, and 2
    // * 100 / 3 = 66, rounded down, for the third.
    EXPECT_TRUE(statuses.contains(title + QStringLiteral("Печат на станица 3 от 3 (%66 са разпечатани)...")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Трудов договор"));
    EXPECT_TRUE(form.btn_Print->isEnabled());
}

TEST_F(RtfEditFormTest, PrintOnTheEditPageOnlyShowsThePages)
{
    RecordingPageOutput output;
    TestEditForm form(documentOfPages(1));
    form.show();
    form.btn_Edit->click();
    // The same button that prints from elsewhere by its name just switches pages here: no page
    // setup is answered in this test and no job may arrive.
    form.btn_EditPrint->click();
    EXPECT_TRUE(form.PreviewPageShown());
    EXPECT_TRUE(output.jobs().empty());
}

TEST_F(RtfEditFormTest, CancelledPageSetupPrintsNothing)
{
    RecordingPageOutput output;
    TestEditForm form(documentOfPages(2));
    form.show();
    // print still checks that the page setup appeared, so an empty job list can't come from a
    // click that did nothing.
    print(form, false);
    EXPECT_TRUE(output.jobs().empty());
}

TEST_F(RtfEditFormTest, PrintingGoesAsOneJobOfTheLaidOutPages)
{
    // Creating this object is enough for the form's jobs to reach it; no further call connects the
    // two.
    RecordingPageOutput output;
    TestEditForm form(documentOfPages(2));
    form.show();
    print(form);
    ASSERT_EQ(output.jobs().size(), 1u);
    const TPrintJob &job = output.jobs().front();
    // Both pages go in one job, so the pages of a document can't be mixed with those of another.
    EXPECT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.title, QStringLiteral("Трудов договор"));
}

TEST_F(RtfEditFormTest, FailingJobPrintsNothingAndShowsTheError)
{
    RecordingPageOutput output;
    output.failWith(QStringLiteral("Принтерът не отговаря."));
    TestEditForm form(documentOfPages(2));
    form.show();
    print(form);
    EXPECT_TRUE(output.jobs().empty());
    // The failure ends up as a message and doesn't leave the click as an exception. The status is
    // cleared and the button enabled again, so that the user can retry.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Принтерът не отговаря.")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Трудов договор"));
    EXPECT_TRUE(form.btn_Print->isEnabled());
}

TEST_F(RtfEditFormTest, WithoutPrintersPrintIsDisabled)
{
    NoPrinters none;
    IPrinterCatalogue *previous = SetPrinterCatalogue(&none);
    {
        // The inner block ends the form's life while its catalogue is still installed, and the
        // earlier one is put back afterwards.
        TestEditForm form(documentOfPages(1));
        form.show();
        EXPECT_FALSE(form.btn_Print->isEnabled());
        EXPECT_EQ(form.lbl_Printer->text(), QStringLiteral("няма инсталиран принтер"));
        EXPECT_EQ(tabTexts(form.PageTabs()), QStringList{"1"}) << "the pages are laid out on A4";
        // Called directly, because a click on a disabled button does nothing. It has to return
        // without a message, and without a page setup that nobody here would answer.
        form.PrintClick();
    }
    SetPrinterCatalogue(previous);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(RtfEditFormTest, AddedPreviewButtonStandsBeforeExit)
{
    BaseEditForm form;
    QPushButton *added = form.AddPreviewButton(QStringLiteral("Свойства"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), QStringLiteral("Свойства"));
    // The first item in the layout around the exit button is the row of buttons itself, so the two
    // positions can be compared within it.
    auto *row = form.btn_Exit->parentWidget()->layout()->itemAt(0)->layout();
    EXPECT_EQ(row->indexOf(added) + 1, row->indexOf(form.btn_Exit));
}

} // namespace
