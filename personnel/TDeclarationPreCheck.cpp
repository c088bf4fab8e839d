/*
 * Decides whether a declaration may be made by testing the firm, then the payroll rows, then the
 * attendance form, and stops at the first failure so that the user deals with one problem at a
 * time. CheckRow only reads a row and describes what is wrong. checkRows moves the cursor, and
 * turns that description into an opened page, a focused field and a warning. The information bar
 * stays suppressed for the whole run, including while messages are shown.
 */
#include "TDeclarationPreCheck.h"

#include <memory>
#include <utility>

#include "DataSet.h"
#include "IPreCheckView.h"
#include "IWaitingForm.h"
#include "InsurableThresholds.h"
#include "PersonNames.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "QdText.h"
#include "ScopedDisableControls.h"
#include "TDolmOperator.h"

namespace {

const QString s_cyrillicOnly = QStringLiteral("Използвайте само кирилица");

QString text(const DataSet &row, const char *field)
{
    return row.fieldByName(QString::fromLatin1(field)).asString();
}

TPreCheckFailure onPage(const char *field, const QString &warning)
{
    return TPreCheckFailure{QString::fromLatin1(field), warning, false};
}

TPreCheckFailure inGrid(const char *field, const QString &warning)
{
    return TPreCheckFailure{QString::fromLatin1(field), warning, true};
}

// Keeps the information bar still for a scope.
class SuppressInfoRefresh
{
public:
    // Tied to the object's lifetime, so an early return or an exception also lifts the
    // suppression. The destructor sets the flag to false whatever it was before, so these scopes
    // must not be nested.
    explicit SuppressInfoRefresh(IPreCheckView &view) : m_view(view) { m_view.SetSuppressInfoRefresh(true); }
    ~SuppressInfoRefresh() { m_view.SetSuppressInfoRefresh(false); }
    // The end of a copy would lift the suppression while the first object still needs it.
    SuppressInfoRefresh(const SuppressInfoRefresh &) = delete;
    SuppressInfoRefresh &operator=(const SuppressInfoRefresh &) = delete;

private:
    IPreCheckView &m_view;
};

} // namespace

TDeclarationPreCheck::TDeclarationPreCheck(TDolmOperator &Op, IPreCheckView &View, TCreatePrisForm CreatePrisForm)
    : m_op(Op), m_view(View), m_createPrisForm(std::move(CreatePrisForm))
{
}

bool TDeclarationPreCheck::CheckBeforeDeclaration(DataSet &Sheet, const QDate &MonthDate)
{
    const SuppressInfoRefresh suppress(m_view);
    const int year = MonthDate.year();
    // The order matters: && skips the later checks after a failure, so the rows are not walked for
    // a firm that cannot declare.
    return checkFirm(year) && checkRows(Sheet, year) && checkAttendance(Sheet, MonthDate);
}

bool TDeclarationPreCheck::checkFirm(int Year)
{
    if (m_op.GetFirmaBulstat().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Не сте задали булстат на фирмата\n\r\n\rМожете да го направите от "
                                   "\"Настройки -> Данни за фирмата\""));
        return false;
    }
    TFirmaInfo firma;
    m_op.GetFirmaInfo(firma);
    // A result of 0 counts as no activity row for the year.
    if (ActivityRowOf(qint16(Year), 0, ThresholdFirmOf(firma), {}) == 0) {
        ShowWarning(QStringLiteral("Не сте задали \"Пореден номер на осн.икон.дейност на осигурителя\"\n\r\n\r"
                                   "Можете да го направите от \"Настройки -> Данни за фирмата\""));
        return false;
    }
    return true;
}

bool TDeclarationPreCheck::checkRows(DataSet &Sheet, int Year)
{
    // Declared outside the block so that it outlives the progress window. The warning then appears
    // after that window is gone and the sheet's controls are enabled, which focusing a field
    // needs.
    std::optional<TPreCheckFailure> failure;
    {
        std::unique_ptr<IWaitingForm> progress =
            CreateWaitingForm(QStringLiteral("Проверка на данните..."), true, true, Sheet.recordCount());
        progress->Show();
        const ScopedDisableControls disabled(Sheet);
        // Must be read before first() moves the cursor.
        const int startRow = Sheet.recNo();
        for (Sheet.first(); !Sheet.eof(); Sheet.next()) {
            failure = CheckRow(Sheet, Year);
            if (failure)
                break;
            progress->StepBy(1);
        }
        // After a failure the cursor stays on the failing row, so the page shows the person the
        // warning is about. A position of 0 or less is no row to return to.
        if (!failure && startRow > 0)
            Sheet.moveTo(startRow);
    }
    if (!failure)
        return true;
    m_view.ShowExtVedomPage();
    if (failure->GridColumn) {
        ShowWarning(failure->Warning);
        m_view.FocusGridColumn(failure->Field);
    } else {
        m_view.FocusExtVedomControl(failure->Field);
        ShowWarning(failure->Warning);
    }
    return false;
}

