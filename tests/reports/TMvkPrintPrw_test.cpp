/*
 * Runs the print preview with recorded windows, progress bars and a fake printer catalogue, and
 * checks what the user would see. A text report comes from a CP1251 file, a graphic one is drawn
 * by a handler of the caller, and an active one renders itself into temporary files to suit the
 * layout. The data module hands out the same preview again, so after a showing it must be back to
 * the text kind, with no handler, constraints or report attached. Page settings reach the ini file
 * when the window closes, and the next preview takes them from there.
 */
#include <QDir>
#include <QPainter>

#include "Cp1251.h"
#include "DataModFixture.h"
#include "EQdException.h"
#include "FakePrinterCatalogue.h"
#include "QdFiles.h"
#include "RecordingPreviewWindow.h"
#include "RecordingWaitingForm.h"
#include "TActiveText.h"
#include "TIniFile.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

namespace {

class Preview : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        // Must come before the first call of Prw1, a few lines on: PrintEngineOf raises for a
        // preview that is not a TMvkPrintPrw.
        dataMod->SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
        ini = path(QStringLiteral("work/dolm.ini"));
        // The file is named openly so that tests can read the saved settings back or give them to
        // a second preview.
        Prw1().SetIniFileName(ini);
    }

    QString writeReport(const QString &name, const QStringList &lines)
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += Cp1251::fromUnicode(line) + "\r\n";
        return writeBytes(name, bytes);
    }

    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QFile out(file);
        // Opening creates the file even when there are no bytes to write, which the empty case of
        // PreviewMissing relies on.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // The destructor of out flushes and closes the file on return, so a preview finds all the
        // bytes.
        return file;
    }

    // The data module's preview as the report engine.
    TMvkPrintPrw &Prw1() { return PrintEngineOf(dataMod->prw1()); }

    QString ini;
    RecordingWaitingFormFactory progress;
    // Members are built before SetUp runs, and so before the first preview. That order matters
    // because a preview takes its catalogue when it is constructed, as the bare one further down
    // shows.
    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow window;
    RecordingPageOutput output;
};

// A report that writes one block of numbered lines as wide as a row allows.
class BlockReport : public TActiveText
{
public:
    QString GetTitle() override { return QStringLiteral("Фишове"); }
    void Prepare() override { ++prepared; }
    void RenderToFile(int charsPerRow, int rowsPerPage, const QString &fileName) override
    {
        // Noted before a failure is thrown, so a failing attempt is counted too.
        rendered.emplace_back(charsPerRow, rowsPerPage);
        if (!failure.isEmpty())
            throw EQdException(failure);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The counter starts at 1, so the rows consist of b, c and d. Each has exactly the width
        // asked for, which ties the file to the layout it was rendered for.
        for (int i = 1; i <= 3; ++i)
            file.write(QByteArray(charsPerRow, 'a' + char(i)) + "\r\n");
    }

    int prepared = 0;
    std::vector<std::pair<int, int>> rendered;
    // Empty means that rendering succeeds; any other text is thrown as the error's message.
    QString failure;
};

} // namespace

