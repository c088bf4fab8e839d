// The services of TDolmOperator on a person's other records: the insurable income
// of a performer's other civil contracts and the address of the file card.

#include "TDolmOperator.h"

#include <QSqlQuery>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"

double TDolmOperator::GDOtherOsigDohod(int IzpID, int Nomer, int Godina, const QDate &Month)
{
    const QVariant month = MonthKey(Month);
    // DataKrai is a timestamp: its date part is compared.
    QSqlQuery rows = m_db.exec(
        QStringLiteral("select b.OsigDohod from dolmGD a, dolmGDMesec b "
                       "where a.Godina_mesec<=? and substr(a.DataKrai, 1, 10)>=? and a.IzpID=? "
                       "and not(a.Nomer=? and a.Godina=?) and a.Nomer=b.DogID and a.Godina=b.Godina "
                       "and b.Godina_Mesec=?"),
        {month, month, IzpID, Nomer, Godina, month});
    Currency sum;
    while (rows.next())
        if (!rows.value(0).isNull())
            sum += Currency::fromStorage(rows.value(0).toDouble());
    return sum.toStorage();
}

void TDolmOperator::UpdateDosieAddress(const DataSet &Row)
{
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    DataSet card;
    openQuery(card, QStringLiteral("dolmDosie"), QStringLiteral("EGN=?"), {egn});
    if (card.isEmpty()) {
        card.append();
        card.fieldByName(QStringLiteral("EGN")).setAsString(egn);
    } else {
        card.edit();
    }
    card.fieldByName(QStringLiteral("sluj_grad")).setAsString(RowText(Row, QStringLiteral("Naseleno")));
    card.fieldByName(QStringLiteral("sluj_adres")).setAsString(RowText(Row, QStringLiteral("Adres")));
    card.fieldByName(QStringLiteral("sluj_oblast")).setAsString(RowText(Row, QStringLiteral("Oblast")));
    card.fieldByName(QStringLiteral("sluj_PCode"))
        .setAsString(QString::number(RowInteger(Row, QStringLiteral("PostCode"))));
    card.post();
}
