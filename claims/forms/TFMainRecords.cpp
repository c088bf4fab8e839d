/*
 * Carries the record commands between the widgets of an entry tab and its EntryTab. On saving,
 * entryOf collects the fields into a RecordEntry, EntryTab checks and stores it, and putBack
 * writes the checked values to the page. On browsing or deleting, EntryTab moves first, and
 * ShowRecord, ShowExportStatus and the counters then read its new state. Tabs are numbered from 1
 * while the arrays start at 0, hence the t - 1 throughout. Fields that a page lacks are null, so
 * shared code must test them or go through the helpers.
 */
#include "TFMain.h"

#include <optional>

#include <QButtonGroup>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "AttachmentCodes.h"
#include "MessageSink.h"
#include "RecordFile.h"
#include "RecordFiles.h"
#include "StoredIdentifier.h"
#include "TFBIC.h"
#include "TFCode.h"

namespace {

// Does nothing for a field the page lacks, which lets putBack and ShowRecord serve different pages
// with the same lines.
void setText(QLineEdit *edit, const QString &text)
{
    if (edit)
        edit->setText(text);
}

// An absent field reads as an empty string.
QString textOf(const QLineEdit *edit)
{
    return edit ? edit->text() : QString();
}

// Changes a copy of the palette, so the label's other colours stay as they were.
void setColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

void TFMain::ClearEntryFields(int t)
{
    Page &p = m_page[size_t(t - 1)];
    // The search goes through all nested children, so the attachment count is emptied as well;
    // that is why it is set to "0" at the end.
    for (QLineEdit *edit : p.widget->findChildren<QLineEdit *>())
        edit->clear();
    p.egnKind->setChecked(true);
    if (p.accountDeclare)
        p.accountDeclare->setChecked(true);
    // isHidden() tells whether the block itself was hidden. isVisible() would also be false while
    // the page lies behind another tab.
    if (!p.memberBlock->isHidden())
        p.memberBulstat->setChecked(true);
    if (t == 4) {
        p.kindGroup->button(0)->setChecked(true);
        // Brings the fields that depend on the kind into line with button 0.
        onKindChanged(4);
    }
    p.count->setText(QStringLiteral("0"));
}

void TFMain::NewRecord(int t)
{
    // Otherwise restoreAttachmentType would bring back the type of the previous record.
    if (t == 4)
        m_attachmentType.clear();
    tab(t).enterNewMode();
    ClearEntryFields(t);
}

// Clears fields on tabs 1 and 2 only, and leaves the EntryTab's mode alone, whereas NewRecord also
// calls enterNewMode.
void TFMain::MenuNewRecord()
{
    const int t = shownTab();
    if (t == 1 || t == 2)
        ClearEntryFields(t);
}

// Takes the texts as typed; checking is left to EntryTab::save.
RecordEntry TFMain::entryOf(int t) const
{
    const Page &p = m_page[size_t(t - 1)];
    RecordEntry e;
    e.tab = t;
    e.personLnch = p.lnchKind->isChecked();
    e.personId = p.egn->text();
    // Bulstat is the fallback when neither of the other two buttons is checked.
    e.memberKind = p.memberEgn->isChecked()    ? StoredIdentifier::Kind::Egn
                   : p.memberLnch->isChecked() ? StoredIdentifier::Kind::Lnch
                                               : StoredIdentifier::Kind::Bulstat;
    e.memberId = p.memberId->text();
    e.firstName = p.firstName->text();
    e.middleName = p.middleName->text();
    e.familyName = p.familyName->text();
    e.attachmentCount = p.count->text();
    e.attachmentCodes = textOf(p.codes);
    e.series = textOf(p.series);
    e.year = textOf(p.year);
    e.number = textOf(p.number);
    e.leaveDay = textOf(p.leave[0]);
    e.leaveMonth = textOf(p.leave[1]);
    e.leaveYear = textOf(p.leave[2]);
    e.returnDay = textOf(p.back[0]);
    e.returnMonth = textOf(p.back[1]);
    e.returnYear = textOf(p.back[2]);
    e.accountDeclared = p.accountDeclare && p.accountDeclare->isChecked();
    e.bic = textOf(p.bic);
    e.iban = textOf(p.iban);
    if (p.kindGroup) {
        static const QStringList benefits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"),
                                             QStringLiteral("7")};
        const int id = p.kindGroup->checkedId();
        // The button id is a position in the tab's code list: id 2 gives "6" on tab 2 but "2" on
        // tab 4. With no button checked the id is -1 and the kind stays empty.
        const QStringList &codes = t == 2 ? benefits : m_attachmentTypes;
        e.documentKind = id >= 0 && id < codes.size() ? codes[id] : QString();
    }
    return e;
}

