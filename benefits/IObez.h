#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A benefit record as the kind computations and the edit window see it. The record
// (TObez) implements it and outlives every use its kind and its window make of it.
// There is no reader of the employer's sum.
class IObez
{
public:
    virtual ~IObez() = default;

    virtual int GetMesec() const = 0;           // 1..12
    virtual int GetGodina() const = 0;
    virtual QDate GetGodinaMesec() const = 0;   // the month's first day
    virtual QString GetEGN() const = 0;
    virtual int GetBrDni() const = 0;
    virtual int GetBrDniRL() const = 0;
    virtual long double GetSuma() const = 0;
    virtual bool GetNotAutoGen() const = 0;
    virtual bool GetUseLastMonth() const = 0;
    // Argument 1..10; raises "Invalid argument index" for any other number.
    virtual QVariant GetArg(int Index) const = 0;
    virtual bool GetForceRecalc() const = 0;
    virtual void SetForceRecalc(bool Value) = 0;
    // The first argument whose name equals Name without regard to case; a Null
    // argument reads as Null. An unknown name raises an error.
    virtual QVariant GetValueByName(const QString &Name) const = 0;
    virtual void SetValueByName(const QString &Name, const QVariant &Value) = 0;
};
