/*
 * Checks how printer settings are saved to an ini file, loaded again and limited by constraints,
 * by the printer's least margins and by the papers it supports. Most of these tests write keys
 * directly or through SaveSettings, then give a fresh TMvkPrinter the file name and call
 * LoadSettings. The fixture adds a second printer with few papers, so that choosing a printer and
 * refusing a paper can be observed. A separate table test ties paper sizes to their dimensions and
 * Windows codes.
 */
#include "ReportFixture.h"
#include "TIniFile.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

namespace {

const QString Section = QStringLiteral("Printer Settings");

class PrinterSettings : public ReportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the ini path and the catalogue used below belong to
        // the base fixture.
        ReportFixture::SetUp();
        ini = path(QStringLiteral("dolm.ini"));
        TPrinterInfo other;
        other.name = QStringLiteral("Matrix");
        other.dpiX = other.dpiY = 180;
        other.paperCode = 9;
        other.physWidth = 2100;
        other.physLength = 2970;
        // A bit mask of papers: A4 and Custom are offered and A3 is not, which the refusal test
        // relies on.
        other.supported = PaperSizes::bitOf(TPaperSize::A4) | PaperSizes::bitOf(TPaperSize::Custom);
        catalogue.addPrinter(other);
    }

    // The default text makes a missing key differ from a key saved with an empty value.
    QString read(const QString &key) const { return TIniFile(ini).ReadString(Section, key, QStringLiteral("<none>")); }
    void write(const QString &key, const QString &value) { TIniFile(ini).WriteString(Section, key, value); }

    QString ini;
};

} // namespace

