#pragma once

#include <optional>

#include <QString>

#include "RecordEntry.h"
#include "TInfoRecord.h"

class ClaimsSettings;
class IClaimsClock;
class RecordFile;
class RecordFiles;

// What one entry tab of the claims program does with its record file: browsing,
// the new-record mode, saving through the record check (with the question whether
// to change the record shown, and the duplicate handling of its kind) and deleting.
// Prompts and refusals go through the message sink. Widget-free: the window binds
// the fields and forwards the commands.
class EntryTab
{
public:
    enum class Status { None, Exported, Unexported };
    enum class SaveResult {
        Invalid,   // the check failed; nothing stored
        Changed,   // the record shown was changed in place
        Appended,  // a new record was added
        Stopped,   // nothing stored (Cancel, a refused change or duplicate)
    };

    // tab: 1 certificates, 2 applications, 3 declarations, 4 later attachments.
    EntryTab(int tab, RecordFiles &files, const ClaimsSettings &settings,
             const IClaimsClock &clock);

    int tab() const { return m_tab; }
    RecordFileKind kind() const;
    RecordFile &file();
    const RecordFile &file() const;

    // The file is missing or empty.
    bool isWithoutRecords() const;
    bool isNewMode() const { return m_newMode; }
    void enterNewMode() { m_newMode = true; }
    void leaveNewMode() { m_newMode = false; }

    int count() const;
    int position() const;
    const TInfoRecord *current() const;
    Status status() const;

    // The browse commands; nothing happens on a tab without records. Each leaves
    // new-record mode.
    void first();
    void previous();
    void next();
    void last();

    // The save command. `checked` receives the entry as the check puts it back
    // (trimmed on tabs 1 to 3), also when the check fails.
    SaveResult save(const RecordEntry &entry, RecordEntry *checked = nullptr);

    // The delete command (asks first). True when a record was deleted.
    bool deleteCurrent();

    // The texts of the person lookup (pages 1 to 3).
    struct PersonFound {
        QString firstName, middleName, familyName;
        bool accountDeclared = false; // the record found holds a bank account
    };
    // The first record of any file whose Field4 is the text, when the text has 10
    // characters and the record's kind matches the chosen one.
    static std::optional<PersonFound> FindPerson(const RecordFiles &files, const QString &id,
                                                 bool lnch);
    static QString AccountMessage();

    static QString ChangeQuestion();
    static QString DeleteQuestion();

private:
    bool isUnique(const TInfoRecord &record);

    int m_tab;
    RecordFiles &m_files;
    const ClaimsSettings &m_settings;
    const IClaimsClock &m_clock;
    bool m_newMode = false;
};
