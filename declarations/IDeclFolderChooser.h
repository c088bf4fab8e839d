#pragma once

#include <QString>

// Lets the clerk choose where the copy of a declaration file goes.
class IDeclFolderChooser
{
public:
    virtual ~IDeclFolderChooser() = default;
    // The full path of the target file, a folder under the root (ending with "/")
    // followed by a file name (FileName unless the clerk typed another); empty when
    // the clerk cancelled.
    virtual QString ChooseSubdir(const QString &Root, const QString &FileName) = 0;
};
