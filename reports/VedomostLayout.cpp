/*
 * Turns payroll rows into the text lines of a printed sheet. LayoutVedomost sends variants 2 and 3
 * to NarrowSheet, which has fixed columns, and the rest to FullSheet. FullSheet first settles
 * which columns show and builds one list of cells; the number line, the legend, the rows and the
 * totals then all walk that list, so position i means the same cell in each of them.
 * VedomostHeader and VedomostClosing give the lines around the body, the first from a finished
 * layout and the second from its line width.
 */
#include "VedomostLayout.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Currency.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "VedomColumns.h"
#include "VedomFormat.h"

namespace {

const QString Dots = QStringLiteral("...............");

QString TitleText(int Godina, int Mesec)
{
    return QStringLiteral("В Е Д О М О С Т - месец ") + QString::number(Mesec) +
           QStringLiteral("  година ") + QString::number(Godina);
}

// The %pn mark goes through the layout unreplaced, and its three characters count when a narrow
// sheet centres the line.
const QString PageText = QStringLiteral("    ** стр. %pn **");

// The value of a column of the row; a null value for a column the row lacks.
const QVariant &ValueAt(const TVedomRow &row, int index)
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const QVariant none;
    return index < row.Values.size() ? row.Values.at(index) : none;
}

// The number a numeric column's value holds, 0 for a null value.
double NumberOf(const QVariant &value)
{
    // The two common types are read straight from the variant's storage; the rest take the slower
    // conversion, where text that is no number gives 0.
    switch (value.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double *>(value.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    default:
        return value.isNull() ? 0.0 : value.toDouble();
    }
}

// Decides whether a value keeps its column on the sheet. Text of blanks alone counts as empty.
// Numbers are tested before rounding, so 0.001 keeps a column whose cell prints 0.00.
bool HasValue(const TVedomColumn &column, const QVariant &value)
{
    if (value.isNull())
        return false;
    if (column.Type == TVedomColumnType::Text)
        return !value.toString().trimmed().isEmpty();
    return NumberOf(value) != 0;
}

// The bits of an extended value, as the key of the rounded amounts: hashing the value
// itself goes through a decomposition of the number.
struct ExtendedBits
{
    std::uint64_t Mantissa = 0;
    std::uint64_t SignExponent = 0;

    explicit ExtendedBits(long double value)
    {
        static_assert(sizeof(long double) >= 10);
        // Zeroed first, and only bytes 0 to 9 are used afterwards: padding bytes may differ
        // between equal values, which would then miss each other in the map.
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &value, sizeof(long double));
        std::memcpy(&Mantissa, bytes, 8);
        // The padding behind the ten bytes of the value is left out.
        SignExponent = std::uint64_t(bytes[8]) | std::uint64_t(bytes[9]) << 8;
    }
    bool operator==(const ExtendedBits &) const = default;
};

struct ExtendedBitsHash
{
    std::size_t operator()(const ExtendedBits &bits) const
    {
        // The multiplication spreads the 16 sign and exponent bits over the whole word. Amounts
        // such as 0.5 and 1 share a mantissa and differ in those bits alone.
        return std::hash<std::uint64_t>()(bits.Mantissa ^ (bits.SignExponent * 0x9e3779b97f4a7c15ULL));
    }
};

// One cell of the full sheet: a table column or a value of a kind.
struct Cell
{
    enum Kind { Column, FundDays, EmployerDays, FundSum, EmployerSum, Deduction };
    Kind kind = Column;
    // Which list it points into depends on kind: the column table, Kinds or Deductions. The two
    // fields must be read together.
    int index = 0; // the column index, or the index of the kind or deduction
    int width = 0; // with its trailing blank
};

// Lays out one full sheet and is good for one call of layout: the cells and the record index are
// appended to and never cleared, so a second call would double them.
class FullSheet
{
public:
    FullSheet(const TVedomostData &data, const TVedomostOptions &options)
        : m_data(data), m_options(options), m_columns(VedomColumns())
    {
    }

