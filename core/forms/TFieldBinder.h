#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "DataSet.h"

class DataField;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class TQdDateEdit;

// Binds editing widgets to the fields of a dataset's current record, in the manner
// of QDataWidgetMapper with automatic submission:
// - The widgets show the current record's values whenever the dataset reports a
//   change (open, scroll, post, cancel, a field set by code); a closed dataset leaves
//   them blank. While a record is being edited, a widget whose text is not yet a
//   value (a number being typed) keeps the user's text.
// - A change the user makes in a widget is written to its field at once, which puts
//   the dataset into edit as the field's setter does. A number text that is not a
//   number yet waits for commit(). Line edits, check boxes and combo boxes report
//   only the user's changes (textEdited, clicked, activated); spin boxes and date
//   edits report any change not made by the binder. A form's code sets a value
//   through the field; the binder shows it.
// - Dirty state and "can post" are the dataset's: its modified flag and its state.
//   Checks are the dataset's: its before-post handlers and its own rules.
//
// A form keeps the binder as a member declared after the dataset, so that the
// binder goes first.
class TFieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit TFieldBinder(DataSet &dataSet, QObject *parent = nullptr);
    ~TFieldBinder() override;

    DataSet &dataSet() const { return m_dataSet; }

    // The field's text (DataField::asString / setAsString); an empty text is null
    // for a text field. An Alpha field limits the edit to its size.
    void bindText(QLineEdit *edit, const QString &fieldName);
    // A number typed strictly: an optional sign, digits and, for a real field with
    // decimals > 0, one point or comma followed by at most that many decimals. An
    // empty text is null. The edit accepts only what can become such a number
    // (TNumberValidator, a leading "-" as the sign); a pasted text that is no number
    // is refused with one message naming the field.
    void bindNumber(QLineEdit *edit, const QString &fieldName, int decimals);
    // A number in a spin box. When the box has a special value text, its minimum
    // stands for null; otherwise null shows as 0 (within the box's range).
    void bindNumber(QSpinBox *box, const QString &fieldName);
    void bindNumber(QDoubleSpinBox *box, const QString &fieldName);
    // A date, shown "dd.MM.yyyy". As the dataset reads a null date as the empty date
    // (30.12.1899), the edit's minimum is the empty date, shown blank (unless the form
    // set another special value text), and writing it clears the field.
    void bindDate(QDateEdit *edit, const QString &fieldName);
    // A date that may stay empty: null (or the empty date) shows blank, and a blank
    // edit clears the field. A text not yet a date is not written.
    void bindDate(TQdDateEdit *edit, const QString &fieldName);
    // A Boolean. Null shows partially checked, apart from false. The user may choose
    // null only when nullSelectable and the field is not required; otherwise a click
    // goes between true and false.
    void bindCheck(QCheckBox *box, const QString &fieldName, bool nullSelectable = false);
    // A code chosen in a list: each item's data is its code, compared as text with
    // the field's value. An item without data stands for null; a value without an
    // item selects no item. Only the user's choice (activated) is written: code sets
    // the field, not the box.
    void bindCode(QComboBox *box, const QString &fieldName);
    // The field's text (DataField::asString / setAsString) as the box's text: the item
    // of that text is selected (none when no item has it; an editable box still shows
    // the text). An item the user chooses (activated) or a text typed into an editable
    // box is written as bindText writes it. Typing adds no item to the box.
    void bindComboText(QComboBox *box, const QString &fieldName);
    // A number chosen in a group of exclusive buttons (radio buttons): each button's
    // id in the group is the value it stands for. The field's value (a real rounded
    // to the nearest whole number, a Boolean as 0 or 1) checks its button; null or a
    // value without a button checks the button of otherId, or none when no button has
    // that id. Only the user's click writes the id: showing a value writes nothing.
    void bindChoice(QButtonGroup *group, const QString &fieldName, int otherId = -1);

    // Shows the current record in every widget, dropping texts not yet written.
    void load();
    // Writes what the widgets still hold to the record buffer. Raises EDatabaseError
    // for a text that is no valid value, and what the field's setter raises.
    void commit();
    // commit() and the dataset's post(). A refusal (a before-post handler's veto,
    // a required field left empty, an invalid text) is shown as an error through
    // the message sink; the record stays in edit with the user's values. True when
    // the record was posted (or there was nothing to post).
    bool post();
    // Cancels the edit of the dataset and shows the record as it was.
    void cancel();

    // The record being edited has changes (the dataset's modified flag).
    bool isDirty() const;
    // The dataset is in edit or insert.
    bool canPost() const;

signals:
    // After the dataset reported a change and the widgets were refreshed: the form
    // updates its buttons from isDirty() and canPost().
    void dataSetChanged();

private:
    enum class Kind { Text, NumberText, Spin, DoubleSpin, Date, NullableDate, Check, Code, ComboText, Choice };
    struct Binding {
        Kind kind;
        // A widget, or the button group of a choice.
        QPointer<QObject> widget;
        QString fieldName;
        int decimals = 0;
        int otherId = -1;
        bool nullSelectable = false;
        // The widget holds a change not written to the field yet.
        bool pending = false;
    };

    Binding &add(Kind kind, QObject *widget, const QString &fieldName);
    void widgetChanged(int index);
    void keepNullUnselectable(Binding &binding);
    void refuse(Binding &binding, const QString &message);
    // Writes one binding's widget to its field; false when its text is no value yet.
    bool write(Binding &binding);
    // The value the widget holds (invalid for null); false for a text that is no value.
    bool widgetValue(const Binding &binding, const DataField &field, QVariant &value) const;
    void show(Binding &binding, const DataField *field);
    void showAll(bool keepPending);
    void dataSetNotified();

    DataSet &m_dataSet;
    std::vector<Binding> m_bindings;
    bool m_showing = false;
    int m_writing = -1;
    TDataSetState m_lastState = TDataSetState::Inactive;
    int m_lastRecNo = 0;
};
