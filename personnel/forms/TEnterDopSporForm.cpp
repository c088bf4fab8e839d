/*
 * Builds the dialog for an additional agreement, gathers its fields into one TDopSporInput and has
 * a document made from it. The constructor lays out the general data and the terms that can
 * change, tying the check box of each term by signal to its edit. ChooseDlj() fills the position
 * code and name from a picker. Create() takes a snapshot through Input(), checks it, shows the new
 * document and accepts the dialog only when that reports success, which is what Execute() returns
 * as true.
 */
#include "TEnterDopSporForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DocFormChecks.h"
#include "DocValueList.h"
#include "EQdException.h"
#include "HrDocuments.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"
#include "TodayClock.h"

namespace {

// Display text only: while the label shows it m_dljName is empty, so Input() does not pass the
// prompt on as a position name.
const QString NoDlj = QStringLiteral("<изберете нова длъжност ако има промяна>");

QLineEdit *filteredEdit(QWidget *Parent, const char *Name, int MaxLength, TKeyFilterInstaller::KeyFilter Filter)
{
    // The edit belongs to Parent, so callers keep plain pointers and delete nothing.
    auto *edit = NewNamedControl<QLineEdit>(Parent, Name);
    new TKeyFilterInstaller(edit, MaxLength, Filter);
    return edit;
}

// Typing a value ticks its box and clearing it unticks it.
void tickOnText(QCheckBox *Box, QLineEdit *Edit)
{
    // The link runs one way: ticking by hand leaves the text alone, and a hand-made tick lasts
    // until the next change of the text. Text of spaces alone counts as empty and unticks the box.
    QObject::connect(Edit, &QLineEdit::textChanged, Box,
                     [Box](const QString &Text) { Box->setChecked(!Text.trimmed().isEmpty()); });
}

// The same link for a date. It tests DocDateOf(), the conversion Input() also uses, so the tick
// and the collected date agree on what counts as filled in.
void tickOnDate(QCheckBox *Box, TQdDateEdit *Edit)
{
    QObject::connect(Edit, &TQdDateEdit::dateChanged, Box, [Box, Edit] { Box->setChecked(DocDateOf(Edit).isValid()); });
}

} // namespace

