/*
 * Shows a text file in a read-only, unwrapped memo. ShowLog() loads the file before it opens the
 * window, so a read error leaves as an exception and no empty window appears.
 */
#include "TLogForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextStream>
#include <QVBoxLayout>

#include "EQdException.h"

TLogForm::TLogForm(QWidget *parent) : QDialog(parent)
{
    resize(432, 271);

    mem_Log = new QPlainTextEdit(this);
    mem_Log->setObjectName(QStringLiteral("mem_Log"));
    mem_Log->setReadOnly(true);
    mem_Log->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_close = new QPushButton(QStringLiteral("Затвори"), this);
    m_close->setObjectName(QStringLiteral("btn_Close"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mem_Log);
    layout->addLayout(buttons);
}

TLogForm::~TLogForm() = default;

void TLogForm::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(file.errorString());
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    // Lines arrive without their endings, so "\r\n" and "\n" files look the same once joined with
    // "\n".
    QStringList lines;
    QString line;
    while (stream.readLineInto(&line))
        lines << line;
    // The loop ends in the same way at the end of the file and on a failed read; only the file's
    // error state tells them apart. The memo is filled after this test, so a failure leaves its
    // former text.
    if (file.error() != QFileDevice::NoError)
        throw EQdException(file.errorString());
    mem_Log->setPlainText(lines.join(QLatin1Char('\n')));
}

void TLogForm::ShowLog(const QString &caption, const QString &fileName)
{
    TLogForm form;
    form.setWindowTitle(caption);
    form.LoadFile(fileName);
    form.exec();
}
