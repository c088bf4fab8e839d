#pragma once

#include <QVariant>

#include "TableDecl.h"

// A value read from SQLite, as a field of the kind holds it (see DataField.h): empty
// text is null, whole numbers are truncated, dates and time stamps are read from their
// ISO text. For readers that step a plain query and must give the values a dataset's
// fields would give.
QVariant FieldValueFromSql(TFieldKind kind, const QVariant &stored);
// The same, taking the value read: a real of a number field and text of a text field
// are given on as they were read.
QVariant FieldValueFromSql(TFieldKind kind, QVariant &&stored);
