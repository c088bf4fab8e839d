#pragma once

#include <optional>

#include <QDate>
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class TPersonGrid;

// "Удостоверение": the period of whole months, the person (of the first year's
// employees), the variant and the addressee of the certificate of insurance income.
// The caller sets the default year before showing the dialog. Leaving a period box
// reads the persons of the first year again when that year changed. "Добре" checks
// the four boxes in order (a month 1 to 12, a year from 1 to 9999) and that the
// period does not end before it starts.
class TDohodSprForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDohodSprForm(QWidget *parent = nullptr);
    ~TDohodSprForm() override;

    void SetGodina(int Year) { m_defGodina = Year; }
    int DefGodina() const { return m_defGodina; }

    // After "Добре": the first days of the first and the last month, the chosen
    // person's EGN, the variant (true: the insurable income) and the addressee.
    QDate FromMonth() const { return QDate(m_godOt, m_mesOt, 1); }
    QDate ToMonth() const { return QDate(m_godDo, m_mesDo, 1); }
    QString EGN() const;
    bool Variant() const;
    QString PredKoi() const;

    // Raises EAssertionFailed "Не е зададена година" when no year was set.
    int exec() override;
    void done(int result) override;

    QLineEdit *edt_MesOt = nullptr;
    QLineEdit *edt_GodOt = nullptr;
    QLineEdit *edt_MesDo = nullptr;
    QLineEdit *edt_GodDo = nullptr;
    TPersonGrid *grid = nullptr;
    QComboBox *cb_SprVariant = nullptr;
    QComboBox *cb_PredKoi = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The number of the box when it lies in the range; else the warning, the box
    // gets the focus and false.
    bool take(QLineEdit *Box, int First, int Last, const QString &Warning, int &Value);
    void loadPersons();

    int m_defGodina = 0;
    std::optional<int> m_loadedYear;
    int m_mesOt = 0, m_godOt = 0, m_mesDo = 0, m_godDo = 0;
};
