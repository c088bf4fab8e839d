/*
 * Supplies file names, amount texts and version texts that must read the same wherever they are
 * used. Both amount formats go through formatAmount() and differ only in whether trailing zeros
 * stay.
 */
#include "FixedTexts.h"

#include "EQdException.h"
#include "QdFiles.h"

namespace {

QString formatAmount(Currency amount, bool keepZeros)
{
    QString text = amount.toString(2);
    if (!keepZeros) {
        // The loop stops at the decimal point, so zeros of the whole part survive: "100.00"
        // becomes "100." and then "100", while "12.50" becomes "12.5".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString Empl2000FileName()
{
    return QStringLiteral("EMPL2000.TXT");
}

QString Nra62007FileName()
{
    return QStringLiteral("NRA62007.TXT");
}

QString Utd2003FileName()
{
    return QStringLiteral("UTD2003.txt");
}

QString TempDir()
{
    return TempFolder();
}

QString NewTempFileName()
{
    const QString name = MakeTempFileName(QStringLiteral("dlm"), TempDir());
    // An empty name is how a failed creation is reported.
    if (name.isEmpty())
        throw EQdException(QStringLiteral("Не може да бъде създаден временен файл в \"%1\".").arg(TempDir()));
    return name;
}

QString FormatSuma(Currency Amount)
{
    return formatAmount(Amount, false);
}

QString FormatSuma2(Currency Amount)
{
    return formatAmount(Amount, true);
}

QString ProgramVersionText()
{
    return QString::asprintf("%d.%d.%.2d", QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE);
}

const QString &ProductTitle()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString title =
        QStringLiteral("Велмора Тремина ") + QStringLiteral("2011") + QStringLiteral(" [") + ProgramVersionText() + QStringLiteral("]");
    return title;
}

const QString &ReportFooter()
{
    static const QString footer =
        QStringLiteral("Справката е генерирана от Велмора Тремина вер.") + ProgramVersionText();
    return footer;
}
