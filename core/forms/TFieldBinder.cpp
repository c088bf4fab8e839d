/*
 * Ties widgets to the fields of one DataSet in both directions. An edit by the user reaches
 * widgetChanged with the index of its binding, and write passes the widget's value to the field; a
 * notice from the data set reaches dataSetNotified, which shows the fields again through showAll
 * and show. m_showing keeps values set by code from being written back, and m_writing keeps a
 * widget from being redrawn by its own write. A text that cannot be written yet stays pending
 * until commit tries it again, which post does before it posts the data set.
 */
#include "TFieldBinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "DataField.h"
#include "EDatabaseError.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "TNumberValidator.h"
#include "TQdDateEdit.h"

namespace {

// These kinds take no decimals, and their texts must fit an int.
bool isWholeNumberField(const DataField &field)
{
    return field.kind() == TFieldKind::Integer || field.kind() == TFieldKind::AutoInc;
}

// The decimals a number text may have for the field.
int decimalsFor(const DataField &field, int decimals)
{
    return isWholeNumberField(field) ? 0 : std::max(0, decimals);
}

// With 2 decimals the pattern takes "-12", "12.5" and "12,50" but not "12." or ".5"; with 0 it
// takes a sign and digits only. It is anchored, so the text has to match as a whole.
QString numberPattern(int decimals)
{
    QString pattern = QStringLiteral("[+-]?\\d+");
    if (decimals > 0)
        pattern += QStringLiteral("(?:[.,]\\d{1,%1})?").arg(decimals);
    return QRegularExpression::anchoredPattern(pattern);
}

// A number text read strictly; false for a text that is no number (yet).
bool parseNumber(const QString &text, const DataField &field, int decimals, QVariant &value)
{
    // On false the caller's value is left as it was; widgetValue relies on this and clears it
    // beforehand.
    const QRegularExpression strict(numberPattern(decimalsFor(field, decimals)));
    if (!strict.match(text).hasMatch())
        return false;
    if (isWholeNumberField(field)) {
        bool ok = false;
        // Read as 64 bits first, so that 3000000000 is seen to be too large for an int; a number
        // too long even for that clears ok.
        const qlonglong number = text.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<int>::min()
            || number > std::numeric_limits<int>::max())
            return false;
        value = int(number);
        return true;
    }
    QString normal = text;
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    value = normal.toDouble();
    return true;
}

// The text of a number field with at most the given decimals, without trailing zeros.
QString numberText(const DataField &field, int decimals)
{
    if (field.isNull())
        return QString();
    if (isWholeNumberField(field))
        return QString::number(field.asInteger());
    const int places = decimalsFor(field, decimals);
    QString text = QString::number(double(RoundToDecimals(field.asFloat(), places)), 'f', places);
    // With 2 places 1.5 is printed as "1.50" and cut to "1.5", while 2 goes from "2.00" over "2."
    // to "2". Without a point nothing is cut, or "100" would become "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value such as -0.001, rounded to 2 places, can arrive here as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The edit accepts only what can still become a number with the decimals (a sign and
// a decimal comma included). A pasted text that is no number is reported once, naming
// the field, after the paste has settled.
void setNumberValidator(QLineEdit *edit, int decimals, const QString &fieldName)
{
    // show calls this at each redraw; a validator with the right decimals is kept instead of being
    // replaced every time.
    const auto *current = qobject_cast<const TNumberValidator *>(edit->validator());
    if (current && current->Decimals() == decimals)
        return;
    auto *validator = new TNumberValidator(decimals, true, edit);
    validator->SetCommaAllowed(true);
    validator->SetRefusedText([edit, fieldName](const QString &text) {
        // The edit is the context of the queued call, so the report is dropped if the edit is
        // destroyed first. The text and the name are captured by value because this function has
        // returned by then.
        QMetaObject::invokeMethod(edit, [text, fieldName] {
            HandleApplicationException(std::make_exception_ptr(InvalidFieldValueError(text, fieldName)));
        }, Qt::QueuedConnection);
    });
    edit->setValidator(validator);
}

// The button of the field's value checked, else the button of otherId, else none.
void showChoice(QButtonGroup *group, const DataField *field, int otherId)
{
    QAbstractButton *button = nullptr;
    if (field && !field->isNull()) {
        // A logical field gives id 0 or 1; other kinds are rounded to the nearest whole number, as
        // the ids are integers.
        const int value = field->kind() == TFieldKind::Logical ? int(field->asBoolean())
                                                               : int(std::lround(field->asFloat()));
        button = group->button(value);
    }
    if (!button)
        button = group->button(otherId);
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group unchecks its last button only while it is not exclusive.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton *each : group->buttons())
        each->setChecked(false);
    group->setExclusive(exclusive);
}

