// The page setup and print dialogs, driven while their modal loops run.
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "ModalDriver.h"
#include "ReportFixture.h"
#include "TMvkPageSetup.h"
#include "TMvkPrintSetup.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

namespace {

// Returns all lines of the box in their order, so a comparison also covers the separator and the
// special lines.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Selects a line by its exact text, and the box sends its change signals as it would for a user's
// choice. When the text is missing, the ASSERT leaves only this helper: the test is marked as
// failed, but its caller goes on with the old selection.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
}

// Gives each test a renderer with its own settings file and margins of 10 on all sides. The
// dialogs are run through pageSetup and printSetup, and the tests then read the outcome from the
// printer.
class DialogTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        ini = path(QStringLiteral("dolm.ini"));
        printer = std::make_unique<TMvkPrinter>();
        printer->SetIniFileName(ini);
        // Known margins, above the 3 that the fake printer demands and below the 12 of the printer
        // added in a later test, so that raising a margin can be told from leaving it alone.
        for (TMargins::Side side : {TMargins::Side::Left, TMargins::Side::Right, TMargins::Side::Top,
                                    TMargins::Side::Bottom})
            printer->Margins().Set(side, 10);
    }

    // The number of lines decides the pages, and a width makes the first line so long that the
    // page needs several strips side by side. With a width, lines must be at least 1, because the
    // first line is replaced. Rendering comes last, so page and strip counts are ready when a test
    // reads them.
    void textReport(int lines, int width = 0)
    {
        QStringList text = numbered(lines);
        if (width > 0)
            text[0] = QString(width, QLatin1Char('w'));
        printer->SetTextFile(writeReport(QStringLiteral("r.txt"), text));
        printer->Render();
    }

    // Execute blocks until the dialog closes, so the driver with the action has to exist before
    // it. The action works inside the modal loop and should end with a button that closes the
    // dialog. ran() catches the case where the dialog never appeared and the expectations in the
    // action were silently skipped. The result is that of Execute: true after OK, false after
    // Cancel.
    bool pageSetup(const std::function<void(TMvkPageSetup &)> &action)
    {
        ModalDriver<TMvkPageSetup> driver(action);
        TMvkPageSetup dialog(printer.get(), ini);
        const bool ok = dialog.Execute();
        EXPECT_TRUE(driver.ran());
        EXPECT_FALSE(printer->Margins().PageSetupOpen()) << "closing clears the flag";
        return ok;
    }

    // Works like pageSetup, but for the print dialog, which has no open flag in the margins to
    // check.
    bool printSetup(const std::function<void(TMvkPrintSetup &)> &action)
    {
        ModalDriver<TMvkPrintSetup> driver(action);
        TMvkPrintSetup dialog(printer.get(), ini);
        const bool ok = dialog.Execute();
        EXPECT_TRUE(driver.ran());
        return ok;
    }

    QString ini;
    std::unique_ptr<TMvkPrinter> printer;
};

// The papers of the fake PDF printer in the order of the box. The last three lines are not named
// papers: the custom size, a separator that cannot be chosen, and the printer's own default.
const QStringList PdfPrinterPapers = {
    QStringLiteral("Писмо"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B5"),
    QStringLiteral("Плик 10"), QStringLiteral("Нестандартен размер на хартията"),
    QStringLiteral("-----------------------------"), QStringLiteral("ПОДРАЗБИРАЩАТА СЕ ЗА ПРИНТЕРА")};

} // namespace

