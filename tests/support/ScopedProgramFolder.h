#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFolder.h"

// A temporary program folder for the files the program keeps beside itself, put in
// place for the object's lifetime.
class ScopedProgramFolder
{
public:
    ScopedProgramFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        SetProgramFolder(path());
    }
    ~ScopedProgramFolder() { SetProgramFolder(QString()); }
    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

    // The folder, ending with "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};
