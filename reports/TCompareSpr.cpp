/*
 * Builds a table of what changed between a payroll month and the month before it. GenerateSpr
 * takes the month from the parameter bag, lets ReadRows query each of the two months, hands both
 * lists to BuildRows and puts the resulting markup back into the bag for the template. The table
 * s_fields drives both ends: ReadRows selects and stores its columns in table order, and BuildRows
 * finds them again by the same index. RowsBuilder turns each difference into a table row and adds
 * the person headings.
 */
#include "TCompareSpr.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include <QDate>

#include "DataField.h"
#include "DataSet.h"
#include "HtmlText.h"
#include "MonthKey.h"
#include "TQdVariantHash.h"

namespace {

// Selects how keyOf turns a column into the value two months are compared by; the displayed text
// comes from the data layer either way.
enum class Compare { Text, Integer, Number, Boolean };

// One compared column: its name in the query, its way of comparing, the label of its table row and
// whether the difference is shown in red.
struct ComparedField
{
    const char *Name;
    Compare As;
    const char *Label;
    bool Red;
};

// The position of an entry is also the index into TRow::Fields. Adding an entry here is enough to
// have the column selected, read and compared, provided dolmVedom has that column.
const ComparedField s_fields[] = {
    {"ime", Compare::Text, "променено име", false},
    {"vid", Compare::Integer, "категория труд", true},
    {"dlujnost", Compare::Text, "длъжност", false},
    {"otdel", Compare::Integer, "отдел", false},
    {"chasa", Compare::Integer, "часове", true},
    {"Vuznagr", Compare::Number, "заплата за 8 часа", false},
    {"Osi_renIkonD", Compare::Text, "НКИД", false},
    {"Osi_renKvaGr", Compare::Text, "квал. група", false},
    {"Chlen114", Compare::Boolean, "осигурен по чл. 114?", false},
    {"Falit_VnasqLi", Compare::Boolean, "дължи ли по ЗГВРС?", false},
    {"VtoriDog", Compare::Boolean, "втори и доп. тр. дог.", false},
};

// Every value of one field gets a key of the same kind, so the inequality test in BuildRows
// compares like with like.
QVariant keyOf(const DataField &Field, Compare As)
{
    switch (As) {
    case Compare::Text:
        return Field.asString();
    case Compare::Integer:
        return Field.asInteger();
    case Compare::Number:
        // The amount is compared by its whole number of currency units, which keeps fractions and
        // their display format out of the comparison.
        return qlonglong(Field.asCurrency().units());
    case Compare::Boolean:
        // Null counts as false, so a column that goes from null to false between the months is no
        // difference.
        return !Field.isNull() && Field.asBoolean();
    }
    return {};
}

QString monthText(const QDate &Month)
{
    return Month.toString(QStringLiteral("MM.yyyy"));
}

// Collects the table's rows, heading each person once.
class RowsBuilder
{
public:
    // Adds one row of label, prior value and current value. The texts are escaped here because the
    // finished rows go into the page as markup; Red colours all three cells.
    void difference(const TCompareSpr::TRow &Person, const QString &Label, const QString &Prior,
                    const QString &Current, bool Red)
    {
        // The heading must come before the row it belongs to, and it is written only once a person
        // has a difference, so unchanged persons don't appear at all.
        heading(Person);
        const auto cell = [Red](const QString &text) {
            const QString escaped = HtmlEscape(text);
            return Red ? QStringLiteral("<font color=\"red\">") + escaped + QStringLiteral("</font>") : escaped;
        };
        m_rows += QStringLiteral("<tr><td>") + cell(Label) + QStringLiteral("</td><td>") + cell(Prior)
                  + QStringLiteral("</td><td>") + cell(Current) + QStringLiteral("</td></tr>");
    }

    QString text() const
    {
        // No rows means that no difference was reported, which includes the case of two months
        // without any data.
        if (m_rows.isEmpty())
            return QStringLiteral("<tr><td colspan=\"3\"><i>Няма съществени разлики!</i></td></tr>");
        return m_rows;
    }

private:
    // Compares with the last headed EGN only, so the differences of one person must arrive one
    // after another; BuildRows ensures that by finishing a person before the next. The name shown
    // is that of the row passed first.
    void heading(const TCompareSpr::TRow &Person)
    {
        if (m_headed && *m_headed == Person.EGN)
            return;
        m_headed = Person.EGN;
        m_rows += QStringLiteral("<tr><td colspan=\"3\">") + HtmlEscape(Person.EGN) + QStringLiteral(" / ")
                  + HtmlEscape(Person.Ime) + QStringLiteral("</td></tr>");
    }

    // Unset until the first heading, which lets a person with an empty EGN still get one.
    std::optional<QString> m_headed;
    QString m_rows;
};

} // namespace

TCompareSpr::TCompareSpr(const FolderDb &Db, TFirmCaptions Firm) : m_db(Db), m_firm(std::move(Firm)) {}

QString TCompareSpr::GetHeader() const
{
    return QString();
}

QString TCompareSpr::GetFooter() const
{
    return QString();
}

QString TCompareSpr::GetTitle() const
{
    return QStringLiteral("Сравняване на месеци");
}

