// The writing of the month's obligation lines: the 44 lines in their order, each
// with its text, paragraph, fund group and rates, when its amounts call for it.

#include "TSobstBuilder.h"

#include <iterator>

#include <QVariant>

#include "ContributionRates.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TParagraph.h"

namespace {

// How a line is written.
enum class LineKind {
    Both,         // either amount not 0; Suma is their sum
    EmployerOnly, // employer amount not 0; Suma_sluz 0
    EmployeeOnly, // employee amount not 0; Suma_sobst 0
    Tax,          // the amount not 0; Suma_sobst 0, Suma_sluz the amount; no rates
    Voluntary,    // as Both, no rates
    HealthEmployer, // the employer's health line, which before 2003 takes in the unpaid-leave line
    UnpaidLeave,  // from 2003 only; each rate only when its side is not 0
};

// The fund group of the paragraph row, or none.
constexpr int s_fromRow = -1;
// Both markers are negative to stay apart from real groups: 0 is a group that gets written, while
// this one leaves the column null.
constexpr int s_noFundGroup = -2;

// A definition without a paragraph row must give its own text and code and may not use s_fromRow,
// because writeLines reads those values through the row pointer without a further check.
struct LineDef
{
    // The index into m_lines that the rules add to, not the Nomer stored in the table.
    int number;
    const char *text;   // nullptr: the Desc of the paragraph row
    int paragraphRow;   // 1-based row of ParagraphTable(); 0 for none
    const char *code;   // the paragraph when there is no row
    int fundGroup;      // s_fromRow, s_noFundGroup or the group itself
    LineKind kind;
};

// The order of the entries is the order of writing and so decides the stored numbers. Moving an
// entry renumbers the lines after it; changing its number makes it show another line's amounts.
constexpr LineDef s_lineDefs[] = {
    {1, "ДОО 3 кат.труд преди 1.1.1960г.", 1, nullptr, s_fromRow, LineKind::Both},
    {2, "ДОО обезщ.чл.222,ал.1 преди 1.1.1960г.", 33, nullptr, s_fromRow, LineKind::Both},
    {3, "ДОО 3 кат.труд след 31.12.1959г.", 2, nullptr, s_fromRow, LineKind::Both},
    {4, "ДОО в/у соц.разходи преди 1.1.1960г.", 40, nullptr, s_fromRow, LineKind::Both},
    {5, "ДОО в/у соц.разходи след 31.12.1959г.", 41, nullptr, s_fromRow, LineKind::Both},
    {6, "ДОО обезщ.чл.222,ал.1 след 31.12.1959г.", 34, nullptr, s_fromRow, LineKind::Both},
    {7, "ДОО към осиг.заетост преди 1.1.1960г.", 31, nullptr, s_fromRow, LineKind::Both},
    {8, "ДОО към осиг.заетост след 31.12.1959г.", 32, nullptr, s_fromRow, LineKind::Both},
    {9, "ДОО по чл.114 преди 1.1.1960г.", 27, nullptr, s_fromRow, LineKind::Both},
    {10, "ДОО по чл.114 след 31.12.1959г.", 28, nullptr, s_fromRow, LineKind::Both},
    {11, "ДОО 1,2 кат.труд преди 1.1.1960г.", 3, nullptr, s_fromRow, LineKind::Both},
    {12, "ДОО 1,2 кат.труд след 31.12.1959г.", 4, nullptr, s_fromRow, LineKind::Both},
    {13, "Болн.и майч. преди 1.1.1960г.", 5, nullptr, s_fromRow, LineKind::EmployerOnly},
    {14, "Болн.и майч. след 31.12.1959", 6, nullptr, s_fromRow, LineKind::EmployerOnly},
    {15, "ДОО за самоосиг.преди 1.1.1960г.", 7, nullptr, s_fromRow, LineKind::Both},
    {16, "ДОО за самоосиг.след 31.12.1959г.", 8, nullptr, s_fromRow, LineKind::Both},
    {17, "Пълно ДОО за самоосиг.преди 1.1.1960г.", 9, nullptr, s_fromRow, LineKind::Both},
    {18, "Пълно ДОО за самоосиг.след 31.12.1959г.", 10, nullptr, s_fromRow, LineKind::Both},
    {19, nullptr, 36, nullptr, s_fromRow, LineKind::Both},
    {20, nullptr, 37, nullptr, s_fromRow, LineKind::Both},
    {21, nullptr, 38, nullptr, s_fromRow, LineKind::Both},
    {22, nullptr, 39, nullptr, s_fromRow, LineKind::Both},
    {23, "ДЗПО за 1 кат.труд в проф.фонд", 11, nullptr, s_fromRow, LineKind::EmployerOnly},
    {24, "ДЗПО за 2 кат.труд в проф.фонд", 12, nullptr, s_fromRow, LineKind::EmployerOnly},
    {25, "ДЗПО за универс.пенс.фонд", 13, nullptr, s_fromRow, LineKind::Both},
    {26, "ДОО след 31 дек.1959г.за ГД", 22, nullptr, s_fromRow, LineKind::Both},
    {27, "ДОО преди 1 януари 1960г. за ГД", 23, nullptr, s_fromRow, LineKind::Both},
    {28, "ЗОВ от осигурител", 14, nullptr, s_fromRow, LineKind::HealthEmployer},
    {29, "ЗОВ за служители в непл.отп.", 18, nullptr, s_fromRow, LineKind::UnpaidLeave},
    {30, "ЗОВ върху болн.и майч.", 16, nullptr, s_fromRow, LineKind::EmployerOnly},
    {31, "ЗОВ от осигурен", 19, nullptr, s_fromRow, LineKind::EmployeeOnly},
    {32, "ЗОВ за собственика", 20, nullptr, s_fromRow, LineKind::EmployerOnly},
    {33, "ЗОВ-ГД за сметка на възложителя", 24, nullptr, s_fromRow, LineKind::EmployerOnly},
    {34, "ЗОВ-ГД за сметка на изпълнителя", 25, nullptr, s_fromRow, LineKind::EmployeeOnly},
    {35, "Авансов данък по чл.42 ЗДДФЛ", 21, nullptr, s_fromRow, LineKind::Tax},
    {36, "ДОД год.изр.приспадане", 0, "$ДОД_присп", 9, LineKind::Tax},
    {37, "Авансов данък по чл.43 ЗДДФЛ", 26, nullptr, s_fromRow, LineKind::Tax},
    {38, "Добр.пенс.осиг.", 0, "$ДобрПенс", 0, LineKind::Voluntary},
    {39, "Добр.здравно осиг.", 0, "$ДобрЗдрав", s_noFundGroup, LineKind::Voluntary},
    {40, "Добр.осиг.за безработица", 0, "$ДобрБезраб", 0, LineKind::Voluntary},
    {41, "Застраховка \"Живот\"", 0, "$ДобрЖивот", 0, LineKind::Voluntary},
    {42, "Фонд ТЗПБ", 29, nullptr, s_fromRow, LineKind::EmployerOnly},
    {43, "Фонд ГВРС", 30, nullptr, s_fromRow, LineKind::EmployerOnly},
    {44, "УчПФ", 35, nullptr, s_fromRow, LineKind::EmployerOnly},
};
// Only the count is checked here; that the numbers run from 1 to 44 without a repeat has to be
// kept by hand.
static_assert(std::size(s_lineDefs) == TSobstBuilder::LineCount);

ParagraphRateFields rateFieldsOf(const TParagraph &Row)
{
    ParagraphRateFields fields;
    fields.Code = Row.RateCode;
    fields.Old = Row.Old;
    fields.Sluz = Row.Sluz;
    fields.Cat1 = Row.Cat1;
    fields.Cat2 = Row.Cat2;
    fields.Cat3 = Row.Cat3;
    return fields;
}

} // namespace

