/*
 * Keeps a classifier as one flat array whose nodes point to each other by index, so walking and
 * searching need no pointers. append builds the array and sets the links that roots and depth
 * later follow. key joins a node's code and name into one string, matches tests words against it,
 * and search runs matches node by node.
 */
#include "TClassifierTree.h"

#include <QStringList>

#include "EQdException.h"

int TClassifierTree::capacity() const
{
    return m_kind == TClassifierKind::Occupations ? OccupationCapacity : ActivityCapacity;
}

std::vector<int> TClassifierTree::roots() const
{
    std::vector<int> result;
    for (int i = 0; i < count(); ++i) {
        if (m_nodes[std::size_t(i)].Parent < 0)
            result.push_back(i);
    }
    return result;
}

int TClassifierTree::depth(int Index) const
{
    int d = 0;
    // Ends at a top node because append takes only a parent already stored, so a parent's index is
    // smaller than its child's.
    for (int p = node(Index).Parent; p >= 0; p = node(p).Parent)
        ++d;
    return d;
}

int TClassifierTree::append(TClassifierNode Node, int Parent)
{
    // In an empty tree even parent 0 is refused; only a negative parent works there.
    if (Parent >= count())
        throw EAssertionFailed(QStringLiteral("TClassifierTree::append: no parent %1").arg(Parent));
    const int index = count();
    // Links and position brought in by the caller are overwritten.
    Node.Parent = Parent;
    Node.Position = index + 1;
    Node.Children.clear();
    m_nodes.push_back(std::move(Node));
    // The parent is looked up by index after push_back, which may move the array and leave an
    // earlier reference dangling.
    if (Parent >= 0)
        m_nodes[std::size_t(Parent)].Children.push_back(index);
    return index;
}

QString TClassifierTree::codeText(int Index) const
{
    const TClassifierNode &n = node(Index);
    if (m_kind == TClassifierKind::Activities)
        return n.Text;
    QString text = QString::number(n.Code);
    // Code 1234 with sub-number 5 gives "1234-0005".
    if (n.SubNumber != -1)
        text += QLatin1Char('-') + QStringLiteral("%1").arg(n.SubNumber, 4, 10, QLatin1Char('0'));
    return text;
}

QString TClassifierTree::displayText(int Index) const
{
    const TClassifierNode &n = node(Index);
    if (n.Name.isEmpty())
        return codeText(Index);
    return codeText(Index) + QStringLiteral(": ") + n.Name;
}

QString TClassifierTree::key(int Index) const
{
    const TClassifierNode &n = node(Index);
    if (m_kind == TClassifierKind::Activities)
        return n.Text + n.Name;
    QString text = QString::number(n.Code);
    // No dash here, so typing "12340005" finds the node shown as "1234-0005".
    if (n.SubNumber != -1)
        text += QStringLiteral("%1").arg(n.SubNumber, 4, 10, QLatin1Char('0'));
    return text + n.Name;
}

bool TClassifierTree::matches(int Index, const QString &Text, bool Anchored) const
{
    const QStringList words = Text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    const QString nodeKey = key(Index);
    // When Anchored, each word must begin the key: "12 1234" can match, code plus a later name
    // word cannot.
    for (const QString &word : words) {
        const bool found = Anchored ? nodeKey.startsWith(word, Qt::CaseInsensitive)
                                    : nodeKey.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

int TClassifierTree::search(int From, bool Forward, const QString &Text, bool Anchored) const
{
    if (Forward) {
        // From itself is tested, so finding the next match means passing the current index + 1.
        for (int i = std::max(From, 0); i < count(); ++i) {
            if (matches(i, Text, Anchored))
                return i;
        }
    } else {
        for (int i = std::min(From, count() - 1); i >= 0; --i) {
            if (matches(i, Text, Anchored))
                return i;
        }
    }
    return -1;
}

int TClassifierTree::findOccupation(qint32 Code, qint32 SubNumber) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_nodes[std::size_t(i)].Code == Code && m_nodes[std::size_t(i)].SubNumber == SubNumber)
            return i;
    }
    return -1;
}
