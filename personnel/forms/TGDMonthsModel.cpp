/*
 * Shows the rows of a TGDMonths held by reference, so that object must outlive the model, and
 * writes edits straight back into it. An edit arrives as text, is parsed, stored in its row and,
 * for a sum or a taxable part, passed to ApplyTaxablePart with the year and disability last given
 * to SetRule. Only then are the views and the totals told. SetRule therefore has to precede edits,
 * and Reload has to follow a change made to the months from outside.
 */
#include "TGDMonthsModel.h"

#include <optional>

#include <QStringList>

#include "Currency.h"
#include "TGDMonths.h"

namespace {

const QString s_yes = QStringLiteral("ИМА");
const QString s_no = QStringLiteral("НЯМА");

QString amountText(Currency value)
{
    // The point is used whatever the locale, which parseAmount can read back.
    return QString::number(value.toStorage(), 'f', 2);
}

// A typed amount: empty is none; otherwise a number with "." or "," as the point.
bool parseAmount(const QString &text, std::optional<Currency> &value)
{
    const QString trimmed = text.trimmed();
    // Clearing a cell is valid input: the result is true with no value, while false means
    // unreadable text.
    if (trimmed.isEmpty()) {
        value.reset();
        return true;
    }
    QString normal = trimmed;
    // Currency::parse is handed the point form, so " 12,50 " arrives as "12.50".
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Currency> parsed = Currency::parse(normal);
    if (!parsed)
        return false;
    value = parsed;
    return true;
}

} // namespace

TGDMonthsModel::TGDMonthsModel(TGDMonths &Months, QObject *parent) : QAbstractTableModel(parent), m_months(Months) {}

void TGDMonthsModel::SetRule(int Year, bool Disabled)
{
    // Stored only: rows already filled keep their taxable part until their next edit.
    m_year = Year;
    m_disabled = Disabled;
}

void TGDMonthsModel::Reload()
{
    beginResetModel();
    endResetModel();
}

int TGDMonthsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_months.Count();
}

int TGDMonthsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TGDMonthsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_months.Count())
        return {};
    const TGDMonthRow &row = m_months.Rows().at(static_cast<size_t>(index.row()));
    // The empty answer for other columns is what makes the delegate choose an amount box.
    if (role == PickListRole)
        return index.column() == ColImaDrDohodi ? QVariant(QStringList{s_yes, s_no}) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColImaDrDohodi ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColYear:
        return row.Month.year();
    case ColMonth:
        return row.Month.month();
    case ColSuma:
        return amountText(row.SumaMesec);
    case ColObl4ast:
        // No taxable part shows as an empty cell, distinct from an entered zero, "0.00".
        return row.Obl_4ast ? amountText(*row.Obl_4ast) : QString();
    case ColImaDrDohodi:
        return row.ImaDrDohodi ? (*row.ImaDrDohodi ? s_yes : s_no) : QString();
    case ColDrugOsigDohod:
        return amountText(row.DrugOsigDohod);
    default:
        return {};
    }
}

bool TGDMonthsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_months.Count())
        return false;
    TGDMonthRow &row = m_months.Row(index.row());
    const QString text = value.toString();
    std::optional<Currency> amount;
    switch (index.column()) {
    case ColSuma:
        if (!parseAmount(text, amount))
            return false;
        // An emptied sum becomes a default Currency, as this field cannot be absent; Obl_4ast
        // below keeps the absence.
        row.SumaMesec = amount.value_or(Currency());
        // Runs after the store because it gets only the row number and has to find the new sum in
        // the row.
        m_months.ApplyTaxablePart(index.row(), m_year, m_disabled);
        break;
    case ColObl4ast:
        if (!parseAmount(text, amount))
            return false;
        row.Obl_4ast = amount;
        m_months.ApplyTaxablePart(index.row(), m_year, m_disabled);
        break;
    case ColImaDrDohodi:
        // Case is ignored, but empty or other text is refused, so an answer once given cannot be
        // cleared here.
        if (text.compare(s_yes, Qt::CaseInsensitive) == 0)
            row.ImaDrDohodi = true;
        else if (text.compare(s_no, Qt::CaseInsensitive) == 0)
            row.ImaDrDohodi = false;
        else
            return false;
        break;
    case ColDrugOsigDohod:
        if (!parseAmount(text, amount))
            return false;
        row.DrugOsigDohod = amount.value_or(Currency());
        break;
    default:
        return false;
    }
    // The whole row is announced, since ApplyTaxablePart can change a cell other than the edited
    // one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit totalsChanged();
    return true;
}

Qt::ItemFlags TGDMonthsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != ColYear && index.column() != ColMonth)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TGDMonthsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList s_titles = {QStringLiteral("Година"),        QStringLiteral("Месец"),
                                         QStringLiteral("Сума"),          QStringLiteral("Обл. част"),
                                         QStringLiteral("Др.правоотн.?"), QStringLiteral("Друг ос.доход")};
    // The titles must stay in the order of the Column enum; a section outside it gets an empty
    // title.
    return s_titles.value(section);
}