    TVedomostLayout layout(int godina, int mesec)
    {
        // Indexing the records by person first lets each row look through its own person's records
        // instead of the whole list for every kind cell.
        for (int r = 0; r < m_data.Records.size(); ++r)
            m_recordsOf[m_data.Records.at(r).EGN].push_back(r);
        // The order matters: buildCells needs the visible columns and the name width found here,
        // and the line width summed from the cells is needed by the legend and the body.
        chooseColumns();
        buildCells();
        TVedomostLayout result;
        for (const Cell &cell : m_cells)
            result.LineWidth += cell.width;
        m_lineWidth = result.LineWidth;
        result.TitleLine = Spaces(55) + TitleText(godina, mesec);
        result.PageLine = Spaces(65) + PageText;
        result.NumberLine = numberLine();
        WrapTextToList(legend(), result.LineWidth, result.Legend);
        result.Body = body();
        return result;
    }

private:
    void chooseColumns()
    {
        // With ShowNulls every column starts visible and the rows are not scanned, so the name
        // width stays 0 and Ime takes its declared size. Otherwise the longest name sets it: with
        // 31 characters the name cell is 32 wide, blank included.
        m_visible.assign(std::size_t(m_columns.size()), m_options.ShowNulls);
        if (!m_options.ShowNulls) {
            for (const TVedomRow &row : m_data.Rows) {
                for (int i = 0; i < m_columns.size(); ++i) {
                    if (!m_visible[std::size_t(i)] && HasValue(m_columns.at(i), ValueAt(row, i)))
                        m_visible[std::size_t(i)] = true;
                }
                m_nameWidth = std::max(m_nameWidth, int(row.Ime.size()));
            }
        }
        // Comes after the scan so that it wins over both ShowNulls and a filled EGN column.
        if (m_options.NoEGN) {
            const int egn = VedomColumnIndex(QStringLiteral("EGN"));
            if (egn >= 0)
                m_visible[std::size_t(egn)] = false;
        }
    }

    // Both ends are included, and a range whose start lies past its end adds nothing. Hidden
    // columns get no cell, so later steps need not test visibility again.
    void addColumns(int from, int to)
    {
        for (int i = from; i <= to; ++i) {
            if (m_visible[std::size_t(i)])
                m_cells.push_back({Cell::Column, i, VedomColumnWidth(m_columns.at(i), m_nameWidth) + 1});
        }
    }

    // Adds a cell for each kind that passes the test, in the order of Kinds. The width includes
    // the trailing blank, so 9 stands for an amount of 8 characters.
    void addKinds(Cell::Kind kind, bool (*has)(const TVedomKind &), int width)
    {
        for (int k = 0; k < m_data.Kinds.size(); ++k) {
            if (has(m_data.Kinds.at(k)))
                m_cells.push_back({kind, k, width});
        }
    }

    // Called once for each value of the flag, so every deduction gets exactly one cell, on one
    // side or the other of the columns between the two calls.
    void addDeductions(bool oblSDOD)
    {
        for (int k = 0; k < m_data.Deductions.size(); ++k) {
            if (m_data.Deductions.at(k).OblSDOD == oblSDOD)
                m_cells.push_back({Cell::Deduction, k, 9});
        }
    }

    void buildCells()
    {
        // Each range starts one past the end of the range before it, so every table column is
        // offered once. With DayCells at 9, columns 0 to 9 come first, then the day cells, then
        // column 10. This holds only while the five split points do not decrease in the order used
        // here; otherwise columns would repeat.
        const TVedomSplitPoints split = VedomSplitPoints();
        addColumns(0, split.DayCells);
        // Written out instead of using addKinds because the fund days and employer days of one
        // kind stand side by side, while the sums below are grouped by payer.
        for (int k = 0; k < m_data.Kinds.size(); ++k) {
            if (m_data.Kinds.at(k).HasBrDni)
                m_cells.push_back({Cell::FundDays, k, 3});
            if (m_data.Kinds.at(k).HasBrDniRL)
                m_cells.push_back({Cell::EmployerDays, k, 3});
        }
        addColumns(split.DayCells + 1, split.FundSumCells);
        addKinds(Cell::FundSum, [](const TVedomKind &k) { return k.HasSuma; }, 9);
        addColumns(split.FundSumCells + 1, split.EmployerSumCells);
        addKinds(Cell::EmployerSum, [](const TVedomKind &k) { return k.HasSumaRL; }, 9);
        addColumns(split.EmployerSumCells + 1, split.Deductions);
        addDeductions(false);
        addColumns(split.Deductions + 1, split.TaxDeductions);
        addDeductions(true);
        addColumns(split.TaxDeductions + 1, int(m_columns.size()) - 1);
    }

