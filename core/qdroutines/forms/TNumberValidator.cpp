/*
 * Scans a text once from left to right and remembers the last one that passed. A refused text is
 * compared with the remembered one to tell an inserted piece from a single key, and the handler
 * hears only of the piece.
 */
#include "TNumberValidator.h"

#include <algorithm>

TNumberValidator::TNumberValidator(int decimals, bool negative, QObject *parent)
    : QValidator(parent), m_decimals(std::max(0, decimals)), m_negative(negative)
{
}

QValidator::State TNumberValidator::check(const QString &input) const
{
    qsizetype i = 0;
    if (m_negative && i < input.size() && input[i] == QLatin1Char('-'))
        ++i;
    qsizetype digits = 0;
    while (i < input.size() && input[i].isDigit() && input[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i == input.size())
        return digits > 0 ? Acceptable : Intermediate;
    const QChar point = input[i];
    if (m_decimals == 0 || !(point == QLatin1Char('.') || (m_comma && point == QLatin1Char(','))))
        return Invalid;
    ++i;
    qsizetype decimals = 0;
    while (i < input.size() && input[i].isDigit() && input[i].unicode() < 128) {
        ++i;
        ++decimals;
    }
    if (i != input.size() || decimals > m_decimals)
        return Invalid;
    // With two decimals allowed, "12." and ".5" are Intermediate, "12.5" is Acceptable and
    // "12.345" was already refused above.
    return digits > 0 && decimals > 0 ? Acceptable : Intermediate;
}

QValidator::State TNumberValidator::validate(QString &input, int &pos) const
{
    const State state = check(input);
    if (state != Invalid) {
        m_last = input;
        return state;
    }
    // The piece that came in ends at the cursor and starts no later than where the
    // text first differs from the one let through before.
    qsizetype start = 0;
    // Pasting "abc" after "12" puts the cursor at 5 and start at 2, so 3 characters came in; one
    // typed letter gives 1 and stays silent.
    const qsizetype limit = std::min({input.size(), m_last.size(), qsizetype(pos)});
    while (start < limit && input[start] == m_last[start])
        ++start;
    if (pos - start > 1 && m_refused)
        m_refused(input);
    return Invalid;
}
