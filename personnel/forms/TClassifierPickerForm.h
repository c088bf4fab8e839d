#pragma once

#include <QDialog>

#include "TClassifierTree.h"

class QLineEdit;
class QTreeView;
class TClassifierTreeModel;

// The window shared by the classifier pickers: the search field "Търсене:" over the
// tree, "&Предишен (CTRL + UP)", "&Следващ (CTRL + DOWN)", "&Избор (ENTER)" and
// "&Отказ (ESC)". Typing searches from the first node for the field's text (shown
// in capitals); "+" in the field expands the focused node; Ctrl+Up and Ctrl+Down
// find the previous and next match. A search that finds nothing beeps.
class TClassifierPickerForm : public QDialog
{
    Q_OBJECT
public:
    TClassifierPickerForm(const QString &Caption, TClassifierTree Tree, QWidget *parent = nullptr);

    const TClassifierTree &tree() const;
    // The focused node's index, -1 when none.
    int focusedNode() const;
    // Searches from the node (forwards or backwards) and selects the match; false
    // (with a beep) when none.
    bool searchFrom(int From, bool Forward, const QString &Text, bool Anchored = false);
    void selectNode(int Node);
    QLineEdit *searchEdit() const { return m_search; }
    QTreeView *treeView() const { return m_view; }

public slots:
    void findPrevious();
    void findNext();
    void choose();

protected:
    // Whether the node may be chosen; the window stays open when not.
    virtual bool canChoose(int Node) const;
    // Collapse the other top-level branches before showing a found node.
    virtual bool collapsesOthers() const { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchTyped(const QString &Text);

    TClassifierTreeModel *m_model;
    QLineEdit *m_search;
    QTreeView *m_view;
};

// The double quotes of a node's name are not handed on.
QString WithoutQuotes(QString Text);
