#pragma once

#include <functional>

#include <QString>
#include <QValidator>

// Keeps a line edit to what a number cell allows, whatever the locale: digits, one
// decimal point "." followed by at most the given decimals (none for whole numbers),
// and a leading "-" only where the cell takes negative values. A comma may stand for
// the point where the owner allows it. An empty text, a lone sign and a number ending
// in its point are on the way to a number; every other text is refused.
//
// A text that arrives in one piece of more than one character (a paste, a drop) and is
// refused is reported to the owner's handler, which tells the user; a single refused
// key is only not taken. The piece is told by the cursor, which a line edit leaves
// after what it inserted.
class TNumberValidator : public QValidator
{
    Q_OBJECT
public:
    TNumberValidator(int decimals, bool negative, QObject *parent = nullptr);

    void SetCommaAllowed(bool on) { m_comma = on; }
    void SetRefusedText(std::function<void(const QString &text)> refused) { m_refused = std::move(refused); }

    int Decimals() const { return m_decimals; }
    bool Negative() const { return m_negative; }

    State validate(QString &input, int &pos) const override;

private:
    State check(const QString &input) const;

    int m_decimals;
    bool m_negative;
    bool m_comma = false;
    std::function<void(const QString &)> m_refused;
    // The text last let through, to tell a paste from a key.
    mutable QString m_last;
};
