/*
 * Shows a copy of a certificate in widgets and, on save, reads them back into a second copy that
 * is checked and stored. Grid row r stands for entry r of the certificate's Rows; rows are neither
 * added, removed nor sorted here, and collect() relies on that match. The path of a save is
 * collect(), then the certificate's own Save, then m_certificate, so a refusal at either step
 * leaves m_certificate as it was and the dialog open. A caller reads Certificate() after the
 * dialog is accepted.
 */
#include "TUP2EditForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "EQdException.h"
#include "QdMessages.h"
#include "SmallLists.h"

namespace {

// The order must match the header labels set in the constructor. ColumnCount stays last, so that
// its value, 6, is the number of columns.
enum Column { Year, Month, Dohod, Gg, Mm, Dd, ColumnCount };

// The range goes in before the value because setValue clamps to the range in force: with a maximum
// of 11, a value of 12 would show as 11.
QSpinBox *spin(QWidget *parent, const char *name, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

QTableWidgetItem *cell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Items are editable by default, so the flag is cleared for the year and month, which identify
    // the row and are not read back by collect().
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A whole number of a cell, 0 to the maximum; false for anything else.
bool cellNumber(const QTableWidgetItem *item, int maximum, int &value)
{
    // Empty or non-numeric text leaves ok false and value 0, so value is overwritten even on
    // failure. With a maximum of 11, " 7 " gives 7, while "12" and "-1" are refused.
    bool ok = false;
    value = item->text().trimmed().toInt(&ok);
    return ok && value >= 0 && value <= maximum;
}

} // namespace

// Both value parameters are moved into members, so the body reads m_certificate and not the
// emptied Certificate.
TUP2EditForm::TUP2EditForm(FolderDb Db, TUP2Certificate Certificate, const QString &PersonName, QWidget *parent)
    : QDialog(parent), m_db(std::move(Db)), m_certificate(std::move(Certificate))
{
    setWindowTitle(QStringLiteral("Удостоверение УП-2"));
    const QString date = QStringLiteral("dd.MM.yyyy");
    auto *person = new QLabel(QStringLiteral("%1, ЕГН %2, от %3 до %4")
                                  .arg(PersonName, m_certificate.EGN, m_certificate.BegPeriod.toString(date),
                                       m_certificate.EndPeriod.toString(date)),
                              this);

    edt_Dlujnost = new QLineEdit(m_certificate.dlujnost, this);
    edt_Dlujnost->setObjectName(QStringLiteral("edt_Dlujnost"));
    // The text is already in the field, so a position longer than 50 characters is cut to 50 here.
    edt_Dlujnost->setMaxLength(50);
    spn_Chasa = spin(this, "spn_Chasa", 24, m_certificate.Chasa);
    spn_gg = spin(this, "spn_gg", 99, m_certificate.gg);
    spn_mm = spin(this, "spn_mm", 11, m_certificate.mm);
    spn_dd = spin(this, "spn_dd", 31, m_certificate.dd);
    edt_Dohod = new QLineEdit(m_certificate.dohod.toString(2), this);
    edt_Dohod->setObjectName(QStringLiteral("edt_Dohod"));
    edt_Dohod->setAlignment(Qt::AlignRight);
    mem_Notes = new QPlainTextEdit(m_certificate.notes, this);
    mem_Notes->setObjectName(QStringLiteral("mem_Notes"));
    mem_Notes->setFixedHeight(mem_Notes->fontMetrics().lineSpacing() * 4);

    auto *service = new QHBoxLayout;
    // The labels are narrow literals, hence fromUtf8 for the Cyrillic. Each box is followed by its
    // unit.
    for (auto [label, box] : {std::pair{"години", spn_gg}, std::pair{"месеци", spn_mm}, std::pair{"дни", spn_dd}}) {
        service->addWidget(box);
        service->addWidget(new QLabel(QString::fromUtf8(label), this));
    }
    service->addStretch();
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Длъжност:"), edt_Dlujnost);
    header->addRow(QStringLiteral("Часове дневно:"), spn_Chasa);
    header->addRow(QStringLiteral("Общ доход:"), edt_Dohod);
    header->addRow(QStringLiteral("Общ стаж:"), service);

    grd_Rows = new QTableWidget(int(m_certificate.Rows.size()), ColumnCount, this);
    grd_Rows->setObjectName(QStringLiteral("grd_Rows"));
    grd_Rows->setHorizontalHeaderLabels({QStringLiteral("Година"), QStringLiteral("Месец"),
                                         QStringLiteral("Осиг. доход"), QStringLiteral("Години"),
                                         QStringLiteral("Месеци"), QStringLiteral("Дни")});
    grd_Rows->verticalHeader()->hide();
    grd_Rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Year and month both come from the row's BegPeriod. MonthNames is indexed by the month's
    // number itself, 1 to 12, not by the number less one.
    for (int r = 0; r < m_certificate.Rows.size(); ++r) {
        const TUP2Row &row = m_certificate.Rows.at(r);
        grd_Rows->setItem(r, Year, cell(QString::number(row.BegPeriod.year()), false));
        grd_Rows->setItem(r, Month, cell(MonthNames().at(row.BegPeriod.month()), false));
        grd_Rows->setItem(r, Dohod, cell(row.dohod.toString(2), true));
        grd_Rows->setItem(r, Gg, cell(QString::number(row.gg), true));
        grd_Rows->setItem(r, Mm, cell(QString::number(row.mm), true));
        grd_Rows->setItem(r, Dd, cell(QString::number(row.dd), true));
    }
    grd_Rows->setMinimumSize(grd_Rows->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 70,
                             grd_Rows->fontMetrics().lineSpacing() * 12);

    // With okAccepts off the button does not close the dialog by itself; save() calls accept()
    // once the certificate is stored.
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Запиши"), .okName = "btn_Save",
                                                          .okDefault = false, .okAccepts = false});
    btn_Save = buttons.ok;
    connect(btn_Save, &QPushButton::clicked, this, [this] { save(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(person);
    layout->addLayout(header);
    layout->addWidget(grd_Rows);
    layout->addWidget(new QLabel(QStringLiteral("Бележки:"), this));
    layout->addWidget(mem_Notes);
    layout->addLayout(buttons.row);
}

TUP2EditForm::~TUP2EditForm() = default;

// Fields are written one by one as they pass, so after a false return Certificate holds a mix of
// new and old values. Pass a copy that can be thrown away, as save() does.
bool TUP2EditForm::collect(TUP2Certificate &Certificate) const
{
    // Takes a non-negative amount in whole cents and writes value only then. An amount of 12.345
    // differs from its own rounding to cents and is refused; 12.30 and 0 pass. The warning is
    // shown here, so callers just return false.
    const auto amount = [](const QString &text, Currency &value) {
        const std::optional<Currency> parsed = Currency::parse(text.trimmed());
        if (!parsed || parsed->roundToCents() != *parsed || *parsed < Currency()) {
            ShowWarning(QStringLiteral("Невалидна сума: ") + text.trimmed());
            return false;
        }
        value = *parsed;
        return true;
    };
    // The spin boxes need no check, since their ranges already bound what can be entered.
    Certificate.dlujnost = edt_Dlujnost->text().trimmed();
    Certificate.Chasa = spn_Chasa->value();
    Certificate.gg = spn_gg->value();
    Certificate.mm = spn_mm->value();
    Certificate.dd = spn_dd->value();
    Certificate.notes = mem_Notes->toPlainText();
    if (!amount(edt_Dohod->text(), Certificate.dohod))
        return false;
    // Rows are checked from the top and the first bad one ends the pass, so one attempt gives one
    // warning.
    for (int r = 0; r < Certificate.Rows.size(); ++r) {
        TUP2Row &row = Certificate.Rows[r];
        if (!amount(grd_Rows->item(r, Dohod)->text(), row.dohod))
            return false;
        // The limits repeat those of the header's spin boxes: 99 years, 11 months, 31 days. The
        // warning names the row by its BegPeriod, which is not edited.
        if (!cellNumber(grd_Rows->item(r, Gg), 99, row.gg) || !cellNumber(grd_Rows->item(r, Mm), 11, row.mm)
            || !cellNumber(grd_Rows->item(r, Dd), 31, row.dd)) {
            ShowWarning(QStringLiteral("Невалиден стаж за %1 %2.")
                            .arg(MonthNames().at(row.BegPeriod.month()))
                            .arg(row.BegPeriod.year()));
            return false;
        }
    }
    return true;
}

void TUP2EditForm::save()
{
    TUP2Certificate edited = m_certificate;
    if (!collect(edited))
        return;
    try {
        // A refusal arrives as EQdException, after which edited is dropped and the widgets keep
        // what was typed.
        edited.Save(m_db);
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    // Taken over after Save has returned, so that Certificate() gives what was stored, with
    // anything Save itself set in edited. TUP2Form reads the ID from it to select the row.
    m_certificate = edited;
    accept();
}
