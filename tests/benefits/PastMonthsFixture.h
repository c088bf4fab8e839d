#pragma once

#include <memory>

#include <QFile>
#include <QStringList>

#include "IPrintPreview.h"
#include "PastEvaluatorFixture.h"
#include "TPastMonthsTable.h"

// A preview that keeps what it was given when it ran, the text file's bytes too.
class RecordingPreview final : public IPrintPreview
{
public:
    bool Execute() override
    {
        ++runs;
        header = Header();
        footer = Footer();
        title = Title();
        QFile file(TextFile());
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        return true;
    }

    int runs = 0;
    QStringList header;
    QStringList footer;
    QString title;
    QByteArray bytes;
};

// The past-months table of the person for the benefit month July 2008 (past months
// January to June 2008) on the fixture's firm folder with the real engine.
class PastMonthsFixture : public PastEvaluatorFixture
{
protected:
    void TearDown() override
    {
        m_table.reset();
        PastEvaluatorFixture::TearDown();
    }

    TPastMonthsTable &table()
    {
        if (!m_table) {
            m_table = std::make_unique<TPastMonthsTable>(db(), op());
            m_table->SetGodinaMesec(benefitMonth);
            m_table->SetEGN(egn);
            m_table->Fill();
        }
        return *m_table;
    }
    // The rows of the month, each as "*" (hand-entered) or "-" followed by its cells.
    QStringList rowsOf(const QDate &month)
    {
        QStringList rows;
        for (int i = 0; i < table().RowCount(); ++i) {
            const TPastMonthRow &row = table().Row(i);
            if (row.Month == month)
                rows << (row.Manual ? QStringLiteral("* ") : QStringLiteral("- ")) + row.Cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The stored hand-entered months of the person: "month|OtrDni|BrDniNepl|BrDniBoln|Brutno|Netno".
    QStringList storedBoln(const QString &person = QString())
    {
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral("select Godina_Mesec, OtrDni, BrDniNepl, BrDniBoln, Brutno, Netno, "
                                               "BolnGodina_Mesec, Godina, Mesec from dolmBoln where EGN=? "
                                               "order by Godina_Mesec"),
                                {person.isEmpty() ? egn : person});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 9; ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    std::unique_ptr<TPastMonthsTable> m_table;
};