    QString numberLine() const
    {
        QString line;
        // Cells are numbered by printed position and not by table index, so hiding a column
        // renumbers those after it. The legend counts the same way and has to stay in step.
        for (std::size_t i = 0; i < m_cells.size(); ++i)
            line += CenterText(QString::number(i + 1), m_cells[i].width);
        return line;
    }

    QString legend() const
    {
        QString text;
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const Cell &cell = m_cells[i];
            text += QString::number(i + 1) + QLatin1Char('-');
            switch (cell.kind) {
            case Cell::Column:
                text += m_columns.at(cell.index).Caption;
                text += cell.index == m_columns.size() - 1 ? QStringLiteral(" ") : QStringLiteral(",");
                break;
            case Cell::FundDays:
                text += m_data.Kinds.at(cell.index).TextBrDni + QStringLiteral("(СО),");
                break;
            case Cell::EmployerDays:
                text += m_data.Kinds.at(cell.index).TextBrDni + QStringLiteral("(раб.),");
                break;
            case Cell::FundSum:
                text += m_data.Kinds.at(cell.index).TextSuma + QStringLiteral("(СО),");
                break;
            case Cell::EmployerSum:
                text += m_data.Kinds.at(cell.index).TextSuma + QStringLiteral("(р-л),");
                break;
            case Cell::Deduction:
                text += m_data.Deductions.at(cell.index).TextSuma + QStringLiteral(",");
                break;
            }
        }
        return text;
    }

    // The sum of the days or amounts of the row's records of a kind: records of the
    // person bound to the row or to no row.
    long double recordValue(const TVedomRow &row, const Cell &cell) const
    {
        // Deductions have their own list, so the same index names different kinds depending on the
        // cell's kind.
        const TVedomKind &kind =
            cell.kind == Cell::Deduction ? m_data.Deductions.at(cell.index) : m_data.Kinds.at(cell.index);
        long double sum = 0;
        const auto person = m_recordsOf.constFind(row.EGN);
        // A person without records gives 0, which prints as 0 or 0.00 and leaves the totals as
        // they are.
        if (person == m_recordsOf.cend())
            return sum;
        for (const int r : *person) {
            const TVedomRecord &record = m_data.Records.at(r);
            if (record.VidID != kind.VidID)
                continue;
            // For a row with ID 7, records with VedomID 7 or 0 count and one with 8 is passed
            // over.
            if (record.VedomID != row.ID && record.VedomID != 0)
                continue;
            switch (cell.kind) {
            case Cell::FundDays:
                sum += record.BrDni;
                break;
            case Cell::EmployerDays:
                sum += record.BrDniRL;
                break;
            case Cell::FundSum:
            case Cell::Deduction:
                sum += record.Suma;
                break;
            case Cell::EmployerSum:
                sum += record.SumaRL;
                break;
            // Not reached from rowLine, which handles table columns before it asks for records; it
            // completes the switch.
            case Cell::Column:
                break;
            }
        }
        return sum;
    }

    // Both totals take the same value at the same moment, so the group totals add up to the grand
    // total without a rounding difference.
    static void add(Currency &group, Currency &grand, Currency value)
    {
        group = group + value;
        grand = grand + value;
    }

    // The amount rounded to cents; an amount that needs the digits of its decimal form
    // is rounded once in a layout.
    long double cents(long double value) const
    {
        // Whole cents such as 12.34 are answered here and never stored. An amount such as 12.345
        // lies half a cent from a whole count, so it goes on to the map and the slower decimal
        // rounding.
        if (const std::optional<long double> atOnce = VedomCentsAtOnce(value))
            return *atOnce;
        const ExtendedBits key(value);
        const auto known = m_cents.find(key);
        if (known != m_cents.end())
            return known->second;
        const long double rounded = VedomCents(value);
        m_cents.emplace(key, rounded);
        return rounded;
    }

    // Appends the text padded to the width: on the right when left aligned, else on
    // the left.
    static void appendText(QString &line, const QString &text, int width, bool leftAligned)
    {
        // Limited to 0 because a longer text gives a negative difference. Such a text is not cut:
        // it lengthens the line and moves the later cells to the right.
        const qsizetype padding = std::max<qsizetype>(0, width - text.size());
        if (!leftAligned)
            line.resize(line.size() + padding, QLatin1Char(' '));
        line += text;
        if (leftAligned)
            line.resize(line.size() + padding, QLatin1Char(' '));
    }

    // Appends the cell of a table column and adds it to the totals.
    void appendColumn(QString &line, const TVedomRow &row, const Cell &cell, Currency &group,
                      Currency &grand) const
    {
        const TVedomColumn &column = m_columns.at(cell.index);
        const QVariant &value = ValueAt(row, cell.index);
        // The cell's width counts the blank that is added after the switch, so the value itself
        // gets one character less.
        const int width = cell.width - 1;
        switch (column.Type) {
        case TVedomColumnType::Float: {
            // Rounded once for the cell and its totals.
            const long double cents = this->cents(NumberOf(value));
            AppendVedomCents(line, cents, width);
            // The total adds the rounded amount, so it agrees with the printed cells: two amounts
            // of 0.126 print as 0.13 each and total 0.26, where the raw sum of 0.252 would print
            // 0.25.
            if (column.IsSum)
                add(group, grand, VedomCentsAmount(cents));
            break;
        }
        case TVedomColumnType::Integer: {
            const double number = NumberOf(value);
            AppendVedomWhole(line, static_cast<long long>(std::trunc(number)), width, column.LeftAligned);
            // Whole numbers add up as they are.
            if (column.IsSum)
                add(group, grand, Currency::fromStorage(number));
            break;
        }
        case TVedomColumnType::Text:
            // Text is never added up.
            appendText(line, value.isNull() ? QString() : value.toString(), width, column.LeftAligned);
            break;
        }
        line += QLatin1Char(' ');
    }

    // Builds the line of one row and adds its values to the totals on the way. Both vectors must
    // have one entry per cell, since they are indexed by the cell's position. Calling it twice for
    // a row would count the row twice.
    QString rowLine(const TVedomRow &row, std::vector<Currency> &group, std::vector<Currency> &grand) const
    {
        QString line;
        line.reserve(m_lineWidth);
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const Cell &cell = m_cells[i];
            if (cell.kind == Cell::Column) {
                appendColumn(line, row, cell, group[i], grand[i]);
                continue;
            }
            const long double value = recordValue(row, cell);
            // Days are cut to a whole number and not added to the totals, which is why totalsLine
            // leaves these cells blank.
            if (cell.kind == Cell::FundDays || cell.kind == Cell::EmployerDays) {
                AppendVedomWhole(line, qint64(value), 2, false);
            } else {
                const long double cents = this->cents(value);
                AppendVedomCents(line, cents, 8);
                add(group[i], grand[i], VedomCentsAmount(cents));
            }
            line += QLatin1Char(' ');
        }
        return line;
    }

    QString totalsLine(const QString &label, const std::vector<Currency> &totals) const
    {
        // The label stands in place of table columns 0 and 1: it is padded to their two widths
        // plus their two trailing blanks, and the loop below skips both cells. Widths of 3 and 31
        // give a label of 36 characters.
        int labelWidth = 0;
        for (int i = 0; i < 2; ++i)
            labelWidth += VedomColumnWidth(m_columns.at(i), m_nameWidth);
        QString line = VedomPadRight(label, labelWidth + 2);
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const Cell &cell = m_cells[i];
            switch (cell.kind) {
            case Cell::Column: {
                if (cell.index < 2)
                    break;
                const TVedomColumn &column = m_columns.at(cell.index);
                // A column without a total still takes its full width in blanks, else the totals
                // after it would slide left from under their columns.
                line += column.IsSum ? FormatVedomValue(column, totals[i].toStorage(), m_nameWidth) +
                                           QLatin1Char(' ')
                                     : Spaces(cell.width);
                break;
            }
            case Cell::FundDays:
            case Cell::EmployerDays:
                line += Spaces(3);
                break;
            default:
                // Eight characters and a blank make the 9 that buildCells gives to sum and
                // deduction cells; the two have to change together.
                line += FormatVedomAmount(totals[i].toStorage()) + QLatin1Char(' ');
                break;
            }
        }
        return line;
    }

    // Rows are expected already ordered by Vid, because a group ends where Vid differs from the
    // row before. A Vid that came back later would open a second group with its own total.
    QStringList body() const
    {
        QStringList lines;
        std::vector<Currency> group(m_cells.size()), grand(m_cells.size());
        // Prints the totals of the group that has just ended and then clears them, so the next row
        // starts from zero. The grand totals are left alone.
        const auto groupLines = [&](int vid) {
            lines << RepeatChar(QLatin1Char('-'), m_lineWidth);
            lines << totalsLine(QStringLiteral(" - ") + m_data.CategoryNames.value(vid), group);
            lines << RepeatChar(QLatin1Char('-'), m_lineWidth);
            group.assign(m_cells.size(), Currency());
        };
        for (int r = 0; r < m_data.Rows.size(); ++r) {
            const TVedomRow &row = m_data.Rows.at(r);
            // Checked before the row is added, so the new row's amounts stay out of the old group.
            // The category name is that of the previous row.
            if (m_options.SumRows && r > 0 && row.Vid != m_data.Rows.at(r - 1).Vid)
                groupLines(m_data.Rows.at(r - 1).Vid);
            lines << rowLine(row, group, grand);
            if (m_options.RowSpace)
                lines << QString();
        }
        // No later row closes the last group, so it is closed here. A sheet without rows skips
        // this and still prints its grand total line, with zeros.
        if (m_options.SumRows && !m_data.Rows.isEmpty())
            groupLines(m_data.Rows.last().Vid);
        lines << RepeatChar(QLatin1Char('='), m_lineWidth);
        lines << totalsLine(QStringLiteral(" = Сбор:"), grand);
        lines << RepeatChar(QLatin1Char('='), m_lineWidth);
        return lines;
    }

    // Data and options are held by reference and must outlive the object; LayoutVedomost creates
    // and uses it within one expression.
    const TVedomostData &m_data;
    const TVedomostOptions &m_options;
    const QList<TVedomColumn> &m_columns;
    // Indexed by table column, whereas m_cells is indexed by printed position; the two indexes are
    // not interchangeable.
    std::vector<bool> m_visible;
    std::vector<Cell> m_cells;
    // 0 means that no width was measured, and VedomColumnWidth then falls back to the declared
    // size of Ime.
    int m_nameWidth = 0;
    int m_lineWidth = 0;
    // The places of each person's records in the records, in their order.
    QHash<QString, std::vector<int>> m_recordsOf;
    // Mutable because the const methods that build the body fill it while rounding.
    mutable std::unordered_map<ExtendedBits, long double, ExtendedBitsHash> m_cents;
};

