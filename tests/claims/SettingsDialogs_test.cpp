/*
 * Drives the settings dialogs through their named child widgets and checks what reaches the
 * settings file and the recorded message boxes. The helpers find a widget by object name, then
 * type into it or click it as a user would, and results are read back through ClaimsSettings, the
 * raw file or a newly built dialog. Message boxes go to a recording sink and dates are judged by a
 * fixed clock, so a run depends neither on a person nor on today's date. Where a call blocks in a
 * modal loop, a ModalDriver is built before it and its callback acts inside the loop.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "IRecordExport.h"
#include "ModalDriver.h"
#include "RecordingMessageSink.h"
#include "TFAbout.h"
#include "TFBearer.h"
#include "TFCompany.h"
#include "TFDate1.h"
#include "TfrmNos.h"

namespace {

// Takes the place of the real export and notes how often it ran and which employer identifier the
// settings held at that moment. That pair of facts proves the order of export and save. It keeps a
// reference, so the settings object must outlive it.
class CountingExport final : public IRecordExport
{
public:
    explicit CountingExport(const ClaimsSettings &settings) : m_settings(settings) {}
    bool ExportRecords() override
    {
        ++calls;
        // Read at call time through the live reference: after the dialog has closed, only the new
        // identifier could still be seen.
        identifierAtExport = m_settings.EmployerIdentifier();
        return true;
    }
    int calls = 0;
    QString identifierAtExport;

private:
    const ClaimsSettings &m_settings;
};

// Object names and widget types are a contract between these tests and the dialogs: renaming a
// widget or changing its class makes the lookup give null. The searched name is streamed into the
// failure so that the log tells which widget was not found.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void setText(QWidget &parent, const char *name, const QString &text)
{
    child<QLineEdit>(parent, name)->setText(text);
}

QString text(QWidget &parent, const char *name)
{
    return child<QLineEdit>(parent, name)->text();
}

// Looking for the common base class lets one helper serve push buttons, radio buttons and check
// boxes. A click toggles a check box, so a second click on "fund" would undo the first.
void click(QWidget &parent, const char *name)
{
    child<QAbstractButton>(parent, name)->click();
}

class SettingsDialogs : public ProgramFolderFixture
{
protected:
    // Fills a set of values that the dialog accepts, so a test can change one field and know that
    // the outcome comes from that field. The region, the radio buttons and the fund box are left
    // as the dialog set them.
    void fillValidCompany(TFCompany &dialog)
    {
        // Satisfies the check digit of a nine-digit number: weights 1 to 8 give 1+4+3+8+5+12+7+16
        // = 56, and 56 modulo 11 is 1, the last digit.
        setText(dialog, "identifier", QStringLiteral("121212121"));
        setText(dialog, "name", QStringLiteral("ФИРМА ООД"));
        setText(dialog, "city", QStringLiteral("София"));
        setText(dialog, "municipality", QStringLiteral("Столична"));
        setText(dialog, "address", QStringLiteral("ул. Роза 5"));
        setText(dialog, "person1", QStringLiteral("Иван"));
        setText(dialog, "person2", QStringLiteral("Петров"));
        setText(dialog, "person3", QStringLiteral("Иванов"));
        setText(dialog, "quality", QStringLiteral("Управител"));
        // The last digit is a check digit here too: 14+20+5+18+6 = 63, and 63 modulo 11 is 8.
        setText(dialog, "personId", QStringLiteral("7501020018"));
        setText(dialog, "cardNumber", QStringLiteral("123456789"));
        setText(dialog, "cardDay", QStringLiteral("1"));
        setText(dialog, "cardMonth", QStringLiteral("2"));
        setText(dialog, "cardYear", QStringLiteral("2010"));
        setText(dialog, "cardIssuer", QStringLiteral("МВР София"));
    }

    // The dialogs are never handed this sink, yet their messages arrive in it, so it has to be
    // alive while they run.
    RecordingMessageSink m_sink;
    FixedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
};

TEST_F(SettingsDialogs, CompanyStoresAPersonWithItsKindAndReadsItBack)
{
    // The first dialog lives in its own block, so the reopened one can get its values only from
    // the settings.
    ClaimsSettings settings(folder());
    CountingExport exporter(settings);
    {
        TFCompany dialog(exporter, settings, m_clock);
        fillValidCompany(dialog);
        click(dialog, "egn");
        setText(dialog, "identifier", QStringLiteral("7501020018"));
        // On a combo box that is not editable this selects an existing entry and does nothing when
        // the text is not in the list, so the value must be one the dialog offers.
        child<QComboBox>(dialog, "region")->setCurrentText(QStringLiteral("ВАРНА"));
        click(dialog, "fund");
        click(dialog, "ok");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_TRUE(m_sink.messages().empty());
    EXPECT_EQ(exporter.calls, 0); // a first entry exports nothing
    // A person's identifier is stored as its ten digits plus one kind digit: 7501020018 with "egn"
    // chosen becomes 75010200180.
    EXPECT_EQ(settings.EmployerIdentifier(), QStringLiteral("75010200180"));
    EXPECT_TRUE(settings.IsFund());
    EXPECT_EQ(settings.ReadEmployer().region, QStringLiteral("ВАРНА"));
    EXPECT_EQ(settings.ReadEmployer().personFlag, QStringLiteral("0"));

    TFCompany reopened(exporter, settings, m_clock);
    // Reverses the split: the trailing 0 of 75010200180 checks "egn" and the first ten digits go
    // into the field.
    reopened.FillFromSettings();
    EXPECT_TRUE(child<QRadioButton>(reopened, "egn")->isChecked());
    EXPECT_EQ(text(reopened, "identifier"), QStringLiteral("7501020018"));
    EXPECT_EQ(child<QComboBox>(reopened, "region")->currentText(), QStringLiteral("ВАРНА"));
    EXPECT_TRUE(child<QCheckBox>(reopened, "fund")->isChecked());
}

TEST_F(SettingsDialogs, CompanyThirteenDigitBulstatStaysUnchanged)
{
    // The kind digit may be cut only from a person's identifier. These 13 digits must keep their
    // final 7 and select "bulstat", while FLAG_P=2 independently selects the radio button of the
    // person.
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=1212121210017\r\n[OTHER]\r\nFLAG_P=2\r\n"));
    ClaimsSettings settings(folder());
    CountingExport exporter(settings);
    TFCompany dialog(exporter, settings, m_clock);
    dialog.FillFromSettings();
    EXPECT_TRUE(child<QRadioButton>(dialog, "bulstat")->isChecked());
    EXPECT_EQ(text(dialog, "identifier"), QStringLiteral("1212121210017"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "personLnch")->isChecked());
}

TEST_F(SettingsDialogs, CompanyChangedIdentifierExportsOnceBeforeSaving)
{
    // Three dialogs work on the same settings in turn: a first entry, a change of name and a
    // change of identifier. Only the last may export, so the counter is checked before and after
    // it.
    ClaimsSettings settings(folder());
    CountingExport exporter(settings);
    {
        TFCompany dialog(exporter, settings, m_clock);
        fillValidCompany(dialog);
        click(dialog, "ok");
    }
    {
        // Only the name changes: no export.
        TFCompany dialog(exporter, settings, m_clock);
        // Loading the stored values first keeps the identifier equal to the saved one, so the name
        // is the only difference the dialog can find.
        dialog.FillFromSettings();
        setText(dialog, "name", QStringLiteral("ДРУГА ФИРМА"));
        click(dialog, "ok");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(exporter.calls, 0);
    EXPECT_TRUE(m_sink.messages().empty());
    {
        TFCompany dialog(exporter, settings, m_clock);
        dialog.FillFromSettings();
        // Weights 1 to 8 give 1+64 = 65, which leaves 10 modulo 11, so weights 3 to 10 apply: 3+80
        // = 83 leaves 6, the last digit.
        setText(dialog, "identifier", QStringLiteral("100000086"));
        click(dialog, "ok");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(exporter.calls, 1);
    // The old identifier was still stored during the export and the new one only afterwards.
    // Saving first would let an export that reads the settings run under the new employer.
    EXPECT_EQ(exporter.identifierAtExport, QStringLiteral("121212121"));
    EXPECT_EQ(settings.EmployerIdentifier(), QStringLiteral("100000086"));
    // A fatal check, because indexing an empty list below would be undefined.
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text,
              QStringLiteral("Вие сменихте основни данни на работодателя.\r\nЩе бъде извършен "
                             "експорт на данните, които\r\nса въведени до момента!\r\nМоля "
                             "поставете носител в устройството !"));
    EXPECT_EQ(m_sink.messages()[0].type, TMsgDlgType::mtCustom);
}

TEST_F(SettingsDialogs, CompanyBadInputShowsOneBoxKeepsTextsAndWritesNothing)
{
    ClaimsSettings settings(folder());
    CountingExport exporter(settings);
    TFCompany dialog(exporter, settings, m_clock);
    // A dialog that was never shown reports itself as invisible, so without this the check that a
    // refusal leaves it open could not hold.
    dialog.show();
    fillValidCompany(dialog);
    setText(dialog, "postalCode", QStringLiteral("12a4"));
    setText(dialog, "email", QStringLiteral("a@b"));
    click(dialog, "ok");
    EXPECT_TRUE(dialog.isVisible());
    // Both faults are joined into one text, each part ending in a semicolon, so the user gets one
    // box and not two.
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Невалиден пощенски код ;  Некоректен  email ; ")});
    EXPECT_EQ(m_sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(text(dialog, "postalCode"), QStringLiteral("12a4"));
    EXPECT_FALSE(settings.FileExists());
}

TEST_F(SettingsDialogs, CompanyFromMenuWarnsHidesExitAndFillsFromTheFile)
{
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=10000000012\r\nNAME=Фирма\r\n"));
    ClaimsSettings settings(folder());
    CountingExport exporter(settings);
    // Starts as true so that the later check passes only if the callback really saw the button
    // hidden.
    bool exitVisible = true;
    QString identifier;
    // Must exist before the blocking call below. The callback copies what is checked later, while
    // the dialog is still open, and its reject ends the modal loop.
    ModalDriver<TFCompany> driver([&](TFCompany &dialog) {
        exitVisible = child<QPushButton>(dialog, "exit")->isVisible();
        identifier = text(dialog, "identifier");
        EXPECT_TRUE(child<QRadioButton>(dialog, "lnch")->isChecked());
        dialog.reject();
    });
    EXPECT_FALSE(TFCompany::ExecuteFromMenu(exporter, settings, m_clock));
    EXPECT_TRUE(driver.ran());
    EXPECT_FALSE(exitVisible);
    // The stored 10000000012 splits into 1000000001 and the kind digit 2, which checks "lnch".
    EXPECT_EQ(identifier, QStringLiteral("1000000001"));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, TFCompany::MenuWarning());
    EXPECT_TRUE(m_sink.messages()[0].text.startsWith(
        QStringLiteral("В случай, че желаете да смените БУЛСТАТ на работодателя , моля")));
}

TEST_F(SettingsDialogs, BearerMiddleNameRuleAndStoredFlag)
{
    writeIni(QStringLiteral("[PRINOS]\r\nNAME=Мария\r\nEGNFLAG=2\r\n"));
    ClaimsSettings settings(folder());
    // Unlike the company dialog, this one fills itself from the settings on construction.
    TFBearer dialog(settings, m_clock);
    EXPECT_EQ(text(dialog, "name"), QStringLiteral("Мария"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "isLnch")->isChecked());
    setText(dialog, "name", QStringLiteral("  Мария "));
    setText(dialog, "famName", QStringLiteral("Петрова"));
    setText(dialog, "egn", QStringLiteral("1234567890"));
    setText(dialog, "cardNumber", QStringLiteral("123456789"));
    setText(dialog, "cardDay", QStringLiteral("1"));
    setText(dialog, "cardMonth", QStringLiteral("1"));
    setText(dialog, "cardYear", QStringLiteral("2020"));
    setText(dialog, "cardIssuer", QStringLiteral("МВР"));
    // The middle name is still empty: it is refused while "isEgn" is chosen, and the same gap is
    // accepted further down with "isLnch".
    click(dialog, "isEgn");
    setText(dialog, "egn", QStringLiteral("7501020018"));
    click(dialog, "ok");
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral(" Грешка в поле \"презиме\"!")});
    EXPECT_EQ(text(dialog, "name"), QStringLiteral("Мария")); // trimmed in place
    EXPECT_EQ(settings.ReadBearer().egn, QString());         // nothing written
    click(dialog, "isLnch");
    setText(dialog, "egn", QStringLiteral("1234567890"));
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const BearerSettings b = settings.ReadBearer();
    EXPECT_EQ(b.name, QStringLiteral("Мария"));
    EXPECT_EQ(b.egn, QStringLiteral("1234567890"));
    EXPECT_EQ(b.egnFlag, QStringLiteral("2"));
    EXPECT_EQ(b.midName, QString());
}

TEST_F(SettingsDialogs, DatesFillOnceWhenShownAndNotAccruedClearsThePayDate)
{
    writeIni(QStringLiteral("[DATE]\r\nTYP=2\r\nMONTH_TO=1\r\nYEAR_TO=2026\r\nDAY_PAY=25\r\n"
                            "MONTH_PAY=2\r\nYEAR_PAY=2026\r\nDAY_NAP=26\r\nMONTH_NAP=2\r\n"
                            "YEAR_NAP=2026\r\n"));
    ClaimsSettings settings(folder());
    TFDate1 dialog(settings, m_clock);
    EXPECT_EQ(text(dialog, "yearTo"), QString()); // not filled before it is shown
    dialog.show();
    EXPECT_EQ(text(dialog, "yearTo"), QStringLiteral("2026"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "accrued")->isChecked());
    EXPECT_EQ(child<QComboBox>(dialog, "monthPay")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>(dialog, "repeatYear")->text(), QStringLiteral("2026"));

    // A failed check keeps what was typed, also when the dialog is shown again.
    setText(dialog, "dayFiled", QStringLiteral("11"));
    child<QComboBox>(dialog, "monthFiled")->setCurrentText(QStringLiteral("3"));
    // With the year 2026, the filing date is 11 March, one day after the fixture's clock, so it is
    // refused.
    click(dialog, "ok");
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral(
        " Датата на подаване в ТД на НАП не може да бъде по-голяма от текущата дата.")});
    // The stored values are loaded on the first showing only. Loading them again here would
    // replace the typed 11 with the empty stored day.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(text(dialog, "dayFiled"), QStringLiteral("11"));

    setText(dialog, "dayFiled", QStringLiteral("1"));
    // Choosing this both empties and disables the pay date, so the 25 February loaded from the
    // file cannot be saved with type 1.
    click(dialog, "notAccrued");
    EXPECT_EQ(text(dialog, "dayPay"), QString());
    EXPECT_FALSE(child<QLineEdit>(dialog, "dayPay")->isEnabled());
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const DateSettings d = settings.ReadDates();
    EXPECT_EQ(d.type, QStringLiteral("1"));
    EXPECT_EQ(d.dayPay, QString());
    EXPECT_EQ(d.monthPay, QString());
    EXPECT_EQ(d.yearPay, QString());
    EXPECT_EQ(d.dayFiled, QStringLiteral("1"));
    EXPECT_EQ(d.monthFiled, QStringLiteral("3"));
    // Checked in the raw file because a missing key also reads back as empty. The key has to stay,
    // with its old 25 gone.
    EXPECT_TRUE(Cp1251::toUnicode(iniBytes()).contains(QStringLiteral("DAY_PAY=\r\n")));
}

TEST_F(SettingsDialogs, MediumWritesTheLetterAndItsFolder)
{
    ClaimsSettings settings(folder());
    // Stored before the dialog is built, so that its constructor has a folder to show for the
    // letter "A".
    settings.SetMediumFolder(QStringLiteral("A"), QStringLiteral("/media/a"));
    TfrmNos dialog(settings);
    auto *letters = child<QComboBox>(dialog, "letter");
    EXPECT_EQ(letters->currentText(), QStringLiteral("A")); // nothing stored: "A"
    EXPECT_EQ(letters->count(), 25);
    EXPECT_EQ(letters->findText(QStringLiteral("X")), -1);
    EXPECT_EQ(letters->itemText(21), QStringLiteral("W"));
    EXPECT_EQ(text(dialog, "folder"), QStringLiteral("/media/a"));
    letters->setCurrentText(QStringLiteral("E"));
    // Folders are kept for each letter separately, and "E" has none yet, so the one belonging to
    // "A" must not stay in the field.
    EXPECT_EQ(text(dialog, "folder"), QString());

    setText(dialog, "folder", QStringLiteral("/media/stick\u4e00"));
    // The character U+4E00 has no code in Windows-1251, the encoding of the settings file, so the
    // folder is refused and the stored letter stays "A". The Cyrillic name further down can be
    // encoded.
    click(dialog, "ok");
    EXPECT_EQ(m_sink.texts(), QStringList{TfrmNos::FolderRefusal()});
    EXPECT_EQ(settings.MediumLetter(), QStringLiteral("A"));

    setText(dialog, "folder", QStringLiteral("/media/флашка"));
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(settings.MediumLetter(), QStringLiteral("E"));
    // Asked with a small letter on purpose: the lookup ignores case.
    EXPECT_EQ(settings.MediumFolderOf(QStringLiteral("e")), QStringLiteral("/media/флашка"));

    TfrmNos again(settings);
    EXPECT_EQ(child<QComboBox>(again, "letter")->currentText(), QStringLiteral("E"));
}

TEST_F(SettingsDialogs, AboutShowsTheVersionAndCloses)
{
    TFAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(child<QLabel>(about, "version")->text(), QStringLiteral("Version  5.0"));
    // Built before exec, which returns only after this click on "ok".
    ModalDriver<TFAbout> driver([](TFAbout &dialog) { click(dialog, "ok"); });
    EXPECT_EQ(about.exec(), int(QDialog::Accepted));
}

} // namespace