TEnterDopSporForm::TEnterDopSporForm(const FolderDb &Db, const QString &EGN, const QString &Name,
                                     TDocFormServices Services, QWidget *Parent)
    : QDialog(Parent), m_db(Db), m_services(std::move(Services)), m_egn(EGN), m_name(Name)
{
    setObjectName(QStringLiteral("EnterDopSporForm"));
    setWindowTitle(QStringLiteral("Допълнително споразумение - ") + Name + QStringLiteral(" / ") + EGN);

    auto *general = new QGroupBox(QStringLiteral("ОБЩИ ДАННИ"), this);
    auto *generalGrid = new QGridLayout(general);
    ed_spor_nomer = filteredEdit(general, DopSporControl::Nomer, 10, DigitKeyFilter);
    lbl_Last = NewNamedControl<QLabel>(general, "lbl_Last");
    // Read once, when the dialog is built. The number is only a hint beside the field;
    // ed_spor_nomer itself starts empty.
    lbl_Last->setText(QStringLiteral("(последен: ") + QString::number(LastDocNomer(m_db, 2)) + QLatin1Char(')'));
    ed_spor_data = NewNamedControl<TQdDateEdit>(general, DopSporControl::Date);
    ed_td_nomer = filteredEdit(general, DopSporControl::TdNomer, 10, DigitKeyFilter);
    ed_td_data = NewNamedControl<TQdDateEdit>(general, DopSporControl::TdDate);
    generalGrid->addWidget(new QLabel(QStringLiteral("Споразумение №:"), general), 0, 0);
    generalGrid->addWidget(ed_spor_nomer, 0, 1);
    generalGrid->addWidget(lbl_Last, 0, 2);
    generalGrid->addWidget(new QLabel(QStringLiteral("От дата:"), general), 1, 0);
    generalGrid->addWidget(ed_spor_data, 1, 1);
    generalGrid->addWidget(new QLabel(QStringLiteral("Към трудов договор №:"), general), 2, 0);
    generalGrid->addWidget(ed_td_nomer, 2, 1);
    generalGrid->addWidget(new QLabel(QStringLiteral("Трудов договор от дата:"), general), 3, 0);
    generalGrid->addWidget(ed_td_data, 3, 1);
    // Column 3 holds no widget; it takes the spare width and keeps the edits from being stretched.
    generalGrid->setColumnStretch(3, 1);

    auto *changes = new QGroupBox(QStringLiteral("ПРОМЕНЕНИ УСЛОВИЯ"), this);
    auto *grid = new QGridLayout(changes);
    grid->addWidget(new QLabel(QStringLiteral("попълват се само полетата, за които има промяна"), changes), 0, 0, 1, 3);
    chk_Dlj = NewNamedControl<QCheckBox>(changes, "chk_Dlj");
    chk_Dlj->setText(QStringLiteral("Длъжността се променя на"));
    // Eight digits, because ChooseDlj() reads and writes the value as a four-digit code followed
    // by a four-digit subnumber.
    ed_nkpd = filteredEdit(changes, "ed_nkpd", 8, DigitKeyFilter);
    ed_nkpd->setMinimumWidth(ed_nkpd->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    lbl_Dlj = NewNamedControl<QLabel>(changes, "lbl_Dlj");
    lbl_Dlj->setText(NoDlj);
    btn_Dlj = NewNamedControl<QPushButton>(changes, "btn_Dlj");
    btn_Dlj->setText(QStringLiteral("избор на нова длъжност"));
    auto *dljRow = new QHBoxLayout;
    dljRow->addWidget(ed_nkpd);
    dljRow->addWidget(btn_Dlj);
    dljRow->addStretch(1);
    grid->addWidget(chk_Dlj, 1, 0);
    grid->addLayout(dljRow, 1, 1, 1, 2);
    grid->addWidget(lbl_Dlj, 2, 1, 1, 2);
    // Connected before anything fills the field, so codes typed by hand and codes set by
    // ChooseDlj() both tick the box.
    tickOnText(chk_Dlj, ed_nkpd);
    connect(btn_Dlj, &QPushButton::clicked, this, &TEnterDopSporForm::ChooseDlj);

    // One line of the terms table. The box and edit are pointers to the member pointers, so the
    // loop below can create each widget and store it in its member.
    struct Row {
        QCheckBox **box;
        const char *boxName;
        const char16_t *caption;
        QLineEdit **edit;
        const char *editName;
        int maxLength;
        TKeyFilterInstaller::KeyFilter filter;
    };
    // The order here is the order on screen. A null edit marks the one row that takes a date
    // instead of text; its length and filter go unused.
    const Row rows[] = {
        {&chk_Vuznagr, "chk_Vuznagr", u"Основното месечно трудово възнаграждение става ", &ed_vuznagr,
         DopSporControl::Vuznagr, 10, DecimalKeyFilter},
        {&chk_Procent, "chk_Procent",
         u"Допълнително месечно трудово възнаграждение се придобит трудов стаж и професионален опит -",
         &ed_procent, DopSporControl::Procent, 10, DecimalKeyFilter},
        {&chk_Chasa, "chk_Chasa", u"Работникът/Служителят преминава на работно време - ", &ed_chasa,
         DopSporControl::Chasa, 2, DigitKeyFilter},
        {&chk_Srok, "chk_Srok", u"Срокът на договора става ", nullptr, nullptr, 0, nullptr},
        {&chk_Predizv, "chk_Predizv", u"Срокът на предизвестие се договаря в размер на", &ed_predizv,
         DopSporControl::Predizv, 2, DigitKeyFilter},
        {&chk_Otpusk, "chk_Otpusk", u"Основен платен годишен отпуск в размер на ", &ed_otpusk,
         DopSporControl::Otpusk, 3, DigitKeyFilter},
    };
    int line = 3;
    for (const Row &row : rows) {
        *row.box = NewNamedControl<QCheckBox>(changes, row.boxName);
        (*row.box)->setText(QString::fromUtf16(row.caption));
        grid->addWidget(*row.box, line, 0);
        if (row.edit) {
            *row.edit = filteredEdit(changes, row.editName, row.maxLength, row.filter);
            grid->addWidget(*row.edit, line, 1);
            tickOnText(*row.box, *row.edit);
        } else {
            // This branch fills ed_srok by name, not through the row, so it can serve a single
            // date row: a second one would overwrite the pointer.
            ed_srok = NewNamedControl<TQdDateEdit>(changes, DopSporControl::Srok);
            grid->addWidget(ed_srok, line, 1);
            tickOnDate(*row.box, ed_srok);
        }
        ++line;
    }
    grid->setColumnStretch(2, 1);

    const DialogButtons buttons = NewCreateButtons(this);
    btn_Create = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_Create, &QPushButton::clicked, this, &TEnterDopSporForm::Create);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(changes);
    layout->addLayout(buttons.row);
}

