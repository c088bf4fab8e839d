/*
 * Turns the lines of one inventory list into a printable report. build() makes a title band, one
 * detail band per line and, for some reports, a summary band, then hands them to
 * BandReport::layout(). The pair of kind index and later flag selects the wording, the field
 * layout and the summary throughout, with the index meaning the position in
 * InventoryLists::Kinds(). Totals are taken from InventoryLists and are not recounted from the
 * lines, so the caller must pass lines and totals of the same batch.
 */
#include "InventoryReports.h"

#include <QRegularExpression>

#include "AttachmentCodes.h"
#include "BandReport.h"
#include "DelimitedTextReader.h"
#include "InventoryLists.h"

namespace {

// The printed area is inset by 3 from the page margin on both sides, hence the 6 taken off the
// width.
constexpr double Left = ReportPage::Margin + 3;
constexpr double Width = ReportPage::Width - 2 * ReportPage::Margin - 6;

QString total(int n)
{
    return QString::number(n) + QStringLiteral(" броя;");
}

// Builds the heading from top to bottom with y as a running offset. A document report uses 29 for
// the annex and heading lines, then 12 for the section title and 8 for the totals, so the rule is
// drawn at 49 and the band is 51 high. A later report skips the first 29 and is 22 high.
BandReport::Band title(int kind, bool later, const InventoryLists &t)
{
    BandReport::Band b;
    double y = 0;
    if (!later) {
        // Index 1 cites Annex 2 and its own article; the other document reports share Annex 9.
        const bool application = kind == 1;
        const QString annex = application ? QStringLiteral("Приложение № 2") : QStringLiteral("Приложение № 9");
        const QString article = application ? QStringLiteral("към чл. 4, ал. 1 от Наредбата  ")
                                            : QStringLiteral("към чл. 11, ал. 1 ");
        b.addText(Left + Width - 70, y, 70, 5, annex, 9, true, 0x0002);
        b.addText(Left + Width - 70, y + 5, 70, 5, article, 9, false, 0x0002);
        y += 13;
        b.addText(Left, y, Width, 7, QStringLiteral("ОПИС НА ДОКУМЕНТИТЕ  "), 13, true, 0x0004);
        y += 7;
        b.addText(Left, y, Width, 6,
                  application ? QStringLiteral("по чл. 7 и 8 от Наредбата ")
                              : QStringLiteral("по чл. 3 - 5 и чл. 14  от Наредбата "),
                  10, false, 0x0004);
        y += 9;
    }
    b.addText(Left, y, Width, 12, InventoryReports::SectionTitle(kind, later), 10, true);
    y += 12;
    QString totals;
    if (later)
        totals = QStringLiteral("Общ брой допълнително представени приложения: ") + total(t.laterAttachments(kind));
    else
        totals = QStringLiteral("Брой документи: ") + total(t.documents(kind))
            + (kind == 1 ? QStringLiteral("  приложения :") : QStringLiteral(" приложения :"))
            + total(t.documentAttachments(kind));
    b.addText(Left, y, Width, 6, totals, 10);
    y += 8;
    b.lines.push_back(QLineF(Left, y, Left + Width, y));
    b.height = y + 2;
    return b;
}

// Lays out one numbered entry from the fields of a list line. The meaning of each position in f is
// set by InventoryLists::fromLines(), so a change of field order there must be made here too.
// value() gives an empty string for a missing field, so a short line prints with gaps instead of
// failing.
BandReport::Band detail(int kind, bool later, int number, const QStringList &f)
{
    BandReport::Band b;
    const QString no = QString::number(number) + QLatin1Char('.');
    b.addText(Left, 0, 10, 5, no, 9, true);
    const double x = Left + 10;
    const double w = Width - 10;
    const QString person = kind == 0 ? QStringLiteral("(име, презиме и фамилия на лицето, на което е издаден болничният лист) ")
                                     : QStringLiteral("(име, презиме и фамилия на лицето)");
    if (kind == 0 && !later) {
        b.addText(x, 0, w, 5, QStringLiteral("Серия,година . б. л. № : ") + f.value(0) + QStringLiteral("  на ") + f.value(1), 9);
        b.addText(x, 5, w, 4, person, 6, false, 0x0004);
        b.addText(x, 9, w, 5, QStringLiteral("ЕГН/ЛНЧ : ") + f.value(2) + QStringLiteral("   в отпуск от  ") + f.value(3)
                                  + QStringLiteral("   да се яви на работа на ") + f.value(4), 9);
        b.addText(x, 14, w, 5, QStringLiteral("приложения ") + f.value(5) + QStringLiteral(" бр. - код ") + f.value(6), 9);
        b.height = 21;
    } else if (kind == 0) {
        // Without the two dates, the count and the codes move up from positions 5 and 6 to 3 and
        // 4.
        b.addText(x, 0, w, 5, QStringLiteral("Към б. л. № ") + f.value(0) + QStringLiteral("  ") + f.value(1), 9);
        b.addText(x, 5, w, 4, person, 6, false, 0x0004);
        b.addText(x, 9, w, 5, QStringLiteral("ЕГН/ЛНЧ ") + f.value(2) + QStringLiteral("   приложения: ") + f.value(3)
                                  + QStringLiteral(" бр. -  код ") + f.value(4), 9);
        b.height = 16;
    } else {
        // There is no certificate key in these lines, so the names come first and the other fields
        // sit one position lower.
        b.addText(x, 0, w, 5, f.value(0), 9);
        b.addText(x, 5, w, 4, person, 6, false, 0x0004);
        QString rest = QStringLiteral("ЕГН/ЛНЧ ") + f.value(1) + QStringLiteral("   приложения: ") + f.value(2)
            + QStringLiteral(" бр.");
        // fromLines() writes no codes for index 3, so the code label is left out as well.
        if (kind != 3)
            rest += QStringLiteral(" -  код ") + f.value(3);
        b.addText(x, 9, w, 5, rest, 9);
        b.height = 16;
    }
    return b;
}

} // namespace

