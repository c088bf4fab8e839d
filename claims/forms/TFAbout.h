#pragma once

#include <QDialog>

// "About": the program's description, the institute's name and its version.
class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);
};
