/*
 * Checks one entered record and builds the export record from it. ValidateRecord() copies the
 * entry, and a Checker runs groups of checks chosen by the tab number and, on tab 4, by the
 * document kind. A failed check appends its message and the run goes on, so the user sees the
 * faults together. Some fields are filled in even when a check fails, so the record should be used
 * only when the error text is empty.
 */
#include "RecordChecks.h"

#include <QDate>

#include "ClaimsSettings.h"
#include "ClaimsValidation.h"
#include "IClaimsClock.h"

namespace {

// The length test comes on top of the digit test because the identifier must have exactly ten
// characters.
bool isTenDigits(const QString &text)
{
    return text.size() == 10 && IsWholeNumberText(text);
}

// Empty, or two-digit codes each followed by ";".
bool isCodeList(const QString &text)
{
    // A length divisible by 3 keeps text[i + 2] in range below. "01;14;" has 6 characters and
    // passes, while "01;14" has 5 and fails for want of the last separator.
    if (text.size() % 3 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 3) {
        // Compares with ASCII digits, since QChar::isDigit() would also accept digits of other
        // scripts.
        const auto digit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
        if (!digit(text[i]) || !digit(text[i + 1]) || text[i + 2] != u';')
            return false;
    }
    return true;
}

// Accepts exactly eight characters, capital Latin letters or digits; lower case is refused and not
// converted.
bool isBicText(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (const QChar ch : text) {
        if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')))
            return false;
    }
    return true;
}

// Returns a null date for parts that do not form a date, so callers must test isValid() before
// comparing.
QDate dateOf(const QString &day, const QString &month, const QString &year)
{
    if (!IsValidDayMonthYear(day, month, year))
        return QDate();
    return QDate(year.toInt(), month.toInt(), day.toInt());
}

// Holds the state of one check: the entry, the record being filled and the collected messages. The
// entry is kept by reference, so it must outlive the checker. The object is meant for a single
// run(), because messages are appended and never reset.
class Checker
{
public:
    Checker(const RecordEntry &entry, const ClaimsSettings &settings, const IClaimsClock &clock)
        : e(entry)
        , m_today(clock.today())
        , m_fund(settings.IsFund())
    {
        // These fields come from the settings and not from the entry. The employer must be set
        // before personChecks(), which compares the fund member with it.
        r[RecordField::Employer] = settings.EmployerIdentifier();
        r[RecordField::Fund] = settings.FundFlag();
        r[RecordField::Marker] = QStringLiteral("ZUVWIN");
        // dateChecks() runs on tab 1 alone, so the six date fields of other tabs get "0" here.
        if (e.tab != 1) {
            for (RecordField f : {RecordField::LeaveDay, RecordField::LeaveMonth,
                                  RecordField::LeaveYear, RecordField::ReturnDay,
                                  RecordField::ReturnMonth, RecordField::ReturnYear})
                r[f] = QStringLiteral("0");
        }
    }

    // The order of the calls fixes the order of the messages: certificate faults come before
    // personal ones on tab 4 and after them on tab 1. codesAndKind() must follow personChecks(),
    // because it may replace the attachment count stored there.
    void run()
    {
        const bool certificate = e.tab == 1 || (e.tab == 4 && e.documentKind == u'0');
        if (e.tab == 4 && certificate)
            certificateChecks();
        personChecks();
        if (e.tab == 1) {
            certificateChecks();
            dateChecks();
        }
        codesAndKind();
        // Declarations carry no account, whether entered on tab 3 or as attachments to kind "3" on
        // tab 4.
        if (e.tab != 3 && !declarationAttachment())
            accountChecks();
    }

    const RecordEntry &e;
    TInfoRecord r;
    QString errors;

private:
    bool declarationAttachment() const { return e.tab == 4 && e.documentKind == u'3'; }

    // No separator is added here, so each message has to bring its own punctuation and spacing.
    void fail(const QString &message) { errors += message; }