TEST_F(DialogTest, PageSetupShowsTheCurrentSettingsAndAppliesTheChoice)
{
    textReport(100);
    // The action first checks what the dialog took over from the printer, then changes paper,
    // orientation, margin and font. Whether the changes reached the printer is checked only after
    // the dialog has closed.
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("Настройки на страницата"));
        EXPECT_EQ(items(setup.cb_Printer), QStringList{FakePrinterCatalogue::pdfPrinterName()});
        EXPECT_EQ(items(setup.cb_Paper), PdfPrinterPapers);
        EXPECT_EQ(setup.cb_Paper->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(setup.rb_Windows->isChecked());
        EXPECT_TRUE(setup.rb_Portrait->isChecked());
        EXPECT_FALSE(setup.gb_CustomSize->isVisibleTo(&setup));
        EXPECT_EQ(setup.ed_Left->value(), 10);
        EXPECT_EQ(items(setup.cb_CodePage), (QStringList{"DOS", "KOI 8", "Windows"}));
        choose(setup.cb_Paper, QStringLiteral("A5"));
        setup.rb_Landscape->setChecked(true);
        setup.ed_Top->setValue(20);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(10);
        font.setBold(true);
        // Sets the font directly, which avoids opening the font dialog with a modal loop of its
        // own.
        setup.SetChosenFont(font);
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->FontName(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printer->FontSize(), 10);
    EXPECT_TRUE(printer->FontBold());
    EXPECT_EQ(printer->PaperSize(), TPaperSize::A5);
    EXPECT_EQ(printer->Orientation(), TOrientation::poLandscape);
    EXPECT_EQ(printer->Margins().Top(), 20);
    // A5 is 148 × 210 mm, in tenths 1480 × 2100; landscape swaps the sides, so the width is made
    // from 2100.
    EXPECT_EQ(printer->PaperPixels(), QSize(ReportPage::tenthsToPixels(2100), ReportPage::tenthsToPixels(1480)));
    EXPECT_EQ(printer->Output(), TOutput::windprn);
}

TEST_F(DialogTest, ALowMarginIsRaisedAndTheDialogStaysOpen)
{
    textReport(10);
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        setup.ed_Left->setValue(2); // the printer's offset of 5 mm allows 3
        setup.ed_Bottom->setValue(7);
        // The first OK only corrects the left margin from 2 to 3 and leaves the dialog open, so
        // the user can see the new value. The bottom margin of 7 is above the least and stays. The
        // second OK finds nothing to correct and closes.
        setup.btn_Ok->click();
        EXPECT_TRUE(setup.isVisible());
        EXPECT_EQ(setup.ed_Left->value(), 3);
        EXPECT_EQ(setup.ed_Bottom->value(), 7);
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->Margins().Left(), 3);
    EXPECT_EQ(printer->Margins().Bottom(), 7);
}

// The paper and a margin are changed before Cancel, so the test would notice if the dialog wrote
// its fields to the printer while they are being edited.
TEST_F(DialogTest, CancelChangesNothing)
{
    textReport(10);
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        choose(setup.cb_Paper, QStringLiteral("A3"));
        setup.ed_Left->setValue(30);
        setup.btn_Cancel->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(printer->PaperSize(), TPaperSize::A4);
    EXPECT_EQ(printer->Margins().Left(), 10);
}

TEST_F(DialogTest, ACustomPaperForcesPortraitAndTakesItsSize)
{
    textReport(10);
    // Landscape is set beforehand; otherwise portrait would be checked anyway and the forcing
    // would not show.
    printer->SetOrientation(TOrientation::poLandscape);
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        EXPECT_TRUE(setup.rb_Landscape->isChecked());
        choose(setup.cb_Paper, QStringLiteral("Нестандартен размер на хартията"));
        EXPECT_TRUE(setup.gb_CustomSize->isVisibleTo(&setup));
        EXPECT_TRUE(setup.rb_Portrait->isChecked());
        EXPECT_FALSE(setup.rb_Portrait->isEnabled());
        EXPECT_FALSE(setup.rb_Landscape->isEnabled());
        // A named paper hides the size fields again and gives the choice of orientation back.
        choose(setup.cb_Paper, QStringLiteral("A5"));
        EXPECT_FALSE(setup.gb_CustomSize->isVisibleTo(&setup));
        EXPECT_TRUE(setup.rb_Landscape->isEnabled());
        // The separator can be selected in the box, but the dialog returns to the last real paper,
        // here A5.
        choose(setup.cb_Paper, QStringLiteral("-----------------------------"));
        EXPECT_EQ(setup.cb_Paper->currentText(), QStringLiteral("A5")) << "the separator is no paper";
        choose(setup.cb_Paper, QStringLiteral("Нестандартен размер на хартията"));
        // Both sizes are typed after the custom line has been chosen again, and reach the printer
        // as the same numbers. The orientation ends up as portrait although the printer started in
        // landscape.
        setup.ed_Width->setValue(1500);
        setup.ed_Length->setValue(2000);
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->PaperSize(), TPaperSize::Custom);
    EXPECT_EQ(printer->PaperWidth(), 1500);
    EXPECT_EQ(printer->PaperLength(), 2000);
    EXPECT_EQ(printer->Orientation(), TOrientation::poPortrait);
}

