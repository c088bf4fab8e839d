/*
 * Builds small widget groups for dialogs. The widgets become children of the given parent, while
 * the rows are returned without one, so the caller has to place them in a layout.
 */
#include "ReportDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit *NewNumberBox(const QString &Name, int MaxLength, QWidget *Parent)
{
    auto *box = new QLineEdit(Parent);
    box->setObjectName(Name);
    box->setMaxLength(MaxLength);
    // The width follows the box's font plus 12 pixels and does not depend on MaxLength.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

QHBoxLayout *NewYearRow(QLineEdit *Box, QWidget *Parent)
{
    auto *label = new QLabel(QStringLiteral("Година:"), Parent);
    label->setBuddy(Box);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Box);
    row->addStretch();
    return row;
}

// Ok and Cancel are outputs: both are overwritten with new buttons that the dialog owns as their
// parent.
QHBoxLayout *NewOkCancelRow(QDialog *Dialog, QPushButton *&Ok, QPushButton *&Cancel)
{
    Ok = new QPushButton(QStringLiteral("Добре"), Dialog);
    Ok->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Отказ"), Dialog);
    QObject::connect(Ok, &QPushButton::clicked, Dialog, &QDialog::accept);
    QObject::connect(Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}
