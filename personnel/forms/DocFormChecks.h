#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "DialogButtons.h"
#include "DocCheck.h"
#include "HrDocuments.h"

class QDate;
class QDialog;
class QWidget;
class TDocValueList;
class TQdDateEdit;
struct TDocFormServices;

// The button row of a document dialog: "Създаване" (btn_Create), which leaves the
// closing to the dialog, and "Отказ" (btn_Cancel). Enter presses "Създаване" when
// AsDefault.
DialogButtons NewCreateButtons(QDialog *Form, bool AsDefault = true);

// Shows a refused input of a document dialog as a warning and focuses its control
// (found by object name under Form); true when there was one.
bool RefuseDocInput(QWidget *Form, const std::optional<TDocCheck> &Refused);

// The date an edit holds; null for a blank one.
QDate DocDateOf(const TQdDateEdit *Edit);

// Builds the value list (its EQdException is shown as an error and stops) and opens
// the new document in the editor, which stores it; true when the editor was shown.
bool ShowNewDocument(QWidget *Form, const TDocFormServices &Services, const std::function<TDocValueList()> &Values,
                     const QString &TemplateName, const TDolmDocAddInfo &Info);
