#pragma once

#include <QString>

// The accounting link's keys in section [Mirvek] of the ini file of the start-up
// folder: the link (ExportType "vhodmvk", the export file, or "mirvek", the direct
// link, compared without regard to case), the product's database (MvkDanni) and the
// user name of its login (MvkUser). No password is ever kept.
struct TMvkSettings
{
    bool DirectLink = false;
    QString DatabasePath;
    QString User;

    static TMvkSettings Read(const QString &IniFileName);
    void Write(const QString &IniFileName) const;
};
