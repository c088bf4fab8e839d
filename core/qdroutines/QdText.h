#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Text routines. Positions count from 1 where a routine speaks of them.

QString PadRight(const QString &text, int width, QChar fill = QLatin1Char(' '));
QString PadLeft(const QString &text, int width, QChar fill = QLatin1Char(' '));
QString CenterText(const QString &text, int width);
QString Spaces(int count);
QString RepeatChar(QChar ch, int count);
// Appends the text to the list as lines of at most width - 1 characters.
void WrapTextToList(const QString &text, int width, QStringList &list);
// Appends the items of the text between separators to the list.
void SplitToList(const QString &text, const QString &separator, QStringList &list);
// The text before the first separator; the text keeps what follows the separator.
QString CutToken(QString &text, QChar separator);
int CodeBeforeDash(const QString &text);
bool IsCyrillicText(const QString &text);
QString OrdinalSuffix(int number);
QString EncodeCharCodes(const QString &text);
QString DecodeCharCodes(const QString &text);
// The text in single quotes with every single quote inside doubled. For display
// and files only: values reach SQL as bound parameters.
QString QuoteSql(const QString &text);