TEST_F(Preview, ATextReportOpensTheWindowWithItsPages)
{
    QStringList lines;
    // 150 lines do not fit on one page, so there is a second page whose footer can be checked.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Служител %1").arg(i);
    const QString file = writeReport(QStringLiteral("dlm1.tmp"), lines);
    IPrintPreview &prw = DataMod().prw1();
    prw.Header() = QStringList{QStringLiteral("Ведомост за заплати")};
    prw.Footer() = QStringList{QStringLiteral("стр. %pn")};
    prw.SetTextFile(file);
    prw.SetTitle(QStringLiteral("Ведомост"));
    EXPECT_TRUE(prw.Execute());

    ASSERT_EQ(window.showings().size(), 1u);
    const auto &shown = window.showings()[0];
    EXPECT_EQ(shown.kind, TSprVid::svTextFile);
    EXPECT_EQ(shown.setup.caption, QStringLiteral("Велмора Печат - Ведомост"));
    EXPECT_EQ(shown.setup.iniFileName, ini);
    EXPECT_TRUE(shown.setup.printEnabled);
    EXPECT_TRUE(shown.setup.findVisible);
    EXPECT_TRUE(shown.setup.pageAreaVisible);
    EXPECT_EQ(shown.header, QStringList{QStringLiteral("Ведомост за заплати")});
    EXPECT_EQ(shown.textBytes.size(), QFileInfo(file).size());
    ASSERT_GE(shown.pageCount, 2);
    ASSERT_EQ(int(shown.pages.size()), shown.pageCount);
    EXPECT_EQ(shown.pages[0].first(), QStringLiteral("Ведомост за заплати"));
    // The header has one row and comes first on the page, so the report's own first line is at
    // index 1.
    EXPECT_EQ(shown.pages[0].at(1), QStringLiteral("Служител 1"));
    // The footer's %pn has become the number of the page, counted from 1: index 1 is page 2.
    EXPECT_EQ(shown.pages[1].last(), QStringLiteral("стр. 2"));
    // The settings were written when the window closed.
    EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("Printer Settings"), QStringLiteral("Font name"), QString()),
              QStringLiteral("Courier New"));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(Preview, IndexingShowsItsProgress)
{
    const QString file = writeReport(QStringLiteral("dlm1.tmp"), {QStringLiteral("ред")});
    EXPECT_TRUE(Prw1().ShowTextSpr(QStringLiteral("Справка"), file));
    ASSERT_FALSE(progress.windows().empty());
    const auto &bar = *progress.windows()[0];
    EXPECT_EQ(bar.title, QStringLiteral("Прогрес"));
    EXPECT_TRUE(bar.disableOthers);
    // Progress is counted in bytes of the file. The one line has three letters and two characters
    // of line end, so the bar runs to 5 and must get there.
    EXPECT_EQ(bar.max, int(QFileInfo(file).size()));
    EXPECT_EQ(bar.positions.back(), bar.max);
    EXPECT_FALSE(bar.alive);
}

struct MissingCase {
    const char *name;
    // True makes a file without any bytes, false makes none; both must lead to the same message.
    bool create;
};

class PreviewMissing : public Preview, public testing::WithParamInterface<MissingCase> {};

TEST_P(PreviewMissing, GivesTheBoxAndNoWindow)
{
    const QString file = path(QStringLiteral("dlm2.tmp"));
    if (GetParam().create)
        writeBytes(QStringLiteral("dlm2.tmp"), QByteArray());
    IPrintPreview &prw = DataMod().prw1();
    prw.SetTextFile(file);
    EXPECT_FALSE(prw.Execute());
    EXPECT_TRUE(window.showings().empty());
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Файл %1 липсва или е празен.\n\r\n\rСправката не може да бъде изведена.")
                              .arg(file)});
}

