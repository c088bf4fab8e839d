#pragma once

#include <functional>

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

#include "VedomRowColour.h"

// Draws and edits the cells of the payroll sheet grid:
// - a tick column shows the tick picture at the cell's top-left corner for true and
//   an empty cell for false; it has no in-place editor;
// - the calculator column is an empty silver cell;
// - every other cell is drawn on its row's colour (RowColour) in the grid's font
//   colour, selected cells in the highlight colours, the bold columns in bold; the
//   first red cell of OtrDni drawn is reported (RedOtrDniCellPainted);
// - a column with a pick list is entered in an editable list, the economic-activity
//   column with the ellipsis button while a chooser is set, every other one in a line
//   edit; a number column's line edit takes only what the column's format allows
//   (TNumberValidator). Enter or Tab in an editor writes its text first; when the model refuses it
//   (a text that is no value: the reason was shown) the editor stays open with the
//   text. LastCommitSucceeded tells how the last write went.
class TVedomGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using TNkidChooser = std::function<bool(QWidget *parent, QString &code)>;

    explicit TVedomGridDelegate(QObject *parent = nullptr);

    void SetRowColour(std::function<TVedomRowColour(int row)> rowColour) { m_rowColour = std::move(rowColour); }
    void SetRedOtrDniCellPainted(std::function<void()> notify) { m_redCell = std::move(notify); }
    void SetNkidChooser(TNkidChooser chooser) { m_nkidChooser = std::move(chooser); }
    bool HasNkidChooser() const { return bool(m_nkidChooser); }

    // Writes the editor's text to the model; false when the model refused it.
    bool CommitEditor(QWidget *editor, const QModelIndex &index) const;
    bool LastCommitSucceeded() const { return m_lastCommitOk; }
    // The text a cell shows when drawn in the given rectangle of the grid: a number
    // too wide for it is shortened with "…".
    QString ShownText(const QModelIndex &index, const QRect &rect) const;
    // The editor open now (nullptr when none) and its cell.
    QWidget *OpenEditor() const;
    QModelIndex OpenEditorIndex() const { return m_editorIndex; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString editorText(QWidget *editor) const;
    static QColor colourOf(TVedomRowColour colour);

    std::function<TVedomRowColour(int row)> m_rowColour;
    std::function<void()> m_redCell;
    TNkidChooser m_nkidChooser;
    mutable bool m_lastCommitOk = true;
    mutable bool m_committing = false;
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};
