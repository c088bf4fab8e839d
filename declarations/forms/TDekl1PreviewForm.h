#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QDialog>
#include <QString>

#include "DataSet.h"
#include "TFieldBinder.h"
#include "TSaveOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDolmOperator;

// The modal preview "Декларация 1 - \"Данни за осигуреното лице\"": the month's
// records of dolmDisk one at a time, edited on four pages and posted by the
// declarations' rules (RegisterDekl1PreviewRules), with a navigator, the change flag,
// finding by full name, EGN or family name, regeneration of the month's records, and
// the write button that checks the firm's activity row and lets the clerk choose the
// kind of transfer and the records in "Избор на типа дискета".
class TDekl1PreviewForm : public QDialog
{
    Q_OBJECT

public:
    // Builds the month's records again (Force true for a regeneration).
    using Generator = std::function<void(int Year, int Month, bool Force)>;

    TDekl1PreviewForm(TDolmOperator &Operator, Generator generate, QWidget *parent = nullptr);
    ~TDekl1PreviewForm() override;

    // The month shown; (re)opens the query of its records, as showing the form does.
    void SetYearMonth(int Year, int Month);

    // The clerk's choice once the write button closed the form; Accepted false else.
    const TSaveOptions &Options() const { return m_options; }

    // Creates the form for the month, shows it modally and gives the clerk's choice.
    static TSaveOptions ShowDekl1Preview(int Year, int Month, TDolmOperator &Operator, Generator generate,
                                         QWidget *parent = nullptr);

    // The parts a test drives.
    DataSet &Rows() { return m_rows; }
    QTabWidget *Pages() const { return m_pages; }
    // The edit box of a field on its page (the first one for F33); nullptr for none.
    QWidget *FieldWidget(const QString &field) const;
    QLineEdit *F36Box() const { return m_f36Box; }
    QComboBox *ChangeFlag() const { return m_changeFlag; }
    QCheckBox *Check12_4() const { return m_check80; }
    QCheckBox *Check5_3() const { return m_check79; }
    // The find lists by their field: "Ime", "F4" or "F6".
    QComboBox *FindList(const QString &field) const;
    QToolButton *FindButton(const QString &field) const;
    QLabel *HeaderLabel(const QString &field) const;
    QLabel *ActivityRowLabel() const { return m_activityRow; }
    // The navigator's buttons: "First", "Prior", "Next", "Last", "Insert", "Delete",
    // "Post", "Cancel".
    QToolButton *NavigatorButton(const QString &name) const;
    QPushButton *WriteButton() const { return m_write; }
    QPushButton *RegenerateButton() const { return m_regenerate; }
    QPushButton *CloseButton() const { return m_close; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Finder {
        QLabel *header = nullptr;
        QToolButton *button = nullptr;
        QComboBox *list = nullptr;
    };

    void buildHeader(class QGridLayout *header);
    void buildPages();
    QWidget *fieldEdit(const QString &field, QWidget *page);
    void openRows();
    void fillFindLists();
    void showRecord();
    void updateNavigator();
    // Posts a pending edit; a refusal is shown (its field focused) and gives false.
    bool postPending();
    void focusField(const QString &field);
    void leaveEdit();
    void storeF36Box();
    void changeFlagChosen(int index);
    void navigate(const QString &name);
    void startFind(const QString &field);
    void find(const QString &field, const QString &text, int equalBefore);
    void regenerate();
    void write();

    TDolmOperator &m_operator;
    Generator m_generate;
    int m_year = 0;
    int m_month = 0;
    DataSet m_rows;
    TFieldBinder m_binder{m_rows};
    TSaveOptions m_options;

    QLabel *m_monthLabel = nullptr;
    QLabel *m_yearLabel = nullptr;
    QLabel *m_activityRow = nullptr;
    QLabel *m_imeCaption = nullptr;
    std::map<QString, Finder> m_finders;
    std::map<QString, QToolButton *> m_navigator;
    std::map<QString, QWidget *> m_fieldWidgets;
    QComboBox *m_changeFlag = nullptr;
    QTabWidget *m_pages = nullptr;
    QCheckBox *m_check79 = nullptr;
    QCheckBox *m_check80 = nullptr;
    QLineEdit *m_f36Box = nullptr;
    bool m_f36Pending = false;
    int m_shownRecNo = -1;
    QPushButton *m_write = nullptr;
    QPushButton *m_regenerate = nullptr;
    QPushButton *m_close = nullptr;
};