    // Checks the person, the fund member when the employer is a fund, the names and the attachment
    // count. A value is copied to the record only in the branch that accepted it.
    void personChecks()
    {
        if (!e.personLnch) {
            if (IsValidEgnText(e.personId)) {
                r[RecordField::PersonId] = e.personId;
                r[RecordField::PersonKind] = QStringLiteral("0");
            } else {
                fail(QStringLiteral("Некоректен ЕГН;"));
            }
        } else {
            if (isTenDigits(e.personId)) {
                r[RecordField::PersonId] = e.personId;
                r[RecordField::PersonKind] = QStringLiteral("2");
            } else {
                fail(QStringLiteral("Некоректен ЛНЧ;"));
            }
        }
        // The fund member's identifier shares one field for three kinds. A personal one gets a
        // closing digit that tells its kind, "0" for an EGN and "2" for an LNCh, so 1234567890
        // entered as an LNCh is stored as 12345678902. A BULSTAT is stored unchanged.
        if (m_fund) {
            switch (e.memberKind) {
            case StoredIdentifier::Kind::Bulstat:
                if (IsValidBulstatText(e.memberId))
                    r[RecordField::FundMember] = e.memberId;
                else
                    fail(QStringLiteral("Некоректен БУЛСАТАТ на член на осигурителна каса; "));
                break;
            case StoredIdentifier::Kind::Egn:
                if (IsValidEgnText(e.memberId))
                    r[RecordField::FundMember] = e.memberId + u'0';
                else
                    fail(QStringLiteral("Некоректен ЕГН на член на осигурителна каса; "));
                break;
            case StoredIdentifier::Kind::Lnch:
                if (isTenDigits(e.memberId))
                    r[RecordField::FundMember] = e.memberId + u'2';
                else
                    fail(QStringLiteral("Некоректен ЛНЧ на член на осигурителна каса; "));
                break;
            }
            // The closing digit takes part in this comparison, since the stored form is used and
            // not the entered one.
            if (r[RecordField::Employer] == r[RecordField::FundMember])
                fail(QStringLiteral("БУЛСТАТ/ЕГН/ЛНЧ съвпада с този на Осигурителната Каса!"));
        }
        if (IsValidNameText(e.firstName, 25, false))
            r[RecordField::FirstName] = e.firstName;
        else
            fail(QStringLiteral("Некоректно име; "));
        // The middle name is required with an EGN and may be empty with an LNCh; once entered, it
        // must pass the same name check.
        if (!e.personLnch) {
            if (IsValidNameText(e.middleName, 25, false))
                r[RecordField::MiddleName] = e.middleName;
            else
                fail(QStringLiteral("Некоректно презиме; "));
        } else {
            if (e.middleName.isEmpty() || IsValidNameText(e.middleName, 25, false))
                r[RecordField::MiddleName] = e.middleName;
            else
                fail(QStringLiteral("Некоректно презиме (въвеждането му не е задължително); "));
        }
        if (IsValidNameText(e.familyName, 25, false))
            r[RecordField::FamilyName] = e.familyName;
        else
            fail(QStringLiteral("Некоректн") + QChar(u'a') + QStringLiteral(" фамилия; "));
        // An empty count stands for zero except on tab 2, where it has to pass the digit check
        // below. Two characters limit the count to 99.
        if (e.tab != 2 && e.attachmentCount.isEmpty())
            r[RecordField::AttachmentCount] = QStringLiteral("0");
        else if (e.attachmentCount.size() <= 2 && IsWholeNumberText(e.attachmentCount))
            r[RecordField::AttachmentCount] = e.attachmentCount;
        else
            fail(QStringLiteral("Некоректен брой приложения; "));
    }