void setText(QLineEdit *edit, const QString &text)
{
    // QLineEdit::setText moves the cursor to the end and clears the undo history, so an unchanged
    // text is not set again.
    if (edit->text() != text)
        edit->setText(text);
}

// A spin box whose special value text is set shows null as its minimum.
template <typename Box>
bool showsNullAsMinimum(const Box *box)
{
    return !box->specialValueText().isEmpty();
}

} // namespace

// Notes the state and record at the start, so the first notice can already tell whether the same
// edit goes on. A closed data set counts as record 0.
TFieldBinder::TFieldBinder(DataSet &dataSet, QObject *parent)
    : QObject(parent), m_dataSet(dataSet), m_lastState(dataSet.state()),
      m_lastRecNo(dataSet.active() ? dataSet.recNo() : 0)
{
    m_dataSet.addChangeObserver(this, [this] { dataSetNotified(); });
}

TFieldBinder::~TFieldBinder()
{
    // The observer calls back into this object, so it has to be removed before the binder is gone.
    m_dataSet.removeChangeObserver(this);
}

// The reference returned holds only until the next add, since push_back may move the bindings.
// That is why the signal handlers keep an index and not a reference.
TFieldBinder::Binding &TFieldBinder::add(Kind kind, QObject *widget, const QString &fieldName)
{
    Binding binding;
    binding.kind = kind;
    binding.widget = widget;
    binding.fieldName = fieldName;
    m_bindings.push_back(binding);
    return m_bindings.back();
}

