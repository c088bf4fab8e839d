#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "FolderDb.h"
#include "IDolmOperator.h"
#include "TActiveText.h"

class DataField;
class DataSet;
class TDolmOperator;
class TObezEnumerator;

// What the payslips are built with: the firm's database and engine, the firm's name
// and town for the heading and the always-empty field that a hidden payroll column
// reads (the data module's NullFloatField, see VedomField). The references outlive
// the report.
struct TFishServices {
    FolderDb Db;
    TDolmOperator &Engine;
    TFirmCaptions Firm;
    const DataField &NullField;
};

// The payslips of a month as a self-rendering report: Prepare builds every payslip
// once (under the wait cursor), RenderToFile lays the prepared payslips out side by
// side for the page asked for. Nomer 0 is every employee of the month, another number
// that employee's row. WithSobst widens each payslip by the employer's part, which
// needs an obligations build of each employee: the builds run in one transaction of
// Prepare's own, committed at the end, and a failure rolls all of them back.
class TFishActiveText : public TActiveText
{
public:
    TFishActiveText(const TFishServices &Services, int Godina, int Mesec, int Nomer, bool WithSobst, bool WithEGN);
    ~TFishActiveText() override;

    // "Фишове".
    QString GetTitle() override;
    // The page layout of the prepared payslips in CP1251 lines ended by CR LF.
    void RenderToFile(int charsPerRow, int rowsPerPage, const QString &fileName) override;
    // Reads the month's employee rows in key order and builds their payslips, ordered
    // by length.
    void Prepare() override;

    // The prepared payslips, each a list of lines, in their order on the pages.
    const QList<QStringList> &Fishove() const { return m_fishove; }

protected:
    // Builds the payslip of the dataset's current row into Fish.
    void BuildFish(const DataSet &Row, TObezEnumerator &Obezs, QStringList &Fish);

private:
    void buildAll();

    TFishServices m_services;
    int m_godina;
    int m_mesec;
    int m_nomer;
    bool m_withSobst;
    bool m_withEGN;
    QString m_firm;
    int m_brDni = 0;
    QList<QStringList> m_fishove;
};
