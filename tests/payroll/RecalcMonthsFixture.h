#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "DataSet.h"
#include "PayrollRowFixture.h"
#include "RecordingWaitingForm.h"

// Whole months recalculated on the engine: the progress windows recorded, employee
// rows of the category "Служител" and every stored column of a month.
class RecalcMonthsFixture : public PayrollRowFixture
{
public:
    static constexpr int s_employee = 2; // "Служител", labour category 3, no flags

protected:
    void SetUp() override
    {
        PayrollRowFixture::SetUp();
        forms = std::make_unique<RecordingWaitingFormFactory>();
    }
    void TearDown() override
    {
        forms.reset();
        PayrollRowFixture::TearDown();
    }

    int employeeRow(const QDate &month, const QString &egn, const QVariantMap &columns)
    {
        QVariantMap values{{QStringLiteral("EGN"), egn}, {QStringLiteral("Vid"), s_employee}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            values.insert(it.key(), it.value());
        return addRow(month, values);
    }

    // Every column of every row of the month, in the order of the rows' IDs.
    QList<QVariantList> stored(const QDate &month)
    {
        DataSet rows(db());
        rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=?"),
                          {month.toString(Qt::ISODate)});
        rows.open();
        QList<QVariantList> all;
        for (rows.first(); !rows.eof(); rows.next()) {
            QVariantList values;
            for (int i = 0; i < rows.fieldCount(); ++i)
                values << rows.field(i).value();
            all << values;
        }
        return all;
    }

    std::unique_ptr<RecordingWaitingFormFactory> forms;
};
