#pragma once

#include <functional>

#include <QString>

class FolderDb;
class QWidget;

// Asks for the file's name, offering the suggested one; empty when cancelled.
using TChooseMassPaymentFile = std::function<QString(const QString &Suggested)>;
// Opens the accounts editor, starting with the EGN.
using TEditSmetki = std::function<void(const QString &EGN)>;

// The mass payment of a month: the persons paid by bank without a valid salary
// account are listed, and the clerk may enter their accounts (then the month is read
// again); without transfers the clerk is told so; else the count and the total are
// confirmed, the file's name is asked and the file is written whole. False when the
// clerk stopped before the file was written.
bool RunMassPayment(const FolderDb &Db, int Godina, int Mesec, const TChooseMassPaymentFile &ChooseFile,
                    const TEditSmetki &EditSmetki);

// "Генериране на файл за масови плащания": the month chosen in the period chooser
// (preset with the shown month), then RunMassPayment with the save-file dialog and
// the accounts editor.
bool MasPlatClick(QWidget *Parent);
