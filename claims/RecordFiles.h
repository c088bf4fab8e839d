#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "RecordFile.h"

// The four record files of a program folder ("Data/dataB.dat", "dataM.dat",
// "dataD.dat", "dataP.dat"), shared by the entry tabs and the export so that each
// file's lines exist once.
class RecordFiles
{
public:
    explicit RecordFiles(const QString &programFolder);

    RecordFile &file(RecordFileKind kind) { return m_files[size_t(kind)]; }
    const RecordFile &file(RecordFileKind kind) const { return m_files[size_t(kind)]; }

    // Opens every file (the last record of each becomes current).
    void openAll();
    // Reads every file afresh, keeping each position clamped to its count.
    void reloadAll();

    // Saves the stamps of several files together: the new contents of every file are
    // written in full before any of them replaces its old file; a failure stamps
    // nothing and raises EQdException.
    void stampRecords(const std::map<RecordFileKind, std::vector<int>> &positions,
                      const QString &stamp);

    // False when the saved file holds an unexported record with these values.
    bool IsCertificateUnique(const QString &id, const QString &idKind, const QString &key) const;
    bool IsApplicationUnique(const QString &id, const QString &idKind,
                             const QString &benefitKind) const;
    bool IsDeclarationUnique(const QString &id, const QString &idKind) const;

    // The first record, in the order dataB, dataM, dataD, dataP and in file order,
    // whose Field4 is the identifier (the person lookup). No current record changes.
    std::optional<TInfoRecord> FindPerson(const QString &id) const;

private:
    bool noUnexported(RecordFileKind kind, const QString &id, const QString &idKind,
                      RecordField other, const QString &otherValue) const;

    std::array<RecordFile, 4> m_files;
};
