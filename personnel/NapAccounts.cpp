/*
 * Switches the payment data to the accounts of one revenue office. WriteNapAccounts looks the
 * office up, writes its bank, then goes through the built-in lines, using NapAccountOf to pick an
 * account and writeRecipient to store it. The bank comes first because each recipient row stores
 * its ID. Bank and recipients are written in one transaction, while the lookup happens before it,
 * so an unknown town fails without touching a table.
 */
#include "NapAccounts.h"

#include "DataSet.h"
#include "EQdException.h"
#include "QdMessages.h"
#include "TParagraph.h"
#include "Transaction.h"

namespace {

bool sameTown(const QString &key, const QString &town)
{
    // Only the town is trimmed; the key is compared as the table holds it.
    return key.compare(town.trimmed(), Qt::CaseInsensitive) == 0;
}

// The recipients' bank row 1, or a new row when there is none or row 1 is the firm's
// own paying bank; it takes the office's bank. Gives the row's ID.
int writeBank(const FolderDb &db, const TSmetkiInfo &info)
{
    DataSet banks(db);
    banks.setLiveQuery(QStringLiteral("dolmBanki"), QStringLiteral("ID = ?"), {1});
    banks.open();
    // Row 1 is reused only when it is not the firm's paying bank, so the firm's own bank details
    // are not overwritten.
    if (!banks.isEmpty() && !banks.fieldByName(QStringLiteral("Nareditel")).asBoolean()) {
        banks.edit();
    } else {
        banks.append();
        banks.fieldByName(QStringLiteral("BankovKod")).setAsString(QStringLiteral("x"));
    }
    banks.fieldByName(QStringLiteral("Nareditel")).setAsBoolean(false);
    banks.fieldByName(QStringLiteral("Ime")).setAsString(info.Bank);
    banks.fieldByName(QStringLiteral("Klon")).setAsString(info.Branch.isEmpty() ? info.Town : info.Branch);
    banks.fieldByName(QStringLiteral("BIC")).setAsString(info.BIC);
    banks.post();
    // Read after the post, so that a newly added row has its ID by then.
    return banks.fieldByName(QStringLiteral("ID")).asInteger();
}

void writeRecipient(DataSet &recipients, const TParagraph &line, const QString &account, int bankId)
{
    // One dataset serves every line: it is closed, given the line's code and opened again.
    recipients.close();
    recipients.setParams({line.Paragraph});
    recipients.open();
    // The description, rate and category flags are set only on a new row; an existing row keeps
    // its own and changes just bank, receiver and account. When several lines share a code, the
    // later one finds the row just posted, so its receiver and account remain.
    if (recipients.isEmpty()) {
        recipients.append();
        recipients.fieldByName(QStringLiteral("Paragraph")).setAsString(line.Paragraph);
        recipients.fieldByName(QStringLiteral("Desc")).setAsString(line.Desc);
        recipients.fieldByName(QStringLiteral("Percent")).setAsInteger(int(line.RateCode));
        recipients.fieldByName(QStringLiteral("Sluz")).setAsInteger(line.Sluz);
        recipients.fieldByName(QStringLiteral("Old")).setAsInteger(line.Old);
        recipients.fieldByName(QStringLiteral("Cat1")).setAsBoolean(line.Cat1 != 0);
        recipients.fieldByName(QStringLiteral("Cat2")).setAsBoolean(line.Cat2 != 0);
        recipients.fieldByName(QStringLiteral("Cat3")).setAsBoolean(line.Cat3 != 0);
    } else {
        recipients.edit();
    }
    recipients.fieldByName(QStringLiteral("BankaID")).setAsInteger(bankId);
    recipients.fieldByName(QStringLiteral("Poluch")).setAsString(line.Poluch);
    recipients.fieldByName(QStringLiteral("IBAN")).setAsString(account);
    recipients.post();
}

} // namespace

TSmetkiInfo FindNapAccounts(const QString &Town)
{
    for (const TSmetkiInfo &info : NapAccountsTable()) {
        if (sameTown(info.Town, Town))
            return info;
    }
    throw EAssertionFailed(QStringLiteral("Градът ") + Town + QStringLiteral(" не е намерен"));
}

void ListNapTowns(QStringList &List)
{
    List.clear();
    for (const TSmetkiInfo &info : NapAccountsTable()) {
        if (info.IBAN[0].startsWith(QLatin1String("BG")))
            List << info.Town;
    }
}

QString NapAccountOf(const TParagraph &Line, const TSmetkiInfo &Accounts)
{
    // These two codes are tested before the fund group, so their group has no influence on the
    // account.
    if (Line.Paragraph == QStringLiteral("$ГВРС") || Line.Paragraph == QStringLiteral("$УчПФ"))
        return Accounts.IBAN[0];
    // IBAN counts from 0: group 2 takes the fifth account, IBAN[4].
    switch (Line.FundGroup) {
    case 1:
        return Accounts.IBAN[0];
    case 2:
        return Accounts.IBAN[4];
    case 3:
    case 4:
        return Accounts.IBAN[3];
    case 5:
        return Accounts.IBAN[1];
    case 6:
        return Accounts.IBAN[2];
    default:
        return QString();
    }
}

void WriteNapAccounts(const FolderDb &Db, const QString &Town)
{
    const TSmetkiInfo info = FindNapAccounts(Town);
    RunInTransaction(Db, [&] {
        const int bankId = writeBank(Db, info);
        DataSet recipients(Db);
        // This parameter is only a placeholder; writeRecipient replaces it before each open.
        recipients.setLiveQuery(QStringLiteral("dolmParagraphs"), QStringLiteral("Paragraph = ?"), {QString()});
        for (const TParagraph &line : ParagraphTable()) {
            const QString account = NapAccountOf(line, info);
            if (!account.isEmpty())
                writeRecipient(recipients, line, account, bankId);
        }
    });
    // Stands after the transaction, so an exception from it skips the success message.
    ShowInfo(QStringLiteral("Информацията за банките и сметките е сменена успешно"));
}
