// The services of TDolmOperator on a person's other records: the insurable income
// of a performer's other civil contracts and the address of the file card.

#include "TDolmOperator.h"

#include <QSqlQuery>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "TRecalcLookups.h"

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
    const TRecalcLookups::TCardAddress address{
        RowText(Row, QStringLiteral("Naseleno")), RowText(Row, QStringLiteral("Adres")),
        RowText(Row, QStringLiteral("Oblast")), QString::number(RowInteger(Row, QStringLiteral("PostCode")))};
    // A card that holds the address already would be posted unchanged: nothing to do.
    if (m_run && m_run->CardAddress(egn) == address)
        return;
    // A run appends the cards it knows to be missing through one dataset.
    const bool missing = m_run && m_run->HasNoCard(egn);
    DataSet own;
    DataSet &card = missing ? m_run->NewCards() : own;
    if (!missing)
        openQuery(own, QStringLiteral("dolmDosie"), QStringLiteral("EGN=?"), {egn});
    if (missing || card.isEmpty()) {
        card.append();
        card.fieldByName(QStringLiteral("EGN")).setAsString(egn);
    } else {
        card.edit();
    }
    card.fieldByName(QStringLiteral("sluj_grad")).setAsString(address.Grad);
    card.fieldByName(QStringLiteral("sluj_adres")).setAsString(address.Adres);
    card.fieldByName(QStringLiteral("sluj_oblast")).setAsString(address.Oblast);
    card.fieldByName(QStringLiteral("sluj_PCode")).setAsString(address.PCode);
    try {
        card.post();
    } catch (...) {
        card.cancel(); // the run's dataset keeps no refused card
        throw;
    }
    if (m_run)
        m_run->SetCardAddress(egn, missing || card.recordCount() == 1
                                       ? std::optional(TRecalcLookups::StoredCardAddress(card))
                                       : std::nullopt);
}
