#include "TRtfEditForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "QdMessages.h"
#include "RtfDocument.h"

TRtfEditForm::TRtfEditForm(QWidget *Parent)
    : QDialog(Parent)
{
    auto *layout = new QVBoxLayout(this);
    m_editor = new QTextEdit(this);
    layout->addWidget(m_editor);
}

void TRtfEditForm::SetDocTitle(const QString &Title) { setWindowTitle(Title); }
void TRtfEditForm::SetStatusText(const QString &Text) { Q_UNUSED(Text); }
QTextEdit *TRtfEditForm::Editor() const { return m_editor; }
void TRtfEditForm::LoadRtf(const QByteArray &Rtf, const QString &Source) { ReadRtf(Rtf, *m_editor->document(), Source); }
QByteArray TRtfEditForm::DocumentRtf() const { return WriteRtf(*m_editor->document()); }
void TRtfEditForm::LayoutPages() {}
bool TRtfEditForm::IsModified() const { return m_editor->document()->isModified(); }
void TRtfEditForm::SetModified(bool Modified) { m_editor->document()->setModified(Modified); }
QPushButton *TRtfEditForm::AddPreviewButton(const QString &Caption) { return new QPushButton(Caption, this); }
void TRtfEditForm::PrepareDocument() {}
void TRtfEditForm::GenerateFromTemplate() {}
void TRtfEditForm::SaveDocument() {}
void TRtfEditForm::LoadStoredDocument() {}