TEST_F(DialogTest, TheDefaultLineChoosesThePrintersPaper)
{
    textReport(10);
    EXPECT_TRUE(pageSetup([](TMvkPageSetup &setup) {
        choose(setup.cb_Paper, QStringLiteral("ПОДРАЗБИРАЩАТА СЕ ЗА ПРИНТЕРА"));
        setup.btn_Ok->click();
    }));
    // The choice is kept as Default and not replaced by the paper that the printer has at the
    // moment.
    EXPECT_EQ(printer->PaperSize(), TPaperSize::Default);
}

TEST_F(DialogTest, ConstraintsFixPaperMarginsAndOrientation)
{
    TPrwConstraints constraints;
    // The permitted papers are a set of bits. With only A4 in it the box has a single line,
    // without the custom size, the separator and the default.
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;
    constraints.Orientation = TOrientation::poLandscape;
    constraints.Margins.SetLeft(4);
    constraints.Margins.SetRight(4);
    constraints.Margins.SetTop(5);
    constraints.Margins.SetBottom(5);
    // Constraints are tried together with an owner-drawn report, for which the dialog also turns
    // off raw text and the choice of font.
    printer->SetSprVid(TSprVid::svOwnerDraw);
    printer->SetConstraints(&constraints);
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        EXPECT_EQ(items(setup.cb_Paper), QStringList{QStringLiteral("A4")});
        for (QSpinBox *box : {setup.ed_Left, setup.ed_Right, setup.ed_Top, setup.ed_Bottom})
            EXPECT_FALSE(box->isEnabled());
        // The fields show the fixed margins of the constraints, 4 and 5, and not the printer's 10.
        // Since they are disabled, OK does not write them back, so the printer's own margins
        // survive.
        EXPECT_EQ(setup.ed_Left->value(), 4);
        EXPECT_EQ(setup.ed_Top->value(), 5);
        EXPECT_TRUE(setup.rb_Landscape->isChecked());
        EXPECT_FALSE(setup.rb_Portrait->isEnabled());
        EXPECT_FALSE(setup.rb_Dos->isEnabled()) << "raw text is for text reports";
        EXPECT_FALSE(setup.btn_Font->isEnabled());
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->Orientation(), TOrientation::poLandscape);
    EXPECT_EQ(printer->Margins().Left(), 10) << "a fixed margin is not taken from the field";
}

