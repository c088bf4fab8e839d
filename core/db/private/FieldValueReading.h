#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "TableDecl.h"

// What a field of a kind gives for a value as the record buffer holds it (internal
// to core/db): the typed reading of DataField (see DataField.h), shared by every
// reader of the dataset layer so that a value reads the same through each.

QString FieldValueAsString(TFieldKind kind, const QVariant &value);
int FieldValueAsInteger(TFieldKind kind, const QVariant &value);
double FieldValueAsFloat(TFieldKind kind, const QVariant &value);
bool FieldValueAsBoolean(TFieldKind kind, const QVariant &value);
QDate FieldValueAsDate(TFieldKind kind, const QVariant &value);
QDateTime FieldValueAsDateTime(TFieldKind kind, const QVariant &value);