void TSobstBuilder::writeLines()
{
    const QList<TParagraph> &paragraphs = ParagraphTable();
    for (const LineDef &def : s_lineDefs) {
        const LineAmounts &amounts = line(def.number);
        const TParagraph *row = def.paragraphRow > 0 ? &paragraphs.at(def.paragraphRow - 1) : nullptr;
        Currency sobst = amounts.employer;
        Currency sluz = amounts.employee;
        // The sides are tested apart, not by their sum: 5.00 and -5.00 still make a line although
        // Suma is 0.
        bool written = !sobst.isZero() || !sluz.isZero();
        switch (def.kind) {
        case LineKind::Both:
        case LineKind::Voluntary:
            break;
        case LineKind::EmployerOnly:
            written = !sobst.isZero();
            // Cleared so that an employee amount gathered on such a line stays out of Suma as well
            // as out of its own column.
            sluz = Currency();
            break;
        case LineKind::EmployeeOnly:
            written = !sluz.isZero();
            sobst = Currency();
            break;
        case LineKind::Tax:
            written = !sluz.isZero();
            sobst = Currency();
            break;
        case LineKind::HealthEmployer: {
            // Before 2003 the employer's unpaid-leave part is paid with this line.
            const Currency unpaidLeave = m_before2003 ? line(29).employer : Currency();
            written = !sobst.isZero() || !unpaidLeave.isZero();
            sobst += unpaidLeave;
            sluz = Currency();
            break;
        }
        case LineKind::UnpaidLeave:
            written = written && !m_before2003;
            break;
        }
        if (!written)
            continue;

        const QString text = def.text ? QString::fromUtf8(def.text) : row->Desc;
        const QString paragraph = row ? row->Paragraph : QString::fromUtf8(def.code);
        QVariant fondGroup;
        if (def.fundGroup == s_fromRow)
            fondGroup = row->FundGroup;
        else if (def.fundGroup != s_noFundGroup)
            fondGroup = def.fundGroup;
        QVariant perSobst;
        QVariant perSluz;
        // Tax and voluntary lines keep both rates null, which differs from the 0 an unpaid-leave
        // line can get.
        if (row && def.kind != LineKind::Tax && def.kind != LineKind::Voluntary) {
            const ParagraphRateFields fields = rateFieldsOf(*row);
            // The flag picks the side: false for the employer's rate, true for the employee's.
            // Both are stored even on one-sided lines, whose other amount is 0.
            perSobst = ParagraphRateOf(fields, m_year, false, m_month, m_firmNKID).toDouble();
            perSluz = ParagraphRateOf(fields, m_year, true, m_month, m_firmNKID).toDouble();
            // With 8.00 from the employer and nothing from the employee, the employer's rate stays
            // and the employee's becomes 0.
            if (def.kind == LineKind::UnpaidLeave) {
                if (sobst.isZero())
                    perSobst = 0.0;
                if (sluz.isZero())
                    perSluz = 0.0;
            }
        }
        insertLine(++m_obligationNomer, text, paragraph, sobst, sluz, sobst + sluz, perSobst, perSluz, fondGroup);
    }
}

void TSobstBuilder::insertLine(int Nomer, const QString &Text, const QString &Paragraph, Currency Sobst,
                               Currency Sluz, Currency Suma, const QVariant &PerSobst, const QVariant &PerSluz,
                               const QVariant &FondGroup)
{
    // The values must follow the order of the column list. IsObez is not named, so it takes the
    // column's default, whereas AddObezRows sets it to 1 and numbers its lines separately.
    m_op.Db().exec(QStringLiteral("insert into dolmSobst (Godina_Mesec, Nomer, Text, Paragraph, Suma_sobst, "
                                  "Suma_sluz, Suma, Per_Sobst, Per_Sluz, fond_group) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {MonthKey(m_first), Nomer, Text, Paragraph, Sobst.toStorage(), Sluz.toStorage(),
                    Suma.toStorage(), PerSobst, PerSluz, FondGroup});
}
