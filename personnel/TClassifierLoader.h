#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "TClassifierTree.h"

// Loads the classifier trees that the pickers show. Each classifier file (".dat",
// kept in the data folder) is unpacked from its cabinet in the program folder when
// it is missing or stale: the occupations when the cabinet's size differs from the
// one recorded as NKP_size (section Serviz of the ini file), the activities when
// the cabinet is newer than the file. A cabinet must hold exactly the file, without
// a folder part; it is extracted into a new folder under the temporary folder,
// checked, and copied over the file through a temporary file beside it, so that a
// partial file is never loaded or kept. Failures show their message through the
// message interface ("Файлът <cabinet> не е намерен!", "Разархивирането
// неуспешно!") and give an empty tree.
class TClassifierLoader
{
public:
    // The cabinet archiver: the member names of a cabinet (raises on failure), and
    // the extraction of one member into a folder (false on failure).
    struct TCabinetAccess
    {
        std::function<QStringList(const QString &Cabinet)> members;
        std::function<bool(const QString &Cabinet, const QString &Member, const QString &Folder)> extract;
    };

    struct TFolders
    {
        QString program; // the cabinets
        QString data;    // the classifier files
        QString temp;    // where cabinets are extracted
        QString iniFile; // holds NKP_size
    };

    TClassifierLoader(TCabinetAccess Access, TFolders Folders);

    TClassifierTree loadOccupations();
    TClassifierTree loadActivities(bool Use2008);

    static constexpr const char *OccupationsBase = "nkp2006";
    static constexpr const char *Activities2003Base = "nkid2003";
    static constexpr const char *Activities2008Base = "nkid2008";

private:
    // Unpacks the file of the base name from its cabinet; false after showing the
    // failure.
    bool unpack(const QString &Base);
    // Reads a classifier file; an empty tree of the kind on failure.
    TClassifierTree readFile(const QString &Path, TClassifierKind Kind, bool *Ok);
    QString cabinetPath(const QString &Base) const;
    QString filePath(const QString &Base) const;

    TCabinetAccess m_access;
    TFolders m_folders;
};
