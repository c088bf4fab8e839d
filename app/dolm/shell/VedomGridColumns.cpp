/*
 * Keeps the fixed table of grid columns and turns it into the callbacks through which cell values
 * are shown, edited and stored. makeColumns builds the table once; the lookups and the model
 * descriptions read that same table, so a position in it is the grid column number. Numbers pass
 * through VedomNumberText for display and, without the percent sign, for editing. Category and
 * department IDs become names, and names IDs, by asking the sheet.
 */
#include "VedomGridColumns.h"

#include <cmath>

#include <QFontMetrics>
#include <QMetaType>
#include <QVariant>

#include "Currency.h"
#include "DataField.h"
#include "DataSetModel.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "TVedomSheet.h"

namespace {

constexpr Qt::Alignment s_left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment s_right = Qt::AlignRight | Qt::AlignVCenter;

// Legends hold Cyrillic and are read as UTF-8, while field names are plain Latin. Right alignment
// is the default, so a text column has to ask for s_left.
TVedomGridColumn column(const char *field, int title, int width, const char *legend,
                        Qt::Alignment alignment = s_right)
{
    TVedomGridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = QString::number(title);
    c.width = width;
    c.legend = QString::fromUtf8(legend);
    c.alignment = alignment;
    return c;
}

// The tick flag makes VedomColumnDescriptions give the column an empty text and no text editing.
TVedomGridColumn tick(const char *field, int title, const char *legend)
{
    TVedomGridColumn c = column(field, title, 16, legend, Qt::AlignCenter);
    c.tick = true;
    return c;
}

std::vector<TVedomGridColumn> makeColumns()
{
    // The order of the entries is the order on the screen. This list has to end with BolnDni,
    // because the calculator column is appended right after it and takes its legend from back().
    std::vector<TVedomGridColumn> columns{
        column("nomer", 1, 25, "№"),
        column("EGN", 2, 80, "ЕГН/ЛНЧ", s_left),
        column("ime", 3, 200, "Трите имена", s_left),
        column("Vid", 4, 80, "Вид", s_left),
        column("dlujnost", 5, 0, "Длъжност", s_left),
        column("Otdel", 6, 80, "Отдел", s_left),
        column("Chasa", 7, 15, "Брой часове (по подразбирене 8)"),
        column("OtrDni", 8, 25, "Отработени дни"),
        column("BrDniStaz", 9, 25, "Бр.дни зачетени за тр.стаж"),
        column("Vuznagr", 10, 50, "Заплата за 8 часов работен ден"),
        column("BrDniNeplBezStaj", 11, 25, "Бр.дни в неплатен отпуск без трудов стаж"),
        column("Osi_renIkonD", 12, 50, "Код по НКИД", s_left),
        column("Osi_renKvaGr", 13, 20, "№ квалиф.група"),
        column("MinOblDohod", 14, 0, "Осигурителен праг"),
        column("Klas_Proc", 15, 40, "Процент за клас"),
        column("PlatOtp_DniV", 16, 20, "Брой дни в платен отпуск"),
        column("PlatOtp_Cust", 17, 0, "Ръчно пресметнат платен отпуск"),
        column("DoplPoKt", 18, 50, "Доплащания по КТ"),
        column("BolnDniRL", 19, 20, "Брой дни в болнични(р-л)"),
        column("BolnDni", 20, 20, "Брой дни в болнични"),
    };
    // The field name stays empty, and that is how the rest of the code recognises the calculator
    // column. It also shifts the positions behind it: BolnDni with title 20 is at index 19, the
    // calculator at 20, and BolnRL with title 21 at index 21.
    TVedomGridColumn calc;
    calc.title = QStringLiteral(" *");
    calc.width = 16;
    calc.legend = columns.back().legend;
    columns.push_back(calc);
    const std::vector<TVedomGridColumn> rest{
        column("BolnRL", 21, 50, "Болнични за сметка на работодателя"),
        column("Boln", 22, 50, "Болнични за сметка на СО"),
        tick("Boln2006", 23, "Болнични заварено положение от 2006г.?"),
        column("DrugiZaSo", 24, 50, "Други за сметка на СО"),
        column("DrugiUdrujki", 25, 50, "Други удръжки"),
        column("BrDniNeplSluz", 26, 25, "Брой дни в непл.отп.по желание на служ."),
        column("Avans", 27, 50, "Аванс"),
        tick("Chlen114", 28, "Назначен по чл.114 ?"),
        tick("Falit_VnasqLi", 29, "Дължи ли по ГВРС ?"),
        tick("VtoriDog", 30, "Втори или допълн.тр.дог."),
        column("DniObez_ch222", 31, 25, "Бр. дни - обезщ. по чл.222,ал.1"),
        column("Obez_ch222", 32, 0, "Обезщ. по чл.222,ал.1"),
        column("DrugiOsigDohod", 33, 0, "Осиг.доход на друго основание"),
        column("DrugiOblDohod", 34, 0, "Обл.доход по втори и/или трети тр.дог."),
        column("DrugiDOD", 35, 0, "ДОД платен по втори и/или трети тр.дог."),
        tick("IsCustOblDohod", 36, "Използване на ръчно въведен обл. доход?"),
        column("CustOblDohod", 37, 40, "Ръчно въведен облагаем доход"),
        column("SocRazhodi", 38, 0, "Социални разходи"),
        column("Nepl_Ch167a", 39, 25, "Брой дни в непл.отп. по чл. 165,167,167а"),
        column("Dni_Ba6t", 40, 25, "Брой дни в бащинство"),
        column("CustOsnZap", 41, 0, "Ръчно пресметната основна заплата"),
        column("BrDniNeplBezZov", 42, 25, "Брой дни в самоотлъчка"),
    };
    columns.insert(columns.end(), rest.begin(), rest.end());
    // The flags are matched by the exact field name, so a field renamed in the lists above has to
    // be renamed here too, or it loses its flag without any error.
    for (TVedomGridColumn &c : columns) {
        if (c.fieldName == QLatin1String("DrugiOsigDohod"))
            c.boldFont = true;
        if (c.fieldName == QLatin1String("Osi_renIkonD"))
            c.ellipsis = true;
        // A deduction given back and a taxable income typed by hand may be negative.
        if (c.fieldName == QLatin1String("DrugiUdrujki") || c.fieldName == QLatin1String("CustOblDohod"))
            c.negative = true;
    }
    return columns;
}

// Tells reals from whole numbers by the stored type, not by the value: a real 8 shows as "8.00",
// an integer 8 as "8".
bool isReal(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// A stored real as the sheet shows it: an amount with two decimals; a value beyond
// the range of amounts (a damaged row) by its digits.
QString realText(double number)
{
    // Infinity and not-a-number fail the first test and so never reach the currency conversion.
    // The limit itself, 9.0e14, already takes the plain conversion below.
    if (std::isfinite(number) && std::fabs(number) < 9.0e14)
        return FormatSuma2(Currency::fromStorage(number));
    return QString::number(number, 'f', 2);
}

// The sheet's edit text of a field: numbers as they are shown (without "%"), texts as
// they are.
QString editTextOf(const DataField &field)
{
    const QVariant value = field.value();
    // A null field opens with an empty text whatever its kind.
    if (field.isNull())
        return QString();
    if (field.kind() == TFieldKind::Number || field.kind() == TFieldKind::Integer)
        return VedomNumberText(value, false);
    return field.asString();
}

// The name shown for an ID; a lookup that fails shows nothing (a cell is painted
// inside the view's code, where no exception may pass).
template <typename NameOf>
QString shownName(NameOf nameOf, const DataField &field)
{
    // Only EQdException becomes an empty text; an exception of another type still passes to the
    // caller.
    try {
        return nameOf(field.value());
    } catch (const EQdException &) {
        return QString();
    }
}

} // namespace

const std::vector<TVedomGridColumn> &VedomGridColumns()
{
    // Built on the first call and never changed afterwards, so references to its elements stay
    // valid while the program runs.
    static const std::vector<TVedomGridColumn> columns = makeColumns();
    return columns;
}

int VedomGridColumnOf(const QString &fieldName)
{
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    for (int i = 0; i < int(columns.size()); ++i) {
        // An empty name must find nothing; without this test it would match the calculator column,
        // whose field name is empty. Case is ignored here, unlike in the comparisons that set the
        // flags.
        if (!fieldName.isEmpty() && columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int VedomCalcColumn()
{
    // Relies on the calculator standing directly behind BolnDni, which makeColumns ensures: 19 + 1
    // = 20. If BolnDni left the table, -1 + 1 would point to the first column.
    static const int calc = VedomGridColumnOf(QStringLiteral("BolnDni")) + 1;
    return calc;
}

QString VedomCellText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    // Too narrow even for a digit: the ellipsis alone still tells a value is there.
    return elided.isEmpty() ? QString(QChar(0x2026)) : elided;
}

QString VedomNumberText(const QVariant &value, bool percent)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isReal(value)) {
        const QString text = realText(value.toDouble());
        return percent ? text + QLatin1Char('%') : text;
    }
    // Whole numbers end here and get no "%", even when percent is set.
    return value.toString();
}

std::vector<DataSetColumn> VedomColumnDescriptions(const TVedomSheet &sheet)
{
    // The callbacks keep the sheet's address and look names up at each call, so they follow the
    // sheet's present state.
    const TVedomSheet *names = &sheet;
    std::vector<DataSetColumn> result;
    for (const TVedomGridColumn &c : VedomGridColumns()) {
        DataSetColumn d;
        d.fieldName = c.fieldName;
        d.title = c.title;
        d.alignment = c.alignment;
        // No text is given for tick and calculator cells, and read-only keeps them from being
        // edited as text.
        if (c.fieldName.isEmpty() || c.tick) {
            d.readOnly = true;
            d.displayText = [](const DataField &) { return QString(); };
        } else if (c.fieldName == QLatin1String("Vid")) {
            d.displayText = [names](const DataField &f) {
                return shownName([names](const QVariant &id) { return names->CategoryNameOf(id); }, f);
            };
            // The editor starts from the name, not the ID, because setText below expects a name
            // and looks up its ID.
            d.editText = d.displayText;
            d.setText = [names](DataField &f, const QString &text) { f.setAsInteger(names->CategoryIdOf(text)); };
        } else if (c.fieldName == QLatin1String("Otdel")) {
            d.displayText = [names](const DataField &f) {
                return shownName([names](const QVariant &id) { return names->DepartmentNameOf(id); }, f);
            };
            d.editText = d.displayText;
            // Unlike the display, storing has no catch: an exception from the lookup reaches the
            // caller.
            d.setText = [names](DataField &f, const QString &text) { f.setAsInteger(names->DepartmentIdOf(text)); };
        } else {
            const bool percent = c.fieldName == QLatin1String("Klas_Proc");
            d.displayText = [percent](const DataField &f) {
                if (f.kind() == TFieldKind::Number || f.kind() == TFieldKind::Integer)
                    return VedomNumberText(f.value(), percent);
                return f.displayText();
            };
            // The edit text leaves out the sign because it comes back through setText as a number:
            // a real 5.5 in Klas_Proc shows as "5.50%" and is edited as "5.50".
            d.editText = editTextOf;
            // The legend is copied into the callback for the error message. Text fields store what
            // was typed, and their errors pass on unchanged.
            d.setText = [legend = c.legend](DataField &f, const QString &text) {
                if (f.kind() != TFieldKind::Number && f.kind() != TFieldKind::Integer) {
                    f.setAsString(text);
                    return;
                }
                try {
                    f.setAsString(text);
                } catch (const EDatabaseError &) {
                    // The field's own error is replaced by one that carries the typed text and the
                    // column's legend, which the user can recognise.
                    throw InvalidFieldValueError(text, legend);
                }
            };
        }
        result.push_back(std::move(d));
    }
    return result;
}
