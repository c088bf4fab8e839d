// The backup device chooser: the two folders of "dolm.ini", the folder picker, and
// writing back only what existed or was changed.

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "TChooseBackupDeviceForm.h"
#include "TIniFile.h"

namespace {

const QString s_backup = QStringLiteral("Backup");
const QString s_destination = QStringLiteral("Destination");
const QString s_dekl = QStringLiteral("Dekl");
const QString s_dir = QStringLiteral("Dir");

// One round through the dialog: what the ini file holds before, what is picked, which button
// closes it, and what the file must hold afterwards.
struct DeviceCase {
    const char *name;
    const char *destination; // nullptr: no key
    const char *dir;         // nullptr: no key
    const char *pickBackup;  // the folder picked for the backup box; nullptr: none picked
    bool ok;
    const char *storedDestination; // nullptr: no key afterwards
    const char *storedDir;
};

void PrintTo(const DeviceCase &c, std::ostream *os) { *os << c.name; }

class ChooseBackupDevice : public DataModFixture, public testing::WithParamInterface<DeviceCase>
{
protected:
    // Opens the file anew on each call, so the checks read what is stored and not what an earlier
    // object remembers.
    TIniFile ini() const { return TIniFile(TDataMod::IniFileName()); }

    // The value with "<tmp>" standing for the fixture's folder, where picked folders exist.
    QString text(const char *value) const
    {
        return QString::fromUtf8(value).replace(QStringLiteral("<tmp>"), path(QStringLiteral("folders")));
    }

    // A null value means the key must be absent, which differs from a key that is present but
    // empty.
    void expectKey(const QString &section, const QString &key, const char *value)
    {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(ini().ValueExists(section, key), value != nullptr);
        if (value)
            EXPECT_EQ(ini().ReadString(section, key, QStringLiteral("<none>")), text(value));
    }
};

} // namespace

// The boxes show "a:\" where a key is absent, but showing a default must not turn it into a stored
// setting.
TEST_P(ChooseBackupDevice, ShowsBothFoldersAndWritesBackOnlyWhatExistedOrChanged)
{
    const DeviceCase &c = GetParam();
    // A setting that isn't the dialog's own. It is read again at the end to show that saving
    // leaves other sections alone.
    ini().WriteString(QStringLiteral("Database"), QStringLiteral("Path"), QStringLiteral("/data"));
    // Written in capitals but looked up later as "Backup", so the section has to be found whatever
    // its case.
    if (c.destination)
        ini().WriteString(QStringLiteral("BACKUP"), s_destination, text(c.destination));
    if (c.dir)
        ini().WriteString(s_dekl, s_dir, text(c.dir));

    // A changed box is checked when OK is clicked, so the picked folder has to exist for the
    // dialog to close.
    if (c.pickBackup)
        ASSERT_TRUE(QDir().mkpath(text(c.pickBackup)));

    // Built after the keys are written, because the boxes are already filled once the constructor
    // returns.
    TChooseBackupDeviceForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Устройство за архивиране"));
    EXPECT_EQ(form.BackupEdit()->text(), c.destination ? text(c.destination) : QStringLiteral("a:\\"));
    EXPECT_EQ(form.DeklEdit()->text(), c.dir ? text(c.dir) : QStringLiteral("a:\\"));
    EXPECT_FALSE(form.BackupEdit()->isReadOnly());
    EXPECT_FALSE(form.DeklEdit()->isReadOnly());

    QStringList starts;
    form.SetFolderPicker([&](QWidget *parent, const QString &start) {
        EXPECT_EQ(parent, &form);
        starts << start;
        // An empty string stands for a cancelled picker and must leave the box as it was.
        return c.pickBackup ? text(c.pickBackup) : QString();
    });
    form.BackupBrowseButton()->click();
    EXPECT_EQ(starts, QStringList{c.destination ? text(c.destination) : QStringLiteral("a:\\")});
    if (c.pickBackup)
        EXPECT_EQ(form.BackupEdit()->text(), text(c.pickBackup));

    (c.ok ? form.OkButton() : form.CancelButton())->click();
    EXPECT_EQ(form.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
    expectKey(s_backup, s_destination, c.storedDestination);
    expectKey(s_dekl, s_dir, c.storedDir);
    EXPECT_EQ(ini().ReadString(QStringLiteral("Database"), QStringLiteral("Path"), QString()), QStringLiteral("/data"));
}

// An unchanged box isn't held to the folder check: the default "a:\" and an empty Dir pass here,
// while a typed "b:\" or blank is refused in TypedFolders. In picked_folder_is_written_alone the
// Destination key appears, yet Dir stays absent although its box shows "a:\".
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseBackupDevice,
    testing::Values(
        DeviceCase{"missing_keys_stay_missing", nullptr, nullptr, nullptr, true, nullptr, nullptr},
        DeviceCase{"picked_folder_is_written_alone", nullptr, nullptr, "<tmp>/копия", true, "<tmp>/копия", nullptr},
        DeviceCase{"existing_keys_written_back", "/srv/backup", "", nullptr, true, "/srv/backup", ""},
        DeviceCase{"picked_folder_replaces_existing", "/srv/backup", "/srv/dekl", "<tmp>/usb", true, "<tmp>/usb",
                   "/srv/dekl"},
        DeviceCase{"cancel_writes_nothing", nullptr, "/srv/dekl", "<tmp>/usb", false, nullptr, "/srv/dekl"},
        DeviceCase{"cancelled_picker_keeps_the_text", "/srv/backup", nullptr, nullptr, true, "/srv/backup", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

class ChooseBackupDeviceLabels : public DataModFixture
{
};

TEST_F(ChooseBackupDeviceLabels, NameBothFolders)
{
    TChooseBackupDeviceForm form;
    QStringList labels;
    // Goes over every label in the dialog, so an extra one or a different order fails the
    // comparison.
    for (QLabel *label : form.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Устройство за архивиране:"),
                                   QStringLiteral("Устройство за запис на декларации:")}));
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("Добре"));
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("Отказ"));
}

