/*
 * Shows the records that TNeosMembers holds for one payroll row and month, and lets the user add,
 * change or delete them. TNeosMembers does the data work and decides what is permitted; the form
 * passes it the EGNs that TNewNeosForm has accepted. Every change of the members dataset, and
 * every button action, ends in updateControls(), which derives the count, the visible page and the
 * enabled buttons from the members again.
 */
#include "TNeosForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "EQdException.h"
#include "IMainFormView.h"
#include "MessageSink.h"
#include "SlotGuard.h"
#include "TNeosMembers.h"
#include "TNewNeosForm.h"

TNeosForm::TNeosForm(DataSet &Vedom, int Year, int Month, QWidget *parent)
    : QDialog(parent),
      TPersonPane(this, "NeosForm", QStringLiteral("Въвеждане на неосигурени членове на семейството")),
      m_vedom(Vedom), m_members(std::make_unique<TNeosMembers>(Vedom, MainForm(), Year, Month))
{
    QHBoxLayout *count =
        newCaptionedValue(QStringLiteral("брой неосигурени членове на семейството:"), lbl_Broi, "lbl_Broi");

    // The grid and updateControls() below both work on the members, so they are opened first.
    m_members->Open();

    pages = new QStackedWidget(this);
    DataSetColumn egn;
    egn.fieldName = QStringLiteral("Rez3");
    egn.title = QStringLiteral("ЕГН");
    egn.readOnly = true;
    grid = newRecordGrid(m_members->Members(), {egn}, pages);
    grid->horizontalHeader()->setStretchLastSection(true);
    pan_Empty = new QLabel(QStringLiteral("Няма неосигурени членове на семейството"), pages);
    pan_Empty->setObjectName(QStringLiteral("pan_Empty"));
    pan_Empty->setAlignment(Qt::AlignCenter);
    pan_Empty->setFrameShape(QFrame::StyledPanel);
    pages->addWidget(grid);
    pages->addWidget(pan_Empty);

    btn_New = newActionButton(QStringLiteral("Нов..."), "btn_New");
    btn_Edit = newActionButton(QStringLiteral("Редактиране"), "btn_Edit");
    btn_Delete = newActionButton(QStringLiteral("Триене"), "btn_Delete");
    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    connect(btn_New, &QPushButton::clicked, this, [this] { btn_NewClick(); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { btn_EditClick(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { btn_DeleteClick(); });
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btn_New);
    buttons->addWidget(btn_Edit);
    buttons->addWidget(btn_Delete);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    auto *body = new QHBoxLayout;
    body->addWidget(pages, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(count);
    layout->addLayout(body, 1);

    // The observer is registered under this, the same key that the destructor uses to remove it.
    m_members->Members().addChangeObserver(this, [this] { updateControls(); });
    // Nothing has been reported yet, so the first state of the controls is set directly.
    updateControls();
}

TNeosForm::~TNeosForm()
{
    // The callback captures this. It is removed while m_members and the controls still exist; a
    // later notification would run updateControls() on a form being destroyed.
    m_members->Members().removeChangeObserver(this);
}

void TNeosForm::updateControls()
{
    lbl_Broi->setText(QString::number(m_members->BroiNeosig()));
    // The grid and the notice share one place: a count of 0 shows pan_Empty, 1 or more shows the
    // grid. The cast gives both branches a common pointer type.
    pages->setCurrentWidget(m_members->Count() > 0 ? static_cast<QWidget *>(grid) : pan_Empty);
    btn_New->setEnabled(m_members->CanAdd());
    btn_Edit->setEnabled(m_members->CanChange());
    btn_Delete->setEnabled(m_members->CanChange());
}

void TNeosForm::btn_NewClick()
{
    RunGuarded([this] {
        QString egn;
        if (TNewNeosForm::Execute(egn, false, this))
            m_members->Add(egn);
    });
    updateControls();
}

void TNeosForm::btn_EditClick()
{
    RunGuarded([this] {
        // This return leaves only the lambda, so updateControls() after the guarded part still
        // runs.
        if (m_members->Count() == 0)
            return;
        // The current member's EGN is the dialog's starting text. After acceptance the same
        // variable holds the new one; a cancel changes no record.
        QString egn = m_members->Members().fieldByName(QStringLiteral("Rez3")).asString();
        if (TNewNeosForm::Execute(egn, true, this))
            m_members->ChangeEgn(egn);
    });
    updateControls();
}

void TNeosForm::btn_DeleteClick()
{
    RunGuarded([this] {
        if (m_members->Count() == 0)
            return;
        // Only mrYes deletes; with another answer the member stays.
        if (MessageDlg(QStringLiteral("Сигурни ли сте?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo}) == mrYes)
            m_members->Delete();
    });
    updateControls();
}

void ShowNeosForm(DataSet *AdsVedom, int Year, int Month, QWidget *parent)
{
    // The null test comes first because active() is called through the same pointer and the form
    // takes a reference.
    if (!AdsVedom)
        throw EAssertionFailed(QStringLiteral("AdsVedom is NULL"));
    if (!AdsVedom->active())
        throw EAssertionFailed(QStringLiteral("AdsVedom is not Active"));
    TNeosForm form(*AdsVedom, Year, Month, parent);
    form.exec();
}
