/*
 * Builds the month's transfer file in separate steps: it sums the payroll rows per person, looks
 * up each person's account, turns the accepted payments into text and writes the bytes to disk. A
 * person whose account fails the IBAN check leaves the payments and the total and is handed back
 * in a list of its own. The steps share no state beyond the values passed between them, so the
 * selection, the text and the file name need the same year and month.
 */
#include "MassPaymentFile.h"

#include <map>

#include <QSaveFile>
#include <QSqlQuery>

#include "Cp1251.h"
#include "EQdException.h"
#include "IdentifierChecks.h"
#include "MonthKey.h"

namespace {

QString field(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the enclosing quotes would be
    // doubled too: A"B becomes "A""B".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString monthText(int Godina, int Mesec)
{
    return QStringLiteral("%1.%2").arg(Mesec, 2, 10, QLatin1Char('0')).arg(Godina);
}

} // namespace

bool IbanCharactersValid(const QString &Iban)
{
    // Lower-case letters and Cyrillic look-alikes fail here. An empty text passes, since the
    // length is left to IsValidIBAN.
    for (const QChar c : Iban)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

bool MassPaymentIbanValid(const QString &Iban)
{
    // The character test comes first because IsValidIBAN shows its own warning about a wrong
    // character; the short circuit keeps this check silent.
    return IbanCharactersValid(Iban) && IsValidIBAN(Iban);
}

TMassPaymentSelection SelectMassPayments(const FolderDb &Db, int Godina, int Mesec)
{
    QList<TMassPayment> persons;
    // Maps an EGN to a position in persons rather than to a pointer, which an append could leave
    // dangling.
    std::map<QString, qsizetype> index;
    QSqlQuery rows = Db.exec(QStringLiteral("select ime, EGN, BankPaySuma from dolmVedom "
                                            "where Godina_Mesec=? and BankPay=1 and BankPaySuma>0 "
                                            "order by Nomer, IsSobst, ID"),
                             {MonthKey(Godina, Mesec)});
    while (rows.next()) {
        const QString egn = rows.value(1).toString().trimmed();
        const Currency suma = Currency::fromStorage(rows.value(2).toDouble());
        const auto found = index.find(egn);
        // A further row of the same EGN adds just its amount, and the name stays that of the first
        // row: rows of 100 and 50 become one transfer of 150.
        if (found != index.end()) {
            persons[found->second].Suma += suma;
            continue;
        }
        // The size before the append is the position the new person gets, so these two statements
        // must keep their order.
        index.emplace(egn, persons.size());
        persons.append({rows.value(0).toString().trimmed(), egn, {}, {}, suma});
    }

    TMassPaymentSelection selection;
    for (TMassPayment &person : persons) {
        QSqlQuery account = Db.exec(QStringLiteral("select IBAN, BIC from dolmSmetki where EGN=? and Type=?"),
                                    {person.EGN, SalaryAccountType});
        // Without an account row the IBAN stays empty, fails the check below and sends the person
        // to WithoutAccount.
        if (account.next()) {
            person.IBAN = account.value(0).toString().trimmed();
            person.BIC = account.value(1).toString().trimmed();
        }
        if (!MassPaymentIbanValid(person.IBAN)) {
            selection.WithoutAccount.append(person);
            continue;
        }
        selection.Payments.append(person);
        selection.Total += person.Suma;
    }
    return selection;
}

QByteArray MassPaymentBytes(const QList<TMassPayment> &Payments, int Godina, int Mesec)
{
    QString text = QStringLiteral("№;Име;ЕГН;IBAN;BIC;Сума;Основание\r\n");
    const QString reason = QStringLiteral("Заплата за ") + monthText(Godina, Mesec);
    int number = 0;
    for (const TMassPayment &payment : Payments) {
        const QStringList fields{QString::number(++number),        field(payment.Ime),
                                 field(payment.EGN),               field(payment.IBAN),
                                 field(payment.BIC),               payment.Suma.toString(2),
                                 field(reason)};
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return Cp1251::fromUnicode(text);
}

void SaveMassPaymentFile(const QString &FileName, const QByteArray &Bytes)
{
    QSaveFile file(FileName);
    auto fail = [&FileName](const QString &reason) {
        throw EQdException(QStringLiteral("Грешка при запис на файла %1: %2").arg(FileName, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // Access is narrowed before the first byte is written, so the payments do not reach the disk
    // with wider rights. A short write counts as a failure.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(Bytes) != Bytes.size()) {
        // The reason is read before cancelWriting, so that it describes the step that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit())
        fail(file.errorString());
}

QString MassPaymentFileName(int Godina, int Mesec)
{
    return QStringLiteral("masovi_plashtania_%1_%2.txt").arg(Mesec, 2, 10, QLatin1Char('0')).arg(Godina);
}