TEST_F(PrinterSettings, RoundTripWithTheExactKeys)
{
    {
        // This printer lives in its own block and is gone before the file is read, so the second
        // printer below can get these values from the file alone.
        TMvkPrinter printer;
        printer.SetIniFileName(ini);
        printer.PrinterSettings().SetPrinter(QStringLiteral("Matrix"));
        printer.SetFont(QStringLiteral("Liberation Mono"), 10, true, false);
        printer.Margins().SetLeft(12);
        printer.Margins().SetRight(7);
        printer.Margins().SetTop(5);
        printer.Margins().SetBottom(9);
        printer.SetOrientation(TOrientation::poLandscape);
        printer.SetWidePrinter(true);
        printer.SetNarrowPrint(true);
        printer.SetDosRowCount(70);
        // With wide paper and narrow print both switched on above, a row length of 0 is saved and
        // loaded as 240.
        printer.SetDosRowLength(0);
        // The spaces around the name are there to be trimmed: the file gets "LPT2".
        printer.SetDosPrintFile(QStringLiteral(" LPT2 "));
        printer.SetOutputCodePage(TCodePage::dos);
        printer.SetOutput(TOutput::dosprn);
        printer.SaveSettings();
    }
    QStringList keys;
    TIniFile(ini).ReadSection(Section, keys);
    // The lists are compared with their order, so a renamed, added or moved key fails here.
    // Existing ini files depend on the exact names.
    EXPECT_EQ(keys, (QStringList{"Font name", "Font height", "Font size", "Font-bold", "Font-italic", "PaperWidth",
                                 "PaperLength", "Printer Name", "Paper size", "Orientation", "Left margin",
                                 "Right margin", "Top margin", "Bottom margin", "DosRowCount", "DosRowLength",
                                 "DosPrintFile", "Wide Printer", "Narrow Print", "Output", "Output Code Page"}));
    // The height is the font size in pixels at 96 dpi, with a minus sign: 10 * 96 / 72 = 13.3,
    // saved as -13.
    EXPECT_EQ(read("Font height"), "-13");
    EXPECT_EQ(read("Font size"), "10");
    EXPECT_EQ(read("Font-bold"), "1");
    EXPECT_EQ(read("Printer Name"), "Matrix");
    EXPECT_EQ(read("Paper size"), QString::number(int(TPaperSize::Custom)));
    EXPECT_EQ(read("Orientation"), "1");
    EXPECT_EQ(read("DosRowLength"), "240");
    EXPECT_EQ(read("DosPrintFile"), "LPT2");
    EXPECT_EQ(read("Output"), "1");
    EXPECT_EQ(read("Output Code Page"), "1");

    TMvkPrinter again;
    again.SetIniFileName(ini);
    again.LoadSettings();
    EXPECT_EQ(again.PrinterSettings().PrinterName(), QStringLiteral("Matrix"));
    EXPECT_EQ(again.FontName(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(again.FontSize(), 10);
    EXPECT_TRUE(again.FontBold());
    EXPECT_FALSE(again.FontItalic());
    EXPECT_EQ(again.Margins().Left(), 12);
    EXPECT_EQ(again.Margins().Bottom(), 9);
    EXPECT_EQ(again.Orientation(), TOrientation::poLandscape);
    EXPECT_TRUE(again.WidePrinter());
    EXPECT_TRUE(again.NarrowPrint());
    EXPECT_EQ(again.DosRowCount(), 70);
    EXPECT_EQ(again.DosRowLength(), 240);
    EXPECT_EQ(again.DosPrintFile(), QStringLiteral("LPT2"));
    EXPECT_EQ(again.OutputCodePage(), TCodePage::dos);
    EXPECT_EQ(again.Output(), TOutput::dosprn);
}

TEST_F(PrinterSettings, FontSizeWinsOverFontHeight)
{
    // The two keys disagree on purpose: 20 pixels at 96 dpi would be 15 points. The size of 9
    // points wins and gives 9 * 96 / 72 = 12 pixels.
    write("Font height", "-20");
    write("Font size", "9");
    TMvkPrinter printer;
    printer.SetIniFileName(ini);
    printer.LoadSettings();
    EXPECT_EQ(printer.FontSize(), 9);
    EXPECT_EQ(printer.Font().pixelSize(), 12);
}

TEST_F(PrinterSettings, WithoutSavedValuesTheReportFontIsCourierNew8)
{
    TMvkPrinter printer;
    printer.SetIniFileName(ini);
    // Nothing has been written to the file, so the values checked below are the defaults used for
    // missing keys.
    printer.LoadSettings();
    EXPECT_EQ(printer.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(printer.FontSize(), 8);
    EXPECT_FALSE(printer.FontBold());
    EXPECT_EQ(printer.DosRowCount(), 64);
    EXPECT_EQ(printer.DosPrintFile(), QStringLiteral("PRN"));
    EXPECT_EQ(printer.PrinterSettings().PrinterName(), FakePrinterCatalogue::pdfPrinterName());
}

TEST_F(PrinterSettings, AnUnknownPrinterNameSelectsTheDefaultPrinter)
{
    write("Printer Name", "Gone");
    // The default moves away from the PDF printer, so the result shows that the catalogue's
    // default is taken and not simply the usual printer.
    catalogue.setDefault(QStringLiteral("Matrix"));
    TMvkPrinter printer;
    printer.SetIniFileName(ini);
    printer.LoadSettings();
    EXPECT_EQ(printer.PrinterSettings().PrinterName(), QStringLiteral("Matrix"));
}

TEST_F(PrinterSettings, ConstraintsWinOnLoadAndFixedValuesAreNotSaved)
{
    // Every saved value differs from its constraint, so each check after loading shows which side
    // won.
    write("Left margin", "20");
    write("Right margin", "21");
    write("Top margin", "22");
    write("Bottom margin", "23");
    write("Paper size", QString::number(int(TPaperSize::A3)));
    write("Orientation", "1");
    write("Output", "1");
    TPrwConstraints constraints;
    // The bottom margin is left without a constraint. It is the free value that must still be
    // loaded from the file and saved back.
    constraints.Margins.SetLeft(4);
    constraints.Margins.SetRight(4);
    constraints.Margins.SetTop(5);
    constraints.Orientation = TOrientation::poPortrait;
    constraints.PaperSize = TPaperSize::A4;

    TMvkPrinter printer;
    printer.SetIniFileName(ini);
    // The report kind and the constraints are set before LoadSettings, since loading has to take
    // both into account.
    printer.SetSprVid(TSprVid::svOwnerDraw);
    printer.SetConstraints(&constraints);
    printer.LoadSettings();
    EXPECT_EQ(printer.Margins().Left(), 4);
    EXPECT_EQ(printer.Margins().Right(), 4);
    EXPECT_EQ(printer.Margins().Top(), 5);
    EXPECT_EQ(printer.Margins().Bottom(), 23);
    EXPECT_EQ(printer.PaperSize(), TPaperSize::A4);
    EXPECT_EQ(printer.Orientation(), TOrientation::poPortrait);
    // The file asks for output 1, which is dosprn, but an owner-drawn report stays on windprn.
    EXPECT_EQ(printer.Output(), TOutput::windprn);

    printer.Margins().SetBottom(11);
    printer.SaveSettings();
    // Fixed values are left out of the save, so the user's own 20, 21 and 22 survive for reports
    // without constraints. The free bottom margin goes from 23 to 11.
    EXPECT_EQ(read("Left margin"), "20");
    EXPECT_EQ(read("Right margin"), "21");
    EXPECT_EQ(read("Top margin"), "22");
    EXPECT_EQ(read("Bottom margin"), "11");
    EXPECT_EQ(read("Paper size"), QString::number(int(TPaperSize::A3)));
    EXPECT_EQ(read("Orientation"), "1");
    EXPECT_EQ(read("Output"), "1");
}

TEST_F(PrinterSettings, LeastMarginsRaiseTypedMargins)
{
    TMvkPrinter printer;
    int layouts = 0;
    printer.SetOnLayoutChanged([&] { ++layouts; });
    // The PDF printer's offsets are 5 mm: the least margin is 3 mm.
    EXPECT_EQ(printer.LeastMargin(TMargins::Side::Left), 3);
    // The setter returns true when it had to raise the typed value, here 2 to 3, and not when the
    // margin merely changed. SetTop(10) below changes the margin and the layout but returns false.
    EXPECT_TRUE(printer.Margins().SetLeft(2));
    EXPECT_EQ(printer.Margins().Left(), 3);
    EXPECT_EQ(layouts, 1);
    // Setting the value already held does not announce a new layout, so the count stays at 1.
    EXPECT_FALSE(printer.Margins().SetLeft(3));
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(printer.Margins().SetTop(10));
    EXPECT_EQ(layouts, 2);
    // While page setup is open, margin changes do not call the layout handler, yet the least
    // margin still applies: a bottom of 1 becomes 3.
    printer.Margins().SetPageSetupOpen(true);
    printer.Margins().SetRight(8);
    printer.Margins().SetBottom(1);
    EXPECT_EQ(printer.Margins().Bottom(), 3);
    EXPECT_EQ(layouts, 2);
}

// One row of the paper table: width and length in tenths of a millimetre, so Letter is 215.9 by
// 279.4 mm, and the Windows code, which must lead back to the same paper.
struct PaperCase {
    const char *name;
    TPaperSize size;
    int width;
    int length;
    int code;
};

class PaperTable : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperTable, GivesSizeAndCode)
{
    const PaperCase &c = GetParam();
    EXPECT_EQ(PaperSizes::widthOf(c.size), c.width);
    EXPECT_EQ(PaperSizes::lengthOf(c.size), c.length);
    EXPECT_EQ(PaperSizes::windowsCodeOf(c.size), c.code);
    EXPECT_EQ(PaperSizes::fromWindowsCode(c.code), c.size);
}

INSTANTIATE_TEST_SUITE_P(Table, PaperTable,
    testing::Values(PaperCase{"letter", TPaperSize::Letter, 2159, 2794, 1},
                    PaperCase{"a4", TPaperSize::A4, 2100, 2970, 9},
                    PaperCase{"b4", TPaperSize::B4, 2500, 3540, 12},
                    PaperCase{"env9", TPaperSize::Env9, 984, 2254, 19},
                    PaperCase{"env10", TPaperSize::Env10, 1048, 2413, 20},
                    PaperCase{"custom", TPaperSize::Custom, 0, 0, 256}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PaperSizes, AnUnknownCodeIsTheDefaultPaper)
{
    // A code without an entry in the table falls back to Default and does not fail.
    EXPECT_EQ(PaperSizes::fromWindowsCode(70), TPaperSize::Default);
    EXPECT_EQ(PaperSizes::captionOf(TPaperSize::Default), QStringLiteral("ПОДРАЗБИРАЩАТА СЕ ЗА ПРИНТЕРА"));
    EXPECT_EQ(PaperSizes::captionOf(TPaperSize::A4Small), QStringLiteral("A4 - малка"));
}

TEST_F(PrinterSettings, APaperThePrinterDoesNotOfferIsRefused)
{
    TPrinterSettings settings;
    settings.SetPrinter(QStringLiteral("Matrix"));
    EXPECT_FALSE(settings.SetPaperSize(TPaperSize::A3));
    EXPECT_EQ(settings.PaperSize(), TPaperSize::A4);
    // False does not always mean that nothing changed: A3 is refused and A4 stays, while Default
    // also returns false but is selected.
    EXPECT_FALSE(settings.SetPaperSize(TPaperSize::Default));
    EXPECT_EQ(settings.PaperSize(), TPaperSize::Default);
    settings.SetCustomWidth(1500);
    EXPECT_EQ(settings.PaperWidth(), 1500);
    EXPECT_TRUE(settings.SetPaperSize(TPaperSize::A4));
    // A custom width counts while the paper has no fixed size. Under A4 the 1000 is ignored:
    // PaperWidth gives A4's 2100, and PhysWidth still holds the 1500 set earlier.
    settings.SetCustomWidth(1000);
    EXPECT_EQ(settings.PaperWidth(), 2100);
    EXPECT_EQ(settings.PhysWidth(), 1500);
}