// The sheets for signatures (variant 2) and for advances (variant 3).
TVedomostLayout NarrowSheet(const TVedomostData &data, int variant, int godina, int mesec)
{
    const QList<TVedomColumn> &columns = VedomColumns();
    const QList<TVedomColumnRef> &refs = variant == 2 ? PodpisColumns() : AvansColumns();
    // The widths that depend on the name, 97 or 77, 95 or 75 and the label's 55 or 35, each differ
    // by the same 20 characters, so they have to be changed together.
    const bool wideName = VedomTextSize(QStringLiteral("Ime")) == 50;
    TVedomostLayout result;
    result.LineWidth = variant == 2 ? (wideName ? 97 : 77) : (wideName ? 95 : 75);
    result.TitleLine = CenterText(TitleText(godina, mesec), result.LineWidth);
    result.PageLine = CenterText(PageText, result.LineWidth);

    QString legend;
    for (int i = 0; i < refs.size(); ++i) {
        // Number counts the table's columns from 1, hence the 1 taken off here and in the row
        // loop.
        const TVedomColumn &column = columns.at(refs.at(i).Number - 1);
        result.NumberLine += CenterText(QString::number(i + 1), VedomColumnWidth(column) + 1);
        legend += QString::number(i + 1) + QLatin1Char('-') + column.Caption +
                  (i == refs.size() - 1 ? QStringLiteral(" ") : QStringLiteral(","));
    }
    result.NumberLine += QStringLiteral("Подпис:");
    WrapTextToList(legend, result.LineWidth, result.Legend);

    std::vector<Currency> totals(std::size_t(refs.size()));
    for (int r = 0; r < data.Rows.size(); ++r) {
        // The blank line goes between rows, so none stands before the first or after the last.
        if (variant == 2 && r > 0)
            result.Body << QString();
        const TVedomRow &row = data.Rows.at(r);
        QString line;
        for (int i = 0; i < refs.size(); ++i) {
            const int index = refs.at(i).Number - 1;
            // Asking for a value past the end of the list gives a null one, so a short row prints
            // 0 or blanks there.
            const QVariant value = row.Values.value(index);
            line += FormatVedomValue(columns.at(index), value) + QLatin1Char(' ');
            // Whether a column is added up is decided by the sheet's own column reference and not
            // by the IsSum of the table column.
            if (refs.at(i).IsSum)
                totals[std::size_t(i)] = totals[std::size_t(i)] + Currency::fromStorage(value.toDouble());
        }
        result.Body << line + Dots;
    }

    // The label covers the columns before the first total. The advance sheet has the EGN column to
    // cover as well: with a size of 10 and its blank, 55 becomes 66.
    QString total = VedomPadRight(QStringLiteral(" = Сбор:"), wideName ? 55 : 35);
    if (variant == 3)
        total += Spaces(VedomTextSize(QStringLiteral("EGN")) + 1);
    // Columns without a total leave no gap here, so the amounts line up only while the summed
    // columns follow one another directly after the label.
    for (int i = 0; i < refs.size(); ++i) {
        if (refs.at(i).IsSum)
            total += FormatVedomAmount(totals[std::size_t(i)].toStorage()) + QLatin1Char(' ');
    }
    result.Body << RepeatChar(QLatin1Char('='), result.LineWidth) << total
                << RepeatChar(QLatin1Char('='), result.LineWidth);
    return result;
}

} // namespace

