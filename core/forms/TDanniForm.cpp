/*
 * Lets the user pick a firm's folder from a list, by a search text or by browsing for a directory;
 * the result is the text of Edit1, which the user may also type over. Items in both lists carry an
 * index into m_list, so a match in lb_Filtered can be found again in lb_Danni. Typing restarts
 * Grep_Timer, whose timeout runs ApplyFilter; this refills lb_Filtered and goes on through
 * SelectFromFiltered to lb_DanniClick, which fills the path. The indices hold only until
 * FillFirmList reads the firms again.
 */
#include "TDanniForm.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "DialogButtons.h"
#include "ProgramFolder.h"
#include "QdMessages.h"

namespace {

// Role under which an item keeps its index in m_list. The same firm stands on different rows in
// the two lists, so the index identifies it, not the row.
constexpr int IndexRole = Qt::UserRole;

} // namespace

TDanniForm::TDanniForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DanniForm"));
    setWindowTitle(QStringLiteral("Избор на фирма"));
    const QFontMetrics metrics(font());

    auto *grepLabel = new QLabel(QStringLiteral("Търсене:"), this);
    edt_Grep = new QLineEdit(this);
    edt_Grep->setObjectName(QStringLiteral("edt_Grep"));
    grepLabel->setBuddy(edt_Grep);
    // Watched so that eventFilter can turn arrow and page keys into list moves while the focus
    // stays in the search box.
    edt_Grep->installEventFilter(this);

    // The firm list is about 72 average characters wide and 19 lines high.
    lb_Danni = new QListWidget(this);
    lb_Danni->setObjectName(QStringLiteral("lb_Danni"));
    lb_Danni->setMinimumSize(72 * metrics.averageCharWidth(), 19 * metrics.lineSpacing());
    // The matches drop down over the top of the firm list, under the search box.
    lb_Filtered = new QListWidget(this);
    lb_Filtered->setObjectName(QStringLiteral("lb_Filtered"));
    // A click on a match must not take the focus from the search box, or the keys handled in
    // eventFilter would no longer reach it.
    lb_Filtered->setFocusPolicy(Qt::NoFocus);
    // With its width ignored, a long firm name among the matches cannot widen the fixed-size
    // dialog.
    lb_Filtered->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lb_Filtered->setFixedHeight(7 * metrics.lineSpacing() + 2 * lb_Filtered->frameWidth());
    lb_Filtered->hide();

    auto *pathLabel = new QLabel(QStringLiteral("Папка:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    pathLabel->setBuddy(Edit1);
    sb1 = new QToolButton(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setText(QStringLiteral("..."));

    // OK does not accept by itself: btn_OkClick has to see a path first.
    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Избор"), .okName = "btn_Ok", .okAccepts = false});
    btn_Ok = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QGridLayout(this);
    layout->addWidget(grepLabel, 0, 0);
    layout->addWidget(edt_Grep, 0, 1, 1, 2);
    layout->addWidget(lb_Danni, 1, 0, 1, 3);
    layout->addWidget(lb_Filtered, 1, 1, 1, 2, Qt::AlignTop);
    layout->addWidget(pathLabel, 2, 0);
    layout->addWidget(Edit1, 2, 1);
    layout->addWidget(sb1, 2, 2);
    layout->addLayout(buttons.row, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // A fixed-size dialog: the size its contents need at the current font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Done now so that width() and height() already give the final size for the centring below.
    layout->activate();

    // Further keys restart the timer, so the filter runs half a second after the last one.
    Grep_Timer.setInterval(500);
    Grep_Timer.setSingleShot(true);

    connect(&Grep_Timer, &QTimer::timeout, this, &TDanniForm::ApplyFilter);
    connect(lb_Danni, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { lb_DanniClick(lb_Danni->row(item)); });
    // The first click of the pair has already filled the path through itemClicked, so OK can be
    // pressed at once.
    connect(lb_Danni, &QListWidget::itemDoubleClicked, this, [this] { btn_Ok->click(); });
    connect(lb_Filtered, &QListWidget::itemClicked, this, [this] { SelectFromFiltered(); });
    connect(sb1, &QToolButton::clicked, this, &TDanniForm::sb1Click);
    connect(btn_Ok, &QPushButton::clicked, this, &TDanniForm::btn_OkClick);

    // Centres the window in the free area of the primary screen: an area 1920 wide and a dialog
    // 600 wide give a left offset of 660.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

QString TDanniForm::Path() const
{
    return Edit1->text();
}

void TDanniForm::showEvent(QShowEvent *event)
{
    // Runs at each show of the window; the lists are refilled while the path edit keeps its text.
    FillFirmList();
    edt_Grep->setFocus();
    QDialog::showEvent(event);
}

// Both lists are emptied before m_list is refilled, because their items hold indices into the old
// entries.
void TDanniForm::FillFirmList()
{
    lb_Danni->clear();
    lb_Filtered->clear();
    lb_Filtered->hide();
    m_list.Fill(ProgramDataFolder());
    for (int i = 0; i < m_list.count(); ++i) {
        auto *item = new QListWidgetItem(m_list.entry(i).text, lb_Danni);
        item->setData(IndexRole, i);
    }
}

void TDanniForm::lb_DanniClick(int row)
{
    // Row -1, which a list gives for no item, leaves the path as it is.
    if (m_list.count() == 0 || row < 0 || row >= lb_Danni->count())
        return;
    const int index = lb_Danni->item(row)->data(IndexRole).toInt();
    Edit1->setText(m_list.entry(index).path);
}

// Stops the timer first, so a direct call is not followed by a second pass for keys already typed.
// Without a match the path and the selected firm stay as they were.
void TDanniForm::ApplyFilter()
{
    Grep_Timer.stop();
    lb_Filtered->clear();
    const TFirmList::FilterResult result = m_list.ApplyFilter(edt_Grep->text());
    if (result.matches.empty()) {
        lb_Filtered->hide();
        if (result.flash)
            flash();
        return;
    }
    for (int index : result.matches) {
        auto *item = new QListWidgetItem(m_list.entry(index).text, lb_Filtered);
        item->setData(IndexRole, index);
    }
    // SelectFromFiltered follows the current item, so the first match is made current even when
    // the match list stays hidden.
    lb_Filtered->setCurrentRow(0);
    lb_Filtered->setVisible(result.showMatchList);
    if (result.showMatchList)
        lb_Filtered->raise();
    SelectFromFiltered();
}

// Looks through lb_Danni for the item with the match's index. Setting the current row sends no
// itemClicked, so lb_DanniClick is called here to fill the path.
void TDanniForm::SelectFromFiltered()
{
    const QListWidgetItem *match = lb_Filtered->currentItem();
    if (!match)
        return;
    const int index = match->data(IndexRole).toInt();
    for (int row = 0; row < lb_Danni->count(); ++row) {
        if (lb_Danni->item(row)->data(IndexRole).toInt() == index) {
            lb_Danni->setCurrentRow(row);
            lb_DanniClick(row);
            return;
        }
    }
}

void TDanniForm::moveSelection(QListWidget *list, int step)
{
    if (list->count() == 0)
        return;
    // Stops at both ends: of 5 rows, row 4 plus 1 stays 4. With no current row (-1) either step
    // lands on row 0.
    const int row = qBound(0, list->currentRow() + step, list->count() - 1);
    list->setCurrentRow(row);
}

bool TDanniForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edt_Grep || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The list does its own paging from a copy of the key, since the original event belongs to
        // the search box.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(lb_Danni, &copy);
        edt_Grep->selectAll();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        // While matches are shown the arrows walk through them and take the path along; otherwise
        // they move in the firm list.
        if (lb_Filtered->isVisible()) {
            moveSelection(lb_Filtered, step);
            SelectFromFiltered();
        } else {
            moveSelection(lb_Danni, step);
        }
        return true;
    }
    default:
        // The key has not reached the edit yet; by the time the timer fires, the text includes it.
        Grep_Timer.start();
        return QDialog::eventFilter(watched, event);
    }
}

void TDanniForm::flash()
{
    // A second flash started now would take the red palette for the original and leave the box
    // red.
    if (m_flashing)
        return;
    m_flashing = true;
    const QPalette original = edt_Grep->palette();
    QPalette red = original;
    red.setColor(QPalette::Base, Qt::red);
    edt_Grep->setPalette(red);
    // With the form as context the call is dropped if the form is destroyed within the 100 ms.
    QTimer::singleShot(100, this, [this, original] {
        edt_Grep->setPalette(original);
        m_flashing = false;
    });
}

void TDanniForm::sb1Click()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), Edit1->text());
    // An empty result means the folder dialog was cancelled, and the path is kept.
    if (!folder.isEmpty())
        Edit1->setText(folder);
}

void TDanniForm::btn_OkClick()
{
    // A path of spaces alone counts as empty; the dialog then stays open.
    if (Edit1->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Задайте път!"), TMsgDlgType::mtWarning, {mbOK});
        return;
    }
    accept();
}

bool TDanniFormChooser::choose(QString &path)
{
    TDanniForm form;
    if (form.exec() != QDialog::Accepted)
        return false;
    // Assigned only after OK, so a cancelled dialog leaves the caller's value untouched.
    path = form.Path();
    return true;
}
