#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// "Помощ": the keys of the preview window under "КЛАВИШИ ЗА БЪРЗА НАВИГАЦИЯ", in a
// read-only list, and "Затвори".
class TKeyHelpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKeyHelpForm(QWidget *parent = nullptr);

    static void Execute(QWidget *parent = nullptr);
    // The lines of the list: each block's keys padded so that the " - " before the
    // texts lines up within the block; an empty line between the blocks.
    static QStringList HelpLines();

    QPlainTextEdit *mem_Keys = nullptr;
    QPushButton *btn_Close = nullptr;
};
