/*
 * Decides what the bank, payer and recipient dialogs accept and prepares the texts they show. The
 * checks stop at the first condition that fails, so the order of their tests is the order in which
 * the clerk sees the warnings, and an empty message means acceptance. Some values have a stored
 * and a shown form: "x" for an empty payer field and a leading "$" in a paragraph code, each
 * converted here in both directions. The functions keep no state between calls; what they need
 * comes from the arguments, the current record or the database.
 */
#include "PlatBankRules.h"

#include <QSqlQuery>

#include "DataSet.h"
#include "IdentifierChecks.h"
#include "TParagraph.h"

namespace {

const QString x = QStringLiteral("x");

} // namespace

const QStringList &PayerXFields()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList fields{QStringLiteral("Ime"),  QStringLiteral("Klon"), QStringLiteral("BankovKod"),
                                    QStringLiteral("rez1"), QStringLiteral("IBAN"), QStringLiteral("BIC")};
    return fields;
}

QString WithoutX(const QString &Text)
{
    // Only the exact text counts: "X", "xx" or an "x" with a blank beside it is returned
    // unchanged.
    return Text == x ? QString() : Text;
}

void ShowPayerWithoutX(DataSet &Bank)
{
    for (const QString &name : PayerXFields()) {
        DataField &field = Bank.fieldByName(name);
        // Comparing first leaves a record without any "x" out of edit state.
        if (field.asString() == x)
            field.setAsString(QString());
    }
}

void StorePayerX(DataSet &Bank)
{
    for (const QString &name : PayerXFields()) {
        DataField &field = Bank.fieldByName(name);
        // A field of blanks is not empty and is stored as it stands.
        if (field.asString().isEmpty())
            field.setAsString(x);
    }
}

QString BankFullName(const QString &Ime, const QString &Klon)
{
    // Trimming serves the test alone; the branch is joined as given.
    if (Klon.trimmed().isEmpty())
        return Ime;
    return Ime + QStringLiteral(" - ") + Klon;
}

int PayerBankId(const FolderDb &Db)
{
    // The order by ID keeps the choice the same from call to call when several rows carry the
    // flag.
    return Db.scalar(QStringLiteral("select ID from dolmBanki where Nareditel = 1 order by ID limit 1")).toInt();
}

QDate IbanCheckStart()
{
    return QDate(2006, 6, 3);
}

bool ParseSubmissionDate(const QString &Text, QDate &Date)
{
    const QString text = Text.trimmed();
    // Cleared before any return, so the caller's earlier date cannot survive a blank text.
    Date = QDate();
    if (text.isEmpty())
        return true;
    // The second format takes days and months without a leading zero, such as "3.6.2006". An
    // impossible day such as "31.02.2024" fails both formats and leaves Date invalid.
    for (const QString &format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        Date = QDate::fromString(text, format);
        if (Date.isValid())
            return true;
    }
    return false;
}

TPodatelRefusal CheckPodatel(const TPodatelInput &Input)
{
    QDate date;
    // Read ahead of the bank checks because they depend on the date, although an unreadable date
    // is refused only after them.
    const bool dateRead = ParseSubmissionDate(Input.DateText, date);
    // With a blank bank name the bank checks are skipped, and just the date and the place can be
    // refused.
    if (!Input.Ime.trimmed().isEmpty()) {
        if (Input.Klon.trimmed().isEmpty())
            return {TPodatelField::Klon, QStringLiteral("Въведете банков клон")};
        if (Input.Adres.trimmed().isEmpty())
            return {TPodatelField::Adres, QStringLiteral("Въведете адрес на банката")};
        // 02.06.2006 skips both checks and 03.06.2006 runs them. An empty BIC or IBAN passes
        // either way, as only a given one is tested.
        if (!date.isValid() || date >= IbanCheckStart()) {
            if (!Input.BIC.isEmpty() && !IsValidBIC(Input.BIC))
                return {TPodatelField::BIC, QStringLiteral("Невалиден BIC на банката на наредителя")};
            if (!Input.IBAN.isEmpty() && !IsValidIBAN(Input.IBAN))
                return {TPodatelField::IBAN, QStringLiteral("Невалидна IBAN сметка на наредителя")};
        }
    }
    if (!dateRead)
        return {TPodatelField::Date, QStringLiteral("Въведете коректна дата")};
    if (Input.Place.trimmed().isEmpty())
        return {TPodatelField::Place, QStringLiteral("Задайте място на подаване")};
    return {};
}

