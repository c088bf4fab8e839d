// The edit window of a benefit record: its boxes, the mode handler and the check of
// a box the user leaves.

#include "TObez.h"

#include <vector>

#include "EQdException.h"
#include "IObezEditDialog.h"
#include "InternalObezTable.h"
#include "ObezArgText.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdValues.h"
#include "TAutoField.h"
#include "TObezVid.h"

namespace {

constexpr int s_confirmed = 1;
constexpr int s_cancelled = 2;

// The types for which a blank box counts as 0; dates and strings are not among them.
bool isNumberType(int fieldType)
{
    return fieldType == ftSmallint || fieldType == ftInteger || fieldType == ftWord
           || fieldType == ftFloat || fieldType == ftCurrency;
}

QString numberText(const QVariant &value)
{
    return QdVarToStr(value, 4);
}

// A sum read back from the window: 0 when it is no number.
long double sumOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
}

} // namespace

// Sets up the window from the record and its kind, runs it and copies the confirmed values back.
// The handlers keep this and a reference to the dialog, so both must outlive Execute; the dialog
// is owned here until the method returns. Through them modeChanged and checkEditField write into
// the record while the window is still open.
int TObez::Edit()
{
    const std::unique_ptr<IObezEditDialog> dialog = CreateObezEditDialog();
    if (!dialog)
        return s_cancelled;
    const TObezVid &vid = kind();
    IObezEditDialog &d = *dialog;

    d.SetUseLastMonth(m_useLastMonth);
    d.SetNotAutoGen(m_notAutoGen);
    if (vid.IsManualOnly()) {
        d.SetNotAutoGen(true);
        d.SetAutoGenEnabled(false);
    }
    if (vid.HasOptions()) {
        d.SetOptionsFormClass(vid.GetOptionsFormClass());
        d.SetOptionsButton(true, vid.GetOptionsCaption());
    } else {
        d.SetOptionsButton(false, QString());
    }
    d.SetObez(this);
    // The handlers are attached after the mode flags are set, so setting those cannot run
    // modeChanged and its recomputation.
    d.SetOnChange([this, &d] { modeChanged(d); });
    d.SetOnExit([this, &d](int Tag) { return checkEditField(d, Tag); });
    FillEditFields(d, true);
    d.SetCaption(vid.IME());
    d.SetUseLastMonthVisible(vid.CanUseLastMonth() && !vid.IsManualOnly());

    if (!d.Execute())
        return s_cancelled;

    m_notAutoGen = d.NotAutoGen();
    m_useLastMonth = d.UseLastMonth();
    for (int tag = 1; tag <= 10; ++tag) {
        const QVariant value = d.GetValue(tag);
        // A Null from the window means there is nothing to take over, and the record's value
        // stays. The same holds for the days and sums below.
        if (!IsNullObezArg(value))
            SetArg(tag, value);
    }
    const QVariant brDni = d.GetValue(TAutoField::TagBrDni);
    if (!IsNullObezArg(brDni))
        m_brDni = VarToIntDef(brDni);
    const QVariant brDniRL = d.GetValue(TAutoField::TagBrDniRL);
    if (!IsNullObezArg(brDniRL))
        m_brDniRL = VarToIntDef(brDniRL);
    const QVariant suma = d.GetValue(TAutoField::TagSuma);
    if (!IsNullObezArg(suma))
        m_suma = sumOf(suma);
    const QVariant sumaRL = d.GetValue(TAutoField::TagSumaRL);
    if (!IsNullObezArg(sumaRL))
        m_sumaRL = sumOf(sumaRL);
    return s_confirmed;
}

void TObez::FillEditFields(IObezEditDialog &Dialog, bool Rebuild)
{
    // checkEditField asks for a rewrite in place, as the user is just leaving one of these boxes.
    // modeChanged asks for a rebuild, because the mode decides which arguments have a box.
    if (!Rebuild && Dialog.HasFields()) {
        for (const int tag : Dialog.FieldTags()) {
            switch (tag) {
            case TAutoField::TagBrDni:
                Dialog.SetFieldText(tag, numberText(m_brDni));
                break;
            case TAutoField::TagBrDniRL:
                Dialog.SetFieldText(tag, numberText(m_brDniRL));
                break;
            case TAutoField::TagSuma:
                Dialog.SetFieldText(tag, numberText(double(m_suma)));
                break;
            case TAutoField::TagSumaRL:
                Dialog.SetFieldText(tag, numberText(double(m_sumaRL)));
                break;
            default:
                Dialog.SetFieldText(tag, QdVarToStr(Dialog.GetValue(tag), 4));
                break;
            }
        }
        return;
    }

    const TObezVid &vid = kind();
    // A deduction has no days and a single sum, so it gets neither the two days boxes nor the
    // second sum box.
    const bool deduction = vid.GetInternalVid() == ObezInternal::Udrujka;
    std::vector<TAutoField> fields;
    if (!deduction) {
        fields.push_back({TAutoField::TagBrDni, ftInteger, QStringLiteral("Брой дни(ФРЦ)"), 60, m_brDni});
        fields.push_back({TAutoField::TagBrDniRL, ftInteger, QStringLiteral("Брой дни(р-л)"), 60, m_brDniRL});
    }
    const TObezVidArgs &defs = vid.GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        const TObezVidArg &arg = defs[i];
        // ManualOnly arguments appear only while NotAutoGen is set. Slot i gets tag i + 1, the
        // number GetArg and SetArg expect, so the box of slot 0 has tag 1.
        if (!arg.isUsed() || arg.has(TObezVidArg::NeverShown)
            || (!m_notAutoGen && arg.has(TObezVidArg::ManualOnly)))
            continue;
        fields.push_back({i + 1, arg.FieldType, arg.Caption, arg.Width, m_args[i]});
    }
    fields.push_back({TAutoField::TagSuma, ftFloat,
                      deduction ? QStringLiteral("Сума") : QStringLiteral("Сума за с-ка на СО"), 200,
                      double(m_suma)});
    if (!deduction)
        fields.push_back({TAutoField::TagSumaRL, ftFloat, QStringLiteral("Сума за с-ка на работ."), 200,
                          double(m_sumaRL)});
    Dialog.Generate(fields);
}

