#pragma once

#include <QString>
#include <QStringList>
#include <QTableView>

class DataSetModel;

// The persons of a year in a report dialog: the distinct names and EGNs of the
// year's employee rows (Vid other than 1), read into the data module's spare query
// qryTemp1 with the year bound and shown in the given columns ("Име", then "ЕГН/ЛНЧ"
// when asked for). The current row follows the grid's.
class TPersonGrid : public QTableView
{
    Q_OBJECT
public:
    TPersonGrid(bool WithEGN, QWidget *Parent);
    ~TPersonGrid() override;

    // Reads the persons of the year again; the first becomes current.
    void Load(int Year);
    // The EGN of the current person; empty when there is none.
    QString CurrentEGN() const;

private:
    DataSetModel *m_model;
};
