#pragma once

#include <QAbstractTableModel>

class TGDMonths;

// The month grid of the contract editor over the months held in memory: "Година" and
// "Месец" read-only, then "Сума", "Обл. част", "Др.правоотн.?" ("ИМА"/"НЯМА") and
// "Друг ос.доход". A changed sum fills the taxable part by the year's rule.
class TGDMonthsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColYear, ColMonth, ColSuma, ColObl4ast, ColImaDrDohodi, ColDrugOsigDohod, ColumnCount };
    static constexpr int PickListRole = Qt::UserRole + 1;

    TGDMonthsModel(TGDMonths &Months, QObject *parent = nullptr);

    // The editor's year and the performer's disability, for the taxable part.
    void SetRule(int Year, bool Disabled);
    // The months were laid out again.
    void Reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A sum or a taxable part changed: the totals are recomputed.
    void totalsChanged();

private:
    TGDMonths &m_months;
    int m_year = 0;
    bool m_disabled = false;
};
