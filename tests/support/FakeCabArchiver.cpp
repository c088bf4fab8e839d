/*
 * Replaces the cabinet tool in tests: the constructor swaps this object in as the current archiver
 * and the destructor puts the previous one back, so nested fakes must end in reverse order.
 * Creating an archive follows the mode, while listing and extracting read only the cabinets given
 * in advance, so an archive just created cannot be listed.
 */
#include "FakeCabArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakeCabArchiver::FakeCabArchiver(Mode mode) : m_mode(mode), m_previous(SetCabArchiver(this)) {}

FakeCabArchiver::~FakeCabArchiver()
{
    SetCabArchiver(m_previous);
}

void FakeCabArchiver::addCabinet(const QString &archiveFile, std::map<QString, QByteArray> members)
{
    // The absolute path is the key, so a relative and a full spelling meet; a second cabinet for
    // the same path replaces the first.
    m_cabinets[QFileInfo(archiveFile).absoluteFilePath()] = std::move(members);
}

bool FakeCabArchiver::CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                                    const QString &archiveFile)
{
    // Recorded before the mode is checked, so failed attempts count as calls too.
    m_calls.push_back({workingFolder, relativeNames, archiveFile});
    if (m_probe)
        m_probe(m_calls.back());
    if (m_mode == Mode::Fails || m_mode == Mode::Missing)
        return false;
    if (m_mode == Mode::Writes) {
        QFile file(archiveFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(relativeNames.join(u'\n').toUtf8());
    }
    return true;
}

bool FakeCabArchiver::ListMembers(const QString &archiveFile, QStringList &names)
{
    names.clear();
    const auto cabinet = m_cabinets.find(QFileInfo(archiveFile).absoluteFilePath());
    if (cabinet == m_cabinets.end())
        return false;
    for (const auto &member : cabinet->second)
        names << member.first;
    return true;
}

bool FakeCabArchiver::ExtractMember(const QString &archiveFile, const QString &member, const QString &folder)
{
    const auto cabinet = m_cabinets.find(QFileInfo(archiveFile).absoluteFilePath());
    if (!IsPlainMemberName(member) || cabinet == m_cabinets.end())
        return false;
    const auto content = cabinet->second.find(member);
    if (content == cabinet->second.end())
        return false;
    QFile file(QDir(folder).filePath(member));
    // A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(content->second) == content->second.size();
}