    // Builds the certificate key from one series letter, four year digits and the number padded to
    // seven: A, 2007 and 123 give A20070000123. The full key has 1 + 4 + 7 = 12 characters, so its
    // length shows whether a part was refused.
    void certificateChecks()
    {
        QString key;
        if (IsSingleLatinLetter(e.series))
            key = e.series;
        else
            fail(QStringLiteral("Некоректна серия на БЛ (допуска се само латиница); "));
        if (e.year.size() == 4 && IsWholeNumberText(e.year)) {
            key += e.year;
        } else {
            // Dropping the series as well makes sure that a key with a bad year cannot reach 12
            // characters.
            key.clear();
            fail(QStringLiteral("Некоректна година на БЛ; "));
        }
        if (e.tab == 1)
            yearNotBefore2006();
        // An empty number leaves the key empty and adds no message of its own.
        if (e.number.isEmpty()) {
            key.clear();
        } else {
            if (IsWholeNumberText(e.number)) {
                key += PadToSevenDigits(e.number);
            } else {
                key.clear();
                fail(QStringLiteral("Некоректен номер БЛ; "));
            }
            // Catches a missing part: with the series refused, the year and number make just 11
            // characters, so this message follows the one about the series.
            if (key.size() != 12)
                fail(QStringLiteral("Некоректен БЛ; "));
        }
        // The key is stored whatever the checks found, so it cannot be judged without the error
        // text.
        r[RecordField::CertificateKey] = key;
        if (e.tab == 4)
            yearNotBefore2006();
    }

    // Adds the lower limit to the form check in certificateChecks(). The year 2005 has four digits
    // and fails only here, while 07 fails both checks and brings the same message twice.
    void yearNotBefore2006()
    {
        bool ok = false;
        const int year = e.year.toInt(&ok);
        if (!IsWholeNumberText(e.year) || (ok && year < 2006))
            fail(QStringLiteral("Некоректна година на БЛ; "));
    }

    // Checks the first day of leave and the day of return, each on its own and then against each
    // other.
    void dateChecks()
    {
        const QDate first = dateOf(e.leaveDay, e.leaveMonth, e.leaveYear);
        if (!first.isValid())
            fail(QStringLiteral(" Некоректна начална дата; "));
        if (first.isValid()) {
            if (first >= QDate(2007, 1, 1)) {
                r[RecordField::LeaveDay] = e.leaveDay;
                r[RecordField::LeaveMonth] = e.leaveMonth;
                r[RecordField::LeaveYear] = e.leaveYear;
            } else {
                fail(QStringLiteral(" Началната дата трябва да е по-голяма или равна на "
                                    "\"01.01.2007\";"));
            }
            // Tested apart from the lower limit, so a future date is stored in the record and
            // reported as well.
            if (first > m_today)
                fail(QStringLiteral(" Датата на началото на болничния лист трябва да е по-ранна "
                                    "или равня на текущата; "));
        }
        const QDate back = dateOf(e.returnDay, e.returnMonth, e.returnYear);
        if (!back.isValid())
            fail(QStringLiteral("Некоректна крайна дата;"));
        // Comparing makes sense only with two real dates. The return must be strictly later: leave
        // from 5.3.2007 with return on 5.3.2007 fails, and return on 6.3.2007 passes.
        if (first.isValid() && back.isValid()) {
            if (first < back) {
                r[RecordField::ReturnDay] = e.returnDay;
                r[RecordField::ReturnMonth] = e.returnMonth;
                r[RecordField::ReturnYear] = e.returnYear;
            } else {
                fail(QStringLiteral("Крайната дата трябва да е по-голяма от началната дата;"));
            }
        }
    }

    // Settles the fields that depend on the tab or on one another: account flag, attachment codes
    // and document kind.
    void codesAndKind()
    {
        const bool declaration = e.tab == 3 || declarationAttachment();
        // The flag is "0" only for a declared account on something other than a declaration; the
        // other combinations give "2".
        r[RecordField::AccountFlag] =
            declaration || !e.accountDeclared ? QStringLiteral("2") : QStringLiteral("0");
        const QString &count = e.attachmentCount;
        // Without attachments the codes are dropped unchecked, so leftover codes in the form cause
        // no error.
        if (count.isEmpty() || count == u'0') {
            r[RecordField::AttachmentCount] = QStringLiteral("0");
            r[RecordField::AttachmentCodes].clear();
        } else {
            // Field17 holds the count when it passed its own check.
            if (declaration) {
                // Declarations keep their count but lose their codes, in line with the inventory
                // list, which has no code field for them.
                r[RecordField::AttachmentCodes].clear();
            } else if (isCodeList(e.attachmentCodes)) {
                r[RecordField::AttachmentCodes] = e.attachmentCodes;
            } else {
                fail(QStringLiteral("Некоректни кодове на приложенията; "));
            }
        }
        switch (e.tab) {
        case 1:
            r[RecordField::DocumentKind] = QStringLiteral("0");
            break;
        case 3:
            r[RecordField::DocumentKind] = QStringLiteral("3");
            break;
        default:
            // The other tabs take the kind from the entry as it is.
            r[RecordField::DocumentKind] = e.documentKind;
            break;
        }
    }

