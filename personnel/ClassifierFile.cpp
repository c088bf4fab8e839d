/*
 * Turns a classifier tree into bytes and back. Both directions handle the fields in the same
 * order, so a change to one must be matched in the other. Writing descends recursively from each
 * root and puts a node's child count before its record; reading rebuilds the links from those
 * counts with a stack instead of recursion. It ends by checking that the node total, the child
 * counts and the data ran out together.
 */
#include "ClassifierFile.h"

#include <QtEndian>

#include "Cp1251.h"
#include "EClassifierError.h"
#include "TClassifierTree.h"

namespace {

const QByteArray Magic("QDCL");

// Tests every character before converting, so a text with no 1251 form raises the error instead of
// reaching fromUnicode.
QByteArray encode(const QString &Text)
{
    for (QChar ch : Text) {
        unsigned char byte = 0;
        if (!Cp1251::byteOf(ch, byte))
            throw EClassifierError(QStringLiteral("Текстът \"%1\" съдържа знак извън кодовата таблица 1251.").arg(Text));
    }
    return Cp1251::fromUnicode(Text);
}

class Writer
{
public:
    void u32(quint32 Value)
    {
        char bytes[4];
        qToLittleEndian(Value, bytes);
        m_out.append(bytes, 4);
    }
    void i32(qint32 Value) { u32(quint32(Value)); }
    void shortString(const QString &Text)
    {
        const QByteArray bytes = encode(Text);
        if (bytes.size() > 255)
            throw EClassifierError(QStringLiteral("Текстът \"%1\" е по-дълъг от 255 байта.").arg(Text));
        // The length must fit one byte: 200 is stored as 0xC8, while 256 would wrap to 0, hence
        // the check before anything is appended.
        m_out.append(char(bytes.size()));
        m_out.append(bytes);
    }
    void longString(const QString &Text)
    {
        const QByteArray bytes = encode(Text);
        u32(quint32(bytes.size()));
        m_out.append(bytes);
    }
    void raw(const QByteArray &Bytes) { m_out.append(Bytes); }
    QByteArray result() const { return m_out; }

private:
    QByteArray m_out;
};

class Reader
{
public:
    explicit Reader(const QByteArray &Bytes) : m_in(Bytes) {}
    // Every read calls this before touching the bytes. The negative test matters where qsizetype
    // has 32 bits: a stored length above 2147483647 would arrive here below zero.
    void need(qsizetype Size)
    {
        if (Size < 0 || m_pos + Size > m_in.size())
            throw EClassifierError(QStringLiteral("Файлът на класификатора е непълен."));
    }
    quint32 u32()
    {
        need(4);
        const quint32 value = qFromLittleEndian<quint32>(m_in.constData() + m_pos);
        m_pos += 4;
        return value;
    }
    qint32 i32() { return qint32(u32()); }
    QString text(qsizetype Size)
    {
        need(Size);
        const QString value = Cp1251::toUnicode(QByteArrayView(m_in.constData() + m_pos, Size));
        m_pos += Size;
        return value;
    }
    QString shortString()
    {
        need(1);
        // Taken as unsigned, since a length byte of 200 in a signed char would become -56.
        const qsizetype size = static_cast<unsigned char>(m_in.at(m_pos));
        ++m_pos;
        return text(size);
    }
    QString longString() { return text(qsizetype(u32())); }
    QByteArray raw(qsizetype Size)
    {
        need(Size);
        const QByteArray value = m_in.mid(m_pos, Size);
        m_pos += Size;
        return value;
    }
    bool atEnd() const { return m_pos == m_in.size(); }

private:
    // A reference, not a copy: the byte array must outlive the reader.
    const QByteArray &m_in;
    qsizetype m_pos = 0;
};

// The record goes out before the subtrees, children in the order of node.Children; the stack in
// read() relies on this.
void writeNode(Writer &Out, const TClassifierTree &Tree, int Index)
{
    const TClassifierNode &node = Tree.node(Index);
    Out.u32(quint32(node.Children.size()));
    if (Tree.kind() == TClassifierKind::Occupations) {
        Out.i32(node.Code);
        Out.i32(node.SubNumber);
    } else {
        if (node.Text.size() > 5)
            throw EClassifierError(QStringLiteral("Кодът \"%1\" е по-дълъг от 5 знака.").arg(node.Text));
        Out.shortString(node.Text);
    }
    Out.shortString(node.Name);
    Out.i32(node.Position);
    for (int child : node.Children)
        writeNode(Out, Tree, child);
}

} // namespace

namespace ClassifierFile {

QByteArray write(const TClassifierTree &Tree)
{
    Writer out;
    out.raw(Magic);
    out.u32(FormatVersion);
    out.u32(quint32(Tree.kind()));
    out.u32(quint32(Tree.count()));
    out.longString(Tree.source());
    out.longString(Tree.derived());
    for (int root : Tree.roots())
        writeNode(out, Tree, root);
    return out.result();
}

TClassifierTree read(const QByteArray &Bytes)
{
    Reader in(Bytes);
    if (in.raw(Magic.size()) != Magic)
        throw EClassifierError(QStringLiteral("Файлът не е файл на класификатор."));
    if (in.u32() != FormatVersion)
        throw EClassifierError(QStringLiteral("Непознат формат на файла на класификатора."));
    const quint32 kind = in.u32();
    if (kind != quint32(TClassifierKind::Occupations) && kind != quint32(TClassifierKind::Activities))
        throw EClassifierError(QStringLiteral("Непознат вид класификатор."));
    TClassifierTree tree{TClassifierKind(kind)};
    const quint32 total = in.u32();
    if (total > quint32(tree.capacity()))
        throw EClassifierError(QStringLiteral("Класификаторът има повече от %1 възела.").arg(tree.capacity()));
    tree.setSource(in.longString());
    tree.setDerived(in.longString());

    // The open parents with the children each still expects.
    struct Open { int index; quint32 left; };
    std::vector<Open> stack;
    while (quint32(tree.count()) < total) {
        // Drops the parents whose children have all been read; when none stays open, the next node
        // is a root (-1). For a root with two leaves, the root is pushed with 2, the first leaf
        // lowers it to 1 and is pushed with 0, then popped before the second leaf lowers the root
        // to 0.
        while (!stack.empty() && stack.back().left == 0)
            stack.pop_back();
        const int parent = stack.empty() ? -1 : stack.back().index;
        if (!stack.empty())
            --stack.back().left;
        const quint32 children = in.u32();
        TClassifierNode node;
        if (tree.kind() == TClassifierKind::Occupations) {
            node.Code = in.i32();
            node.SubNumber = in.i32();
        } else {
            node.Text = in.shortString();
        }
        node.Name = in.shortString();
        in.i32(); // the stored position is replaced by the node's number
        const int index = tree.append(std::move(node), parent);
        stack.push_back({index, children});
    }
    // Reaching the total is not enough: a node may have announced more children than the total
    // allowed, which leaves its entry above 0.
    for (const Open &open : stack) {
        if (open.left != 0)
            throw EClassifierError(QStringLiteral("Файлът на класификатора е непълен."));
    }
    if (!in.atEnd())
        throw EClassifierError(QStringLiteral("Файлът на класификатора има излишни данни."));
    return tree;
}

} // namespace ClassifierFile
