// The preview window on the offscreen platform, driven while its modal loop runs.
#include <memory>

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include "ModalDriver.h"
#include "ReportFixture.h"
#include "TFindTextForm.h"
#include "TGoToPageForm.h"
#include "TKeyHelpForm.h"
#include "IUrlOpener.h"
#include "TCalculatorForm.h"
#include "TMvkPageImage.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "TMvkPrnPrwForm.h"
#include "TActiveText.h"
#include "TPrwConstraints.h"

namespace {

// sendEvent delivers straight to the target without asking for the focus and returns after the
// event is handled. If the key opens a modal dialog, press returns only when that dialog has
// closed.
void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &event);
}

// As in Qt's own events, held is the state after the event: a release passes no button, and a move
// passes NoButton as its button with the pressed one in held.
void mouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Receives the addresses that the window hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, so it has to stay a slot of a Q_OBJECT class,
    // and the moc file included at the end of the source is needed for it.
    void open(const QUrl &url) { urls.append(url); }
};

class NoPrinters final : public IPrinterCatalogue
{
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinter() const override { return {}; }
    TPrinterInfo Printer(const QString &) const override { return {}; }
};

// Installs its own form as the preview window, so that the Show calls of TMvkPrintPrw open that
// form. Those calls block while the window is open. A test therefore hands its checks to a
// ModalDriver first and then shows the report.
class PreviewWindowTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        makePreview();
    }
    // Takes the form out of the shared slot while it still exists, as the fixture's members are
    // destroyed later.
    void TearDown() override { SetPreviewWindow(m_previous); }

    // Kept apart from SetUp because a test that swaps the printer catalogue needs a preview built
    // after the swap.
    void makePreview()
    {
        preview = std::make_unique<TMvkPrintPrw>();
        preview->SetIniFileName(path(QStringLiteral("dolm.ini")));
    }

    // Shows a text report; the action runs while the window is open, then it closes.
    void showText(const QStringList &lines, const std::function<void(TMvkPrnPrwForm &)> &action)
    {
        // The driver must exist before ShowTextSpr, which does not return until the window closes.
        // An ASSERT inside the action leaves only the action, so reject still runs and ends the
        // modal loop.
        ModalDriver<TMvkPrnPrwForm> driver([&](TMvkPrnPrwForm &form) {
            action(form);
            form.reject();
        });
        EXPECT_TRUE(preview->ShowTextSpr(QStringLiteral("Ведомост"), writeReport(QStringLiteral("r.txt"), lines)));
        // Without this check a test whose action was never called would pass with nothing tested.
        EXPECT_TRUE(driver.ran());
    }

    void showOwnerDrawn(int pages, const std::function<void(TMvkPrnPrwForm &)> &action)
    {
        ModalDriver<TMvkPrnPrwForm> driver([&](TMvkPrnPrwForm &form) {
            action(form);
            form.reject();
        });
        TPrwConstraints constraints;
        preview->ShowGraphicSpr(QStringLiteral("Платежно нареждане"), constraints,
                                [pages](int width, int height, TMetafilePageList &list) {
                                    for (int i = 0; i < pages; ++i) {
                                        TMetafile &page = list.AddPage();
                                        // The page takes exactly the size handed to the handler.
                                        // The painter is destroyed at the end of each round, which
                                        // finishes the picture before the next page is added.
                                        page.SetSize(QSize(width, height));
                                        QPainter painter(&page.Picture());
                                        // A pen outline reaches one pixel beyond the given width
                                        // and height, so both are reduced by 1 to keep the right
                                        // and bottom lines on the page.
                                        painter.drawRect(0, 0, width - 1, height - 1);
                                    }
                                });
        EXPECT_TRUE(driver.ran());
    }

    // Gives the enabled buttons in the fixed order of the table below, so one comparison checks
    // both the enabled and the disabled ones.
    static QStringList enabledNavigation(const TMvkPrnPrwForm &form)
    {
        QStringList names;
        const std::pair<QToolButton *, const char *> buttons[] = {{form.btn_First, "first"},
                                                                 {form.btn_Previous, "previous"},
                                                                 {form.btn_GoTo, "goto"},
                                                                 {form.btn_Next, "next"},
                                                                 {form.btn_Last, "last"}};
        for (const auto &[button, name] : buttons)
            if (button->isEnabled())
                names << QLatin1String(name);
        return names;
    }

    // Declared before preview and thus destroyed after it, so the window outlives the object that
    // shows it.
    TMvkPrnPrwForm form;
    IPreviewWindow *m_previous = SetPreviewWindow(&form);
    std::unique_ptr<TMvkPrintPrw> preview;
};

} // namespace