// Writes only text fields. The radio buttons are left alone, so they still show what the user
// chose.
void TFMain::putBack(int t, const RecordEntry &e)
{
    const Page &p = m_page[size_t(t - 1)];
    p.egn->setText(e.personId);
    p.memberId->setText(e.memberId);
    p.firstName->setText(e.firstName);
    p.middleName->setText(e.middleName);
    p.familyName->setText(e.familyName);
    p.count->setText(e.attachmentCount);
    setText(p.codes, e.attachmentCodes);
    setText(p.series, e.series);
    setText(p.year, e.year);
    setText(p.number, e.number);
    setText(p.leave[0], e.leaveDay);
    setText(p.leave[1], e.leaveMonth);
    setText(p.leave[2], e.leaveYear);
    setText(p.back[0], e.returnDay);
    setText(p.back[1], e.returnMonth);
    setText(p.back[2], e.returnYear);
    setText(p.bic, e.bic);
    setText(p.iban, e.iban);
}

void TFMain::Save(int t)
{
    RecordEntry checked;
    // The second argument receives the entry as save leaves it after its checks.
    const EntryTab::SaveResult result = tab(t).save(entryOf(t), &checked);
    // Remembered whatever the result, so that restoreAttachmentType can check the same kind again.
    if (t == 4)
        m_attachmentType = checked.documentKind;
    if (t != 4)
        putBack(t, checked);
    // Only an appended record changes the counts; a changed one needs just its export status
    // refreshed.
    if (result == EntryTab::SaveResult::Appended) {
        ShowRecordCounts(t);
        ShowExportStatus(t);
        ShowAllCounters();
    } else if (result == EntryTab::SaveResult::Changed) {
        ShowExportStatus(t);
    }
}

void TFMain::DeleteRecord()
{
    const int t = shownTab();
    // Tab 0 must be ruled out first, because tab(0) would index outside the array.
    if (t == 0 || tab(t).isWithoutRecords())
        return;
    // When nothing was deleted, the fields keep their contents. After a deletion they show the
    // record that is now current, or are cleared if none is left.
    if (tab(t).deleteCurrent()) {
        if (tab(t).isWithoutRecords())
            ClearEntryFields(t);
        else
            ShowRecord(t);
    }
    ShowExportStatus(t);
    ShowAllCounters();
}

void TFMain::Browse(int t, void (EntryTab::*command)())
{
    if (tab(t).isWithoutRecords())
        return;
    (tab(t).*command)();
    // The command has already run, so these calls show the status, fields and position of the
    // record it moved to.
    ShowExportStatus(t);
    ShowRecord(t);
    ShowRecordCounts(t);
}

void TFMain::ShowExportStatus(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    switch (tab(t).status()) {
    case EntryTab::Status::None:
        p.status->clear();
        return;
    case EntryTab::Status::Exported:
        // The first letter is a Latin "E".
        p.status->setText(QStringLiteral("Eкспортиран"));
        setColour(p.status, Qt::darkBlue);
        // The position number takes the same colour as the status text.
        setColour(p.position, Qt::darkBlue);
        return;
    case EntryTab::Status::Unexported:
        p.status->setText(QStringLiteral("Неекспортиран"));
        setColour(p.status, QColor(128, 0, 128));
        setColour(p.position, QColor(128, 0, 128));
        return;
    }
}

void TFMain::ShowRecordCounts(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    p.records->setText(QString::number(tab(t).count()));
    p.position->setText(QString::number(tab(t).position()));
}

void TFMain::ShowAllCounters()
{
    for (int t = 1; t <= 4; ++t) {
        ShowRecordCounts(t);
        if (tab(t).isWithoutRecords())
            m_page[size_t(t - 1)].status->clear();
    }
    // Tab 4 is left out of this total, unlike the sum on the information page: counts of 5, 3, 2
    // and 4 give 10 here and 14 there.
    const int total = tab(1).count() + tab(2).count() + tab(3).count();
    for (int t = 1; t <= 3; ++t)
        m_page[size_t(t - 1)].total->setText(QString::number(total));
}

