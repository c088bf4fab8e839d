#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;

// The start page of the main window: the last month entered with the head counts of
// its employees and self-insured owners, the last month with civil contracts, the
// birthdays of the next days, and an empty corner at the upper right for notices
// that other parts of the program place there. A month shown as a link reports its
// click.
class TStartPage : public QWidget
{
    Q_OBJECT
public:
    explicit TStartPage(QWidget *parent = nullptr);
    ~TStartPage() override;

    // The month's text ("6/2011" or "няма"); a link when link is set.
    void SetLastMonth(const QString &text, bool link);
    void SetLastMonthGrDog(const QString &text, bool link);
    void SetCounts(int employees, int owners);
    // The birthday lines; none hides the title, its frame and the list.
    void SetBirthdays(const QStringList &lines);

    // The corner at the upper right, empty: a notice is added to its layout.
    QWidget *NoticeArea() const { return pan_Notice; }

    QLabel *LastMonthLabel() const { return lbl_LastMonth; }
    QLabel *LastMonthGrDogLabel() const { return lbl_LastMonthGrDog; }
    QLabel *EmployeesLabel() const { return lbl_Employees; }
    QLabel *OwnersLabel() const { return lbl_Owners; }
    QLabel *BirthdaysTitle() const { return lbl_Birthdays; }
    QFrame *BirthdaysFrame() const { return pan_Birthdays; }
    QLabel *BirthdaysList() const { return lbl_BirthdayList; }

signals:
    void lastMonthClicked();
    void lastMonthGrDogClicked();

private:
    static void showMonth(QLabel *label, const QString &text, bool link);

    QWidget *pan_Notice = nullptr;
    QLabel *lbl_LastMonth = nullptr;
    QLabel *lbl_LastMonthGrDog = nullptr;
    QLabel *lbl_Employees = nullptr;
    QLabel *lbl_Owners = nullptr;
    QLabel *lbl_Birthdays = nullptr;
    QFrame *pan_Birthdays = nullptr;
    QLabel *lbl_BirthdayList = nullptr;
};
