#pragma once

#include <QString>
#include <QStringList>

// Makes cabinet archives. The program installs the real one (the gcab tool);
// tests install fakes. No shell is involved: names are passed as arguments.
class ICabArchiver
{
public:
    virtual ~ICabArchiver() = default;

    // False when the archiver cannot be run at all (the tool is missing).
    virtual bool IsAvailable() const = 0;
    // Packs the files, given by names relative to the working folder and stored
    // under those names, into the archive file. True only when the archiver ran,
    // ended with success and left a non-empty archive.
    virtual bool CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                               const QString &archiveFile) = 0;
    // What the archiver said about its last failed CreateArchive (its own message, or
    // how it ended); empty when it said nothing.
    virtual QString LastError() const;
    // The names of the archive's members as stored (folders separated by "\"). False
    // when the archive cannot be read; an archiver that cannot read archives gives false.
    virtual bool ListMembers(const QString &archiveFile, QStringList &names);
    // Extracts the member of that name into the folder, under the same name. The name
    // must be a plain file name: one with a folder part, "." or ".." is refused. True
    // only when the archiver ended with success and the file is in the folder; an
    // archiver that cannot read archives gives false.
    virtual bool ExtractMember(const QString &archiveFile, const QString &member, const QString &folder);

    // A plain file name: not empty, no folder part, neither "." nor "..".
    static bool IsPlainMemberName(const QString &member);
};

// The installed archiver; the gcab one while none is installed.
ICabArchiver &CabArchiver();

// Installs an archiver (not owned); nullptr restores the gcab one. Returns the previous one.
ICabArchiver *SetCabArchiver(ICabArchiver *archiver);

// Installs an archiver for one scope and restores the previous one.
class ScopedCabArchiver
{
public:
    explicit ScopedCabArchiver(ICabArchiver *archiver) : m_previous(SetCabArchiver(archiver)) {}
    ~ScopedCabArchiver() { SetCabArchiver(m_previous); }
    ScopedCabArchiver(const ScopedCabArchiver &) = delete;
    ScopedCabArchiver &operator=(const ScopedCabArchiver &) = delete;

private:
    ICabArchiver *m_previous;
};