bool TDeclarationPreCheck::checkAttendance(const DataSet &Sheet, const QDate &MonthDate)
{
    if (!m_createPrisForm || Sheet.isEmpty())
        return true;
    const std::unique_ptr<IAttendanceMonthForm> form = m_createPrisForm(MonthDate);
    if (!form)
        return false;
    if (form->AllCorrect())
        return true;
    ShowInfo(QStringLiteral("Присъствената форма за месеца не е попълнена коректно \r\n\r\n"
                            "Моля коригирайте я преди да се генерира декларация 1"));
    // Gives false even if the user has just corrected the form; the check must be started again,
    // and AllCorrect is then asked anew.
    form->ShowModal();
    return false;
}

// Fields are tested in a fixed order and the first fault ends the test, so a row with several
// faults reports them one per run.
std::optional<TPreCheckFailure> TDeclarationPreCheck::CheckRow(const DataSet &Row, int Year)
{
    const QString familia = text(Row, "Familia");
    // Spaces alone count as empty. Emptiness comes before the alphabet test, so a blank field gets
    // the message asking for a value.
    if (familia.trimmed().isEmpty())
        return onPage("Familia", QStringLiteral("Въведете фамилия"));
    if (!IsCyrillicText(familia))
        return onPage("Familia", s_cyrillicOnly);

    const QString iniciali = text(Row, "Iniciali");
    // The text is not trimmed, so a space counts as one of the two characters.
    if (iniciali.size() != 2)
        return onPage("Iniciali", QStringLiteral("Въведете инициали (два знака)"));
    if (!IsCyrillicText(iniciali))
        return onPage("Iniciali", s_cyrillicOnly);

    // Checked as text made from the number, which admits 1000 to 9999. 999 has three characters,
    // and -123 has four, which is why the minus sign needs its own test.
    const QString postCode = QString::number(Row.fieldByName(QStringLiteral("PostCode")).asInteger());
    if (postCode.size() != 4 || postCode.startsWith(QLatin1Char('-')))
        return onPage("PostCode", QStringLiteral("Въведете коректен пощенски код ") + postCode);

    // Birth date and sex are required only for rows with this flag; for the others they may stay
    // empty.
    if (Row.fieldByName(QStringLiteral("LN4_IsLN4")).asBoolean()) {
        const DataField &birth = Row.fieldByName(QStringLiteral("LN4_DataRazdane"));
        // Null is tested first, so asDate is called only on a field with a value; a stored empty
        // date also counts as missing.
        if (birth.isNull() || IsEmptyDate(birth.asDate()))
            return onPage("LN4_DataRazdane", QStringLiteral("Въведете дата на раждане"));
        if (Row.fieldByName(QStringLiteral("LN4_Pol")).isNull())
            return onPage("LN4_Pol", QStringLiteral("Задайте пол"));
    }

    const QString oblast = text(Row, "Oblast");
    if (oblast.trimmed().isEmpty())
        return onPage("Oblast", QStringLiteral("Въведете област"));
    if (!IsCyrillicText(oblast))
        return onPage("Oblast", s_cyrillicOnly);
    // Comes last, so a region typed in another alphabet gets the more precise message about
    // Cyrillic.
    if (!IsValidOblast(oblast))
        return onPage("Oblast", QStringLiteral("Невалидна област. Задайте област от номенклатурата."));

    const QString naseleno = text(Row, "Naseleno");
    if (naseleno.trimmed().isEmpty())
        return onPage("Naseleno", QStringLiteral("Въведете населено място"));
    if (!IsCyrillicText(naseleno))
        return onPage("Naseleno", s_cyrillicOnly);

    if (text(Row, "Adres").trimmed().isEmpty())
        return onPage("Adres", QStringLiteral("Въведете адрес"));

    // These two codes are required from 2003 on; rows of earlier years pass without them.
    if (Year >= 2003) {
        const int kvaGr = Row.fieldByName(QStringLiteral("Osi_renKvaGr")).asInteger();
        if (kvaGr < 1 || kvaGr > 9)
            return inGrid("Osi_renKvaGr", QStringLiteral("Задайте код на квал.група от 1 до 9"));
        // Compared as text, so a leading zero counts: "0111" passes and "111" fails.
        const QString ikonD = text(Row, "Osi_renIkonD").trimmed();
        if (ikonD.isEmpty() || ikonD == QLatin1String("0") || ikonD.size() != 4)
            return inGrid("Osi_renIkonD",
                          QStringLiteral("Задайте валиден код на икон. дейност. Трябва да е 4 знака."));
    }
    return std::nullopt;
}