QString TCompareSpr::ResourceName() const
{
    return QStringLiteral("COMPARE");
}

QStringList TCompareSpr::HtmlParams() const
{
    // Names "rows" as ready markup; without this ExpandTag would escape it and the page would show
    // the tags as text.
    return {QStringLiteral("rows")};
}

QList<TCompareSpr::TRow> TCompareSpr::ReadRows(const QDate &Month) const
{
    // These three are needed besides the compared columns. The name "ime" is not added, because
    // s_fields already brings it into the select list.
    QStringList names{QStringLiteral("EGN"), QStringLiteral("BegDate"), QStringLiteral("EndDate")};
    for (const ComparedField &field : s_fields)
        names << QString::fromLatin1(field.Name);
    DataSet rows(m_db);
    // The null test is needed because a null compared with 0 is not true in SQL and the row would
    // be lost. The order by Vid and Nomer within an EGN decides which rows BuildRows pairs.
    rows.setSql(QStringLiteral("select %1 from dolmVedom where Godina_Mesec=? "
                               "and (DniObez_ch222=0 or DniObez_ch222 is null) order by EGN, Vid, Nomer")
                    .arg(names.join(QStringLiteral(", "))),
                {MonthKey(Month)});
    rows.open();
    QList<TRow> result;
    for (; !rows.eof(); rows.next()) {
        TRow row;
        row.EGN = rows.fieldByName(QStringLiteral("EGN")).asString();
        row.Ime = rows.fieldByName(QStringLiteral("ime")).asString();
        row.BegDateEmpty = rows.fieldByName(QStringLiteral("BegDate")).isNull();
        row.EndDateEmpty = rows.fieldByName(QStringLiteral("EndDate")).isNull();
        // Appends exactly one entry per s_fields element, in its order, as BuildRows relies on.
        for (const ComparedField &field : s_fields) {
            const DataField &value = rows.fieldByName(QString::fromLatin1(field.Name));
            row.Fields << TField{value.asString(), keyOf(value, field.As)};
        }
        result << row;
    }
    return result;
}

QString TCompareSpr::BuildRows(const QList<TRow> &Prior, const QList<TRow> &Current)
{
    // The persons in EGN order, each with the rows of both months in query order.
    std::map<QString, std::pair<QList<const TRow *>, QList<const TRow *>>> persons;
    // The map holds pointers into the two lists, which stay unchanged for the whole call. A person
    // found in one month only gets an empty list for the other.
    for (const TRow &row : Prior)
        persons[row.EGN].first << &row;
    for (const TRow &row : Current)
        persons[row.EGN].second << &row;

    RowsBuilder rows;
    for (const auto &[egn, months] : persons) {
        const QList<const TRow *> &prior = months.first;
        const QList<const TRow *> &current = months.second;
        // Rows are paired by position. With three prior rows and one current row, paired is 1: the
        // first rows are compared field by field and prior rows 1 and 2 go to the surplus loop
        // below.
        const qsizetype paired = std::min(prior.size(), current.size());
        for (qsizetype i = 0; i < paired; ++i) {
            for (int f = 0; f < int(std::size(s_fields)); ++f) {
                const TField &before = prior.at(i)->Fields.at(f);
                const TField &after = current.at(i)->Fields.at(f);
                // The keys decide and the texts are shown. The current row is passed, so after a
                // change of name the heading carries the new one.
                if (before.Key != after.Key)
                    rows.difference(*current.at(i), QString::fromUtf8(s_fields[f].Label), before.Text, after.Text,
                                    s_fields[f].Red);
            }
        }
        // A surplus prior row with a leaving date is an ordinary departure and stays unreported.
        for (qsizetype i = paired; i < prior.size(); ++i)
            if (prior.at(i)->EndDateEmpty)
                rows.difference(*prior.at(i), QStringLiteral("не е освободен, а липсва"), QString(),
                                QStringLiteral("липсва"), true);
        // In the same way, a surplus current row is reported only when no appointment date
        // explains it.
        for (qsizetype i = paired; i < current.size(); ++i)
            if (current.at(i)->BegDateEmpty)
                rows.difference(*current.at(i), QStringLiteral("не е назначен, а липсва"), QStringLiteral("липсва"),
                                QString(), true);
    }
    return rows.text();
}

QString TCompareSpr::GenerateSpr(TQdVariantHash &Params)
{
    // The date must be read before the bag is filled, since "currMonth" is overwritten below with
    // its text.
    const QDate current = Params.GetDate(QStringLiteral("currMonth"));
    // Crosses the year by itself: January 2024 gives December 2023.
    const QDate prior = current.addMonths(-1);
    const QString rows = BuildRows(ReadRows(prior), ReadRows(current));
    Params.SetString(QStringLiteral("firma"), (m_firm.Name + QStringLiteral(" - ") + m_firm.Town).left(63));
    Params.SetString(QStringLiteral("priorMonth"), monthText(prior));
    Params.SetString(QStringLiteral("currMonth"), monthText(current));
    Params.SetString(QStringLiteral("rows"), rows);
    return FillTemplate(LoadTemplate(), Params);
}
