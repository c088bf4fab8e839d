/*
 * Checks how the updater decides which listed files are outdated. A test puts a local file in the
 * program folder, scripts the service's list, change texts and bodies, and calls
 * CheckForUpdates(). Entries with a version or MD5 in the list are judged by it; for the rest a
 * second pass asks the service for a change text and, for files without a version, an MD5. Further
 * tests cover the "upd2" attribute, a failed change text, and list names that must end the check
 * before anything more is requested.
 */
#include <gtest/gtest.h>

#include "EUpdateException.h"
#include "TIniFile.h"
#include "UpdateFixture.h"

namespace {

// Makes a fake program whose version follows the marker text and ends at a zero byte. The byte is
// built with QByteArray(1, '\0') because a "\0" literal would append nothing. The first literal is
// split because "E" would otherwise be read as part of the hex escape.
QByteArray programBytes(const char *version)
{
    return QByteArray("\x7f" "ELF....QDFILEVERSION=") + version + QByteArray(1, '\0') + "tail";
}

struct OutdatedCase {
    const char *name;
    const char *local;      // nullptr: no local file; "v:x.y.z.b": a program of that version
    QByteArray attributes;  // the bracket part of the list line
    const char *changeText; // the service's change text, or nullptr
    const char *serviceBody; // the service's file body (for the MD5 request)
    bool added;
    QStringList changeList;
};

class OutdatedDecision : public UpdateFixture, public testing::WithParamInterface<OutdatedCase>
{
};

// Runs a whole check on a list of one entry, then compares the outdated list, the collected change
// texts and the absence of messages.
TEST_P(OutdatedDecision, DecidesPerEntry)
{
    const OutdatedCase &c = GetParam();
    const QString name = QStringLiteral("item");
    if (c.local) {
        const QByteArray local(c.local);
        writeFile(name, local.startsWith("v:") ? programBytes(local.mid(2).constData()) : local);
    }
    m_service.fileList = "item" + (c.attributes.isEmpty() ? QByteArray() : " [" + c.attributes + "]") + "\n";
    if (c.changeText)
        m_service.changeTexts.insert(name, c.changeText);
    // The fake service hashes this body to answer an MD5 request, so "one" here matches a local
    // file holding "one".
    m_service.files.insert(name, c.serviceBody);
    const TFileList &outdated = m_updater->CheckForUpdates();
    ASSERT_EQ(outdated.Count(), c.added ? 1 : 0);
    if (c.added) {
        // The entry must keep its full list line, attributes included, and not just the name.
        EXPECT_EQ(outdated.Item(0).Line(), QString::fromUtf8(m_service.fileList).trimmed());
    }
    EXPECT_EQ(m_updater->ChangeList(), c.changeList);
    EXPECT_TRUE(m_sink.messages().empty());
}

const QByteArray Md5Of1 = FakeUpdateService::Md5Hex("one");

// Version parts compare as numbers: 1.0.100 is newer than 1.0.25, though as text it would sort
// before it. A missing fourth part equals zero, so 1.0.24 matches 1.0.24.0. A program with a
// version is not judged by "lastmd5", and a file without one is outdated when just "lastver" is
// listed. In the second pass, a text for the same version still enters the change list though the
// file is not added, while an equal MD5 keeps the text out.
INSTANTIATE_TEST_SUITE_P(
    Table, OutdatedDecision,
    testing::Values(
        OutdatedCase{"newer_listed_version", "v:1.0.24.0", "lastver=1.0.25", nullptr, "", true, {}},
        OutdatedCase{"same_listed_version", "v:1.0.24.0", "lastver=1.0.24", nullptr, "", false, {}},
        OutdatedCase{"multi_digit_release", "v:1.0.25.0", "lastver=1.0.100", nullptr, "", true, {}},
        OutdatedCase{"downgrade_refused", "v:1.0.10.0", "lastver=1.0.9", nullptr, "", false, {}},
        OutdatedCase{"listed_version_no_version", "v:1.0.10.0", "lastver=new", nullptr, "", false, {}},
        OutdatedCase{"versioned_with_md5_only", "v:1.0.10.0", "lastmd5=00", nullptr, "", false, {}},
        OutdatedCase{"data_same_md5", "one", "lastmd5=" + Md5Of1, nullptr, "", false, {}},
        OutdatedCase{"data_other_md5", "two", "lastmd5=" + Md5Of1, nullptr, "", true, {}},
        OutdatedCase{"data_missing", nullptr, "lastmd5=" + Md5Of1, nullptr, "", true, {}},
        OutdatedCase{"unversioned_with_lastver_only", "one", "lastver=1.0.1", nullptr, "", true, {}},
        OutdatedCase{"second_pass_newer_text", "v:1.0.24.0", "window=dolm", "1.0.25 Поправки\r\n\tпърва\r\n",
                     "", true, {"<item>", "1.0.25 Поправки", "\tпърва"}},
        OutdatedCase{"second_pass_same_version_text", "v:1.0.24.0", "", "1.0.24 Същата", "", false,
                     {"<item>", "1.0.24 Същата"}},
        OutdatedCase{"second_pass_text_without_version", "v:1.0.24.0", "", "Нова версия", "", true,
                     {"<item>", "Нова версия"}},
        OutdatedCase{"second_pass_short_text", "v:1.0.24.0", "", " 1.0.3 ", "", false, {}},
        OutdatedCase{"second_pass_md5_same", "one", "", "текст", "one", false, {}},
        OutdatedCase{"second_pass_md5_other", "two", "", "ред 1\n\tред 2", "one", true,
                     {"<item>", "ред 1", "\tред 2"}},
        OutdatedCase{"second_pass_missing", nullptr, "", "ред", "one", true, {"<item>", "ред"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The file has no version and its list line has no attributes, so it needs both a change text and
// an MD5. Asking for both must not add the entry twice.
TEST_F(UpdateFixture, SecondPassEntryIsAddedOnce)
{
    writeFile(QStringLiteral("a.dat"), "old");
    m_service.fileList = "a.dat\n";
    m_service.files.insert(QStringLiteral("a.dat"), "new");
    m_service.changeTexts.insert(QStringLiteral("a.dat"), "Промяна");
    EXPECT_EQ(m_updater->CheckForUpdates().Count(), 1);
    EXPECT_EQ(countRequests(QStringLiteral("md5")), 1);
    EXPECT_EQ(countRequests(QStringLiteral("change")), 1);
}

// The first entry that has "upd2" decides, and later ones are ignored. With 0 on "a", the 1 on "b"
// has no effect and no address is stored.
TEST_F(UpdateFixture, OnlyTheFirstUpd2EntryCounts)
{
    const QString ini = m_folder + QStringLiteral("qdUpdate.ini");
    m_service.fileList = "a [upd2=0]\nb [upd2=1]\n";
    m_updater->CheckForUpdates();
    EXPECT_FALSE(TIniFile(ini).ValueExists(QStringLiteral("server"), QStringLiteral("CustomURL")));

    // A new updater is needed because the first keeps its loaded list. Here "a" has no "upd2", so
    // "b" decides, its key matched without regard to case, and the default address is written.
    auto second = makeUpdater();
    m_service.fileList = "a [lastmd5=00]\nb [UPD2=1]\nc [upd2=0]\n";
    second->CheckForUpdates();
    EXPECT_TRUE(TIniFile(ini).ValueExists(QStringLiteral("server"), QStringLiteral("CustomURL")));
    EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("?")),
              TCustomWebUpdater::DefaultServiceUrl());
}

// An answer with the error marker is shown to the user instead of ending the check, and the
// locally missing file is still reported as outdated.
TEST_F(UpdateFixture, FailedChangeTextIsShownAndTheEntryStays)
{
    m_service.fileList = "missing.dat\n";
    m_service.files.insert(QStringLiteral("missing.dat"), "x");
    m_service.changeTexts.insert(QStringLiteral("missing.dat"), "Error: no text");
    EXPECT_EQ(m_updater->CheckForUpdates().Count(), 1);
    ASSERT_EQ(m_sink.texts().size(), 1);
    EXPECT_TRUE(m_sink.texts().first().startsWith(QStringLiteral("Грешка на отдалечен сървър:")));
}

struct UnsafeCase {
    const char *name;
    const char *entry;
};

class UnsafeName : public UpdateFixture, public testing::WithParamInterface<UnsafeCase>
{
};

// A bad name must end the check with an exception that quotes it. The single request is the list
// itself: even "good.txt", which comes first, is not asked about, so names are checked before the
// second pass starts.
TEST_P(UnsafeName, EndsTheCheckBeforeAnyFileRequest)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("outside"));
    // The link lies inside the program folder but leads out of it, so "link/x" looks harmless as
    // text and is caught only by looking at the disk.
    QFile::link(QDir(m_dir.path()).filePath(QStringLiteral("outside")), m_folder + QStringLiteral("link"));
    m_service.fileList = "good.txt\n" + QByteArray(GetParam().entry) + " [lastmd5=00]\n";
    try {
        m_updater->CheckForUpdates();
        FAIL() << "no failure";
    } catch (const EUpdateException &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().entry))) << e.message().toStdString();
    }
    EXPECT_EQ(m_service.requests().size(), 1);
}

// The cases cover path forms that leave the folder or are malformed, names the updater keeps for
// itself, and a path through a link. The control-character literal is split so that "b" is not
// read as a hex digit.
INSTANTIATE_TEST_SUITE_P(Table, UnsafeName,
                         testing::Values(UnsafeCase{"absolute", "/etc/passwd"}, UnsafeCase{"parent", "../x"},
                                         UnsafeCase{"inner_parent", "a/../../x"}, UnsafeCase{"backslash", "a\\b"},
                                         UnsafeCase{"drive", "C:x"}, UnsafeCase{"empty_segment", "a//b"},
                                         UnsafeCase{"dot", "./a"}, UnsafeCase{"control", "a\x01" "b"},
                                         UnsafeCase{"update_folder", "update/x"},
                                         UnsafeCase{"manifest", "qdVersions.txt"},
                                         UnsafeCase{"settings", "qdUpdate.ini"},
                                         UnsafeCase{"status", "qdUpdate.status"},
                                         UnsafeCase{"log", "qdUpdateError.log"},
                                         UnsafeCase{"through_link", "link/x"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
