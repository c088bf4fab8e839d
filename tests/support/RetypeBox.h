#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// Types the text into the box as a clerk would, over what it held.
inline void RetypeBox(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