INSTANTIATE_TEST_SUITE_P(Table, PreviewMissing,
    testing::Values(MissingCase{"missing", false}, MissingCase{"empty", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Preview, AFileWithoutLineEndsShowsAnEmptyPage)
{
    // A row needs its line end to be found, so this file has none to show. The page count is still
    // 1, while the list of rendered pages stays empty.
    const QString file = writeBytes(QStringLiteral("dlm3.tmp"), "no line end");
    EXPECT_TRUE(Prw1().ShowTextSpr(QStringLiteral("Справка"), file));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings()[0].pageCount, 1);
    EXPECT_TRUE(window.showings()[0].pages.empty());
}

TEST(PreviewOfTheDataModule, Prw1RaisesForAnotherPreview)
{
    // No preview factory is set, so prw1 gives a preview of another type, and PrintEngineOf must
    // raise instead of returning it.
    TDataMod dataMod;
    SetDataMod(&dataMod);
    EXPECT_THROW(PrintEngineOf(dataMod.prw1()), EAssertionFailed);
    // The data module is a local variable, so the global pointer to it is cleared before it goes.
    SetDataMod(nullptr);
}

TEST_F(Preview, OwnerDrawnPagesGetThePrintableSizeAndLeaveNothingAttached)
{
    TPrwConstraints constraints;
    constraints.Orientation = TOrientation::poLandscape;
    constraints.PaperSize = TPaperSize::A4;
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.Margins.SetLeft(5);
    constraints.Margins.SetRight(5);
    constraints.Margins.SetTop(4);
    constraints.Margins.SetBottom(4);
    std::vector<QSize> calls;
    auto paint = [&](int width, int height, TMetafilePageList &pages) {
        // One entry for each time the pages are drawn, not for each page: a single call adds both
        // pages.
        calls.emplace_back(width, height);
        for (int i = 0; i < 2; ++i) {
            TMetafile &page = pages.AddPage();
            page.SetSize(QSize(width, height));
            QPainter painter(&page.Picture());
            painter.drawText(10, 20, QStringLiteral("Платежно нареждане"));
        }
    };
    auto whileOpen = [&](TMvkPrintPrw &preview) {
        const std::size_t before = calls.size();
        // Zoom changes only the scale at which the pages are shown, so the metafiles already drawn
        // can be used again.
        preview.Printer().SetZoom(200);
        preview.Printer().Render();
        EXPECT_EQ(calls.size(), before) << "zoom must not draw the pages again";
        // A left margin of 6 instead of 5 narrows the printable area, so the pages drawn for the
        // old width no longer fit.
        preview.Printer().Margins().SetLeft(6);
        preview.Printer().Render();
        EXPECT_EQ(calls.size(), before + 1) << "a layout change draws them again";
    };
    TMvkPrintPrw &prw = Prw1();
    // A text report first saves its portrait orientation.
    const QString file = writeReport(QStringLiteral("dlm4.tmp"), {QStringLiteral("ред")});
    EXPECT_TRUE(prw.ShowTextSpr(QStringLiteral("Справка"), file));
    // Installed only after the text report has been shown: that report never calls paint, so the
    // expected extra call would not come.
    window.setWhileOpen(whileOpen);
    // A header left over from another report, which the graphic report must not show.
    prw.Header() = QStringList{QStringLiteral("старо заглавие")};
    EXPECT_TRUE(prw.ShowGraphicSpr(QStringLiteral("Платежни"), constraints, paint));

    window.setWhileOpen({});
    ASSERT_EQ(window.showings().size(), 2u);
    const auto shown = window.showings()[1];
    EXPECT_EQ(shown.kind, TSprVid::svOwnerDraw);
    EXPECT_FALSE(shown.setup.findVisible);
    EXPECT_TRUE(shown.header.isEmpty());
    EXPECT_EQ(shown.pageCount, 2);
    ASSERT_FALSE(calls.empty());
    // A4 across is 297 by 210 mm. Less 5 mm on the left and right and 4 mm at the top and bottom,
    // 287 by 202 mm remain, which at 96 dots per inch are 1084.7 by 763.5, given as 1085 by 763.
    EXPECT_EQ(calls.front(), QSize(1085, 763));
    EXPECT_TRUE(shown.hasConstraints);
    EXPECT_EQ(prw.Kind(), TSprVid::svTextFile);
    EXPECT_FALSE(prw.Printer().HasPaintHandler());
    EXPECT_EQ(prw.Printer().Constraints(), nullptr);
    // Fixed margins, paper and orientation were not saved.
    const TIniFile settings(ini);
    const QString section = QStringLiteral("Printer Settings");
    // (the text report's margins, raised to the printer's least margins)
    EXPECT_EQ(settings.ReadString(section, QStringLiteral("Left margin"), QString()), QStringLiteral("3"));
    EXPECT_EQ(settings.ReadString(section, QStringLiteral("Top margin"), QString()), QStringLiteral("3"));
    // This is still the portrait value saved by the text report, not the landscape of the
    // constraints.
    EXPECT_EQ(settings.ReadString(section, QStringLiteral("Orientation"), QString()), QStringLiteral("0"));

    // The next text report is a text report again, free of those constraints.
    prw.Header() = QStringList{QStringLiteral("ново")};
    prw.SetTextFile(file);
    EXPECT_TRUE(prw.Execute());
    ASSERT_EQ(window.showings().size(), 3u);
    EXPECT_EQ(window.showings()[2].kind, TSprVid::svTextFile);
    EXPECT_EQ(window.showings()[2].header, QStringList{QStringLiteral("ново")});
    EXPECT_FALSE(window.showings()[2].hasConstraints);
    // Neither the 5 of the constraints nor the 6 set while the window was open has stayed behind.
    EXPECT_EQ(prw.Printer().Margins().Left(), 3);
    EXPECT_EQ(prw.Printer().Orientation(), TOrientation::poPortrait);
}

TEST_F(Preview, AnExceptionStillDetachesTheHandler)
{
    TPrwConstraints constraints;
    // Thrown while the window is open, so the detaching must not depend on the window returning
    // normally.
    window.setWhileOpen([](TMvkPrintPrw &) { throw EQdException(QStringLiteral("прекъсване")); });
    TMvkPrintPrw &prw = Prw1();
    EXPECT_THROW(prw.ShowGraphicSpr(QStringLiteral("x"), constraints, [](int, int, TMetafilePageList &) {}),
                 EQdException);
    EXPECT_EQ(prw.Kind(), TSprVid::svTextFile);
    EXPECT_FALSE(prw.Printer().HasPaintHandler());
    EXPECT_EQ(prw.Printer().Constraints(), nullptr);
}

TEST_F(Preview, NoPrintAndNoPrinterDisablePrinting)
{
    TPrwConstraints constraints;
    constraints.NoPrint = true;
    // Even with no handler to draw anything the count is one page. Printing is off because the
    // report forbids it, and this is kept apart from having no printer.
    Prw1().ShowGraphicSpr(QStringLiteral("x"), constraints, {});
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_FALSE(window.showings()[0].setup.printEnabled);
    EXPECT_FALSE(window.showings()[0].setup.noPrinter);
    EXPECT_EQ(window.showings()[0].pageCount, 1);

    // The call returns the catalogue installed before, which is put back as soon as bare exists.
    // The preview still reports no printer when it is shown later, so what counts is the catalogue
    // at its construction.
    IPrinterCatalogue *installed = SetPrinterCatalogue(nullptr);
    TMvkPrintPrw bare;
    SetPrinterCatalogue(installed);
    bare.SetIniFileName(ini);
    EXPECT_TRUE(bare.ShowTextSpr(QStringLiteral("x"), writeReport(QStringLiteral("dlm5.tmp"), {QStringLiteral("a")})));
    ASSERT_EQ(window.showings().size(), 2u);
    EXPECT_TRUE(window.showings()[1].setup.noPrinter);
    EXPECT_FALSE(window.showings()[1].setup.printEnabled);
}

TEST_F(Preview, TheHtmlKindShowsNoPageArea)
{
    // The file is never created: what counts is how the window is set up for this kind, and that
    // the preview is a text one again afterwards.
    EXPECT_TRUE(Prw1().ShowHtmlSpr(QStringLiteral("Справка"), QStringLiteral("unused.htm")));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_FALSE(window.showings()[0].setup.pageAreaVisible);
    EXPECT_EQ(Prw1().Kind(), TSprVid::svTextFile);
}

TEST_F(Preview, ANullSelfRenderingReportShowsNothing)
{
    EXPECT_FALSE(Prw1().ShowActiveTextSpr(nullptr));
    EXPECT_TRUE(window.showings().empty());
}

TEST_F(Preview, ASelfRenderingReportRendersForTheLayout)
{
    BlockReport report;
    QString firstFile;
    window.setWhileOpen([&](TMvkPrintPrw &preview) {
        // Kept before the second Render, which writes to a new file.
        firstFile = preview.Printer().TextFile();
        // A wider left margin leaves fewer characters in a row. Top and bottom are untouched, so
        // the number of rows must stay the same.
        preview.Printer().Margins().SetLeft(40);
        preview.Printer().Render();
    });
    EXPECT_TRUE(Prw1().ShowActiveTextSpr(&report));
    // Prepare runs once for a showing, although the changed layout makes the report render twice.
    EXPECT_EQ(report.prepared, 1);
    ASSERT_EQ(report.rendered.size(), 2u);
    EXPECT_LT(report.rendered[1].first, report.rendered[0].first);
    EXPECT_EQ(report.rendered[1].second, report.rendered[0].second);
    ASSERT_EQ(window.showings().size(), 1u);
    const auto &shown = window.showings()[0];
    EXPECT_EQ(shown.setup.caption, QStringLiteral("Велмора Печат - Фишове"));
    EXPECT_EQ(shown.kind, TSprVid::svActiveText);
    EXPECT_EQ(shown.pageCount, 1);
    ASSERT_EQ(report.RenderedFiles().size(), 2);
    EXPECT_EQ(report.RenderedFiles()[0], firstFile);
    EXPECT_TRUE(QFileInfo(firstFile).fileName().startsWith(QStringLiteral("mvk")));
    // The file of the first layout is not removed when the second is rendered; the report keeps
    // its files until it is destroyed.
    EXPECT_TRUE(QFile::exists(firstFile));
    // The report is a local variable, so the preview must not hold on to it after the showing.
    EXPECT_EQ(Prw1().Printer().ActiveText(), nullptr);
}

TEST_F(Preview, DestroyingAReportRemovesOnlyItsOwnFiles)
{
    // Has the same prefix and folder as the report's files, so a cleanup that went by the name
    // would delete it as well.
    const QString foreign = MakeTempFileName(QStringLiteral("mvk"), TempFolder());
    ASSERT_FALSE(foreign.isEmpty());
    QStringList own;
    {
        BlockReport report;
        EXPECT_TRUE(Prw1().ShowActiveTextSpr(&report));
        // A copy of the names, as they are needed after the report is gone.
        own = report.RenderedFiles();
        ASSERT_FALSE(own.isEmpty());
        EXPECT_TRUE(QFile::exists(own[0]));
    }
    for (const QString &file : own)
        EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(foreign));
    QFile::remove(foreign);
}

