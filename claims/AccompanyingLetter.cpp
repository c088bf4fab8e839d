/*
 * Turns a chosen export batch into its accompanying letter. The export file is read and counted,
 * one data line is built from the counts and the settings, and that line is saved beside the
 * export file and on the medium. The same counts and settings then fill two report pages, which go
 * to the preview. The order matters: the employer's details are asked for before the line is
 * built, and the medium is checked for an older letter before anything is written.
 */
#include "AccompanyingLetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "ClaimsSettings.h"
#include "Cp1251.h"
#include "DelimitedTextReader.h"
#include "EQdException.h"
#include "IClaimsClock.h"
#include "IExportFileChooser.h"
#include "IReportPreview.h"
#include "LetterCounts.h"
#include "MessageSink.h"
#include "StoredIdentifier.h"
#include "TIniFile.h"

namespace {

const QString s_letterFile = QStringLiteral("ZUVP2007.txt");

void info(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtInformation, {mbOK});
}

void error(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtError, {mbOK});
}

// QSaveFile writes to a temporary file and replaces the target only in commit. A failed open or a
// short write therefore returns false and leaves an existing file at this path as it was.
bool saveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// The page builder: texts flow down the page from the top margin.
class PageWriter
{
public:
    // Holds a reference to the page, so the page must stay in place while the writer is used.
    // Pages sizes its vectors before it creates a writer, which keeps these references valid.
    explicit PageWriter(ReportPage &page) : m_page(page) {}
    double y = ReportPage::Margin;

    // Puts one text at the current y and moves y down by height, whatever the length of the text.
    // The width is worked out from left, so the right edge stays at the page margin even when the
    // text is indented, as the address block is with left at 110.
    void line(const QString &text, double size = 10, bool bold = false, double height = 6,
              int alignment = 0x0001, double left = ReportPage::Margin + 5)
    {
        m_page.addText(QRectF(left, y, ReportPage::Width - ReportPage::Margin - left, height), text,
                       size, bold, alignment);
        y += height;
    }
    void small(const QString &text) { line(text, 7, false, 4, 0x0004); }
    // Draws a line inset by 5 on both sides and moves down by only 1, so the small caption that
    // follows sits right under it.
    void rule()
    {
        m_page.lines.push_back(QLineF(ReportPage::Margin + 5, y, ReportPage::Width - ReportPage::Margin - 5, y));
        y += 1;
    }
    void skip(double mm) { y += mm; }

private:
    ReportPage &m_page;
};