void TFMain::ShowRecord(int t)
{
    const TInfoRecord *r = tab(t).current();
    // Without a current record the page stays as it is.
    if (!r)
        return;
    const TInfoRecord &rec = *r;
    Page &p = m_page[size_t(t - 1)];
    // A kind other than "2" or "0" leaves the buttons unchanged.
    if (rec[RecordField::PersonKind] == QLatin1String("2"))
        p.lnchKind->setChecked(true);
    else if (rec[RecordField::PersonKind] == QLatin1String("0"))
        p.egnKind->setChecked(true);
    p.egn->setText(rec[RecordField::PersonId]);
    p.firstName->setText(rec[RecordField::FirstName]);
    p.middleName->setText(rec[RecordField::MiddleName]);
    p.familyName->setText(rec[RecordField::FamilyName]);
    p.count->setText(rec[RecordField::AttachmentCount]);
    setText(p.codes, rec[RecordField::AttachmentCodes]);
    const QString &key = rec[RecordField::CertificateKey];
    // The key is one character of series, four of year, then the number: "A20240001234" gives "A",
    // "2024" and "0001234". Attachments with an empty key skip this.
    if (t == 1 || (t == 4 && !key.isEmpty())) {
        p.series->setText(key.left(1));
        p.year->setText(key.mid(1, 4));
        p.number->setText(key.mid(5));
    }
    if (t == 1) {
        for (int i = 0; i < 3; ++i) {
            // Fields 11 to 13 hold the day, month and year of the leave, and 14 to 16 those of the
            // return.
            p.leave[size_t(i)]->setText(rec.field(11 + i));
            p.back[size_t(i)]->setText(rec.field(14 + i));
        }
    }
    if (t != 3) {
        p.iban->setText(rec[RecordField::Iban]);
        p.bic->setText(rec[RecordField::Bic]);
        if (rec[RecordField::AccountFlag] == QLatin1String("0"))
            p.accountDeclare->setChecked(true);
        else if (rec[RecordField::AccountFlag] == QLatin1String("2"))
            p.accountHas->setChecked(true);
    }
    if (p.kindGroup) {
        // These lists must match the ones entryOf uses, or a record would be shown with one kind
        // and saved with another. On tab 2 the code "6" checks button 2, on tab 4 button 4.
        const QStringList codes = t == 2
            ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7")}
            : QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("7")};
        const int id = int(codes.indexOf(rec[RecordField::DocumentKind]));
        if (id >= 0) {
            p.kindGroup->button(id)->setChecked(true);
            onKindChanged(t);
        }
    }
    if (!p.memberBlock->isHidden()) {
        const QString &member = rec[RecordField::FundMember];
        // An eleven-character value ending in 0 or 2 is an identifier of ten characters plus its
        // kind: "12345678902" shows 1234567890 as LNCH. Any other value is shown whole as Bulstat.
        if (member.size() == 11 && member.endsWith(QLatin1Char('0'))) {
            p.memberId->setText(member.left(10));
            p.memberEgn->setChecked(true);
        } else if (member.size() == 11 && member.endsWith(QLatin1Char('2'))) {
            p.memberId->setText(member.left(10));
            p.memberLnch->setChecked(true);
        } else {
            p.memberId->setText(member);
            p.memberBulstat->setChecked(true);
        }
    }
}

void TFMain::FillPersonByEgn(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    const auto person = EntryTab::FindPerson(*m_files, p.egn->text(), p.lnchKind->isChecked());
    // Names already typed stay when the person is not found.
    if (!person)
        return;
    p.firstName->setText(person->firstName);
    p.middleName->setText(person->middleName);
    p.familyName->setText(person->familyName);
    if ((t == 1 || t == 2) && person->accountDeclared)
        MessageDlg(EntryTab::AccountMessage(), TMsgDlgType::mtCustom, {mbOK});
}

void TFMain::PickCodes(int t)
{
    // The document kind helps to choose the code table, so on tab 4 the codes offered can depend
    // on the checked button.
    const std::optional<AttachmentCodeChoice> choice = AttachmentCodeChoiceFor(t, entryOf(t).documentKind);
    if (!choice) {
        // Without a table no picker opens, and only tab 4 explains why.
        if (t == 4)
            MessageDlg(DeclarationCodeMessage(), TMsgDlgType::mtCustom, {mbOK});
        return;
    }
    TFCode dialog(choice->table, choice->disabled, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Page &p = m_page[size_t(t - 1)];
    p.codes->setText(dialog.codeList());
    // Replaces a count typed by hand, so that it agrees with the chosen codes.
    p.count->setText(QString::number(dialog.documentCount()));
}

void TFMain::PickBank(int t)
{
    TFBIC dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        m_page[size_t(t - 1)].bic->setText(dialog.Bic());
}
