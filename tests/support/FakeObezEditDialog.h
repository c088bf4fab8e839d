/*
 * Plays an edit window without a screen. The factory owns one window state, and each dialog it
 * creates forwards its setters and getters to that state by reference. Execute hands the state to
 * the script, which acts as the user; actions that call a handler write the state first, so the
 * handler reads the new values back through the dialog. The state outlives the dialog but is reset
 * by the next create, and the factory must outlive its dialogs.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "IObez.h"
#include "IObezEditDialog.h"
#include "QdValues.h"
#include "TAutoField.h"

// What an edit window showed and what the user did in it; kept by the factory so
// that a test reads it after the record freed its window.
struct FakeEditWindow
{
    struct Box
    {
        TAutoField field;
        QString text;
    };

    bool notAutoGen = false;
    bool useLastMonth = false;
    bool useLastMonthVisible = true;
    bool autoGenEnabled = true;
    bool optionsVisible = true;
    QString optionsCaption;
    TObezOptionsWindow optionsWindow = TObezOptionsWindow::Plain;
    IObez *obez = nullptr;
    QString caption;
    std::vector<Box> boxes;
    int generated = 0;
    int focused = 0;
    std::function<void()> onChange;
    std::function<bool(int)> onExit;

    // Null when no box has the tag; the first box wins if two share it. The pointer is into the
    // vector, so it is invalid after the next Generate.
    Box *box(int tag)
    {
        for (Box &b : boxes) {
            if (b.field.Tag == tag)
                return &b;
        }
        return nullptr;
    }
    QList<int> tags() const
    {
        QList<int> list;
        for (const Box &b : boxes)
            list << b.field.Tag;
        return list;
    }
    QStringList captions() const
    {
        QStringList list;
        for (const Box &b : boxes)
            list << b.field.Caption;
        return list;
    }
    // An unknown tag gives an empty text, just like an empty box.
    QString text(int tag) { return box(tag) ? box(tag)->text : QString(); }

    // ---- The user ----
    void type(int tag, const QString &text)
    {
        // An unknown tag is ignored here, yet enter still passes it to the exit handler.
        if (Box *b = box(tag))
            b->text = text;
    }
    // Types into the box and leaves it: true when the box passed its check.
    bool enter(int tag, const QString &text)
    {
        type(tag, text);
        // The handler must be set by now, since calling an empty std::function throws.
        return onExit(tag);
    }
    void chooseManual(bool manual)
    {
        notAutoGen = manual;
        onChange();
    }
    void chooseUseLastMonth(bool value)
    {
        useLastMonth = value;
        onChange();
    }
    void recalculate()
    {
        // The flag goes to the object before the change handler runs, so a recalculation started
        // there already sees it. Both the object and the handler must have been set.
        obez->SetForceRecalc(true);
        onChange();
    }
};

// The fake window: every call goes to the window state; the modal run plays the
// script (true: "Добре", false: "Отказ").
class FakeObezEditDialog final : public IObezEditDialog
{
public:
    using Script = std::function<bool(FakeEditWindow &)>;

    FakeObezEditDialog(FakeEditWindow &window, Script script)
        : m_w(window), m_script(std::move(script)) {}

    void SetNotAutoGen(bool Value) override { m_w.notAutoGen = Value; }
    bool NotAutoGen() const override { return m_w.notAutoGen; }
    void SetUseLastMonth(bool Value) override { m_w.useLastMonth = Value; }
    bool UseLastMonth() const override { return m_w.useLastMonth; }
    void SetUseLastMonthVisible(bool Visible) override { m_w.useLastMonthVisible = Visible; }
    void SetAutoGenEnabled(bool Enabled) override { m_w.autoGenEnabled = Enabled; }
    void SetOptionsFormClass(TObezOptionsWindow Window) override { m_w.optionsWindow = Window; }
    void SetOptionsButton(bool Visible, const QString &Caption) override
    {
        m_w.optionsVisible = Visible;
        m_w.optionsCaption = Caption;
    }
    void SetObez(IObez *Obez) override { m_w.obez = Obez; }
    void SetOnChange(std::function<void()> Handler) override { m_w.onChange = std::move(Handler); }
    void SetOnExit(std::function<bool(int)> Handler) override { m_w.onExit = std::move(Handler); }
    void SetCaption(const QString &Caption) override { m_w.caption = Caption; }

    void Generate(const std::vector<TAutoField> &Fields) override
    {
        m_w.boxes.clear();
        // Each box starts with its field's value as text; whatever was typed into the former boxes
        // is lost.
        for (const TAutoField &field : Fields)
            m_w.boxes.push_back({field, QdVarToStr(field.Value, 4)});
        ++m_w.generated;
    }
    // True after the first Generate, even if that call passed an empty list.
    bool HasFields() const override { return m_w.generated > 0; }
    QList<int> FieldTags() const override { return m_w.tags(); }
    QVariant GetValue(int Tag) const override
    {
        for (const FakeEditWindow::Box &b : m_w.boxes) {
            // A cleared box reads as null rather than as a converted empty text; other text is
            // converted by the field's own value type. A tag without a box is null too.
            if (b.field.Tag == Tag)
                return b.text.isEmpty() ? VarNull() : StrToVar(b.text, b.field.ValueType);
        }
        return VarNull();
    }
    QString FieldText(int Tag) const override { return m_w.text(Tag); }
    void SetFieldText(int Tag, const QString &Text) override { m_w.type(Tag, Text); }
    void FocusField(int Tag) override { m_w.focused = Tag; }

    // Without a script the window acts as cancelled.
    bool Execute() override { return m_script ? m_script(m_w) : false; }

private:
    FakeEditWindow &m_w;
    Script m_script;
};

// Makes fake windows over one window state, installed for its lifetime.
class FakeObezEditDialogFactory final : public IObezEditDialogFactory
{
public:
    explicit FakeObezEditDialogFactory(FakeObezEditDialog::Script script = {})
        : m_script(std::move(script)), m_guard(this) {}

    std::unique_ptr<IObezEditDialog> create() override
    {
        ++created;
        // Assigned in place, so dialogs refer to the same object each time. Two dialogs alive at
        // once would share it, and the second create would wipe what the first had set.
        window = FakeEditWindow();
        return std::make_unique<FakeObezEditDialog>(window, m_script);
    }

    FakeEditWindow window;
    int created = 0;

private:
    FakeObezEditDialog::Script m_script;
    ScopedObezEditDialogFactory m_guard;
};
