#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// The legend pane "Легенда": one read-only memo with a vertical scroll bar that
// fills the pane. The main window creates it at start-up, puts the legend of the
// payroll sheet's columns into it and docks it under the grid.
class Tpane_legend : public QWidget
{
    Q_OBJECT
public:
    explicit Tpane_legend(QWidget *parent = nullptr);
    ~Tpane_legend() override;

    void SetText(const QString &text);
    QString Text() const;

    // The legends of the sheet's field columns in their order, each preceded by its
    // number and ".", joined by ", ": "1.№, 2.ЕГН/ЛНЧ, ...".
    static QString LegendLine();

    QPlainTextEdit *Memo1 = nullptr;
};
