// The controls and pages of the owners' editor.

#include "TSobstEditForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataSetModel.h"
#include "DecaColumns.h"
#include "KeyRules.h"
#include "QdControls.h"
#include "SobstRowRules.h"
#include "TKeyFilterInstaller.h"
#include "TOblastEditFilter.h"
#include "TQdDateEdit.h"

namespace {

// A widthChars of 0 leaves the edit free to stretch with its layout. Any other value fixes its
// width, and pair() later relies on that to tell narrow fields from wide ones.
QLineEdit *lineEdit(QWidget *parent, const char *name, int widthChars = 0)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    // The width is measured in zeros of the edit's own font, so it follows the font size, with 16
    // pixels added for the frame and margins. With 12, ed_EGN gets the width of twelve zeros plus
    // 16.
    if (widthChars > 0)
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(widthChars, QLatin1Char('0'))) + 16);
    return edit;
}

// A read-only amount computed by the engine.
QLineEdit *amountEdit(QWidget *parent, const char *name)
{
    QLineEdit *edit = lineEdit(parent, name, 10);
    edit->setReadOnly(true);
    // A read-only edit would still take the focus. Without it, Tab passes over the amounts and
    // goes from one entry field to the next.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The caption and the object name are set apart because captions repeat on these pages, such as
// "Съхраняване" on btn_Save1 and btn_Save2; the name tells them apart.
QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and then Enter pressed in
    // a field could click one of them.
    result->setAutoDefault(false);
    return result;
}

