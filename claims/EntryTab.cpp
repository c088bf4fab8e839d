/*
 * Connects one tab's commands to the record file that its number selects. Browsing moves that
 * file's current position, while saving checks the entry, then either changes the current record
 * or appends a new one after a duplicate test. The new-record flag decides whether saving asks
 * about changing the current record, and browsing clears it. The tab keeps references to the
 * files, settings and clock, so these must outlive it. FindPerson stands apart: it is static and
 * searches all four files without moving a position.
 */
#include "EntryTab.h"

#include "MessageSink.h"
#include "RecordChecks.h"
#include "RecordFile.h"
#include "RecordFiles.h"

EntryTab::EntryTab(int tab, RecordFiles &files, const ClaimsSettings &settings,
                   const IClaimsClock &clock)
    : m_tab(tab), m_files(files), m_settings(settings), m_clock(clock)
{
}

RecordFileKind EntryTab::kind() const
{
    // Tabs count from 1 and the file kinds from 0, so tab 4 gives kind 3; the order of
    // RecordFileKind must match the tab order.
    return RecordFileKind(m_tab - 1);
}

RecordFile &EntryTab::file()
{
    return m_files.file(kind());
}

const RecordFile &EntryTab::file() const
{
    return m_files.file(kind());
}

bool EntryTab::isWithoutRecords() const
{
    return file().count() == 0;
}

int EntryTab::count() const
{
    return file().count();
}

int EntryTab::position() const
{
    return file().position();
}

const TInfoRecord *EntryTab::current() const
{
    return file().current();
}

EntryTab::Status EntryTab::status() const
{
    const TInfoRecord *record = current();
    if (!record)
        return Status::None;
    return record->isExported() ? Status::Exported : Status::Unexported;
}

void EntryTab::first()
{
    m_newMode = false;
    // Positions are 1-based, so an empty file has no valid one to set.
    if (!isWithoutRecords())
        file().setPosition(1);
}

void EntryTab::previous()
{
    m_newMode = false;
    if (!isWithoutRecords() && position() > 1)
        file().setPosition(position() - 1);
}

void EntryTab::next()
{
    m_newMode = false;
    if (!isWithoutRecords() && position() < count())
        file().setPosition(position() + 1);
}

void EntryTab::last()
{
    m_newMode = false;
    if (!isWithoutRecords())
        file().setPosition(count());
}

QString EntryTab::ChangeQuestion()
{
    return QStringLiteral(
        "Желаете ли записа да бъде променен ?\r\n"
        " * Ако желаете да промените съществуващ запис изберете  YES.\r\n"
        " * Aко желаете да запазите записа като нов изберете NO.\r\n"
        " * Ако не желаете да извършите действие изберете Cancel.");
}

QString EntryTab::DeleteQuestion()
{
    return QStringLiteral("Желаете ли записа да бъде изтрит?");
}

QString EntryTab::AccountMessage()
{
    return QStringLiteral("Лицето е декларирало банкова сметка! ");
}

EntryTab::SaveResult EntryTab::save(const RecordEntry &entry, RecordEntry *checked)
{
    const RecordCheckResult result = ValidateRecord(entry, m_settings, m_clock);
    // Filled before the result is judged, so the caller gets the checked texts back for a refused
    // entry as well.
    if (checked)
        *checked = result.entry;
    // A failed check leaves the new-record flag alone, so a corrected entry is still saved as a
    // new record.
    if (!result.ok()) {
        MessageDlg(result.errors, TMsgDlgType::mtError, {mbOK});
        return SaveResult::Invalid;
    }
    // The question is asked only when there is a record to change and the user has not started a
    // new one. Yes replaces that record without the duplicate test; No goes on to the test and the
    // append below; any other answer stores nothing.
    if (!isWithoutRecords() && !m_newMode) {
        const int answer = MessageDlg(ChangeQuestion(), TMsgDlgType::mtConfirmation,
                                      {mbYes, mbNo, mbCancel});
        if (answer == mrYes)
            return file().changeCurrent(result.record) ? SaveResult::Changed : SaveResult::Stopped;
        if (answer != mrNo) {
            m_newMode = false;
            return SaveResult::Stopped;
        }
    }
    if (!isUnique(result.record))
        return SaveResult::Stopped;
    file().append(result.record);
    m_newMode = false;
    return SaveResult::Appended;
}

