#pragma once

#include <QString>
#include <QStringList>

// One entry of the service's file list: the file name, the raw line and the
// key=value attributes (lower case).
class TFileWithAttrs
{
public:
    TFileWithAttrs(const QString &name, const QString &line, const QStringList &attributes)
        : m_name(name), m_line(line), m_attributes(attributes)
    {
    }

    const QString &Name() const { return m_name; }
    const QString &Line() const { return m_line; }
    const QStringList &Attributes() const { return m_attributes; }

    // Keys are looked up ignoring letter case; the first item of the key counts.
    bool HasKey(const QString &key) const;
    // The value of the key; empty when it is missing.
    QString Value(const QString &key) const;

private:
    QString m_name;
    QString m_line;
    QStringList m_attributes;
};