// The two boxes "Продължение от предходния месец" share a caption, so only the object name
// distinguishes them.
QCheckBox *checkBox(QWidget *parent, const QString &caption, const char *name)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A field beside a control of its own ("..." or a box), the field kept narrow when it
// has a width of its own.
QHBoxLayout *pair(QWidget *field, QWidget *extra)
{
    auto *layout = new QHBoxLayout;
    // An edit that was never given a width has QWIDGETSIZE_MAX as its maximum. Such a field, like
    // ed_Oblast, gets stretch 1 and pushes its button to the right edge. A fixed one, like
    // ed_BolnDni, gets 0, and the trailing stretch takes the spare room, so the box stays close
    // beside it.
    layout->addWidget(field, field->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
    layout->addWidget(extra);
    layout->addStretch(field->maximumWidth() < QWIDGETSIZE_MAX ? 1 : 0);
    return layout;
}

// Wrapping lets a long note run over several lines instead of forcing the page to be as wide as
// the text.
QLabel *note(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Creates the controls first and arranges them afterwards. pc_Pages must already exist, as it is
// the parent of the page; adding the page as a tab is left to the caller. The controls belong to
// the page or its boxes and are freed with them, while the two button groups belong to the form.
QWidget *TSobstEditForm::newGeneralPage()
{
    auto *page = new QWidget(pc_Pages);
    page->setObjectName(QStringLiteral("tab_General"));

    ed_Ime = lineEdit(page, "ed_Ime");
    KeepUpperCase(ed_Ime);
    new TKeyFilterInstaller(ed_Ime, 50, RuleKeys<SobstNameKeyAllowed>);
    // Sends the events of the name through the form's own eventFilter() before the edit handles
    // them, so the form can react when the field is entered or left.
    ed_Ime->installEventFilter(this);
    rb_EGN = NewNamedControl<QRadioButton>(page, "rb_EGN");
    rb_EGN->setText(QStringLiteral("ЕГН"));
    rb_LN4 = NewNamedControl<QRadioButton>(page, "rb_LN4");
    rb_LN4->setText(QStringLiteral("Чужденец"));
    grp_LN4 = new QButtonGroup(this);
    // The ids are what the group reports as the choice: 0 for "ЕГН" and 1 for "Чужденец". The
    // group also keeps this pair exclusive, apart from the kinds of self-insurance further down.
    grp_LN4->addButton(rb_EGN, 0);
    grp_LN4->addButton(rb_LN4, 1);
    ed_EGN = lineEdit(page, "ed_EGN", 12);
    new TKeyFilterInstaller(ed_EGN, 10, DigitKeyFilter);
    lbl_DataRazdane = new QLabel(QStringLiteral("Дата на раждане:"), page);
    ed_DataRazdane = NewNamedControl<TQdDateEdit>(page, "ed_DataRazdane");
    lbl_Pol = new QLabel(QStringLiteral("Пол:"), page);
    cmb_Pol = NewNamedControl<QComboBox>(page, "cmb_Pol");
    // The caption is for the user and the item data holds the value. The data are the strings
    // "False" and "True", not booleans, so a search by data has to use the strings.
    cmb_Pol->addItem(QStringLiteral("Жена"), QStringLiteral("False"));
    cmb_Pol->addItem(QStringLiteral("Мъж"), QStringLiteral("True"));

    ed_Familia = lineEdit(page, "ed_Familia");
    KeepUpperCase(ed_Familia);
    new TKeyFilterInstaller(ed_Familia, 25, RuleKeys<SobstNameKeyAllowed>);
    ed_Iniciali = lineEdit(page, "ed_Iniciali", 4);
    KeepUpperCase(ed_Iniciali);
    new TKeyFilterInstaller(ed_Iniciali, 2, RuleKeys<SobstNameKeyAllowed>);
    ed_PostCode = lineEdit(page, "ed_PostCode", 6);
    new TKeyFilterInstaller(ed_PostCode, 4, DigitKeyFilter);
    ed_Oblast = lineEdit(page, "ed_Oblast");
    btn_Oblast = button(page, QStringLiteral("..."), "btn_Oblast");
    btn_Oblast->setToolTip(QStringLiteral("Избор на област"));
    // Without this cap the button could take the usual button width, far more than three dots
    // need.
    btn_Oblast->setMaximumWidth(btn_Oblast->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    ed_Naseleno = lineEdit(page, "ed_Naseleno");
    KeepUpperCase(ed_Naseleno);
    new TKeyFilterInstaller(ed_Naseleno, 25, RuleKeys<SobstNameKeyAllowed>);
    ed_Adres = lineEdit(page, "ed_Adres");
    new TKeyFilterInstaller(ed_Adres, 50, RuleKeys<SobstAdresKeyAllowed>);
    // Takes both edits, so it can be created only after them. The lambda asks m_sobst for the rows
    // each time it is called, instead of keeping a pointer fetched while the page is being built.
    OblastFilter = new TOblastEditFilter(ed_Oblast, ed_Naseleno, [this] { return &m_sobst.Rows(); });
    OblastFilter->SetTwoDigitNumbers(true);
    cmb_Otdel = NewNamedControl<QComboBox>(page, "cmb_Otdel");

    ed_Vuznagr = lineEdit(page, "ed_Vuznagr", 10);
    ed_DrugiOsigDohod = lineEdit(page, "ed_DrugiOsigDohod", 10);
    cmb_PodVid = NewNamedControl<QComboBox>(page, "cmb_PodVid");
    rg_CustOsnZap = new QGroupBox(QStringLiteral("Вид самоосигуряване  (вид плащане): "), page);
    rg_CustOsnZap->setObjectName(QStringLiteral("rg_CustOsnZap"));
    grp_CustOsnZap = new QButtonGroup(this);
    auto *kinds = new QVBoxLayout(rg_CustOsnZap);
    // The order of the texts decides the id of each kind, so a new text belongs at the end;
    // inserting one earlier would renumber those after it.
    const QStringList kindTexts{QStringLiteral("550401/550441 - за всички соц. рискове"),
                                QStringLiteral("550402/550442 - за фонд \"Пенсии\""),
                                QStringLiteral("550404/550444 - регистрирани земеделски производители за всички "
                                               "соц.рискове"),
                                QStringLiteral("550405/550445 - регистрирани земеделски производители за фонд "
                                               "\"Пенсии\"")};
    // Ids and object names count from 1 while the list counts from 0: the third text, at i = 2,
    // becomes rb_Kind3 with id 3. A group with no button checked reports -1, so no kind is
    // confused with "none".
    for (int i = 0; i < kindTexts.size(); ++i) {
        auto *kind = new QRadioButton(kindTexts.at(i), rg_CustOsnZap);
        kind->setObjectName(QStringLiteral("rb_Kind%1").arg(i + 1));
        grp_CustOsnZap->addButton(kind, i + 1);
        kinds->addWidget(kind);
    }
    cb_Nov = checkBox(page, QStringLiteral("Полага личен труд?"), "cb_Nov");
    cb_Chlen114 = checkBox(page, QStringLiteral("Да се включва във ведомостта"), "cb_Chlen114");
    btn_Save1 = button(page, QStringLiteral("Съхраняване"), "btn_Save1");

    auto *identity = new QFormLayout;
    identity->addRow(QStringLiteral("Три имена:"), ed_Ime);
    auto *kind = new QHBoxLayout;
    kind->addWidget(rb_EGN);
    kind->addWidget(rb_LN4);
    kind->addWidget(ed_EGN);
    kind->addStretch(1);
    identity->addRow(QStringLiteral("ЕГН/ЛНЧ:"), kind);
    // This row and the next get labels made beforehand, so the form keeps pointers to them. The
    // other captions are created by the layout from their text and have no member.
    identity->addRow(lbl_DataRazdane, ed_DataRazdane);
    identity->addRow(lbl_Pol, cmb_Pol);
    identity->addRow(QStringLiteral("Фамилия:"), ed_Familia);
    identity->addRow(QStringLiteral("Инициали:"), ed_Iniciali);
    identity->addRow(QStringLiteral("Пощ. код:"), ed_PostCode);
    identity->addRow(QStringLiteral("Област:"), pair(ed_Oblast, btn_Oblast));
    identity->addRow(QStringLiteral("Населено място:"), ed_Naseleno);
    identity->addRow(QStringLiteral("Адрес:"), ed_Adres);
    identity->addRow(QStringLiteral("Отдел:"), cmb_Otdel);

    auto *monthBox = new QGroupBox(QStringLiteral("За месеца: "), page);
    auto *month = new QFormLayout;
    month->addRow(QStringLiteral("Осиг. доход (за пълен месец):"), ed_Vuznagr);
    month->addRow(QStringLiteral("Осиг. доход (на друго основание):"), ed_DrugiOsigDohod);
    month->addRow(QStringLiteral("Вид собственик:"), cmb_PodVid);
    // The form layout cannot hold the group of kinds and the boxes as plain full-width rows beside
    // its captions here, so an outer vertical layout owns the box and nests the form on top.
    auto *monthLayout = new QVBoxLayout(monthBox);
    monthLayout->addLayout(month);
    monthLayout->addWidget(rg_CustOsnZap);
    monthLayout->addWidget(cb_Nov);
    monthLayout->addWidget(cb_Chlen114);

    auto *columns = new QHBoxLayout;
    // Equal stretches split the width evenly between the identity and the month.
    columns->addLayout(identity, 1);
    columns->addWidget(monthBox, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    // Takes the spare height, which keeps the fields together at the top and the save button at
    // the bottom.
    layout->addStretch(1);
    auto *save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(btn_Save1);
    layout->addLayout(save);
    return page;
}

// The three kinds of leave share one pattern, days typed by the user and amounts that are only
// shown, so two local lambdas build them. The children's grid beside them reads its own data set,
// m_sobst.Children(), not the owner's row.
QWidget *TSobstEditForm::newSickPage()
{
    auto *page = new QWidget(pc_Pages);
    page->setObjectName(QStringLiteral("tab_Boln"));
    // Gives the three day counts the same width and the same key filter, so a change to one
    // applies to all of them.
    const auto days = [page](const char *name) {
        QLineEdit *edit = lineEdit(page, name, 5);
        new TKeyFilterInstaller(edit, 2, DigitKeyFilter);
        return edit;
    };
    ed_BolnDni = days("ed_BolnDni");
    cb_SobBoln_UseLast = checkBox(page, QStringLiteral("Продължение от предходния месец"), "cb_SobBoln_UseLast");
    ed_Boln = amountEdit(page, "ed_Boln");
    ed_BolnRL = amountEdit(page, "ed_BolnRL");
    ed_Mai4_DniV = days("ed_Mai4_DniV");
    cb_SobRBoln_UseLast = checkBox(page, QStringLiteral("Продължение от предходния месец"), "cb_SobRBoln_UseLast");
    ed_Mai4_Boln = amountEdit(page, "ed_Mai4_Boln");
    ed_Mai4_BolnRL = amountEdit(page, "ed_Mai4_BolnRL");
    ed_BrDniDete = days("ed_BrDniDete");
    ed_MalkoDete = amountEdit(page, "ed_MalkoDete");
    // The form watches the three typed day counts, as it does the name on the first page. The
    // amounts are left out, since they can't be edited.
    for (QLineEdit *edit : {ed_BolnDni, ed_Mai4_DniV, ed_BrDniDete})
        edit->installEventFilter(this);
    btn_Recalc = button(page, QStringLiteral("Преизчисляване"), "btn_Recalc");
    btn_Info6 = button(page, QStringLiteral("Информация 6 месеца назад"), "btn_Info6");
    btn_Save2 = button(page, QStringLiteral("Съхраняване"), "btn_Save2");

    // Both optional controls may be null. Without useLast the days stand alone in their row, and
    // without ownCost the second amount is dropped and the first gets another caption. The small
    // child's box passes null for both and ends up with two rows, "Брой дни:" and "Обезщетение:".
    const auto leave = [page](const QString &title, QLineEdit *daysEdit, QCheckBox *useLast, QLineEdit *fund,
                              QLineEdit *ownCost) {
        auto *box = new QGroupBox(title, page);
        auto *form = new QFormLayout(box);
        if (useLast)
            form->addRow(QStringLiteral("Брой дни:"), pair(daysEdit, useLast));
        else
            form->addRow(QStringLiteral("Брой дни:"), daysEdit);
        // With two amounts the caption has to say who bears the first one; a single amount is
        // simply the benefit.
        form->addRow(ownCost ? QStringLiteral("За сметка на ДОО:") : QStringLiteral("Обезщетение:"), fund);
        if (ownCost)
            form->addRow(QStringLiteral("За сметка на осигурителя:"), ownCost);
        return box;
    };
    auto *sick = leave(QStringLiteral("Временна неработоспособност"), ed_BolnDni, cb_SobBoln_UseLast, ed_Boln,
                       ed_BolnRL);
    auto *maternity = leave(QStringLiteral("Бременност и раждане"), ed_Mai4_DniV, cb_SobRBoln_UseLast,
                            ed_Mai4_Boln, ed_Mai4_BolnRL);
    auto *smallChild =
        leave(QStringLiteral("Отглеждане на малко дете"), ed_BrDniDete, nullptr, ed_MalkoDete, nullptr);

    auto *children = new QGroupBox(QStringLiteral("Деца"), page);
    // A local copy of the column's description, so the title, the read-only flag and the text
    // function set below hold for this grid alone.
    DataSetColumn malkoDete = MalkoDeteColumn();
    malkoDete.title = QStringLiteral("Отгл. ли детето?");
    malkoDete.readOnly = true;
    // The original text function is taken out before displayText is replaced, because the new one
    // calls it. A null field gives an empty cell and never reaches the original; any other value
    // is shown as before.
    const auto shown = malkoDete.displayText;
    malkoDete.displayText = [shown](const DataField &field) { return field.isNull() ? QString() : shown(field); };
    // A view does not take ownership of its model, so the model gets the form as its parent and is
    // freed with it.
    auto *model = new DataSetModel(m_sobst.Children(), this);
    // The list copies malkoDete, so changes to the column have to be made above this call.
    model->setColumnDescriptions({DecaDateColumn("BirthDate", QStringLiteral("Рождена дата")),
                                  DecaDateColumn("V_Otpuska_Ot", QStringLiteral("Дата изл. в болн.")), malkoDete});
    grid_Deca = NewNamedControl<QTableView>(children, "grid_Deca");
    grid_Deca->setModel(model);
    // Whole rows, one at a time: the selection can stand for one child at most. With the edit
    // triggers off, a double click or a key does not open a cell for typing.
    grid_Deca->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_Deca->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_Deca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_Deca->verticalHeader()->hide();
    // Columns fit their contents and the last one fills what is left, so no empty strip remains at
    // the right.
    grid_Deca->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_Deca->horizontalHeader()->setStretchLastSection(true);
    // Keeps the grid usable when there are few children or little room. The minimum includes the
    // header: a font height of 16 gives 96 pixels.
    grid_Deca->setMinimumHeight(grid_Deca->fontMetrics().height() * 6);
    btn_NewDete = button(children, QStringLiteral("Ново дете"), "btn_NewDete");
    btn_EditDete = button(children, QStringLiteral("Редактиране"), "btn_EditDete");
    btn_DeleteDete = button(children, QStringLiteral("Изтриване"), "btn_DeleteDete");
    auto *childButtons = new QVBoxLayout;
    childButtons->addWidget(btn_NewDete);
    childButtons->addWidget(btn_EditDete);
    childButtons->addWidget(btn_DeleteDete);
    childButtons->addStretch(1);
    auto *childLayout = new QHBoxLayout(children);
    childLayout->addWidget(grid_Deca, 1);
    childLayout->addLayout(childButtons);

    auto *left = new QVBoxLayout;
    left->addWidget(sick);
    left->addWidget(maternity);
    left->addWidget(smallChild);
    auto *right = new QVBoxLayout;
    // The children's box takes the spare height of the right column, and the two actions stay
    // under it at their own height.
    right->addWidget(children, 1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(btn_Recalc);
    actions->addWidget(btn_Info6);
    actions->addStretch(1);
    right->addLayout(actions);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addStretch(1);
    auto *save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(btn_Save2);
    layout->addLayout(save);
    return page;
}

// Two day numbers and the notes explaining them. An empty day has a meaning of its own, not
// appointed or not released, so no default is put in. Unlike the other two pages, this one has no
// save button.
QWidget *TSobstEditForm::newDatesPage()
{
    auto *page = new QWidget(pc_Pages);
    page->setObjectName(QStringLiteral("tab_Naznach"));
    ed_A1_BegDay = lineEdit(page, "ed_A1_BegDay", 4);
    new TKeyFilterInstaller(ed_A1_BegDay, 2, DigitKeyFilter);
    ed_A3_EndDay = lineEdit(page, "ed_A3_EndDay", 4);
    new TKeyFilterInstaller(ed_A3_EndDay, 2, DigitKeyFilter);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Назначен(а) на ден:"), ed_A1_BegDay);
    form->addRow(QStringLiteral("Освободен(а) на ден:"), ed_A3_EndDay);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(note(page, QStringLiteral("БЕЛЕЖКА: Ако не е назначен(а) или освободен(а) съответното поле "
                                                "се оставя празно")));
    layout->addWidget(note(page, QStringLiteral("БЕЛЕЖКА 2: И денят на назначаване и денят на освобождаване се "
                                                "считат за работни")));
    // Keeps the fields and notes at the top instead of spreading them over the page.
    layout->addStretch(1);
    return page;
}
