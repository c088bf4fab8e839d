/*
 * Turns typing, keys and button clicks in the search box into signals, and shows the outcome of a
 * search as the box's colour. The flow is a loop: textTyped, findNext or findPrior goes out, the
 * receiver searches and answers through SetMatch. Nothing here knows the rows being searched.
 */
#include "TVedomFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TVedomFindBar::TVedomFindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pan_Find"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *label = new QLabel(QStringLiteral("ТЪРСЕНЕ:"), this);
    label->setObjectName(QStringLiteral("lbl_Find"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    edt_Find = new QLineEdit(this);
    edt_Find->setObjectName(QStringLiteral("edt_Find"));
    edt_Find->setToolTip(QStringLiteral("Въведете име, ЕГН и/или длъжност"));
    // The keys go to the edit, which has the focus, so the bar has to watch them there.
    edt_Find->installEventFilter(this);
    btn_FindNext = new QPushButton(QStringLiteral("Търсене на още"), this);
    btn_FindNext->setObjectName(QStringLiteral("btn_FindNext"));
    // Keeps the focus in the edit, so that typing and F3 go on working after a click.
    btn_FindNext->setFocusPolicy(Qt::NoFocus);
    btn_EndFind = new QPushButton(QStringLiteral("Край на търсенето"), this);
    btn_EndFind->setObjectName(QStringLiteral("btn_EndFind"));
    btn_EndFind->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label);
    layout->addWidget(edt_Find, 1);
    layout->addWidget(btn_FindNext);
    layout->addWidget(btn_EndFind);

    // textEdited comes from the user's typing and not from clear() or setText(), which is why
    // Clear() starts no search.
    connect(edt_Find, &QLineEdit::textEdited, this, &TVedomFindBar::textTyped);
    connect(btn_FindNext, &QPushButton::clicked, this, &TVedomFindBar::findNext);
    connect(btn_EndFind, &QPushButton::clicked, this, &TVedomFindBar::endFind);
}

void TVedomFindBar::Clear()
{
    edt_Find->clear();
    SetMatch(TMatch::None);
}

void TVedomFindBar::SetMatch(TMatch match)
{
    m_match = match;
    QPalette palette;
    switch (match) {
    case TMatch::None:
        // An empty palette drops the colour set here and lets the edit inherit its normal colours
        // again.
        edt_Find->setPalette(QPalette());
        return;
    case TMatch::Found:
        palette.setColor(QPalette::Base, Qt::yellow);
        break;
    case TMatch::NotFound:
        palette.setColor(QPalette::Base, Qt::red);
        break;
    }
    edt_Find->setPalette(palette);
}

bool TVedomFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_Find && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_F3:
        case Qt::Key_Down:
            // Returning true ends the key's way here: the edit does not see it, and Escape does
            // not travel on to a parent such as a dialog, which would close on it.
            emit findNext();
            return true;
        case Qt::Key_Up:
            emit findPrior();
            return true;
        case Qt::Key_Escape:
            emit endFind();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