    // Checks the bank account with four small steps that the tabs combine below: declared() for
    // the IBAN, bicAndIban() for the pair, none() for an undeclared account and allowed() for the
    // account type.
    void accountChecks()
    {
        const QString iban = e.iban.trimmed();
        const auto declared = [&] {
            if (IsValidIbanText(iban))
                r[RecordField::Iban] = iban;
            else
                fail(QStringLiteral("Некоректен IBAN;"));
        };
        const auto bicAndIban = [&] {
            if (!(isBicText(e.bic) && !e.iban.isEmpty())) {
                fail(QStringLiteral(" Непопълнени полета IBAN и BIC;"));
                return;
            }
            // The bank code stands in characters 5 to 8 of an IBAN and opens the BIC: BG00ABCD...
            // goes with ABCDBGSF, as both give ABCD.
            if (e.bic.left(4) == e.iban.mid(4, 4))
                r[RecordField::Bic] = e.bic;
            else
                fail(QStringLiteral(" Несъвместими IBAN и BIC; "));
        };
        // With no account declared, a filled IBAN is an error, since the choice and the field
        // contradict each other. Both account fields are cleared in either case.
        const auto none = [&] {
            if (!e.iban.isEmpty())
                fail(QStringLiteral(" Избрали сте опция .:: има декларирана сметка ::. ! Изтрийте "
                                    "IBAN от полето или изберете опция .:: декларира сметка ::."));
            r[RecordField::Bic].clear();
            r[RecordField::Iban].clear();
        };
        const auto allowed = [&] {
            if (!IsIbanAccountTypeAllowed(e.iban))
                fail(QStringLiteral("Този IBAN  не се допуска !;"));
        };
        switch (e.tab) {
        case 1:
            if (e.accountDeclared) {
                declared();
                bicAndIban();
            } else {
                none();
            }
            // Runs for an undeclared account too, so a leftover IBAN of a refused type brings two
            // messages on tabs 1 and 2.
            allowed();
            break;
        case 2:
            if (e.accountDeclared) {
                declared();
                bicAndIban();
            } else {
                none();
            }
            allowed();
            break;
        // Here the account type is checked only when an account is declared. Tab 3 does not get
        // this far, because run() skips the account checks for it.
        default:
            if (e.accountDeclared) {
                declared();
                bicAndIban();
                allowed();
            } else {
                none();
            }
            break;
        }
    }

    QDate m_today;
    bool m_fund;
};

} // namespace

// Judges the account by the 13th character of the IBAN: BG00ABCD00001 passes and BG00ABCD00003 is
// refused. A shorter text passes, because it has no such character to judge.
bool IsIbanAccountTypeAllowed(const QString &iban)
{
    if (iban.size() < 13)
        return true;
    const QChar ch = iban[12];
    return ch != u'3' && ch != u'8' && ch != u'9';
}

RecordCheckResult ValidateRecord(const RecordEntry &entry, const ClaimsSettings &settings,
                                 const IClaimsClock &clock)
{
    RecordCheckResult result;
    // The copy is what gets trimmed and checked, so the caller's entry stays untouched and the
    // result shows the values that were judged.
    result.entry = entry;
    // Tab 4 is left out, so its entry is checked with the spaces as entered.
    if (entry.tab >= 1 && entry.tab <= 3)
        result.entry.trim();
    Checker checker(result.entry, settings, clock);
    checker.run();
    result.record = checker.r;
    result.errors = checker.errors;
    return result;
}
