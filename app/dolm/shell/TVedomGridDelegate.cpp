/*
 * Paints the cells of the payroll sheet and carries text between them and their in-place editors.
 * The properties of a cell's column come from the table VedomGridColumns(), looked up by the
 * index's column, so the table and the model must keep the same column order. createEditor
 * remembers the open editor and its cell for the key filter and the chooser's signal, and
 * destroyEditor forgets them. Texts are written through setModelData, which can return nothing and
 * so leaves its outcome in m_lastCommitOk; CommitEditor passes that on, and the key filter closes
 * an editor only when it is true.
 */
#include "TVedomGridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>

#include "DataField.h"
#include "DataSetModel.h"
#include "EDatabaseError.h"
#include "ErrorLog.h"
#include "TNumberValidator.h"
#include "TVedomNkidEditor.h"
#include "VedomGridColumns.h"
#include "VedomGridPictures.h"

namespace {

// The pointer leads into the table itself, so it must not be kept longer than the table stands.
// Callers have to handle nullptr, which an invalid index or a column past the table gives.
const TVedomGridColumn *columnOf(const QModelIndex &index)
{
    const std::vector<TVedomGridColumn> &columns = VedomGridColumns();
    if (!index.isValid() || index.column() < 0 || index.column() >= int(columns.size()))
        return nullptr;
    return &columns[index.column()];
}

// An invalid index or one of another model class, such as a proxy, gives an empty list, and
// createEditor then falls back to the base class's editor.
QStringList pickListOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    if (!model || index.column() >= model->columnCount())
        return {};
    return model->columnDescription(index.column()).pickList;
}

// The grid's numbers stand at the right of their cells, its texts at the left.
bool isNumberColumn(const TVedomGridColumn &column)
{
    // Alignment is a set of flags, so AlignRight is tested as a bit and AlignRight | AlignVCenter
    // counts too. Tick columns and the column without a field are ruled out whatever their
    // alignment.
    return !column.fieldName.isEmpty() && !column.tick && (column.alignment & Qt::AlignRight);
}

// A number cell's editor takes only what the column's format allows: two decimals for
// a real, none for a whole number, a sign where the column takes negative values. A
// pasted text that is no number is reported once, naming the column by its legend
// (after the paste has settled: no message box opens inside the edit's own change).
void setNumberValidator(QLineEdit *line, const TVedomGridColumn &column, const QModelIndex &index)
{
    // The category and the department are whole numbers entered by their names.
    if (!isNumberColumn(column))
        return;
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    const DataField *field = model ? model->columnField(index.column()) : nullptr;
    // Alignment alone does not make a number: a right-aligned column over a field of another kind
    // keeps a line edit without a validator.
    if (!field || (field->kind() != TFieldKind::Number && field->kind() != TFieldKind::Integer))
        return;
    auto *validator = new TNumberValidator(field->kind() == TFieldKind::Number ? 2 : 0,
                                           column.negative, line);
    // The legend is copied because the report runs later. The line edit is the context object of
    // the queued call, so a report still waiting when the editor is destroyed is dropped.
    validator->SetRefusedText([line, legend = column.legend](const QString &text) {
        QMetaObject::invokeMethod(line, [text, legend] {
            HandleApplicationException(std::make_exception_ptr(InvalidFieldValueError(text, legend)));
        }, Qt::QueuedConnection);
    });
    line->setValidator(validator);
}

} // namespace

TVedomGridDelegate::TVedomGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// There is no default label, so a compiler that checks switches over enums can point out a colour
// added later; until it gets a case it is drawn white.
QColor TVedomGridDelegate::colourOf(TVedomRowColour colour)
{
    switch (colour) {
    case TVedomRowColour::Red:
        return QColor(0xFC, 0x61, 0x61);
    case TVedomRowColour::Yellow:
        return QColor(0xFF, 0xFF, 0xBF);
    case TVedomRowColour::Green:
        return QColor(0xC4, 0xFF, 0xC4);
    case TVedomRowColour::Violet:
        return QColor(0xDC, 0xB9, 0xFF);
    case TVedomRowColour::White:
        break;
    }
    return QColor(Qt::white);
}

QWidget *TVedomGridDelegate::OpenEditor() const
{
    return m_editor;
}

// The base class fills the text and the font from the model, so it has to run first or it would
// overwrite the changes made here. Both the drawing and ShownText pass through this method, which
// keeps the reported text equal to the drawn one.
void TVedomGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TVedomGridColumn *column = columnOf(index);
    if (!column)
        return;
    // The callback runs for each cell drawn, not once for a row, so it should answer quickly.
    // Without a callback the model's own background stays.
    if (m_rowColour)
        option->backgroundBrush = colourOf(m_rowColour(index.row()));
    if (column->boldFont)
        option->font.setBold(true);
    // A number too wide for its cell is shortened with "…": cut at the cell's left
    // edge it would read as another number.
    if (isNumberColumn(*column) && option->rect.width() > 0) {
        // The margin is taken off on both sides: with a focus frame margin of 2 it becomes 3, and
        // a cell 60 pixels wide leaves 60 - 2 * 3 = 54 for the text. The bold font is set before
        // this point because bold digits can be wider and must be measured as drawn.
        const QWidget *widget = option->widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, widget) + 1;
        option->text = VedomCellText(option->text, QFontMetrics(option->font),
                                     option->rect.width() - 2 * margin);
        option->textElideMode = Qt::ElideRight;
    }
}