// Both flags are copied first: Recalc reads UseLastMonth, and the choice of boxes reads
// NotAutoGen. The rebuild comes after Recalc so that the new boxes show computed values.
void TObez::modeChanged(IObezEditDialog &Dialog)
{
    m_notAutoGen = Dialog.NotAutoGen();
    m_useLastMonth = Dialog.UseLastMonth();
    Recalc();
    FillEditFields(Dialog, true);
    // Lowered only now, so the kind can still see the flag during the computation; if Recalc
    // throws, it stays as it was.
    m_forceRecalc = false;
}

// The default branch relies on a tag of 1 to 10; checkEditField has returned for other tags before
// it calls this.
QString TObez::restoredText(int Tag) const
{
    switch (Tag) {
    case TAutoField::TagBrDni:
        return numberText(m_brDni);
    case TAutoField::TagBrDniRL:
        return numberText(m_brDniRL);
    case TAutoField::TagSuma:
        return numberText(double(m_suma));
    case TAutoField::TagSumaRL:
        return numberText(double(m_sumaRL));
    default:
        return QdVarToStr(m_args[Tag - 1], 4);
    }
}

// Checks the text in both modes but stores it differently. With NotAutoGen set, the value goes
// into the record and nothing is computed. Otherwise only a days box is stored, followed by a
// recomputation, and sums and arguments are accepted without being stored here.
bool TObez::checkEditField(IObezEditDialog &Dialog, int Tag)
{
    const TObezVid &vid = kind();
    int fieldType = ftString;
    QString warning;
    switch (Tag) {
    case TAutoField::TagBrDni:
    case TAutoField::TagBrDniRL:
        fieldType = ftInteger;
        warning = QStringLiteral("Въведете коректен брой дни");
        break;
    case TAutoField::TagSuma:
    case TAutoField::TagSumaRL:
        fieldType = ftFloat;
        warning = QStringLiteral("Въведете коректна сума");
        break;
    default:
        if (Tag < 1 || Tag > 10)
            return true;
        fieldType = vid.GetArgDefs()[Tag - 1].FieldType;
        warning = fieldType == ftDateTime ? QStringLiteral("Въведете коректна дата")
                                          : QStringLiteral("Въведете коректно число");
        break;
    }

    QString text = Dialog.FieldText(Tag);
    // A blank days box becomes "0" and is stored as 0 instead of being refused. A blank date is
    // not replaced and goes to the conversion check as it is.
    if (isNumberType(fieldType) && text.trimmed().isEmpty()) {
        text = QStringLiteral("0");
        Dialog.SetFieldText(Tag, text);
    }
    // Texts of other types, strings among them, are accepted unchecked.
    const bool checked = isNumberType(fieldType) || fieldType == ftDateTime;
    if (checked && !ArgTextConverts(text, fieldType)) {
        ShowWarning(warning);
        // A refused entry never reached the record, so the text put back is the value the record
        // still holds.
        Dialog.SetFieldText(Tag, restoredText(Tag));
        Dialog.FocusField(Tag);
        return false;
    }

    if (m_notAutoGen) {
        switch (Tag) {
        case TAutoField::TagBrDni:
            m_brDni = VarToIntDef(text);
            break;
        case TAutoField::TagBrDniRL:
            m_brDniRL = VarToIntDef(text);
            break;
        case TAutoField::TagSuma:
            m_suma = TextToFloatDef(text, 0);
            break;
        case TAutoField::TagSumaRL:
            m_sumaRL = TextToFloatDef(text, 0);
            break;
        default:
            try {
                SetArg(Tag, StrToVar(text, fieldType));
            } catch (const EQdException &) {
                // An argument whose text cannot be converted is stored as Null, as in a load.
                SetArg(Tag, VarNull());
            }
            break;
        }
        return true;
    }
    if (Tag != TAutoField::TagBrDni && Tag != TAutoField::TagBrDniRL)
        return true;
    if (Tag == TAutoField::TagBrDni)
        m_brDni = VarToIntDef(text);
    else
        m_brDniRL = VarToIntDef(text);
    // The entered days are input to the computation, whose result then replaces them. The rewrite
    // below shows what came out, which may differ from what was typed.
    Recalc();
    FillEditFields(Dialog, false);
    return true;
}
