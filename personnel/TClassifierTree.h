#pragma once

#include <vector>

#include <QString>

enum class TClassifierKind { Occupations = 1, Activities = 2 };

// One node of a classifier. Occupations: Code is the 4-digit unit group and
// SubNumber the 4-digit position number (-1 in a group node). Activities: Text is
// the code as stored (no dots: "0111", "011", "01", "A"). Position is the node's
// number in the pre-order array, from 1.
struct TClassifierNode
{
    qint32 Code = 0;
    qint32 SubNumber = -1;
    QString Text;
    QString Name;
    qint32 Position = 0;
    int Parent = -1; // index of the parent node, -1 at the top
    std::vector<int> Children;
};

// A classifier's tree: its nodes in pre-order (parents before children, siblings in
// order), so that a node's number is its index + 1 and a search steps one number at
// a time.
class TClassifierTree
{
public:
    // The number of nodes the pickers hold.
    static constexpr int OccupationCapacity = 7000;
    static constexpr int ActivityCapacity = 5000;

    explicit TClassifierTree(TClassifierKind Kind = TClassifierKind::Activities) : m_kind(Kind) {}

    TClassifierKind kind() const { return m_kind; }
    int capacity() const;
    const QString &source() const { return m_source; }
    const QString &derived() const { return m_derived; }
    void setSource(const QString &Text) { m_source = Text; }
    void setDerived(const QString &Text) { m_derived = Text; }

    int count() const { return int(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.empty(); }
    const TClassifierNode &node(int Index) const { return m_nodes.at(std::size_t(Index)); }
    const std::vector<TClassifierNode> &nodes() const { return m_nodes; }
    // The indexes of the top-level nodes.
    std::vector<int> roots() const;
    // The depth of a node, 0 at the top.
    int depth(int Index) const;

    // Appends a node in pre-order under Parent (-1: at the top); it must come after
    // every node of the parent's earlier children. Returns its index.
    int append(TClassifierNode Node, int Parent);
    void clear() { m_nodes.clear(); }

    // "<code>[-<sub-number, 4 digits>]: <name>" for occupations, "<code>: <name>"
    // for activities; a node without a name shows its code alone.
    QString displayText(int Index) const;
    QString codeText(int Index) const;
    // The text a search compares with: the code, the sub-number with 4 digits
    // (unless -1) and the name, without separators.
    QString key(int Index) const;

    // Whether every word of the text (split at runs of spaces) occurs in the node's
    // key, at its start when Anchored; letter case is ignored. An empty text matches
    // nothing.
    bool matches(int Index, const QString &Text, bool Anchored = false) const;
    // The first matching node from index From forwards (or backwards); -1 when none.
    int search(int From, bool Forward, const QString &Text, bool Anchored = false) const;

    // The node with the occupation code and sub-number; -1 when none.
    int findOccupation(qint32 Code, qint32 SubNumber) const;

private:
    TClassifierKind m_kind;
    QString m_source;
    QString m_derived;
    std::vector<TClassifierNode> m_nodes;
};
