#pragma once

#include <QString>

class DataSet;
class IMainWindowHost;

// Adds the civil-contract reports of "&Справки": the month's payroll sheet of civil
// contracts and the annual service note of a performer.
void AddGDReportCommands(IMainWindowHost &host);

// The documents of one civil contract, in the order of the contract list's "Печат".
enum class TGDDocument { Contract, ServiceNote, Account };
// "Граждански договор", "Служебна бележка", "Сметка за изплатени суми".
QString GDDocumentCaption(TGDDocument Document);
// Opens the document of the contract row (dolmGD: Godina, Nomer, Godina_mesec) in the
// browser, with the data module's folder, engine and firm.
void PrintGDDocument(TGDDocument Document, const DataSet &Contract);
