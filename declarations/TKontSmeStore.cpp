/*
 * Turns the account variables into lines of text for a grid and writes the edited lines back to
 * dolmKontSme. Save stores the values as typed, without testing them, so FirstInvalidLine has to
 * be asked beforehand.
 */
#include "TKontSmeStore.h"

#include <charconv>
#include <limits>
#include <optional>

#include "TKontSme.h"
#include "Transaction.h"

namespace {

// The value as a whole number in plain decimal digits; nullopt otherwise.
std::optional<qint64> wholeNumber(const QString &text)
{
    const QByteArray digits = text.trimmed().toLatin1();
    qint64 value = 0;
    const char *end = digits.constData() + digits.size();
    // from_chars stops at the first character that is no digit, so "12a" ends before the end and
    // is refused, as is a number too large for 64 bits. A leading minus is accepted: "-5" gives
    // -5.
    const auto result = std::from_chars(digits.constData(), end, value);
    if (digits.isEmpty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

QList<TKontSmeLine> TKontSmeStore::Load() const
{
    QList<TKontSmeLine> lines;
    for (const TKontSme &account : LoadKontSme(m_db))
        lines.append({QLatin1Char('$') + QString::number(account.ID), QString::number(account.Smetka), account.Title});
    return lines;
}

int TKontSmeStore::FirstInvalidLine(const QList<TKontSmeLine> &Lines)
{
    for (int i = 0; i < Lines.size(); ++i) {
        const std::optional<qint64> value = wholeNumber(Lines[i].Value);
        // Parsing in 64 bits lets 2147483648 be read and then refused here as too large for an
        // int.
        if (!value || *value <= 0 || *value > std::numeric_limits<int>::max())
            return i;
    }
    return -1;
}

void TKontSmeStore::Save(const QList<TKontSmeLine> &Lines) const
{
    RunInTransaction(m_db, [&] {
        m_db.exec(QStringLiteral("delete from dolmKontSme"));
        for (const TKontSmeLine &line : Lines) {
            const QString variable = line.Variable.trimmed();
            // "$12" gives 12, while "12" without the sign and "$x" give nothing and are stored
            // with ID -1.
            const std::optional<qint64> id =
                variable.startsWith(QLatin1Char('$')) ? wholeNumber(variable.mid(1)) : std::nullopt;
            m_db.exec(QStringLiteral("insert into dolmKontSme (ID, Smetka) values (?, ?)"),
                      {id ? QVariant(*id) : QVariant(-1), line.Value.trimmed()});
        }
    });
}
