#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QVariant>

#include "TAutoField.h"

class QLineEdit;
class QWidget;
class TAutoFieldLayout;
class TAutoInternalField;

// The field generator: builds one label ("<Caption>:") above one edit box per field
// description on a panel, placed by PlaceAutoFields, and reads the boxes back by
// tag. The panel's width must be fixed before the first Generate.
//
// The exit handler runs when the user leaves a generated box (its focus goes
// elsewhere), but not when the window loses activation or a popup opens, and never
// while another exit handler runs: a handler's own warning or refocusing starts no
// other. It gives false when it refused the entry.
class TAutoFieldGen : public QObject
{
    Q_OBJECT
public:
    using ExitHandler = std::function<bool(QLineEdit *Sender)>;

    // Margin 10, spacing 15, no fields, no exit handler.
    explicit TAutoFieldGen(QObject *parent = nullptr);
    ~TAutoFieldGen() override;

    int Margin() const { return m_margin; }
    int Spacing() const { return m_spacing; }
    void SetSpacing(int Pixels);
    void SetOnExit(ExitHandler Handler) { m_onExit = std::move(Handler); }

    // Hides and frees the boxes of an earlier call, then builds the new ones on the
    // panel, in list order.
    void Generate(QWidget *Parent, const std::vector<TAutoField> &Fields);
    // The text of the first box with the tag converted by its type (StrToVar); Null
    // when no box has the tag and for a box whose text is blank.
    QVariant GetValue(int Tag) const;
    // The first box with the tag; nullptr without one.
    QLineEdit *EditOf(int Tag) const;
    // The tag of a generated box; 0 for any other widget.
    int TagOf(const QWidget *Edit) const;
    int FieldCount() const { return int(m_fields.size()); }
    const std::vector<std::unique_ptr<TAutoInternalField>> &Fields() const { return m_fields; }

    // Runs the exit handler of the generated box that has the focus; true when no
    // generated box has it or the handler accepted the entry.
    bool RunExitOfFocused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runExit(QLineEdit *Edit);

    int m_margin = 10;
    int m_spacing = 15;
    std::vector<std::unique_ptr<TAutoInternalField>> m_fields;
    ExitHandler m_onExit;
    bool m_inExit = false;
};