// Reads one text from the settings' ini file. A missing key gives the fallback, which is empty
// unless the caller names one, so a field that was never filled prints as a blank after its label.
QString read(const ClaimsSettings &s, const char *section, const char *key, const char *fallback = "")
{
    return s.ini().ReadString(QString::fromLatin1(section), QString::fromLatin1(key),
                              QString::fromLatin1(fallback));
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

// Ends the folder with a slash so that run can append a folder name directly: "C:/App" becomes
// "C:/App/" and the chooser starts in "C:/App/Export". The other arguments are kept as references
// and must outlive this object.
AccompanyingLetter::AccompanyingLetter(const QString &programFolder, ClaimsSettings &settings,
                                       const IClaimsClock &clock, IExportFileChooser &chooser,
                                       IReportPreview &preview)
    : m_programFolder(programFolder), m_settings(settings), m_clock(clock), m_chooser(chooser),
      m_preview(preview)
{
    if (!m_programFolder.endsWith(QLatin1Char('/')))
        m_programFolder += QLatin1Char('/');
}

// Returns false when no file is chosen, when the name is wrong or when the medium already holds a
// letter; in these cases nothing has been written. An export file that can't be read or a local
// copy that can't be saved throws EQdException. A failed write to the medium only shows a message,
// and the pages still appear.
bool AccompanyingLetter::run(const std::function<void()> &employerDialog)
{
    info(QStringLiteral("Моля изберете файл ZUVO2007.txt,  \r\nза който ще печатате придружително писмо"));
    const QString path = m_chooser.chooseExportFile(m_programFolder + QStringLiteral("Export"));
    if (path.isEmpty())
        return false;
    // The comparison is case-sensitive, so "zuvo2007.txt" is refused. The export file (ZUVO) and
    // the letter file (ZUVP) differ in one letter only, which makes a wrong pick easy.
    if (!path.endsWith(QStringLiteral("ZUVO2007.txt"), Qt::CaseSensitive)) {
        error(QStringLiteral("Файлът, който сте избрали не е ZUVO2007.txt !"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(file.errorString());
    // The file's bytes are in code page 1251 and are converted before the reader splits them into
    // fields. The data line goes back through the same code page when it is built below.
    const LetterCounts counts = LetterCounts::fromLines(
        DelimitedTextReader::read(Cp1251::toUnicode(file.readAll()), 23));

    const QString letter = m_settings.MediumLetter();
    // The dialog is offered once and its outcome isn't checked: the run goes on even if the
    // identifier is still empty afterwards. The data line is built after it, from the settings as
    // the dialog left them.
    if (m_settings.EmployerIdentifier().isEmpty()) {
        info(QStringLiteral("Моля попълнете данни за работодателя !"));
        if (employerDialog)
            employerDialog();
    }
    const QByteArray line = Cp1251::fromUnicode(LetterDataLine(m_settings, counts));
    info(QStringLiteral("Данните от придружително писмо ще бъдат съхранени\r\nвъв файл ZUVP2007.txt на вашия компютър, както и на дискета/носител.\r\nМоля поставете дискета/носител в устройство ")
         + letter + QStringLiteral(": !"));
    const QString mediumFolder = m_settings.MediumFolderOf(letter);
    // An empty path stands for a medium without a folder. It skips the check for an existing file
    // here and leads to the medium error further down, after the local copy has been saved.
    const QString mediumFile = mediumFolder.isEmpty() ? QString() : QDir(mediumFolder).filePath(s_letterFile);
    // An existing letter on the medium is never overwritten. The check comes before both saves, so
    // a refusal leaves no new local copy either and the clerk can simply repeat the command.
    if (!mediumFile.isEmpty() && QFileInfo::exists(mediumFile)) {
        error(QStringLiteral("В носителя имате вече файл ZUVP2007.txt!\r\nМоля сменете носителя или изтрийте файла и повторете действието !"));
        return false;
    }
    // The local copy stays with its batch, beside the chosen export file.
    const QString localFile = QFileInfo(path).dir().filePath(s_letterFile);
    // The local copy is required, so its failure ends the run with an exception before the medium
    // is touched.
    if (!saveBytes(localFile, line))
        throw EQdException(QStringLiteral("Грешка при запис на файл ") + localFile);
    // The conditions run from left to right, so saving is tried only when the medium has a path
    // and its folder exists. There is no return here: the local copy is already saved, and the
    // pages are still worth printing.
    if (mediumFile.isEmpty() || !QFileInfo(mediumFolder).isDir() || !saveBytes(mediumFile, line))
        error(QStringLiteral("Грешка при запис на дискета/носител!\r\nМоля повторете действието."));

    for (const Report &report : Pages(m_settings, counts, m_clock.today()))
        m_preview.preview(report);
    return true;
}

// Builds both pages from its arguments alone, without dialogs or files being written. The reports
// come back in page order, and run previews them in that order.
std::vector<Report> AccompanyingLetter::Pages(const ClaimsSettings &s, const LetterCounts &c,
                                              const QDate &today)
{
    std::vector<Report> reports(2);
    reports[0].name = QStringLiteral("TFFormPP_2009");
    reports[1].name = QStringLiteral("TFrmPP_2009II");
    reports[0].pages.resize(1);
    reports[1].pages.resize(1);

    // Month and year are joined into one text because two sentences below need both. With "3" and
    // "2024" it reads "3;  година:  2024".
    const QString month = read(s, "DATE", "MONTH_TO") + QStringLiteral(";  година:  ") + read(s, "DATE", "YEAR_TO");
    const QString type = read(s, "DATE", "TYP", "0");
    // Type "0" says the pay was paid and "2" that it was accrued; any other value prints both
    // words. A missing TYP key falls back to "0" and so reads as paid.
    const QString paid = type == QLatin1String("0")   ? QStringLiteral(" са изплатени на ")
                         : type == QLatin1String("2") ? QStringLiteral(" са начислени на ")
                                                      : QStringLiteral("са изплатени/начислени на ");
    const QString payDate = read(s, "DATE", "DAY_PAY") + QLatin1Char('/') + read(s, "DATE", "MONTH_PAY")
        + QLatin1Char('/') + read(s, "DATE", "YEAR_PAY") + QStringLiteral("г.");
    const QString filedDate = read(s, "DATE", "DAY_NAP") + QLatin1Char('/') + read(s, "DATE", "MONTH_NAP")
        + QLatin1Char('/') + read(s, "DATE", "YEAR_NAP") + QStringLiteral("г.");

    // The writer doesn't start a new page by itself, so the split between the two pages is made by
    // hand. The first page runs 263 mm down from the top margin, of which its nine items take 99.
    // Anything added here pushes the last items further down.
    PageWriter p(reports[0].pages[0]);
    const double right = ReportPage::Width - ReportPage::Margin;
    // These two texts are placed directly and leave p.y unchanged, so the registration line below
    // starts at the same height on the left while they fill the right 60 mm.
    reports[0].pages[0].addText(QRectF(right - 60, p.y, 60, 5), QStringLiteral("Приложение № 8"), 9, true, 0x0002);
    reports[0].pages[0].addText(QRectF(right - 60, p.y + 5, 60, 5), QStringLiteral("към чл. 11, ал. 1 "), 9, false, 0x0002);
    p.line(QStringLiteral("Вх. № в ТП на ФРЦ  ..................../................20... г."), 9);
    p.skip(8);
    const double addressLeft = 110;
    p.line(QStringLiteral("ДО"), 11, true, 6, 0x0001, addressLeft);
    p.line(QStringLiteral("ДИРЕКТОРА НА РАЙОННО/СТОЛИЧНО"), 11, true, 6, 0x0001, addressLeft);
    p.line(QStringLiteral("УПРАВЛЕНИЕ “СОЦИАЛНО ОСИГУРЯВАНЕ”"), 11, true, 6, 0x0001, addressLeft);
    p.line(QStringLiteral("ГР. ") + read(s, "ADDRESS", "OBL"), 11, true, 6, 0x0001, addressLeft);
    p.skip(8);
    p.line(QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО"), 14, true, 9, 0x0084);
    p.skip(3);
    p.line(QStringLiteral("От ") + read(s, "DataEmployer", "NAME"), 10, true);
    p.rule();
    p.small(QStringLiteral("(наименование на осигурителя/самоосигуряващото се лице)"));
    // The stored identifier holds more than the number, so it is split and only the number part is
    // printed.
    p.line(QStringLiteral("ЕИК ") + StoredIdentifier::split(read(s, "DataEmployer", "BUL/EGN/PNF")).number);
    p.small(QStringLiteral("(ЕИК по БУЛСТАТ/ЕГН/ЛНЧ)"));
    p.line(QStringLiteral("Адрес за кореспонденция  ") + QStringLiteral("Град/Село: ") + read(s, "ADDRESS", "CITY")
           + QStringLiteral("; ПК ") + read(s, "ADDRESS", "PK") + QStringLiteral("; Община: ") + read(s, "ADDRESS", "OBS"));
    p.line(QStringLiteral(" Област: ") + read(s, "ADDRESS", "OBL") + QStringLiteral("; Адрес: ") + read(s, "ADDRESS", "ADDR"));
    p.rule();
    p.small(QStringLiteral("(населено място, пощенски код, община, област, ж.к., улица, №, блок, вход, етаж, апартамент)"));
    p.line(QStringLiteral("Телефон, мобилен телефон, електронен адрес в интернет:   Тел: ") + read(s, "DataEmployer", "PHONE"));
    p.line(QStringLiteral("моб. тел: ") + read(s, "OTHER", "GSM") + QStringLiteral(";             email: ") + read(s, "OTHER", "EMAIL"));
    p.line(QStringLiteral("Представляван от ") + read(s, "DataEmployer", "NAMEPERSON1") + QLatin1Char(' ')
           + read(s, "DataEmployer", "NAMEPERSON2") + QLatin1Char(' ') + read(s, "DataEmployer", "NAMEPERSON3")
           + QStringLiteral(" - ") + read(s, "DataEmployer", "PERSONQ"));
    p.rule();
    p.small(QStringLiteral("(име, презиме, фамилия и длъжност на представляващия)"));
    p.line(QStringLiteral("ЕГН/ЛНЧ :") + read(s, "OTHER", "EGN_P") + QStringLiteral("  ЛК № ") + read(s, "OTHER", "LK_P")
           + QStringLiteral("   Издадена на :") + read(s, "OTHER", "D_P") + QLatin1Char('.') + read(s, "OTHER", "M_P")
           + QLatin1Char('.') + read(s, "OTHER", "Y_P") + QStringLiteral("   Издадена от :") + read(s, "OTHER", "FROM_P"));
    p.skip(4);
    p.line(QStringLiteral("Възнагражденията за м :") + month + paid + payDate);
    p.line(QStringLiteral("Данните по чл. 5, ал. 4, т. 1 КСО за м. ") + month + QStringLiteral(" са подадени в компетентната териториална "));
    p.line(QStringLiteral("дирекция  на Националната агенция за приходите на") + QLatin1Char(' ') + filedDate);
    p.skip(4);
    p.line(QStringLiteral("На основание чл. 10 от Наредбата за паричните обезщетения и помощи от държавното "
                          "обществено осигуряване представяме следните документи:"),
           10, false, 11);
    p.skip(2);
    // Prints one numbered item with its count at the end. It takes the writer as a parameter
    // because the list runs over both pages. Each item gets 11 mm instead of the usual 6, which
    // leaves room for the long texts.
    auto item = [](PageWriter &w, const QString &text, int value) {
        w.line(text + number(value), 10, false, 11);
    };
    // The codes passed to the counts are document types, and their order follows the printed form,
    // not the code: 0, 1, 6, 7, 2, 3. For each type the documents come first and their attachments
    // next, so a changed code must be changed in both calls.
    item(p, QStringLiteral("1. Брой болнични листове : "), c.documents(QStringLiteral("0")));
    item(p, QStringLiteral("2. Общ брой приложения към болничните листове, включително допълнително представените : "),
         c.attachments(QStringLiteral("0")));
    item(p, QStringLiteral("3. Брой заявления за изплащане на парично обезщетение при бременност и раждане за остатъка от 135 до 410 календарни дни : "),
         c.documents(QStringLiteral("1")));
    item(p, QStringLiteral("4. Общ брой приложения към тях, включително допълнително представените : "),
         c.attachments(QStringLiteral("1")));
    item(p, QStringLiteral("5. Брой заявления за изплащане на парично обезщетение при раждане на дете до 15 календарни дни : "),
         c.documents(QStringLiteral("6")));
    item(p, QStringLiteral("6. Общ брой приложения към тях : "), c.attachments(QStringLiteral("6")));
    item(p, QStringLiteral("7. Брой заявления за изплащане на парично обезщетение при раждане на дете след навършване на 6-месечна възраст на детето за остатъка до 410 календарни дни : "),
         c.documents(QStringLiteral("7")));
    item(p, QStringLiteral("8. Общ брой приложения към тях : "), c.attachments(QStringLiteral("7")));
    item(p, QStringLiteral("9. Брой заявления за изплащане на парично обезщетение за отглеждане на малко дете : "),
         c.documents(QStringLiteral("2")));

    // The second page starts again at the top margin with its own writer. Type "2" is divided
    // between the pages: its documents are item 9 on the first and its attachments item 10 here.
    PageWriter q(reports[1].pages[0]);
    item(q, QStringLiteral("10. Общ брой приложения към тях : "), c.attachments(QStringLiteral("2")));
    item(q, QStringLiteral("11. Брой декларации за промяна на обстоятелствата за изплащане на парични обезщетения и/или помощи : "),
         c.documents(QStringLiteral("3")));
    item(q, QStringLiteral("12. Общ брой приложения към тях : "), c.attachments(QStringLiteral("3")));
    q.line(QStringLiteral("13. Опис на хартиен или магнитен носител на болничните листове, заявленията, декларациите и приложенията към тях."),
           10, false, 11);
    q.skip(8);
    q.line(QStringLiteral("Упълномощавам настоящите документи да представи:"), 10, true);
    q.skip(2);
    // The bearer's data come from the PRINOS section, separate from the employer's representative
    // on the first page, whose document data are read from OTHER.
    q.line(read(s, "PRINOS", "NAME") + QLatin1Char(' ') + read(s, "PRINOS", "MIDNAME") + QLatin1Char(' ')
           + read(s, "PRINOS", "FAMNAME"));
    q.rule();
    q.small(QStringLiteral("(име, презиме, фамилия)"));
    q.line(QStringLiteral("ЕГН") + QLatin1Char(' ') + read(s, "PRINOS", "EGN") + QStringLiteral("   ЛК № ") + read(s, "PRINOS", "LKN")
           + QStringLiteral(" Издадена на ") + read(s, "PRINOS", "IZD_D") + QLatin1Char('/') + read(s, "PRINOS", "IZD_M")
           + QLatin1Char('/') + read(s, "PRINOS", "IZD_Y") + QStringLiteral("   от:") + read(s, "PRINOS", "IZD_FROM"));
    q.skip(15);
    // The date comes from the caller's clock, not from the settings, unlike the pay and filing
    // dates on the first page.
    q.line(QStringLiteral("Дата:") + today.toString(QStringLiteral("dd.MM.yyyy")));
    q.skip(4);
    q.line(QStringLiteral("Подпис на представляващия осигурителя: ..................................."));
    q.line(QStringLiteral("(печат на осигурителя)"), 8, false, 5, 0x0001, 120);
    return reports;
}