// Titles are stored by kind index, not by numeral: index 3 is IV, index 4 is V and index 5 is VI.
// The literals hold Cyrillic text, hence fromUtf8().
QString InventoryReports::SectionTitle(int kind, bool later)
{
    static const char *const documents[6] = {
        "I. Болнични листове",
        "II. Заявления за изплащане на парично обезщетение при бременност и раждане за остатъка от 135 до 315 календарни дни",
        "III. Заявления за изплащане на парично обезщетение за отглеждане на малко дете",
        "IV. Декларации за промяна на обстоятелствата за изплащане на парични обезщетения и/или помощи",
        "V. Заявления за изплащане на парично обезщетение при раждане на дете до 15 календарни дни",
        "VI. Заявления за изплащане на парично обезщетение при раждане на дете след навършване на 6-месечна възраст за остатъка до 410 календарни дни",
    };
    static const char *const attachments[6] = {
        "IA. Допълнително представени приложения към болнични листове",
        "IIA. Допълнително представени приложения към заявления за парично обезщетение при бременност и раждане",
        "IIIA. Допълнително представени приложения към заявления за парично обезщетение за отглеждане на малко дете",
        "IVA. Допълнително представени приложения към декларации за промяна на обстоятелствата",
        "VA. Допълнително представени приложения към заявления за парично обезщетение при раждане на дете до 15 календарни дни",
        "VIA. Допълнително представени приложения към заявления за парично обезщетение след навършване на 6-месечна възраст на детето",
    };
    return QString::fromUtf8(later ? attachments[kind] : documents[kind]);
}

// Decides both whether a report has a nomenclature and the order in which build() prints it. Among
// the document reports just index 1 has one. Among the later ones index 3 falls to the default and
// has none, which lets build() give it a signature instead.
QStringList InventoryReports::NomenclatureCodes(int kind, bool later)
{
    auto list = [](const char *codes) { return QString::fromLatin1(codes).split(QLatin1Char(' ')); };
    if (later) {
        switch (kind) {
        case 0: return list("01 02 03 04 05 14 15 16 17");
        case 1: return list("03 04 06 07 08 09 12 14 16 17");
        case 2: return list("03 04 06 07 08 11 12 14 17");
        case 4: return list("06 07 08 09 14 17 18 19");
        case 5: return list("06 07 08 09 14 17");
        default: return {};
        }
    }
    return kind == 1 ? list("03 04 12 13 14 16 17") : QStringList();
}

// Looks the code up in the table for the kind; indexes 1, 3, 4 and 5 share TFCode1. The first
// matching row wins, and an unknown code gives an empty string, which build() prints as a code
// without text.
QString InventoryReports::CodeMeaning(int kind, bool later, const QString &code)
{
    // This must come before the table search, because the fixed text applies to a single report
    // and replaces whatever the table holds for the code.
    if (code == QLatin1String("13") && kind == 1 && !later)
        return QStringLiteral("Копие от решението на съда за допускане на осиновяването");
    const AttachmentCodeTable table = kind == 0 ? AttachmentCodeTable::TFCode
                                      : kind == 2 ? AttachmentCodeTable::TFCode2
                                                  : AttachmentCodeTable::TFCode1;
    // A CR LF inside a table text shrinks to one space together with the blanks around it, so
    // build() measures and prints the text as one line.
    static const QRegularExpression breaks(QStringLiteral("\\s*\\r\\n\\s*"));
    for (const AttachmentCodeRow &row : AttachmentCodeRows(table))
        if (row.code == code)
            return QString(row.document).replace(breaks, QStringLiteral(" ")).trimmed();
    return QString();
}

Report InventoryReports::build(int kind, bool later, const QStringList &fileLines, const InventoryLists &totals)
{
    std::vector<BandReport::Band> details;
    int number = 0;
    for (const QString &line : fileLines) {
        // A line that parses to nothing still gets a numbered entry with blank fields, so the
        // numbering follows the lines passed in.
        const auto parsed = DelimitedTextReader::read(line, 7);
        details.push_back(detail(kind, later, ++number, parsed.empty() ? QStringList() : parsed.front().fields));
    }
    BandReport::Band summary;
    const QStringList codes = NomenclatureCodes(kind, later);
    if (!codes.isEmpty()) {
        summary.addText(Left, 2, Width, 6, QStringLiteral("Номенклатура на кодовете на приложенията:"), 9, true);
        double y = 9;
        for (const QString &code : codes) {
            const QString meaning = CodeMeaning(kind, later, code);
            // Meanings over 110 characters get the taller row. Three short ones start at 9, take
            // 4.5 each, end at 22.5 and give a band 24.5 high.
            const double h = meaning.size() > 110 ? 8 : 4.5;
            summary.addText(Left, y, 10, h, code, 7, true);
            summary.addText(Left + 10, y, Width - 10, h, meaning, 7);
            y += h;
        }
        summary.height = y + 2;
    } else if (kind == 3 && later) {
        // The later attachments to declarations have a signature line in place of a nomenclature.
        summary.addText(Left, 8, Width, 6, QStringLiteral("Подпис: ..................................."), 10);
        summary.height = 16;
    }
    // A summary without height is passed as null, so the layout gets no empty band.
    return BandReport::layout(InventoryLists::ReportName(kind, later), title(kind, later, totals), details,
                              summary.height > 0 ? &summary : nullptr);
}