TEST_F(Preview, AFailingRenderShowsEmptyPagesAndItsErrorOnce)
{
    BlockReport report;
    report.failure = QStringLiteral("Няма данни за фишовете.");
    // The failure does not keep the window from opening: the showing counts as done, with one page
    // and nothing on it.
    EXPECT_TRUE(Prw1().ShowActiveTextSpr(&report));
    ASSERT_EQ(window.showings().size(), 1u);
    EXPECT_EQ(window.showings()[0].pageCount, 1);
    EXPECT_TRUE(window.showings()[0].pages.empty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма данни за фишовете.")});
}

TEST_F(Preview, PageSetupChangesCarryOverToTheNextReport)
{
    window.setWhileOpen([](TMvkPrintPrw &preview) {
        preview.Printer().Margins().SetLeft(15);
        preview.Printer().SetFont(QStringLiteral("Courier New"), 10, false, false);
    });
    const QString file = writeReport(QStringLiteral("dlm6.tmp"), {QStringLiteral("a")});
    EXPECT_TRUE(Prw1().ShowTextSpr(QStringLiteral("x"), file));
    window.setWhileOpen({});
    // A second preview that shares nothing with the first but the ini file, so the margin and font
    // size can only have come through it.
    TMvkPrintPrw other;
    other.SetIniFileName(ini);
    EXPECT_TRUE(other.ShowTextSpr(QStringLiteral("y"), file));
    EXPECT_EQ(other.Printer().Margins().Left(), 15);
    EXPECT_EQ(other.Printer().FontSize(), 10);
}
