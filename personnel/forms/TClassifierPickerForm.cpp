/*
 * Presents a classifier tree in which the focused node is the whole state: searching moves it, and
 * choosing accepts the dialog while it stays focused, so focusedNode() can still be read
 * afterwards. Typed text, the two search buttons and Ctrl with the arrows all end in searchFrom,
 * which asks the tree for a match and passes it to selectNode. Keys pressed in the field or the
 * view go through eventFilter first, so the tree can be walked without leaving the field.
 * Subclasses decide through canChoose and collapsesOthers what may be accepted and how much stays
 * unfolded.
 */
#include "TClassifierPickerForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "TClassifierTreeModel.h"

QString WithoutQuotes(QString Text)
{
    return Text.remove(QLatin1Char('"'));
}

TClassifierPickerForm::TClassifierPickerForm(const QString &Caption, TClassifierTree Tree, QWidget *parent)
    : QDialog(parent), m_model(new TClassifierTreeModel(this)), m_search(new QLineEdit(this)),
      m_view(new QTreeView(this))
{
    setWindowTitle(Caption);
    resize(640, 480);
    // The model owns the tree from here on; tree() returns a reference into the model, not a copy.
    m_model->setTree(std::move(Tree));
    m_view->setModel(m_model);
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->collapseAll();

    auto *searchRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Търсене:"), this);
    label->setBuddy(m_search);
    searchRow->addWidget(label);
    searchRow->addWidget(m_search, 1);
    m_search->installEventFilter(this);
    // textEdited fires only for the user's own changes, so the setText in searchTyped does not
    // start a second search.
    connect(m_search, &QLineEdit::textEdited, this, &TClassifierPickerForm::searchTyped);

    auto *previous = new QPushButton(QStringLiteral("&Предишен (CTRL + UP)"), this);
    auto *next = new QPushButton(QStringLiteral("&Следващ (CTRL + DOWN)"), this);
    auto *choice = new QPushButton(QStringLiteral("&Избор (ENTER)"), this);
    auto *cancel = new QPushButton(QStringLiteral("&Отказ (ESC)"), this);
    choice->setDefault(true);
    connect(previous, &QPushButton::clicked, this, &TClassifierPickerForm::findPrevious);
    connect(next, &QPushButton::clicked, this, &TClassifierPickerForm::findNext);
    connect(choice, &QPushButton::clicked, this, &TClassifierPickerForm::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &QTreeView::doubleClicked, this, &TClassifierPickerForm::choose);
    m_view->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {previous, next, choice, cancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    m_search->setFocus();
}

const TClassifierTree &TClassifierPickerForm::tree() const
{
    return m_model->tree();
}

int TClassifierPickerForm::focusedNode() const
{
    return TClassifierTreeModel::nodeOf(m_view->currentIndex());
}

// A node outside the tree leaves the focus and the branches as they are.
void TClassifierPickerForm::selectNode(int Node)
{
    const QModelIndex index = m_model->indexOfNode(Node);
    if (!index.isValid())
        return;
    if (collapsesOthers()) {
        // Climbs to the root above the node, so that its own branch is spared while the other
        // roots are folded.
        int top = Node;
        while (tree().node(top).Parent >= 0)
            top = tree().node(top).Parent;
        for (int root : tree().roots()) {
            if (root != top)
                m_view->collapse(m_model->indexOfNode(root));
        }
    }
    // Unfolds the ancestors only; the node itself stays folded or unfolded as it was.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_view->expand(up);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

bool TClassifierPickerForm::searchFrom(int From, bool Forward, const QString &Text, bool Anchored)
{
    const int found = tree().search(From, Forward, Text, Anchored);
    if (found < 0) {
        QApplication::beep();
        return false;
    }
    selectNode(found);
    return true;
}

void TClassifierPickerForm::findPrevious()
{
    const int node = focusedNode();
    if (node < 0) {
        QApplication::beep();
        return;
    }
    // Starts one before the focused node, or the search could find that same node again: from node
    // 7 it starts at 6. From node 0 the tree's search is given -1.
    searchFrom(node - 1, false, m_search->text().toUpper());
}

void TClassifierPickerForm::findNext()
{
    const int node = focusedNode();
    if (node < 0) {
        QApplication::beep();
        return;
    }
    searchFrom(node + 1, true, m_search->text().toUpper());
}

void TClassifierPickerForm::searchTyped(const QString &Text)
{
    const QString upper = Text.toUpper();
    if (upper != Text) {
        // setText puts the cursor at the end, so its place is kept; otherwise a letter typed in
        // mid-text would send the next one to the end.
        const int cursor = m_search->cursorPosition();
        m_search->setText(upper);
        m_search->setCursorPosition(cursor);
    }
    // Each edit searches from the first node, not from the focused one, so the focus can also move
    // back up the tree.
    searchFrom(0, true, upper);
}

bool TClassifierPickerForm::canChoose(int Node) const
{
    return Node >= 0;
}

void TClassifierPickerForm::choose()
{
    if (canChoose(focusedNode()))
        accept();
}

bool TClassifierPickerForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_search || watched == m_view) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Has to come before the plain arrow case below, which does not look at the modifiers and
        // would pass Ctrl with an arrow to the view as a move.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            && (key->modifiers() & Qt::ControlModifier)) {
            if (key->key() == Qt::Key_Up)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The plus is swallowed even when no node is focused, so it cannot be typed into the
        // search text.
        if (key->text() == QLatin1String("+")) {
            const QModelIndex current = m_view->currentIndex();
            if (current.isValid())
                m_view->expand(current);
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // The view's own filter call sees this event too, but without Ctrl it falls through to
            // the view, so nothing loops.
            QApplication::sendEvent(m_view, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