TBankaRefusal CheckBanka(const QString &Ime, const QString &Klon, const QString &BIC)
{
    if (Ime.trimmed().isEmpty())
        return {TBankaField::Ime, QStringLiteral("Въведете име на банката")};
    if (Klon.trimmed().isEmpty())
        return {TBankaField::Klon, QStringLiteral("Въведете клон")};
    // Only the presence of the BIC is required here; its form is tested by CheckChosenBank when
    // the bank is chosen.
    if (BIC.trimmed().isEmpty())
        return {TBankaField::BIC, QStringLiteral("Въведете BIC на банката")};
    return {};
}

QString CheckChosenBank(const QString &BIC)
{
    if (IsValidBIC(BIC))
        return {};
    return QStringLiteral("Изберете банка със зададен BIC или задайте BIC на избраната банка от \"Редактиране\"");
}

bool BankInUse(const FolderDb &Db, int BankId)
{
    return Db.scalar(QStringLiteral("select count(*) from dolmParagraphs where BankaID = ?"), {BankId}).toInt() > 0;
}

QList<TRecipientRow> ReadRecipients(const FolderDb &Db)
{
    QSqlQuery q = Db.exec(QStringLiteral("select p.Paragraph, p.IBAN, b.Ime, b.Klon from dolmParagraphs p "
                                         "left join dolmBanki b on b.ID = p.BankaID order by p.Paragraph"));
    QList<TRecipientRow> rows;
    while (q.next()) {
        const QString code = q.value(0).toString();
        // The name is null when the left join finds no bank. A bank row whose own name is null
        // also gives an empty text, even if it has a branch.
        const QString bank = q.value(2).isNull() ? QString() : BankFullName(q.value(2).toString(), q.value(3).toString());
        rows.append({code, ParagraphTitle(code), q.value(1).toString(), bank});
    }
    return rows;
}

QString ParagraphWithoutDollar(const QString &Code)
{
    return Code.startsWith(QLatin1Char('$')) ? Code.mid(1) : Code;
}

QString CheckRecipient(const FolderDb &Db, int BankaID, const QString &IBAN, bool &IbanRefused)
{
    // Cleared first, so that a refusal for the bank is not taken for one about the IBAN.
    IbanRefused = false;
    const bool bankExists =
        BankaID != 0 && Db.scalar(QStringLiteral("select count(*) from dolmBanki where ID = ?"), {BankaID}).toInt() > 0;
    if (!bankExists)
        return QStringLiteral("Изберете банка");
    if (!IBAN.isEmpty() && !IsValidIBAN(IBAN)) {
        IbanRefused = true;
        return QStringLiteral("Невалиден номер на сметка");
    }
    return {};
}

QStringList OtherRecipientIbans(const FolderDb &Db, const QString &Code)
{
    QSqlQuery q = Db.exec(QStringLiteral("select distinct IBAN from dolmParagraphs where Paragraph <> ? "
                                         "and IBAN is not null and IBAN <> '' order by IBAN"),
                          {Code});
    QStringList ibans;
    while (q.next())
        ibans << q.value(0).toString();
    return ibans;
}

QString ParagraphListItem(const QString &Code)
{
    // The blank keeps the item reversible, unlike ParagraphWithoutDollar: "$12" is listed as " 12"
    // and ParagraphOfListItem turns it back into "$12". This relies on stored codes not starting
    // with a blank themselves.
    return Code.startsWith(QLatin1Char('$')) ? QLatin1Char(' ') + Code.mid(1) : Code;
}

QString ParagraphOfListItem(const QString &Item)
{
    return Item.startsWith(QLatin1Char(' ')) ? QLatin1Char('$') + Item.mid(1) : Item;
}

QStringList ParagraphListItems(const FolderDb &Db)
{
    // Sorted by the stored code, so the "$" takes part in the order although the list shows a
    // blank.
    QSqlQuery q = Db.exec(QStringLiteral("select Paragraph from dolmParagraphs order by Paragraph"));
    QStringList items;
    while (q.next())
        items << ParagraphListItem(q.value(0).toString());
    return items;
}

QString BankCodeOf(const QString &BankovKod, const QString &BIC)
{
    // With BIC "x" and BankovKod "123" the result is "123"; with "x" in both it is empty. An empty
    // BIC is returned as it is, without turning to BankovKod.
    return BIC != x ? BIC : WithoutX(BankovKod);
}