// The other bind methods follow the same steps: take the index the new binding will get, add it,
// connect the signal, show the field. textEdited comes from typing and not from setText, so
// showing a value writes nothing back. With a closed data set the widget is shown without a field.
void TFieldBinder::bindText(QLineEdit *edit, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Text, edit, fieldName);
    connect(edit, &QLineEdit::textEdited, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindNumber(QLineEdit *edit, const QString &fieldName, int decimals)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::NumberText, edit, fieldName);
    binding.decimals = std::max(0, decimals);
    // The data set may still be closed, so the decimals asked for apply at first; show adapts them
    // once the field's kind is known.
    setNumberValidator(edit, binding.decimals, fieldName);
    connect(edit, &QLineEdit::textEdited, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindNumber(QSpinBox *box, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Spin, box, fieldName);
    // valueChanged also comes when code sets the value; widgetChanged tells the two apart by
    // m_showing.
    connect(box, &QSpinBox::valueChanged, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindNumber(QDoubleSpinBox *box, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::DoubleSpin, box, fieldName);
    // The program writes its numbers with "." whatever the desktop's locale.
    box->setLocale(QLocale::c());
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindDate(QDateEdit *edit, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Date, edit, fieldName);
    {
        // Raising or lowering the minimum can change the date as well, and no write may come of
        // that.
        const QScopedValueRollback<bool> showing(m_showing, true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setMinimumDate(EmptyDate());
        // A date edit shows its special text at the minimum date, so EmptyDate() looks blank. A
        // text the form has already set is kept.
        if (edit->specialValueText().isEmpty())
            edit->setSpecialValueText(QStringLiteral(" "));
    }
    connect(edit, &QDateEdit::dateChanged, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindDate(TQdDateEdit *edit, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::NullableDate, edit, fieldName);
    connect(edit, &TQdDateEdit::dateChanged, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindCheck(QCheckBox *box, const QString &fieldName, bool nullSelectable)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Check, box, fieldName);
    binding.nullSelectable = nullSelectable;
    // clicked does not come from setCheckState, so showing a value does not end in a write.
    connect(box, &QCheckBox::clicked, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

// The field's value is the data of an item; its text is for display only. activated reports a
// choice by the user, not a change of index by code.
void TFieldBinder::bindCode(QComboBox *box, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Code, box, fieldName);
    connect(box, &QComboBox::activated, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

void TFieldBinder::bindComboText(QComboBox *box, const QString &fieldName)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::ComboText, box, fieldName);
    box->setInsertPolicy(QComboBox::NoInsert); // a typed text is the field's, not a new item
    connect(box, &QComboBox::activated, this, [this, index] { widgetChanged(index); });
    // An editable box also reports typed text; a box that is not editable has no line edit.
    if (QLineEdit *edit = box->lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

// otherId names the button to show for a null or for a value without a button of its own.
// idClicked is not sent by setChecked, so showing a choice writes nothing.
void TFieldBinder::bindChoice(QButtonGroup *group, const QString &fieldName, int otherId)
{
    const int index = int(m_bindings.size());
    Binding &binding = add(Kind::Choice, group, fieldName);
    binding.otherId = otherId;
    connect(group, &QButtonGroup::idClicked, this, [this, index] { widgetChanged(index); });
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(fieldName) : nullptr);
}

// Drops texts still pending and shows what the fields hold. The state and record are noted
// afterwards, so the next notice is compared with what is now on screen.
void TFieldBinder::load()
{
    showAll(false);
    m_lastState = m_dataSet.state();
    m_lastRecNo = m_dataSet.active() ? m_dataSet.recNo() : 0;
}

// Tries the pending bindings in order and stops at the first that fails; those before it are
// already in their fields, and the failing one stays pending. write returns false only for a
// number text that cannot be read, so the text of a line edit is what the error names.
void TFieldBinder::commit()
{
    for (Binding &binding : m_bindings) {
        if (!binding.pending || write(binding))
            continue;
        const QLineEdit *edit = qobject_cast<const QLineEdit *>(binding.widget);
        throw InvalidFieldValueError(edit ? edit->text() : QString(), binding.fieldName);
    }
}

// Returns false when a text cannot be written or the data set refuses the record. An EAbort ends
// quietly, another EQdException is shown, and in both cases the user's input stays for correction.
bool TFieldBinder::post()
{
    try {
        commit();
        m_dataSet.post();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const EQdException &e) {
        ShowError(e.message());
        return false;
    }
}

void TFieldBinder::cancel()
{
    m_dataSet.cancel();
    // Redraws everything and forgets pending texts, whatever notices the cancel itself has sent.
    load();
}

bool TFieldBinder::isDirty() const
{
    return canPost() && m_dataSet.modified();
}

// Only these two states hold a record being changed; isDirty asks this before it looks at
// modified().
bool TFieldBinder::canPost() const
{
    return m_dataSet.state() == TDataSetState::Edit || m_dataSet.state() == TDataSetState::Insert;
}

void TFieldBinder::widgetChanged(int index)
{
    // The change came from show or from setting up a widget, not from the user.
    if (m_showing)
        return;
    Binding &binding = m_bindings[std::size_t(index)];
    // Has to come before the write, which reads the state of the box.
    if (binding.kind == Kind::Check)
        keepNullUnselectable(binding);
    // Set before the write, which clears it on success. A text such as "-" is no number yet: the
    // write returns false without a message and the binding stays pending for commit.
    binding.pending = true;
    // This runs inside a widget's signal, so the field's exceptions are dealt with here and not
    // passed on through Qt.
    try {
        write(binding);
    } catch (const EAbort &) {
        refuse(binding, QString());
    } catch (const EQdException &e) {
        refuse(binding, e.message());
    }
}

// A three-state box steps from unchecked over partial to checked. Where null may not be chosen, a
// click that landed on partial is pushed on to checked, and the box becomes two-state so that
// later clicks just toggle it.
void TFieldBinder::keepNullUnselectable(Binding &binding)
{
    const DataField *field = m_dataSet.active() ? m_dataSet.findField(binding.fieldName) : nullptr;
    if (binding.nullSelectable && field && !field->required())
        return;
    // A box showing null is three-state; a click from false goes to true.
    auto *box = static_cast<QCheckBox *>(binding.widget.data());
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (box->checkState() == Qt::PartiallyChecked)
        box->setCheckState(Qt::Checked);
    box->setTristate(false);
}

void TFieldBinder::refuse(Binding &binding, const QString &message)
{
    // The field refused the value: say why and show what the field holds.
    binding.pending = false;
    // For an EAbort the message is empty, and the old value returns without a word.
    if (!message.isEmpty())
        ShowError(message);
    show(binding, m_dataSet.active() ? &m_dataSet.fieldByName(binding.fieldName) : nullptr);
}

// Returns false, with the binding still pending, when the widget's text is not a value yet. Errors
// raised by the field pass through to widgetChanged or commit.
bool TFieldBinder::write(Binding &binding)
{
    // With no widget left there is nothing to write, so the binding counts as done and commit does
    // not fail on it.
    if (!binding.widget) {
        binding.pending = false;
        return true;
    }
    DataField &field = m_dataSet.fieldByName(binding.fieldName);
    QVariant value;
    if (!widgetValue(binding, field, value))
        return false;
    // If the change leads to a notice, showAll skips this binding. Otherwise "1.0", typed on the
    // way to "1.05", would be redrawn as "1". The old value comes back at the end of the scope,
    // also after an exception.
    const QScopedValueRollback<int> writing(m_writing, int(&binding - m_bindings.data()));
    // An invalid QVariant stands for null.
    if (value.isValid())
        field.setValue(value);
    else
        field.clear();
    binding.pending = false;
    return true;
}

// Reads the widget into value, left invalid for null. The result is false only for a number text
// that cannot be read.
bool TFieldBinder::widgetValue(const Binding &binding, const DataField &field,
                               QVariant &value) const
{
    value = QVariant();
    switch (binding.kind) {
    // An empty text is handed on as an empty string, not as null.
    case Kind::Text:
        value = static_cast<const QLineEdit *>(binding.widget.data())->text();
        return true;
    case Kind::NumberText: {
        const QString text =
            static_cast<const QLineEdit *>(binding.widget.data())->text().trimmed();
        // An empty number text is accepted with value still invalid, which clears the field.
        return text.isEmpty() || parseNumber(text, field, binding.decimals, value);
    }
    case Kind::Spin: {
        const auto *box = static_cast<const QSpinBox *>(binding.widget.data());
        // With a special text and a minimum of -1, the box at -1 means null and 0 is an ordinary
        // value. Without a special text the minimum itself is written as a number.
        if (!(showsNullAsMinimum(box) && box->value() == box->minimum()))
            value = box->value();
        return true;
    }
    case Kind::DoubleSpin: {
        const auto *box = static_cast<const QDoubleSpinBox *>(binding.widget.data());
        if (!(showsNullAsMinimum(box) && box->value() == box->minimum()))
            value = box->value();
        return true;
    }
    case Kind::Date: {
        const QDate date = static_cast<const QDateEdit *>(binding.widget.data())->date();
        if (!IsEmptyDate(date))
            value = date;
        return true;
    }
    case Kind::NullableDate: {
        const QDate date = static_cast<const TQdDateEdit *>(binding.widget.data())->date();
        if (!IsEmptyDate(date))
            value = date;
        return true;
    }
    case Kind::Check: {
        const Qt::CheckState state =
            static_cast<const QCheckBox *>(binding.widget.data())->checkState();
        // The partial state is null and leaves value invalid.
        if (state != Qt::PartiallyChecked)
            value = state == Qt::Checked;
        return true;
    }
    case Kind::Code: {
        const auto *box = static_cast<const QComboBox *>(binding.widget.data());
        // Both no current item and an item without data give null.
        if (box->currentIndex() >= 0)
            value = box->itemData(box->currentIndex());
        return true;
    }
    case Kind::ComboText:
        value = static_cast<const QComboBox *>(binding.widget.data())->currentText();
        return true;
    case Kind::Choice: {
        const int id = static_cast<const QButtonGroup *>(binding.widget.data())->checkedId();
        // checkedId() is -1 when no button is checked.
        if (id != -1)
            value = id;
        return true;
    }
    }
    return true;
}

// Shows the field in the widget, or an empty state when there is no field because the data set is
// closed. m_showing is set throughout, since several of the setters below send the same signals as
// a user's edit.
void TFieldBinder::show(Binding &binding, const DataField *field)
{
    if (!binding.widget)
        return;
    const QScopedValueRollback<bool> showing(m_showing, true);
    const bool isNull = !field || field->isNull();
    switch (binding.kind) {
    case Kind::Text: {
        auto *edit = static_cast<QLineEdit *>(binding.widget.data());
        // Limits typing to the size of the field; other kinds keep the length the edit already
        // has.
        if (field && field->kind() == TFieldKind::Alpha && field->size() > 0)
            edit->setMaxLength(field->size());
        setText(edit, field ? field->asString() : QString());
        break;
    }
    case Kind::NumberText: {
        auto *edit = static_cast<QLineEdit *>(binding.widget.data());
        // An integer field bound with 2 decimals gets a validator for 0 here, so no decimal sign
        // can be typed.
        if (field)
            setNumberValidator(edit, decimalsFor(*field, binding.decimals), binding.fieldName);
        setText(edit, field ? numberText(*field, binding.decimals) : QString());
        break;
    }
    case Kind::Spin: {
        auto *box = static_cast<QSpinBox *>(binding.widget.data());
        // Null shows the special text where the box has one, else 0.
        box->setValue(!isNull ? field->asInteger()
                              : showsNullAsMinimum(box) ? box->minimum() : 0);
        break;
    }
    case Kind::DoubleSpin: {
        auto *box = static_cast<QDoubleSpinBox *>(binding.widget.data());
        box->setValue(!isNull ? field->asFloat() : showsNullAsMinimum(box) ? box->minimum() : 0);
        break;
    }
    case Kind::Date:
        // EmptyDate() is the minimum set in bindDate, so a null date appears as the special text.
        static_cast<QDateEdit *>(binding.widget.data())->setDate(isNull ? EmptyDate() : field->asDate());
        break;
    case Kind::NullableDate:
        static_cast<TQdDateEdit *>(binding.widget.data())->setDate(isNull ? EmptyDate() : field->asDate());
        break;
    case Kind::Check: {
        // Null needs a three-state box; the user may choose it only for a nullable field.
        auto *box = static_cast<QCheckBox *>(binding.widget.data());
        // Null in a required field is still shown as partial, but the first click leaves that
        // state for good through keepNullUnselectable. Without a field the box is two-state and
        // unchecked.
        const bool selectable = binding.nullSelectable && field && !field->required();
        box->setTristate(selectable || (field && isNull));
        if (field && isNull)
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(field && field->asBoolean() ? Qt::Checked : Qt::Unchecked);
        break;
    }
    case Kind::Code: {
        auto *box = static_cast<QComboBox *>(binding.widget.data());
        // Null shows the item without a code when there is one.
        const QString code = isNull ? QString() : field->asString();
        // Stays -1 when no item fits, and the box then shows no item. Codes are compared as text,
        // so an item with the number 3 fits a field holding "3"; the first match wins.
        int found = -1;
        for (int i = 0; field && i < box->count() && found < 0; ++i) {
            const QVariant data = box->itemData(i);
            if (data.isNull() ? isNull : !isNull && data.toString() == code)
                found = i;
        }
        if (box->currentIndex() != found)
            box->setCurrentIndex(found);
        break;
    }
    case Kind::ComboText: {
        auto *box = static_cast<QComboBox *>(binding.widget.data());
        const QString text = field ? field->asString() : QString();
        const int found = box->findText(text, Qt::MatchExactly);
        if (box->currentIndex() != found)
            box->setCurrentIndex(found);
        // Comes after the index, because changing that also changes the edit text. A value that is
        // not in the list is shown this way, and an equal text is left alone while the user types.
        if (box->isEditable() && box->currentText() != text)
            box->setEditText(text);
        break;
    }
    case Kind::Choice:
        showChoice(static_cast<QButtonGroup *>(binding.widget.data()), field, binding.otherId);
        break;
    }
}

// With keepPending, texts not yet written stay as typed; without it they are dropped. The binding
// being written is skipped in both cases.
void TFieldBinder::showAll(bool keepPending)
{
    const bool active = m_dataSet.active();
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        Binding &binding = m_bindings[i];
        if (int(i) == m_writing || (keepPending && binding.pending))
            continue;
        binding.pending = false;
        show(binding, active ? &m_dataSet.fieldByName(binding.fieldName) : nullptr);
    }
}

// A pending text survives when record 5 goes from Browse to Edit or stays in Edit. It is dropped
// on a move to record 6, or when a post or cancel takes the state from Edit back to Browse.
void TFieldBinder::dataSetNotified()
{
    const TDataSetState state = m_dataSet.state();
    const int recNo = m_dataSet.active() ? m_dataSet.recNo() : 0;
    // Texts not yet written survive while the same record stays in edit.
    const bool sameEdit =
        recNo == m_lastRecNo
        && ((state == TDataSetState::Edit
             && (m_lastState == TDataSetState::Edit || m_lastState == TDataSetState::Browse))
            || (state == TDataSetState::Insert && m_lastState == TDataSetState::Insert));
    // Noted before the redraw and the signal, so a notice that arises from within them is compared
    // with this state.
    m_lastState = state;
    m_lastRecNo = recNo;
    showAll(sameEdit);
    // Sent last, so receivers find the widgets already redrawn.
    emit dataSetChanged();
}
