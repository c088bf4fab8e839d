#pragma once

#include <vector>

#include <QDialog>

#include "AttachmentCodes.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The attachment-code picker ("Кодове на приложенията" / "Кодове на приложения"):
// one row per code of its list with a tick and a count, the total "Брой :", OK and
// Cancel. Every row starts unticked with count "0"; disabled codes cannot be used.
class TFCode : public QDialog
{
    Q_OBJECT
public:
    TFCode(AttachmentCodeTable table, const QStringList &disabledCodes, QWidget *parent = nullptr);

    QCheckBox *tick(int row) const { return m_ticks[size_t(row)]; }
    QLineEdit *countField(int row) const { return m_counts[size_t(row)]; }
    QLabel *totalLabel() const { return m_total; }

    // OK's result.
    QString codeList() const { return m_tally.codeList(); }
    int documentCount() const { return m_tally.documentCount(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTicked(int row);
    void readCounts();
    void showCounts();

    AttachmentCodeTally m_tally;
    std::vector<QCheckBox *> m_ticks;
    std::vector<QLineEdit *> m_counts;
    QLabel *m_total;
};