// Works out the text without painting. The delegate's parent should be the view: without a widget
// there, the default font and the application's style are measured instead of the grid's.
QString TVedomGridDelegate::ShownText(const QModelIndex &index, const QRect &rect) const
{
    QStyleOptionViewItem option;
    if (auto *view = qobject_cast<QWidget *>(parent())) {
        option.initFrom(view);
        option.widget = view;
        option.font = view->font();
    }
    // Set after initFrom, which puts the widget's own rectangle here; the text would otherwise be
    // fitted to the width of the whole grid.
    option.rect = rect;
    initStyleOption(&option, index);
    return option.text;
}

// The calculator and tick cells are painted completely here and return early, so neither the row
// colour nor the selection highlight reaches them.
void TVedomGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const TVedomGridColumn *column = columnOf(index);
    if (!column) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    if (column->fieldName.isEmpty()) {
        painter->fillRect(option.rect, QColor(0xC0, 0xC0, 0xC0));
        return;
    }
    if (column->tick) {
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        if (index.data(Qt::EditRole).toBool())
            painter->drawImage(option.rect.topLeft() + QPoint(1, 1), VedomTickPicture());
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
            // size is reduced by one to keep the focus frame inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    // The callback runs at each painting of a red OtrDni cell, so showing something only once is
    // left to the receiver. It is called in the middle of a paint event.
    if (m_redCell && column->fieldName == QLatin1String("OtrDni") && m_rowColour
        && m_rowColour(index.row()) == TVedomRowColour::Red)
        m_redCell();
}

// The ellipsis column gets its own editor only while a chooser is set; without one it is treated
// like the other columns. Tick and calculator columns are not turned away here, so the caller has
// to keep them from being edited.
QWidget *TVedomGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const TVedomGridColumn *column = columnOf(index);
    QWidget *editor = nullptr;
    const QStringList pickList = pickListOf(index);
    if (column && column->ellipsis && m_nkidChooser) {
        editor = new TVedomNkidEditor(m_nkidChooser, parent);
        auto *nkid = static_cast<TVedomNkidEditor *>(editor);
        // A chosen code is written at once: the row goes into edit.
        connect(nkid, &TVedomNkidEditor::codeChosen, this, [this, nkid] {
            // A signal from an editor that is no longer the open one, or whose row has gone and
            // left the index invalid, writes nothing.
            if (m_editor == nkid && m_editorIndex.isValid())
                CommitEditor(nkid, m_editorIndex);
        });
    } else if (!pickList.isEmpty()) {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // With NoInsert, Enter does not add the typed text to the list. A text outside the list
        // still goes to the model, which decides whether to accept it.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(pickList);
        editor = box;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setFrame(false);
            if (column)
                setNumberValidator(line, *column, index);
        }
    }
    // The index is kept as a persistent one, so it follows its cell when rows are inserted or
    // removed while the editor is open.
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

void TVedomGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Destroying an older editor must not wipe out the record of a newer one that has already been
    // opened.
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TVedomGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // While its own text is being written the editor keeps it: a refused text stays
    // for the user to correct (the view refreshes editors on every change of the rows).
    if (m_committing && editor == m_editor)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *nkid = qobject_cast<TVedomNkidEditor *>(editor)) {
        nkid->SetText(text);
        return;
    }
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // Choosing an entry also replaces the edit text, so the text is set after it. A value
        // missing from the list is shown all the same.
        const int found = box->findText(text);
        if (found >= 0)
            box->setCurrentIndex(found);
        box->setEditText(text);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Any other kind of editor yields an empty text, so a new kind needs a branch here as well as in
// setEditorData.
QString TVedomGridDelegate::editorText(QWidget *editor) const
{
    if (auto *nkid = qobject_cast<TVedomNkidEditor *>(editor))
        return nkid->Text();
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return QString();
}

void TVedomGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    // An unchanged text is not written: the row does not go into edit for nothing.
    const QString text = editorText(editor);
    // The comparison is between texts, not values: over a cell whose edit text is "12.50", typing
    // "12.5" counts as a change and is written.
    if (text == index.data(Qt::EditRole).toString()) {
        m_lastCommitOk = true;
        return;
    }
    // setData can make the view call setEditorData for this same editor; the flag keeps the typed
    // text in place meanwhile. It is restored on leaving the function, also when setData throws.
    QScopedValueRollback<bool> committing(m_committing, true);
    m_lastCommitOk = model->setData(index, text, Qt::EditRole);
}

// With no editor or a cell that has gone there is nothing to write, and the answer is true so that
// the caller can go on.
bool TVedomGridDelegate::CommitEditor(QWidget *editor, const QModelIndex &index) const
{
    if (!editor || !index.isValid())
        return true;
    setModelData(editor, const_cast<QAbstractItemModel *>(index.model()), index);
    return m_lastCommitOk;
}

// The view makes the delegate the event filter of its editors, so keys arrive here first. The base
// class would ask for the write and close the editor without regard to the outcome, which is why
// Enter, Tab and Backtab are handled here.
bool TVedomGridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor && editor == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *box = qobject_cast<QComboBox *>(editor);
        const bool popupOpen = box && box->view() && box->view()->isVisible();
        QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint;
        switch (key->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (popupOpen)
                return QStyledItemDelegate::eventFilter(watched, event);
            hint = QAbstractItemDelegate::SubmitModelCache;
            break;
        case Qt::Key_Tab:
            hint = QAbstractItemDelegate::EditNextItem;
            break;
        case Qt::Key_Backtab:
            hint = QAbstractItemDelegate::EditPreviousItem;
            break;
        default:
            return QStyledItemDelegate::eventFilter(watched, event);
        }
        // The text is written first; a refused text keeps the editor open.
        if (CommitEditor(editor, m_editorIndex))
            emit closeEditor(editor, hint);
        // The key is swallowed after a refusal too, so Tab cannot take the focus away from the
        // editor holding the refused text.
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
