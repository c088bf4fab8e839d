#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Cp1251.h"
#include "FixedTexts.h"
#include "PrintVedomost.h"
#include "VedomostFixture.h"

// The text reports of a firm folder: what they are printed with, and the one showing
// of the preview as a text to compare with a golden file.
class TextReportFixture : public VedomostFixture
{
protected:
    TVedomostServices services()
    {
        return {db(), DolmOperatorOf(dataMod->Operator()), dataMod->prw1(),
                {dataMod->FirmName(), dataMod->FirmTown()}, dataMod->NullFloatField()};
    }

    // The header lines, a marker line, the report file, a marker line and the footer
    // lines, with the report footer (which carries the program version) replaced.
    QByteArray shownReport() const
    {
        QByteArray bytes = shownText();
        if (bytes.isEmpty())
            return bytes;
        bytes += "<<< footer >>>\r\n";
        for (const QString &line : window.showings().front().footer)
            bytes += Cp1251::fromUnicode(line) + "\r\n";
        bytes.replace(Cp1251::fromUnicode(ReportFooter()), "<footer>");
        return bytes;
    }

    // The one showing has the title and matches the golden file.
    void expectShown(const QString &title, const QString &golden) const
    {
        ASSERT_EQ(window.showings().size(), 1u);
        EXPECT_EQ(window.showings().front().title, title);
        expectGolden(golden, shownReport());
    }
};
