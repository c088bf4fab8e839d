#pragma once

#include <memory>

#include "MainFormFixture.h"
#include "PersonnelFormsCommands.h"
#include "TMainWindowHost.h"

// June 2011 with two employees (Иван Петров and Мария Петрова, valid EGNs); wire()
// adds the personnel forms' commands to the window through its host.
class PersonRowsFixture : public MainFormFixture
{
protected:
    static inline const QString s_ivan = QStringLiteral("7501010010");
    static inline const QString s_maria = QStringLiteral("8002020021");

    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        addRow(june, 1, QStringLiteral("Иван Петров"), s_ivan);
        addRow(june, 2, QStringLiteral("Мария Петрова"), s_maria);
    }
    void wire()
    {
        host = std::make_unique<TMainWindowHost>(*form);
        AddPersonnelFormsCommands(*host);
    }

    const QDate june = QDate(Year, 6, 1);
    std::unique_ptr<TMainWindowHost> host;
};
