/*
 * Edits payment orders one at a time through boxes tied to the order data set of the TPlatejni
 * passed in. The constructor installs a handler for new orders, builds the navigator and the
 * boxes, then loads the first order. From there m_binder carries values between boxes and data
 * set, and its change signal decides which navigator buttons are enabled. The destructor drops an
 * unfinished edit and gives the former handler back, so the TPlatejni must outlive the form.
 */
#include "TPlat_EditForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include "NavigatorButtons.h"
#include "PlatBankRules.h"
#include "SlotGuard.h"
#include "TIzborBanki.h"
#include "TQdDateEdit.h"

TPlat_EditForm::TPlat_EditForm(TPlatejni &Platejni, QWidget *parent)
    : QDialog(parent), m_platejni(Platejni), m_binder(Platejni.Orders())
{
    setWindowTitle(QStringLiteral("Платежни"));
    const FolderDb db = Platejni.Db();
    // The handler holds its own copy of db and nothing of the form. The call hands back the
    // handler set before, which the destructor needs to restore it.
    m_previousNewOrder =
        Platejni.SetAfterNewOrder([db](DataSet &order) { FillPayerFromOwnBank(db, order); });

    auto *layout = new QVBoxLayout(this);
    auto *navigator = new QHBoxLayout;
    const auto navigate = [this](const QString &key) { this->navigate(key); };
    // The first string of each entry is the key under which the button is stored. navigate
    // compares the same keys and updateButtons looks them up, so a key renamed here must change
    // there too.
    for (const auto &[key, button] :
         AddNavigatorButtons(this, navigator,
                             {{"First", "|<", "Първи запис"},
                              {"Prior", "<", "Минал запис"},
                              {"Next", ">", "Следващ запис"},
                              {"Last", ">|", "Последен запис"},
                              {"Insert", "+", "Нов запис"},
                              {"Delete", "-", "Изтриване на запис"},
                              {"Edit", "▲", "Редактиране на запис"},
                              {"Post", "✓", "Записване на промените"},
                              {"Cancel", "✗", "Отказ от промените"}},
                             30, navigate))
        m_navigator.insert(key, button);
    navigator->addStretch();
    layout->addLayout(navigator);
    buildFields(layout);

    btn_PrintOne = new QPushButton(QStringLiteral("Печат на\nизбрания"), this);
    btn_PrintOne->setObjectName(QStringLiteral("btn_PrintOne"));
    btn_PrintAll = new QPushButton(QStringLiteral("Печат на \nвсички"), this);
    btn_PrintAll->setObjectName(QStringLiteral("btn_PrintAll"));
    btn_Bank = new QPushButton(QStringLiteral("Избор на \nбанка на\nполутеля"), this);
    btn_Bank->setObjectName(QStringLiteral("btn_Bank"));
    auto *close = new QPushButton(QStringLiteral("Затвори"), this);
    close->setObjectName(QStringLiteral("btn_Close"));
    connect(btn_PrintOne, &QPushButton::clicked, this, [this] { RunGuarded([this] { print(0); }); });
    connect(btn_PrintAll, &QPushButton::clicked, this, [this] { RunGuarded([this] { print(1); }); });
    connect(btn_Bank, &QPushButton::clicked, this, [this] { RunGuarded([this] { chooseBank(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {btn_PrintOne, btn_PrintAll, btn_Bank})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(close);
    layout->addLayout(actions);

    // Connected after the navigator has been filled, because updateButtons reaches into that map.
    connect(&m_binder, &TFieldBinder::dataSetChanged, this, [this] { updateButtons(); });
    Platejni.Orders().first();
    m_binder.load();
    updateButtons();
}

TPlat_EditForm::~TPlat_EditForm()
{
    // The data set lives on after the form, so an order still being edited or added is cancelled
    // and not left open for its next user. This body runs before m_binder and the buttons are
    // destroyed, so they still exist while cancel works.
    DataSet &orders = m_platejni.Orders();
    if (orders.state() == TDataSetState::Edit || orders.state() == TDataSetState::Insert)
        orders.cancel();
    m_platejni.SetAfterNewOrder(std::move(m_previousNewOrder));
}

// Creates a box for each edited field, binds it to the field and files it in m_edits for Edit().
// The ЛНЧ check box is bound but not filed, since m_edits holds line edits, so Edit gives null for
// its field.
void TPlat_EditForm::buildFields(QVBoxLayout *layout)
{
    // Object name and map key both come from the field name: "Poluch_IBAN" gives a box called
    // "edt_Poluch_IBAN" under the key "Poluch_IBAN". A width of 0 sets no minimum.
    auto text = [this](const char *field, int width = 0) {
        auto *edit = new QLineEdit(this);
        const QString name = QString::fromLatin1(field);
        edit->setObjectName(QStringLiteral("edt_") + name);
        if (width > 0)
            edit->setMinimumWidth(width);
        m_binder.bindText(edit, name);
        m_edits.insert(name, edit);
        return edit;
    };
    auto date = [this](const char *field) {
        auto *edit = new TQdDateEdit(this);
        const QString name = QString::fromLatin1(field);
        edit->setObjectName(QStringLiteral("edt_") + name);
        m_binder.bindDate(edit, name);
        m_edits.insert(name, edit);
        return edit;
    };

    auto *poluch = new QGroupBox(QStringLiteral("Получател:"), this);
    auto *p = new QFormLayout(poluch);
    p->addRow(QStringLiteral("Сметка №:"), text("Poluch_IBAN", 240));
    p->addRow(QStringLiteral("Параграф/вид плащане:"), text("Paragraph"));
    p->addRow(QStringLiteral("Банков код:"), text("Poluch_BKod"));
    p->addRow(QStringLiteral("Име на банката:"), text("Poluch_Banka", 320));
    p->addRow(QStringLiteral("Име на получателя:"), text("Poluch_Ime", 320));

    auto *podat = new QGroupBox(QStringLiteral("Наредител:"), this);
    auto *n = new QFormLayout(podat);
    n->addRow(QStringLiteral("Банка:"), text("Podat_Banka", 320));
    n->addRow(QStringLiteral("Клон:"), text("Podat_Klon"));
    n->addRow(QStringLiteral("Адрес на банката:"), text("Podat_Adres", 320));
    n->addRow(QStringLiteral("Място:"), text("MiastoPodava"));
    n->addRow(QStringLiteral("Дата:"), date("DataPodava"));
    n->addRow(QStringLiteral("Банков код:"), text("Podat_BKod"));
    n->addRow(QStringLiteral("Сметка №:"), text("Podat_IBAN", 240));
    auto *egn = new QHBoxLayout;
    egn->addWidget(text("Podat_EGN"));
    auto *ln4 = new QCheckBox(QStringLiteral("ЛНЧ"), this);
    ln4->setObjectName(QStringLiteral("chk_Podat_IsLn4"));
    m_binder.bindCheck(ln4, QStringLiteral("Podat_IsLn4"));
    egn->addWidget(ln4);
    n->addRow(QStringLiteral("ЕГН/ЛНЧ:"), egn);
    auto *zadulj = new QLabel(QStringLiteral("Задължено лице (име на самоосигуряващия се):"), this);
    // A row without a separate label spans both columns, which gives the long caption and the box
    // under it the full width.
    n->addRow(zadulj);
    n->addRow(text("ZaduljLice", 320));

    auto *groups = new QHBoxLayout;
    groups->addWidget(poluch, 1);
    groups->addWidget(podat, 1);
    layout->addLayout(groups);

    auto *rest = new QFormLayout;
    // Built by hand because the text helper binds as text and this field is bound as a number. The
    // name and the map entry keep the helper's pattern.
    auto *suma = new QLineEdit(this);
    suma->setObjectName(QStringLiteral("edt_SUMA"));
    suma->setAlignment(Qt::AlignRight);
    suma->setMaximumWidth(160);
    m_binder.bindNumber(suma, QStringLiteral("SUMA"), 2);
    m_edits.insert(QStringLiteral("SUMA"), suma);
    rest->addRow(QStringLiteral("Сума:"), suma);
    rest->addRow(QStringLiteral("Основание за плащане:"), text("Osnovanie", 320));
    auto *period = new QHBoxLayout;
    period->addWidget(date("Per_BegDate"));
    period->addWidget(new QLabel(QStringLiteral("До дата:"), this));
    period->addWidget(date("Per_EndDate"));
    period->addStretch();
    rest->addRow(QStringLiteral("Период - От дата:"), period);
    auto *vid = new QLineEdit(this);
    vid->setObjectName(QStringLiteral("edt_Vid"));
    vid->setMaximumWidth(60);
    m_binder.bindNumber(vid, QStringLiteral("Vid"), 0);
    m_edits.insert(QStringLiteral("Vid"), vid);
    rest->addRow(QStringLiteral("Вид платежно:"), vid);
    rest->addRow(QStringLiteral("Още пояснения:"), text("MoreInfo", 320));
    layout->addLayout(rest);
}

// Post and Cancel end the edit through the binder and return at once. The other keys commit the
// boxes first, so that typed text reaches the order before the data set moves, adds or deletes. On
// an empty set Delete and Edit do nothing.
void TPlat_EditForm::navigate(const QString &name)
{
    DataSet &orders = m_platejni.Orders();
    if (name == QStringLiteral("Post")) {
        m_binder.post();
        return;
    }
    if (name == QStringLiteral("Cancel")) {
        m_binder.cancel();
        return;
    }
    m_binder.commit();
    if (name == QStringLiteral("First"))
        orders.first();
    else if (name == QStringLiteral("Prior"))
        orders.prior();
    else if (name == QStringLiteral("Next"))
        orders.next();
    else if (name == QStringLiteral("Last"))
        orders.last();
    else if (name == QStringLiteral("Insert"))
        orders.append();
    else if (name == QStringLiteral("Delete") && !orders.isEmpty())
        orders.deleteRecord();
    else if (name == QStringLiteral("Edit") && !orders.isEmpty())
        orders.edit();
}

// An order being edited is posted first, so that the print includes what was typed. When post()
// returns false nothing is printed; with nothing to post, printing starts directly.
void TPlat_EditForm::print(int all)
{
    if (m_binder.canPost() && !m_binder.post())
        return;
    m_platejni.SetPrintAll(all);
    m_platejni.Print();
}

void TPlat_EditForm::chooseBank()
{
    if (const std::optional<int> bank = ChooseBankBookmark(this))
        SetReceiverBank(*bank);
}

void TPlat_EditForm::SetReceiverBank(int BankId)
{
    DataSet &orders = m_platejni.Orders();
    // The column order matters below: 0 and 1 form the bank's full name, 2 and 3 its code.
    QSqlQuery q = m_platejni.Db().exec(QStringLiteral("select Ime, Klon, BankovKod, BIC from dolmBanki where ID = ?"),
                                       {BankId});
    // Tested before edit(), so an unknown ID or an empty set leaves the state unchanged.
    if (!q.next() || orders.isEmpty())
        return;
    // An order already in Edit or Insert keeps its pending changes; only a browsed one has to be
    // opened. Nothing is posted here, so Post or Cancel later keeps or drops the new bank.
    if (orders.state() == TDataSetState::Browse)
        orders.edit();
    orders.fieldByName(QStringLiteral("Poluch_Banka")).setAsString(BankFullName(q.value(0).toString(), q.value(1).toString()));
    orders.fieldByName(QStringLiteral("Poluch_BKod")).setAsString(BankCodeOf(q.value(2).toString(), q.value(3).toString()));
}

// Derives the button states from two facts: whether there are orders and whether something can be
// posted. With orders and no edit, Edit is enabled while Post and Cancel are not; during an edit
// this is reversed. Insert is not touched here.
void TPlat_EditForm::updateButtons()
{
    DataSet &orders = m_platejni.Orders();
    const bool editing = m_binder.canPost();
    const bool empty = orders.isEmpty();
    for (const char *name : {"First", "Prior", "Next", "Last"})
        m_navigator.value(QString::fromLatin1(name))->setEnabled(!empty);
    m_navigator.value(QStringLiteral("Delete"))->setEnabled(!empty);
    m_navigator.value(QStringLiteral("Edit"))->setEnabled(!empty && !editing);
    m_navigator.value(QStringLiteral("Post"))->setEnabled(editing);
    m_navigator.value(QStringLiteral("Cancel"))->setEnabled(editing);
}