// A text typed into one of the two boxes, and the message it must bring when OK is clicked.
struct TypedCase {
    const char *name;
    bool backupBox;    // typed into the backup box, else into the declarations box
    const char *typed;   // "<tmp>" stands for an existing folder
    const char *problem; // nullptr: accepted and written
};

void PrintTo(const TypedCase &c, std::ostream *os) { *os << c.name; }

class TypedFolders : public DataModFixture, public testing::WithParamInterface<TypedCase>
{
};

// Both boxes go through the same check, and a refused one blocks saving altogether instead of
// leaving half of the settings written.
TEST_P(TypedFolders, AreCheckedWhenLeavingAndNothingIsSavedForAMissingOne)
{
    const TypedCase &c = GetParam();
    const QString existing = path(QStringLiteral("копия"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString typed = QString::fromUtf8(c.typed).replace(QStringLiteral("<tmp>"), existing);
    // Gives the declarations key a known value, so a refused save can be recognised by that value
    // being unchanged.
    TIniFile(TDataMod::IniFileName()).WriteString(s_dekl, s_dir, QStringLiteral("/srv/dekl"));

    TChooseBackupDeviceForm form;
    // Shown first, so that isVisible() below really tells whether OK closed the dialog.
    form.show();
    (c.backupBox ? form.BackupEdit() : form.DeklEdit())->setText(typed);
    form.OkButton()->click();

    // Opened after the click, so it reads what the dialog left in the file.
    const TIniFile ini(TDataMod::IniFileName());
    if (c.problem) {
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.problem).replace(QStringLiteral("<tmp>"), existing)});
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        EXPECT_NE(form.result(), QDialog::Accepted);
        // The Destination key wasn't there before, so its absence shows that the refused text
        // wasn't saved.
        EXPECT_FALSE(ini.ValueExists(s_backup, s_destination));
        EXPECT_EQ(ini.ReadString(s_dekl, s_dir, QString()), QStringLiteral("/srv/dekl"));
    } else {
        EXPECT_TRUE(sink.texts().isEmpty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(c.backupBox ? ini.ReadString(s_backup, s_destination, QString()) : ini.ReadString(s_dekl, s_dir, QString()),
                  typed);
    }
}

// Two spaces count as no folder and bring the request to enter one, not the message that the
// folder doesn't exist.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedFolders,
    testing::Values(
        TypedCase{"existing_backup_folder", true, "<tmp>", nullptr},
        TypedCase{"existing_declaration_folder", false, "<tmp>", nullptr},
        TypedCase{"missing_backup_folder", true, "<tmp>/няма", "Папката \"<tmp>/няма\" не съществува."},
        TypedCase{"missing_declaration_folder", false, "/няма/такава", "Папката \"/няма/такава\" не съществува."},
        TypedCase{"drive_letter", true, "b:\\", "Папката \"b:\\\" не съществува."},
        TypedCase{"blank", true, "  ", "Въведете папка."}),
    [](const auto &info) { return std::string(info.param.name); });