TEST_F(DialogTest, RawTextNeedsRowLengthAndCountAndKeepsEveryField)
{
    textReport(10);
    const bool ok = pageSetup([this](TMvkPageSetup &setup) {
        // Raw text swaps the Windows panel for the one with row length, row count, code page and
        // target file.
        setup.rb_Dos->setChecked(true);
        EXPECT_TRUE(setup.pnl_Dos->isVisibleTo(&setup));
        EXPECT_FALSE(setup.pnl_Windows->isVisibleTo(&setup));
        EXPECT_EQ(setup.cb_RowCount->currentText(), QStringLiteral("64"));
        EXPECT_EQ(setup.cb_File->currentText(), QStringLiteral("PRN"));
        choose(setup.cb_CodePage, QStringLiteral("KOI 8"));
        choose(setup.cb_PrintKind, QStringLiteral("Сгъстен"));
        setup.cb_File->setEditText(QStringLiteral(" LPT1 "));
        // An empty row length must be refused with one message and leave the dialog open. The
        // checks after the click make sure that the other fields keep what was entered, so the
        // user need not repeat it.
        setup.cb_RowLength->setEditText(QString());
        setup.btn_Ok->click();
        EXPECT_TRUE(setup.isVisible());
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте ширина и височина на листа (в брой символа).")});
        EXPECT_EQ(setup.cb_File->currentText(), QStringLiteral(" LPT1 "));
        EXPECT_EQ(setup.cb_CodePage->currentText(), QStringLiteral("KOI 8"));
        // The messages are cleared so that the next refusal can be counted by itself.
        sink.clear();
        setup.cb_RowLength->setEditText(QStringLiteral("132"));
        // Zero is refused like an empty field, although the row length is valid by now.
        setup.cb_RowCount->setEditText(QStringLiteral("0"));
        setup.btn_Ok->click();
        EXPECT_TRUE(setup.isVisible()) << "a row count of 0";
        EXPECT_EQ(sink.texts().size(), 1);
        setup.cb_RowCount->setEditText(QStringLiteral("60"));
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->Output(), TOutput::dosprn);
    EXPECT_EQ(printer->OutputCodePage(), TCodePage::koi8);
    EXPECT_EQ(printer->DosRowLength(), 132);
    EXPECT_EQ(printer->DosRowCount(), 60);
    // The blanks around LPT1 stay in the field while the dialog is open and are removed only when
    // the name goes to the printer.
    EXPECT_EQ(printer->DosPrintFile(), QStringLiteral("LPT1"));
    EXPECT_TRUE(printer->NarrowPrint());
    // In raw output the row length entered is also the number of characters the layout uses.
    EXPECT_EQ(printer->CharsPerRow(), 132);
}

TEST_F(DialogTest, ChangingThePrinterRefillsPapersAndRaisesMargins)
{
    // A copy of the PDF printer that differs in name, offsets and papers, so a change seen in the
    // dialog can come only from these.
    TPrinterInfo wide = catalogue.printer(FakePrinterCatalogue::pdfPrinterName());
    wide.name = QStringLiteral("Matrix");
    wide.offsetX = wide.offsetY = 240; // least margins of 12 mm
    wide.supported = PaperSizes::bitOf(TPaperSize::A3) | PaperSizes::bitOf(TPaperSize::A4);
    catalogue.addPrinter(wide);
    textReport(10);
    const bool ok = pageSetup([](TMvkPageSetup &setup) {
        choose(setup.cb_Printer, QStringLiteral("Matrix"));
        // Matrix supports just A3 and A4, so the other papers and the custom size disappear, while
        // the separator and the default line remain.
        EXPECT_EQ(items(setup.cb_Paper), (QStringList{QStringLiteral("A3"), QStringLiteral("A4"),
                                                      QStringLiteral("-----------------------------"),
                                                      QStringLiteral("ПОДРАЗБИРАЩАТА СЕ ЗА ПРИНТЕРА")}));
        // The margins rise from 10 to 12 as soon as the printer is chosen, before OK is clicked.
        EXPECT_EQ(setup.ed_Left->value(), 12);
        EXPECT_EQ(setup.ed_Top->value(), 12);
        setup.btn_Ok->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer->PrinterSettings().PrinterName(), QStringLiteral("Matrix"));
    EXPECT_EQ(printer->Margins().Left(), 12);
}

// With no printer installed the dialog still has to open and close with OK. The printer box then
// holds a single line saying so, and the paper box falls back on a list without A3.
TEST_F(DialogTest, WithoutPrintersThePrinterBoxIsDisabled)
{
    class NoPrinters final : public IPrinterCatalogue
    {
    public:
        QStringList PrinterNames() const override { return {}; }
        QString DefaultPrinter() const override { return {}; }
        TPrinterInfo Printer(const QString &) const override { return {}; }
    } none;
    // The catalogue is replaced for the whole program, so the previous one is kept and put back at
    // the end; none is a local object and must not stay installed after the test.
    IPrinterCatalogue *previous = SetPrinterCatalogue(&none);
    // The renderer is made anew so that it starts out without any printer. It does not get the ini
    // file or the margins of 10 from SetUp.
    printer = std::make_unique<TMvkPrinter>();
    textReport(10);
    EXPECT_TRUE(pageSetup([](TMvkPageSetup &setup) {
        EXPECT_EQ(items(setup.cb_Printer), QStringList{QStringLiteral("(няма инсталиран принтер)")});
        EXPECT_FALSE(setup.cb_Printer->isEnabled());
        EXPECT_EQ(items(setup.cb_Paper).mid(0, 6),
                  (QStringList{"Писмо", "A4", "A5", "B5", "Плик 10", "Нестандартен размер на хартията"}));
        setup.btn_Ok->click();
    }));
    SetPrinterCatalogue(previous);
}

TEST_F(DialogTest, PrintDialogLimitsFollowPagesAndStrips)
{
    // 250 lines make several pages and a line of 300 characters several strips. The ASSERTs below
    // make sure of it, because limits of 1 would prove nothing.
    textReport(250, 300);
    const int pages = printer->PageCount();
    const int strips = printer->Strips();
    ASSERT_GE(pages, 3);
    ASSERT_GE(strips, 2);
    EXPECT_FALSE(printSetup([pages, strips](TMvkPrintSetup &print) {
        EXPECT_EQ(print.windowTitle(), QStringLiteral("Печат"));
        EXPECT_EQ(print.rb_Single->text(), QStringLiteral("Единична "));
        QStringList labels;
        for (QLabel *label : print.findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Стрaница:")));
        EXPECT_EQ(print.ed_Copies->value(), 1);
        EXPECT_EQ(print.ed_Copies->maximum(), 100);
        // At first the range is active and covers the whole report, from 1 to the last page.
        EXPECT_TRUE(print.rb_Range->isChecked());
        EXPECT_EQ(print.ed_From->value(), 1);
        EXPECT_EQ(print.ed_To->value(), pages);
        EXPECT_EQ(print.ed_To->maximum(), pages);
        EXPECT_EQ(print.ed_Strip->maximum(), strips);
        EXPECT_TRUE(print.ed_From->isEnabled());
        EXPECT_FALSE(print.ed_Page->isEnabled());
        // Choosing a single page turns off the range fields and turns on the page and strip
        // fields.
        print.rb_Single->setChecked(true);
        EXPECT_FALSE(print.ed_From->isEnabled());
        EXPECT_TRUE(print.ed_Page->isEnabled());
        EXPECT_TRUE(print.ed_Strip->isEnabled());
        print.btn_Cancel->click();
    }));
    // Cancel must not send anything to the output.
    EXPECT_TRUE(output.jobs().empty());
}

// Two copies are two separate jobs and not one job with repeated pages. The range includes both
// ends, so 2 to 3 gives two pages in each job.
TEST_F(DialogTest, PrintDialogRunsOneJobPerCopy)
{
    textReport(250);
    ASSERT_GE(printer->PageCount(), 3);
    EXPECT_TRUE(printSetup([](TMvkPrintSetup &print) {
        print.ed_Copies->setValue(2);
        print.ed_From->setValue(2);
        print.ed_To->setValue(3);
        print.btn_Print->click();
    }));
    ASSERT_EQ(output.jobs().size(), 2u);
    EXPECT_EQ(output.jobs()[0].pages.size(), 2u);
    EXPECT_EQ(output.jobs()[1].pages.size(), 2u);
}

// With one page there is nothing to choose between, so both the range and the page field are
// disabled, while the strip field still works. Printing strip 2 must yield a single sheet and not
// all strips of the page.
TEST_F(DialogTest, PrintDialogPrintsTheNamedStripOfOnePage)
{
    textReport(10, 300);
    EXPECT_TRUE(printSetup([](TMvkPrintSetup &print) {
        EXPECT_FALSE(print.ed_From->isEnabled()) << "one page: equal limits";
        print.rb_Single->setChecked(true);
        EXPECT_FALSE(print.ed_Page->isEnabled());
        print.ed_Strip->setValue(2);
        print.btn_Print->click();
    }));
    ASSERT_EQ(output.jobs().size(), 1u);
    ASSERT_EQ(output.jobs()[0].pages.size(), 1u);
}

TEST_F(DialogTest, OwnerDrawnReportsPrintARange)
{
    printer->SetSprVid(TSprVid::svOwnerDraw);
    // An owner-drawn report has no text file; its pages come from this callback, here three empty
    // ones of the size asked for.
    printer->SetOnPaintPage([](int width, int height, TMetafilePageList &pages) {
        for (int i = 0; i < 3; ++i)
            pages.AddPage().SetSize(QSize(width, height));
    });
    // The layout is updated before rendering, since no text file has been set here that could lead
    // to it.
    printer->UpdateLayout(true, true, true);
    printer->Render();
    EXPECT_TRUE(printSetup([](TMvkPrintSetup &print) {
        // Both choices are locked with the range selected, so an owner-drawn report can be printed
        // only by page range, here 1 to 3 in one job.
        EXPECT_FALSE(print.rb_Range->isEnabled());
        EXPECT_FALSE(print.rb_Single->isEnabled());
        EXPECT_TRUE(print.rb_Range->isChecked());
        EXPECT_EQ(print.ed_To->value(), 3);
        print.btn_Print->click();
    }));
    ASSERT_EQ(output.jobs().size(), 1u);
    EXPECT_EQ(output.jobs()[0].pages.size(), 3u);
}

// The text is written as the value of the Fonts key. Only "all", in either case, lifts the
// restriction to fixed-pitch fonts; a missing key has the same effect as "fixed".
struct FontsCase {
    const char *name;
    const char *fonts; // nullptr: no key
    bool monospacedOnly;
};

class PageSetupFonts : public DialogTest, public testing::WithParamInterface<FontsCase>
{
};

TEST_P(PageSetupFonts, TheFontDialogOffersFixedPitchFontsUnlessAllAreAsked)
{
    // The settings must be in the file before pageSetup creates the dialog that reads them. In the
    // case without a key no file is written.
    if (GetParam().fonts) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Printer Settings]\r\nFonts=") + GetParam().fonts + "\r\n");
    }
    textReport(10);
    bool sawFonts = false;
    EXPECT_FALSE(pageSetup([&sawFonts](TMvkPageSetup &setup) {
        // The font dialog closes its own modal loop, so it is watched here.
        QTimer watch;
        // The click on the font button returns only when the font dialog has closed. The timer
        // therefore has to be started before it, and it goes on firing inside the nested modal
        // loop, where it looks for the dialog every 5 ms.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&sawFonts, &watch] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFontDialog *>(window);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Set only when the visible font dialog was really found, so the check at the end
                // fails if the button opened nothing and the option was never tested.
                sawFonts = true;
                EXPECT_EQ(dialog->testOption(QFontDialog::MonospacedFonts), GetParam().monospacedOnly);
                watch.stop();
                // Rejecting ends the nested loop and lets click() return, after which Cancel can
                // close the page setup itself.
                dialog->reject();
                return;
            }
        });
        watch.start();
        setup.btn_Font->click();
        setup.btn_Cancel->click();
    }));
    EXPECT_TRUE(sawFonts);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PageSetupFonts,
                         testing::Values(FontsCase{"NoKey", nullptr, true}, FontsCase{"Fixed", "fixed", true},
                                         FontsCase{"All", "all", false}, FontsCase{"AllUpperCase", "ALL", false}),
                         [](const testing::TestParamInfo<FontsCase> &info) { return std::string(info.param.name); });

// Without a printer Execute has to return false at once. No driver is used here, so a dialog that
// opened all the same would wait for a user and block the test.
TEST_F(DialogTest, WithoutARendererTheDialogsDoNothing)
{
    TMvkPageSetup setup(nullptr, ini);
    EXPECT_FALSE(setup.Execute());
    TMvkPrintSetup print(nullptr, ini);
    EXPECT_FALSE(print.Execute());
}
