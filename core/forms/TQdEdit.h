#pragma once

#include <QLineEdit>

// An edit box whose text is aligned left, right or centred, also while it is being
// edited; numbers are typed into right-aligned ones.
class TQdEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TQdEdit(QWidget *parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

private:
    TAlignment m_alignment = taLeftJustify;
};