TEST_F(PreviewWindowTest, PagesTurnByButtonsKeysAndClicksAndTheButtonsFollow)
{
    showText(numbered(250), [](TMvkPrnPrwForm &form) {
        TMvkPrinter &printer = *form.Printer();
        // With three pages, page 2 has neighbours on both sides, so the five buttons can be
        // enabled together and the jump to the last page is a real move.
        ASSERT_GE(printer.PageCount(), 3);
        const int last = printer.PageCount();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Велмора Печат - Ведомост"));
        EXPECT_GE(form.width(), 640);
        EXPECT_GE(form.height(), 480);
        EXPECT_EQ(form.lbl_Pages->text(), QStringLiteral("Страница 1 от %1").arg(last));
        EXPECT_EQ(enabledNavigation(form), (QStringList{"goto", "next", "last"}));

        // The keys go to a child and not to the form, since the window has to react wherever the
        // focus is inside it.
        QWidget *child = form.ScrollBox;
        press(child, Qt::Key_PageUp);
        EXPECT_EQ(printer.PageNumber(), 1) << "nothing before the first page";
        press(child, Qt::Key_PageDown);
        EXPECT_EQ(printer.PageNumber(), 2);
        EXPECT_EQ(enabledNavigation(form), (QStringList{"first", "previous", "goto", "next", "last"}));
        press(child, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(printer.PageNumber(), last);
        EXPECT_EQ(enabledNavigation(form), (QStringList{"first", "previous", "goto"}));
        // One arg call replaces both %1 marks, so the current page and the page count are the same
        // number here.
        EXPECT_EQ(form.lbl_Pages->text(), QStringLiteral("Страница %1 от %1").arg(last));
        press(child, Qt::Key_PageDown);
        EXPECT_EQ(printer.PageNumber(), last);
        press(child, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(printer.PageNumber(), 1);

        QWidget *page = form.PageImage;
        const QPoint middle = page->rect().center();
        // Press and release at the same point make a click. The drag test below moves in between,
        // and its release must not turn the page.
        mouse(page, QEvent::MouseButtonPress, Qt::RightButton, middle, Qt::RightButton);
        mouse(page, QEvent::MouseButtonRelease, Qt::RightButton, middle, Qt::NoButton);
        EXPECT_EQ(printer.PageNumber(), 2) << "a right click turns forward";
        mouse(page, QEvent::MouseButtonPress, Qt::LeftButton, middle, Qt::LeftButton);
        mouse(page, QEvent::MouseButtonRelease, Qt::LeftButton, middle, Qt::NoButton);
        EXPECT_EQ(printer.PageNumber(), 1) << "a left click turns back";

        form.btn_Last->click();
        EXPECT_EQ(printer.PageNumber(), last);
        form.btn_Previous->click();
        EXPECT_EQ(printer.PageNumber(), last - 1);
        form.btn_First->click();
        EXPECT_EQ(printer.PageNumber(), 1);
    });
}

TEST_F(PreviewWindowTest, ADragScrollsThePageAndItsClickDoesNotTurnIt)
{
    showText(numbered(250), [](TMvkPrnPrwForm &form) {
        TMvkPrinter &printer = *form.Printer();
        // From page 2 a wrongly taken click would show in either direction.
        printer.SetPageNumber(2);
        QScrollBar *v = form.ScrollBox->verticalScrollBar();
        // Makes sure that the value 100 set next is not cut down to a smaller maximum.
        ASSERT_GT(v->maximum(), 100);
        v->setValue(100);
        QWidget *page = form.PageImage;
        const QPoint from = page->rect().center();
        mouse(page, QEvent::MouseButtonPress, Qt::LeftButton, from, Qt::LeftButton);
        mouse(page, QEvent::MouseMove, Qt::NoButton, from + QPoint(0, 30), Qt::LeftButton);
        mouse(page, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(0, 30), Qt::NoButton);
        // The page follows the pointer: 30 pixels down bring the scroll value from 100 back to 70.
        EXPECT_EQ(v->value(), 70);
        EXPECT_EQ(printer.PageNumber(), 2);
        press(form.ScrollBox, Qt::Key_Down);
        // One press of the arrow key scrolls by 20, from 70 to 90.
        EXPECT_EQ(v->value(), 90);
        // A wheel step is 120 units of angle, so -240 means two steps. Each scrolls by 20, which
        // takes the value from 90 to 130.
        QWheelEvent wheel(QPointF(from), QPointF(page->mapToGlobal(from)), QPoint(), QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(page, &wheel);
        EXPECT_EQ(v->value(), 130) << "two wheel steps down";
        press(form.ed_Zoom, Qt::Key_Down);
        EXPECT_EQ(v->value(), 130) << "up and down do nothing in the zoom field";
        // The arrow key must not reach the spin box either, or it would change the zoom.
        EXPECT_EQ(form.ed_Zoom->value(), 100);
    });
}

TEST_F(PreviewWindowTest, AOnePageReportCannotGoToAPage)
{
    showText(numbered(5), [](TMvkPrnPrwForm &form) {
        EXPECT_EQ(enabledNavigation(form), QStringList());
        EXPECT_EQ(form.lbl_Pages->text(), QStringLiteral("Страница 1 от 1"));
        // No driver is prepared for a dialog, because the key must not open one when there is a
        // single page.
        press(form.ScrollBox, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
        EXPECT_EQ(form.Printer()->PageNumber(), 1);
    });
}

TEST_F(PreviewWindowTest, GoToPageTakesTheChosenPage)
{
    showText(numbered(250), [](TMvkPrnPrwForm &form) {
        // Prepared before the key press, because the dialog runs its own modal loop inside that
        // call. By the time press returns, the dialog has been answered and closed.
        ModalDriver<TGoToPageForm> dialog([](TGoToPageForm &go) {
            EXPECT_EQ(go.windowTitle(), QStringLiteral("Смяна на страницата"));
            EXPECT_EQ(go.ed_Page->value(), 1);
            EXPECT_EQ(go.ed_Page->minimum(), 1);
            go.ed_Page->setValue(3);
            go.btn_Go->click();
        });
        // The Cyrillic letter on the G key of the standard layout.
        press(form.ScrollBox, 0x416, Qt::NoModifier, QStringLiteral("ж"));
        EXPECT_TRUE(dialog.ran());
        EXPECT_EQ(form.Printer()->PageNumber(), 3);
        ModalDriver<TGoToPageForm> cancel([](TGoToPageForm &go) {
            // Page 1 differs from the current page 3, so the test would notice if Cancel took over
            // the entered number.
            go.ed_Page->setValue(1);
            go.btn_Cancel->click();
        });
        form.btn_GoTo->click();
        EXPECT_TRUE(cancel.ran());
        EXPECT_EQ(form.Printer()->PageNumber(), 3);
    });
}

TEST_F(PreviewWindowTest, ZoomStopsAt500And20AndScalesThePage)
{
    showText(numbered(20), [](TMvkPrnPrwForm &form) {
        TMvkPrinter &printer = *form.Printer();
        // The size at 100 percent, the base for the comparison at 200 below.
        const QSize atHundred = form.PageImage->PageRect().size();
        press(form.ScrollBox, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
        press(form.ScrollBox, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
        // One key press changes the zoom by 20: 100, 120, 140. Five calls of ZoomOut then lead to
        // 40.
        EXPECT_EQ(form.ed_Zoom->value(), 140);
        for (int i = 0; i < 5; ++i)
            form.ZoomOut();
        EXPECT_EQ(printer.Zoom(), 40);
        form.ed_Zoom->setValue(200);
        // The two pixels of tolerance leave room for rounding when the page is scaled.
        EXPECT_NEAR(form.PageImage->PageRect().width(), 2 * atHundred.width(), 2);
        EXPECT_NEAR(form.PageImage->PageRect().height(), 2 * atHundred.height(), 2);
        EXPECT_GE(form.PageImage->width(), form.PageImage->PageRect().width());
        // Thirty steps of 20 from 200 would reach 800, so the zoom has to stop at 500 on the way.
        // The same number of steps down would pass below zero and has to stop at 20.
        for (int i = 0; i < 30; ++i)
            press(form.ScrollBox, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
        EXPECT_EQ(printer.Zoom(), 500);
        for (int i = 0; i < 30; ++i)
            press(form.ScrollBox, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
        EXPECT_EQ(printer.Zoom(), 20);
    });
}

TEST_F(PreviewWindowTest, SearchFindsTheHitsPageAndSaysWhenNothingIsFound)
{
    QStringList lines = numbered(250);
    lines[199] = QStringLiteral("Иван Петров  заплата");
    showText(lines, [this](TMvkPrnPrwForm &form) {
        TMvkPrinter &printer = *form.Printer();
        ModalDriver<TFindTextForm> blankThenText([this](TFindTextForm &find) {
            EXPECT_EQ(find.windowTitle(), QStringLiteral("Търсене"));
            find.ed_Text->setText(QStringLiteral("  "));
            find.btn_Find->click();
            EXPECT_TRUE(find.isVisible()) << "a blank text keeps the dialog open";
            // The blank text brings up a message and the same dialog stays open, so the next two
            // lines can correct the text and search again.
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте въвели текст за търсене. Моля въведете.")});
            // Typed in lower case while the report has a capital letter: the search ignores case
            // for Cyrillic too.
            find.ed_Text->setText(QStringLiteral("петров"));
            find.btn_Find->click();
        });
        press(form.ScrollBox, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(blankThenText.ran());
        EXPECT_EQ(printer.Hit().line, 200);
        EXPECT_EQ(printer.PageNumber(), printer.LocateLine(200).first);
        EXPECT_GT(printer.PageNumber(), 1);
        // Turning to the right page is not enough; the view also has to scroll down to the hit.
        EXPECT_GT(form.ScrollBox->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(form.isEnabled());

        sink.clear();
        press(form.ScrollBox, Qt::Key_F3);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не е открит съвпадащ текст.")});

        sink.clear();
        ModalDriver<TFindTextForm> missing([](TFindTextForm &find) {
            // The dialog opens with the last text searched for, which the unsuccessful F3 has not
            // erased.
            EXPECT_EQ(find.ed_Text->text(), QStringLiteral("петров")) << "the last text";
            find.ed_Text->setText(QStringLiteral("Няма го"));
            find.btn_Find->click();
        });
        form.btn_Find->click();
        EXPECT_TRUE(missing.ran());
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не е открит съвпадащ текст.")});
    });
    // Checked after showText has returned, that is, once the window is closed.
    EXPECT_TRUE(preview->Printer().SearchText().isEmpty()) << "closing forgets the search";
}

TEST_F(PreviewWindowTest, OwnerDrawnReportsHaveNoFind)
{
    showOwnerDrawn(2, [](TMvkPrnPrwForm &form) {
        // isVisibleTo asks whether the button would show together with the form, so the answer
        // reflects the button's own hiding and not the state of the window.
        EXPECT_FALSE(form.btn_Find->isVisibleTo(&form));
        EXPECT_EQ(form.lbl_Pages->text(), QStringLiteral("Страница 1 от 2"));
        press(form.ScrollBox, Qt::Key_F3);
        press(form.ScrollBox, Qt::Key_F, Qt::ControlModifier);
        // The list of top-level widgets also holds hidden ones, so a search dialog that had been
        // created and left hidden would be found too.
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<TFindTextForm *>(window), nullptr);
        EXPECT_FALSE(form.PageImage->PageRect().isEmpty());
    });
}

// The handler draws a line across the middle of its page in the painter's
// default pen; the window shows it black, stretched by the zoom, without asking
// the handler again.
TEST_F(PreviewWindowTest, OwnerDrawnPagesAreStretchedByTheZoomInTheirOwnColours)
{
    int calls = 0;
    // Shows its own report instead of using showOwnerDrawn, because the handler has to count its
    // calls. The counter is shared by reference with the drawing handler below.
    ModalDriver<TMvkPrnPrwForm> driver([&calls](TMvkPrnPrwForm &form) {
        // Looks at five pixels in a column around the centre and takes the darkest, because
        // scaling may move the thin horizontal line by a row or two.
        auto darkAtCentre = [&form] {
            const QImage shot = form.PageImage->grab().toImage();
            const QPoint centre = form.PageImage->PageRect().center();
            int darkest = 255;
            for (int dy = -2; dy <= 2; ++dy)
                darkest = std::min(darkest, qGray(shot.pixel(centre.x(), centre.y() + dy)));
            return darkest < 64;
        };
        const QSize atHundred = form.PageImage->PageRect().size();
        EXPECT_TRUE(darkAtCentre());
        // The count is compared with its value before the zoom and not with 1, so the test does
        // not fix how often the handler runs while the window opens.
        const int before = calls;
        form.ed_Zoom->setValue(200);
        EXPECT_EQ(calls, before) << "the zoom does not draw the pages again";
        EXPECT_NEAR(form.PageImage->PageRect().width(), 2 * atHundred.width(), 2);
        EXPECT_TRUE(darkAtCentre());
        form.reject();
    });
    TPrwConstraints constraints;
    preview->ShowGraphicSpr(QStringLiteral("Образец"), constraints,
                            [&calls](int width, int height, TMetafilePageList &list) {
                                ++calls;
                                TMetafile &page = list.AddPage();
                                page.SetSize(QSize(width, height));
                                QPainter painter(&page.Picture());
                                painter.drawLine(0, height / 2, width, height / 2);
                            });
    EXPECT_TRUE(driver.ran());
    EXPECT_GE(calls, 1);
}

TEST_F(PreviewWindowTest, AnHtmlReportShowsTheWindowWithoutPageOrNavigation)
{
    ModalDriver<TMvkPrnPrwForm> driver([](TMvkPrnPrwForm &form) {
        EXPECT_FALSE(form.ScrollBox->isVisibleTo(&form));
        EXPECT_EQ(enabledNavigation(form), QStringList());
        for (QWidget *hidden : std::initializer_list<QWidget *>{form.lbl_Logo, form.ed_Zoom, form.btn_Help,
                                                                form.btn_Find})
            EXPECT_FALSE(hidden->isVisibleTo(&form));
        form.PageSetupClick(); // nothing to set up: no dialog opens
        form.reject();
    });
    EXPECT_TRUE(preview->ShowHtmlSpr(QStringLiteral("Справка"), QString()));
    EXPECT_TRUE(driver.ran());
}

namespace {

// Writes rows of digits as wide as a row allows and remembers each width.
class WidthReport : public TActiveText
{
public:
    QString GetTitle() override { return QStringLiteral("Фишове"); }
    void RenderToFile(int charsPerRow, int rowsPerPage, const QString &fileName) override
    {
        // Noted before the file is opened, so the size of the list is the number of times the
        // report was asked to render.
        widths.push_back(charsPerRow);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // Twice the rows of a page give exactly two pages, which is the count the test expects in
        // the page label.
        for (int i = 0; i < rowsPerPage * 2; ++i)
            file.write(QByteArray(charsPerRow, '7') + "\r\n");
    }
    std::vector<int> widths;
};

} // namespace

TEST_F(PreviewWindowTest, ASelfRenderingReportIsWrittenAgainWhenTheMarginsChange)
{
    WidthReport report;
    ModalDriver<TMvkPrnPrwForm> driver([&report](TMvkPrnPrwForm &form) {
        // The report has already been written once by the time the window is open.
        ASSERT_EQ(report.widths.size(), 1u);
        EXPECT_EQ(form.lbl_Pages->text(), QStringLiteral("Страница 1 от 2"));
        form.Printer()->Margins().SetLeft(form.Printer()->Margins().Left() + 40);
        // The test calls no render itself: the change of the margin alone, before SetLeft returns,
        // makes the report write its file again. The wider margin leaves fewer characters in a
        // row, hence the smaller second width.
        ASSERT_EQ(report.widths.size(), 2u) << "the window renders on the layout change";
        EXPECT_LT(report.widths[1], report.widths[0]);
        form.reject();
    });
    EXPECT_TRUE(preview->ShowActiveTextSpr(&report));
    EXPECT_TRUE(driver.ran());
}

TEST_F(PreviewWindowTest, TheStatusLineNamesThePrinterAndItsOutput)
{
    showText(numbered(5), [](TMvkPrnPrwForm &form) {
        EXPECT_TRUE(form.btn_Print->isEnabled());
        EXPECT_EQ(form.lbl_Printer->text(), QStringLiteral("(Windows печат) - PDF Test Printer"));
        form.Printer()->SetOutput(TOutput::dosprn);
        // Called by hand after the output is switched, so that the label is brought up to date
        // before it is read.
        form.UpdateControls();
        EXPECT_EQ(form.lbl_Printer->text(), QStringLiteral("(DOS печат) - PDF Test Printer"));
        form.Printer()->SetOutput(TOutput::windprn);
    });
}

TEST_F(PreviewWindowTest, WithoutPrintersThePreviewOpensWithoutPrinting)
{
    NoPrinters none;
    IPrinterCatalogue *previous = SetPrinterCatalogue(&none);
    // The preview from SetUp was built with the fixture's catalogue, so a new one is made while
    // the empty catalogue is installed.
    makePreview();
    showText(numbered(5), [](TMvkPrnPrwForm &form) {
        EXPECT_FALSE(form.btn_Print->isEnabled());
        EXPECT_EQ(form.lbl_Printer->text(), QStringLiteral("няма инсталиран принтер"));
    });
    // The installed catalogue is a local object, so the earlier one is put back before it goes out
    // of scope. Failed checks inside showText do not skip this line.
    SetPrinterCatalogue(previous);
}

TEST_F(PreviewWindowTest, TheNKeyOpensAUtf8CopyOfTheText)
{
    UrlCatcher catcher;
    // Catches file addresses inside the test, so that no desktop program is started. The handler
    // is removed below, before the catcher is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    showText({QStringLiteral("Трудово възнаграждение")}, [](TMvkPrnPrwForm &form) {
        press(form.ScrollBox, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1);
    // The copy is read after the window has closed, so it must still exist then. Reading it as
    // UTF-8 also checks its encoding, and trimmed drops the line end.
    const QByteArray copy = readAll(catcher.urls[0].toLocalFile());
    EXPECT_EQ(QString::fromUtf8(copy).trimmed(), QStringLiteral("Трудово възнаграждение"));
}

TEST_F(PreviewWindowTest, TheNKeyTellsWhenNoApplicationOpensTheText)
{
    // Stands in for the desktop: it records each address and answers as the test wants, so both
    // outcomes can be played through without a real program.
    class Opener final : public IUrlOpener
    {
    public:
        bool OpenUrl(const QUrl &url) override
        {
            urls << url;
            return opens;
        }
        bool opens = true;
        QList<QUrl> urls;
    };
    Opener opener;
    // Set on the fixture's form, the same object that showText opens, so it stays in force for
    // both rounds.
    form.SetUrlOpener(&opener);
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        opener.opens = opens;
        opener.urls.clear();
        sink.clear();
        showText({QStringLiteral("Трудово възнаграждение")}, [](TMvkPrnPrwForm &form) {
            press(form.ScrollBox, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
        });
        // The window makes one attempt per key press, and the copy is written whether or not a
        // program opens it.
        ASSERT_EQ(opener.urls.size(), 1);
        const QString copy = opener.urls[0].toLocalFile();
        EXPECT_EQ(QString::fromUtf8(readAll(copy)).trimmed(), QStringLiteral("Трудово възнаграждение"));
        // The message contains the path of the copy, so the user can still find the text when no
        // program opens it.
        const QStringList expected{QStringLiteral("Няма програма за текстови файлове, с която да се отвори справката. "
                                                  "Копието ѝ е записано в \"")
                                   + copy + QStringLiteral("\".")};
        EXPECT_EQ(sink.texts(), opens ? QStringList() : expected);
    }
    // The form lives longer than the local opener, so it must let go of the pointer before the
    // test ends.
    form.SetUrlOpener(nullptr);
}

TEST_F(PreviewWindowTest, HelpAndCalculatorOpenFromTheirKeys)
{
    showText(numbered(5), [](TMvkPrnPrwForm &form) {
        ModalDriver<TKeyHelpForm> help([](TKeyHelpForm &window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Помощ"));
            // The window has to show the lines of HelpLines unchanged, so the KeyHelp test below
            // can check the layout without opening a window.
            EXPECT_EQ(window.mem_Keys->toPlainText().split(QLatin1Char('\n')), TKeyHelpForm::HelpLines());
            window.btn_Close->click();
        });
        press(form.ScrollBox, Qt::Key_F1);
        EXPECT_TRUE(help.ran());
        ModalDriver<TCalculatorForm> calculator([](TCalculatorForm &window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Калкулатор"));
            window.reject();
        });
        // Key code 99 is the letter c.
        press(form.ScrollBox, Qt::Key_C, Qt::NoModifier, QString(QChar(99)));
        EXPECT_TRUE(calculator.ran());
    });
}

TEST(KeyHelp, EachBlockLinesUpItsDashes)
{
    const QStringList lines = TKeyHelpForm::HelpLines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[0].left(lines[0].indexOf(QStringLiteral(" - "))).trimmed(), QStringLiteral("\"Ctrl\" + \"Page Up\""));
    // No padding stands between this text and its dash, so it is the longest in its block and sets
    // the column for the other lines there.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"Page Down\", десен бутон на мишката - ")));
    EXPECT_TRUE(lines[13].endsWith(QStringLiteral(" - Изход")));
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("\"N\"")));
    EXPECT_TRUE(lines[11].endsWith(QStringLiteral(" - Показване на страницата в текстов редактор")));
    // The ranges are half-open, {0, 5} and {6, 14}, and leave out the empty line. The column is
    // taken from the first line of each block, so the two blocks may differ from each other.
    for (const auto &[from, to] : {std::pair{0, 5}, std::pair{6, 14}}) {
        const qsizetype dash = lines[from].indexOf(QStringLiteral(" - "));
        for (int i = from; i < to; ++i)
            EXPECT_EQ(lines[i].indexOf(QStringLiteral(" - ")), dash) << lines[i].toStdString();
    }
}

#include "PreviewWindow_test.moc"
