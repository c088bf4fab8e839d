#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// "За": the product title, a picture, a small animated figure, the version of the
// program and of the open data folder, the credits (hidden until F7 or a click on
// the picture) and "Добре".
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    // DataVersion: the data version of the open data folder.
    explicit TAboutForm(int dataVersion, QWidget *parent = nullptr);
    ~TAboutForm() override;

    // Shows the window modally for the data folder the data module has open.
    static void ShowAbout(QWidget *parent = nullptr);

    QLabel *TitleLabel() const { return m_title; }
    QLabel *VersionLabel() const { return m_version; }
    QLabel *Picture() const { return m_picture; }
    QFrame *CreditsPanel() const { return m_credits; }
    QPushButton *OkButton() const { return m_ok; }
    QWidget *PaintBox() const { return m_paintBox; }

    void ToggleCredits();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_picture;
    QWidget *m_paintBox;
    QLabel *m_version;
    QFrame *m_credits;
    QPushButton *m_ok;
};
