#pragma once

#include <QString>

// What the checks before a declaration ask of the main window: keeping the
// information bar still while the sheet is walked, and showing where the data are
// wrong. The main window implements it; tests give a fake.
class IPreCheckView
{
public:
    virtual ~IPreCheckView() = default;

    // True: the information bar is not refreshed after the sheet's scrolls; false:
    // it is again.
    virtual void SetSuppressInfoRefresh(bool Suppress) = 0;
    // Opens the page "ExtVedom" of the information bar (its side-bar button goes down).
    virtual void ShowExtVedomPage() = 0;
    // Gives the focus to the page's control of the field: "Familia", "Iniciali",
    // "PostCode", "LN4_DataRazdane", "LN4_Pol", "Oblast", "Naseleno" or "Adres".
    virtual void FocusExtVedomControl(const QString &FieldName) = 0;
    // Gives the focus to the grid, on the field's column of the current row.
    virtual void FocusGridColumn(const QString &FieldName) = 0;
};
