#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ICabArchiver.h"

// An archiver for tests, installed as CabArchiver() while it exists, so that no test
// runs the real tool unless it means to. It records each archive it was asked to make
// and, by its mode, writes the names as the archive, fails, "succeeds" without
// writing, or counts as missing. Its cabinets to list and extract are given as
// member names with their contents.
class FakeCabArchiver final : public ICabArchiver
{
public:
    enum class Mode { Writes, Fails, WritesNothing, Missing };

    struct Call {
        QString workingFolder;
        QStringList names;
        QString archiveFile;
    };

    explicit FakeCabArchiver(Mode mode = Mode::Writes);
    ~FakeCabArchiver() override;
    FakeCabArchiver(const FakeCabArchiver &) = delete;
    FakeCabArchiver &operator=(const FakeCabArchiver &) = delete;

    void setMode(Mode mode) { m_mode = mode; }
    // What a failing run says (LastError in the mode Fails).
    void setErrorText(const QString &text) { m_errorText = text; }
    // Runs while an archive is being made (to look at the state of the program then).
    void onCreate(std::function<void(const Call &)> probe) { m_probe = std::move(probe); }
    // A cabinet that lists and extracts these members.
    void addCabinet(const QString &archiveFile, std::map<QString, QByteArray> members);

    bool IsAvailable() const override { return m_mode != Mode::Missing; }
    bool CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                       const QString &archiveFile) override;
    QString LastError() const override { return m_mode == Mode::Fails ? m_errorText : QString(); }
    bool ListMembers(const QString &archiveFile, QStringList &names) override;
    bool ExtractMember(const QString &archiveFile, const QString &member, const QString &folder) override;

    const std::vector<Call> &calls() const { return m_calls; }

private:
    Mode m_mode;
    QString m_errorText;
    std::function<void(const Call &)> m_probe;
    std::vector<Call> m_calls;
    std::map<QString, std::map<QString, QByteArray>> m_cabinets;
    ICabArchiver *m_previous;
};