// Returns true when the record may be appended, and shows the refusal or question itself. What
// counts as a duplicate depends on the tab: person and certificate key on tab 1, person and
// benefit on tab 2, person alone on tab 3. Tab 4 accepts repeats.
bool EntryTab::isUnique(const TInfoRecord &record)
{
    const QString &id = record[RecordField::PersonId];
    const QString &idKind = record[RecordField::PersonKind];
    switch (m_tab) {
    case 1:
        if (m_files.IsCertificateUnique(id, idKind, record[RecordField::CertificateKey]))
            return true;
        MessageDlg(QStringLiteral("Вече Сте въвели запис със същия номер на болничен лист за това ЕГН/ЛНЧ!"),
                   TMsgDlgType::mtError, {mbOK});
        m_newMode = false;
        return false;
    case 2: {
        const QString &benefit = record[RecordField::DocumentKind];
        // Other benefit values may be entered repeatedly for the same person, so they skip the
        // lookup.
        if (benefit != QLatin1String("1") && benefit != QLatin1String("2"))
            return true;
        if (m_files.IsApplicationUnique(id, idKind, benefit))
            return true;
        MessageDlg(QStringLiteral("Вече Сте въвели запис с това ЕГН/ЛНЧ!"), TMsgDlgType::mtError,
                   {mbOK});
        // After kind II the tab leaves new-record mode; after kind III it stays.
        if (benefit == QLatin1String("1"))
            m_newMode = false;
        return false;
    }
    case 3:
        if (m_files.IsDeclarationUnique(id, idKind))
            return true;
        // Here a duplicate is a question, not a refusal: Yes lets the second record through.
        if (MessageDlg(QStringLiteral("Вече Сте въвели запис с това ЕГН/ЛНЧ !\r\nЖелаете ли да въведете отново?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo})
            == mrYes)
            return true;
        m_newMode = false;
        return false;
    default:
        return true;
    }
}

bool EntryTab::deleteCurrent()
{
    if (isWithoutRecords())
        return false;
    // Any answer but Yes, closing the box included, keeps the record.
    if (MessageDlg(DeleteQuestion(), TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    return file().deleteCurrent();
}

std::optional<EntryTab::PersonFound> EntryTab::FindPerson(const RecordFiles &files,
                                                           const QString &id, bool lnch)
{
    if (id.size() != 10)
        return std::nullopt;
    // Files in the order dataB, dataM, dataD, dataP; no current record changes.
    for (int k = 0; k < 4; ++k) {
        const RecordFile &f = files.file(RecordFileKind(k));
        for (int p = 1; p <= f.count(); ++p) {
            const TInfoRecord &found = f.record(p);
            if (found[RecordField::PersonId] != id)
                continue;
            // The first record with this number decides. If its kind differs from the chosen one
            // the search ends empty-handed, even when a later record would match.
            if (found[RecordField::PersonKind] != (lnch ? QLatin1String("2") : QLatin1String("0")))
                return std::nullopt;
            PersonFound person;
            person.firstName = found[RecordField::FirstName];
            person.middleName = found[RecordField::MiddleName];
            person.familyName = found[RecordField::FamilyName];
            // A record of the attachments file is tested on its Field20.
            const RecordField account = RecordFileKind(k) == RecordFileKind::Attachments
                ? RecordField::Bic
                : RecordField::Iban;
            // Only the presence of a value is reported, not the account itself.
            person.accountDeclared = !found[account].isEmpty();
            return person;
        }
    }
    return std::nullopt;
}
