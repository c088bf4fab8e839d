#pragma once

#include <functional>

#include <QWidget>

class QLineEdit;
class QToolButton;

// The in-place editor of the economic-activity code: a line edit with an ellipsis
// button that asks the chooser for a code, the current text preset. A chosen code
// replaces the text and is reported by codeChosen().
class TVedomNkidEditor : public QWidget
{
    Q_OBJECT
public:
    using TChooser = std::function<bool(QWidget *parent, QString &code)>;

    TVedomNkidEditor(TChooser chooser, QWidget *parent);

    QLineEdit *Edit() const { return m_edit; }
    QToolButton *Button() const { return m_button; }
    QString Text() const;
    void SetText(const QString &text);

signals:
    void codeChosen();

private:
    void choose();

    TChooser m_chooser;
    QLineEdit *m_edit;
    QToolButton *m_button;
};