// Keeps the stored name and the label in step. An empty name clears m_dljName and brings the
// prompt back.
void TEnterDopSporForm::SetDljName(const QString &Name)
{
    m_dljName = Name;
    lbl_Dlj->setText(Name.isEmpty() ? NoDlj : Name);
}

// Offers the present code to the picker as its starting point, then replaces both code and name
// with the choice, or clears both when there is none.
void TEnterDopSporForm::ChooseDlj()
{
    const QString current = ed_nkpd->text();
    // "12345678" splits into 1234 and 5678. Short text still parses: "123" gives code 123 and
    // subnumber 0, and an empty field gives two zeros.
    qint32 code = current.mid(0, 4).toInt();
    qint32 subNumber = current.mid(4, 4).toInt();
    QString name;
    // A picker that is not supplied is treated like a cancelled one. Clearing a filled field also
    // unticks chk_Dlj through textChanged, so cancelling withdraws the change of position.
    if (!m_services.ChooseNKPD || !m_services.ChooseNKPD(SystemToday().year(), code, name, subNumber, this)) {
        ed_nkpd->clear();
        SetDljName(QString());
        return;
    }
    // Zero padding keeps the split at the fourth digit valid: code 123 with subnumber 4 becomes
    // "01230004". Setting the text ticks chk_Dlj.
    ed_nkpd->setText(QStringLiteral("%1%2").arg(code, 4, 10, QLatin1Char('0')).arg(subNumber, 4, 10, QLatin1Char('0')));
    SetDljName(name);
}

// Copies ticks and values independently and judges nothing: a ticked box may come with an empty
// value, or a value with an unticked box. CheckDopSpor() receives both.
TDopSporInput TEnterDopSporForm::Input() const
{
    TDopSporInput in;
    in.Nomer = ed_spor_nomer->text();
    in.Date = DocDateOf(ed_spor_data);
    in.TdNomer = ed_td_nomer->text();
    in.TdDate = DocDateOf(ed_td_data);
    in.DljTicked = chk_Dlj->isChecked();
    in.NKPD = ed_nkpd->text();
    in.DljName = m_dljName;
    in.VuznagrTicked = chk_Vuznagr->isChecked();
    in.Vuznagr = ed_vuznagr->text();
    in.ProcentTicked = chk_Procent->isChecked();
    in.Procent = ed_procent->text();
    in.ChasaTicked = chk_Chasa->isChecked();
    in.Chasa = ed_chasa->text();
    in.SrokTicked = chk_Srok->isChecked();
    in.Srok = DocDateOf(ed_srok);
    in.PredizvTicked = chk_Predizv->isChecked();
    in.Predizv = ed_predizv->text();
    in.OtpuskTicked = chk_Otpusk->isChecked();
    in.Otpusk = ed_otpusk->text();
    return in;
}

void TEnterDopSporForm::Create()
{
    // The check, the document values and the additional info all use this one snapshot, so they
    // describe the same input.
    const TDopSporInput in = Input();
    // A refusal leaves the dialog open with everything typed still in place.
    if (RefuseDocInput(this, CheckDopSpor(m_db, in)))
        return;
    // The value list is handed over as a function that captures the local snapshot by reference,
    // so it has to run before Create() returns.
    if (!ShowNewDocument(this, m_services, [&] { return DopSporValueList(m_db, m_services.Firm(), m_egn, m_name, in); },
                         QStringLiteral("RTF_DOPSPOR"), DopSporAddInfo(m_egn, m_name, in)))
        return;
    accept();
}

bool TEnterDopSporForm::Execute(const QString &EGN, const QString &Name, QWidget *Parent)
{
    TEnterDopSporForm form(DataMod().Db(), EGN, Name, TDocFormServices::Real(), Parent);
    return form.exec() == QDialog::Accepted;
}
