/*
 * Builds the suffixes that tell copies of the declaration files apart, passing each identifier
 * through one digit filter that refuses a value without digits.
 */
#include "DeclCopyName.h"

#include "EQdException.h"

QString DeclNameDigits(const QString &what, const QString &value)
{
    QString digits;
    for (const QChar ch : value) {
        // The explicit range admits ASCII digits only; QChar::isDigit would also accept digits of
        // other scripts.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    }
    if (digits.isEmpty())
        throw EQdException(QStringLiteral("%1 \"%2\" не съдържа цифри и не може да влезе в името "
                                          "на копието на файла.")
                               .arg(what, value));
    return digits;
}

QString Dekl1CopySuffix(const QString &Bulstat, int Year, int Month)
{
    // "BG 123456789" with year 2024 and month 3 gives "_123456789_202403"; the zero padding keeps
    // the date part six characters wide.
    return QLatin1Char('_') + DeclNameDigits(QStringLiteral("БУЛСТАТ"), Bulstat) + QLatin1Char('_')
        + QStringLiteral("%1").arg(Year, 4, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(Month, 2, 10, QLatin1Char('0'));
}

QString Dekl6SamoosigCopySuffix(const QString &Bulstat, const QString &EGN, int Year)
{
    return QLatin1Char('_') + DeclNameDigits(QStringLiteral("БУЛСТАТ"), Bulstat) + QLatin1Char('_')
        + DeclNameDigits(QStringLiteral("ЕГН"), EGN) + QLatin1Char('_')
        + QStringLiteral("%1").arg(Year, 4, 10, QLatin1Char('0'));
}
