#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QVariant>

#include "TAutoField.h"
#include "TObezOptionsWindow.h"

class IObez;

// The window in which a benefit record is edited ("Обезщетение"), as the record
// sees it: the choice between automatic and manual computation, the continuation
// from last month, the kind's options button, the boxes generated from field
// descriptions and read back by tag, and the modal run. The program installs the
// widget implementation through SetObezEditDialogFactory; tests install a fake.
class IObezEditDialog
{
public:
    virtual ~IObezEditDialog() = default;

    // Manual computation (the radio button "Ръчно изчисляване" checked) or automatic
    // ("Автоматично изчисляване").
    virtual void SetNotAutoGen(bool Value) = 0;
    virtual bool NotAutoGen() const = 0;
    // The check box "Продължение от миналия месец".
    virtual void SetUseLastMonth(bool Value) = 0;
    virtual bool UseLastMonth() const = 0;
    virtual void SetUseLastMonthVisible(bool Visible) = 0;
    // Enables or disables the choice of automatic computation (a kind entered by
    // hand only forces manual).
    virtual void SetAutoGenEnabled(bool Enabled) = 0;
    // The options window the options button opens, and the button: shown with the
    // caption, or hidden.
    virtual void SetOptionsFormClass(TObezOptionsWindow Window) = 0;
    virtual void SetOptionsButton(bool Visible, const QString &Caption) = 0;
    // The record shown (not owned; it outlives the window).
    virtual void SetObez(IObez *Obez) = 0;
    // Called after the user changes the mode or the continuation, or asks for a
    // recalculation ("Преизчисли", which first sets the record's ForceRecalc).
    virtual void SetOnChange(std::function<void()> Handler) = 0;
    // Called with the box's tag when the user leaves a generated box; also for the
    // box being typed in when "Добре" is pressed, before the window closes. The
    // handler gives false when it refused the entry (warning shown, text restored,
    // box focused): "Добре" then leaves the window open.
    virtual void SetOnExit(std::function<bool(int Tag)> Handler) = 0;
    virtual void SetCaption(const QString &Caption) = 0;

    // ---- The generated boxes ----
    // Replaces the boxes of an earlier call by one labelled box per description, in
    // order.
    virtual void Generate(const std::vector<TAutoField> &Fields) = 0;
    // True once boxes were generated.
    virtual bool HasFields() const = 0;
    // The tags of the boxes, in order.
    virtual QList<int> FieldTags() const = 0;
    // The text of the first box with the tag converted by its ValueType (StrToVar);
    // Null for a tag without a box and for an empty box.
    virtual QVariant GetValue(int Tag) const = 0;
    // The text of the first box with the tag (empty without one), set it, focus it.
    virtual QString FieldText(int Tag) const = 0;
    virtual void SetFieldText(int Tag, const QString &Text) = 0;
    virtual void FocusField(int Tag) = 0;

    // Shows the window modally: true when it closed with "Добре", false with "Отказ".
    virtual bool Execute() = 0;
};

// Makes the edit windows.
class IObezEditDialogFactory
{
public:
    virtual ~IObezEditDialogFactory() = default;
    virtual std::unique_ptr<IObezEditDialog> create() = 0;
};

// Installs a factory (not owned); nullptr removes it. Returns the previous one.
IObezEditDialogFactory *SetObezEditDialogFactory(IObezEditDialogFactory *Factory);
// True while a factory is installed.
bool ObezEditDialogInstalled();
// A new window from the installed factory; nullptr when none is installed.
std::unique_ptr<IObezEditDialog> CreateObezEditDialog();

// Installs a factory for one scope and restores the previous one.
class ScopedObezEditDialogFactory
{
public:
    explicit ScopedObezEditDialogFactory(IObezEditDialogFactory *Factory)
        : m_previous(SetObezEditDialogFactory(Factory)) {}
    ~ScopedObezEditDialogFactory() { SetObezEditDialogFactory(m_previous); }
    ScopedObezEditDialogFactory(const ScopedObezEditDialogFactory &) = delete;
    ScopedObezEditDialogFactory &operator=(const ScopedObezEditDialogFactory &) = delete;

private:
    IObezEditDialogFactory *m_previous;
};