TVedomostLayout LayoutVedomost(const TVedomostData &Data, const TVedomostOptions &Options, int Godina,
                               int Mesec)
{
    // Any variant other than 2 and 3 gives the full sheet. The narrow sheets receive the variant
    // alone, so ShowNulls, NoEGN, SumRows and RowSpace have no effect on them.
    if (Options.Variant == 2 || Options.Variant == 3)
        return NarrowSheet(Data, Options.Variant, Godina, Mesec);
    return FullSheet(Data, Options).layout(Godina, Mesec);
}

// The number of lines varies with the legend and the department. A legend of 5 lines with a
// department gives 14 lines, and an empty department name drops its line. An empty firm name or
// town still takes a line.
QStringList VedomostHeader(const TVedomostLayout &Layout, const QString &FirmName,
                           const QString &FirmTown, const QString &OtdelName)
{
    QStringList lines{QString(), FirmName, FirmTown};
    if (!OtdelName.isEmpty())
        lines << QStringLiteral("За отдел: ") + OtdelName;
    lines << Layout.TitleLine << Layout.PageLine << Layout.Legend
          << RepeatChar(QLatin1Char('-'), Layout.LineWidth) << Layout.NumberLine
          << RepeatChar(QLatin1Char('-'), Layout.LineWidth);
    return lines;
}

// Gives six lines in every case, as an empty footer keeps its place. The blanks after the dots
// belong to the text and count towards the width.
QStringList VedomostClosing(int LineWidth, const QString &Footer)
{
    return {QString(),
            PadLeft(QStringLiteral("Съставил:.........................        "), LineWidth),
            QString(),
            PadLeft(QStringLiteral("Ръководител:......................        "), LineWidth),
            QString(),
            Footer};
}
