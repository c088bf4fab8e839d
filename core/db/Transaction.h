#pragma once

#include <type_traits>
#include <utility>

#include <QString>

#include "FolderDb.h"

// A block of work on a folder's database, all or nothing. The outermost
// Transaction of a connection begins a transaction; one started while another runs
// on the same connection is a savepoint inside it, so the outer work stays all or
// nothing. Unless commit() is called, the destructor rolls back.
class Transaction
{
public:
    explicit Transaction(const FolderDb &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // True while a transaction runs on the connection.
    static bool isActive(const FolderDb &db);

private:
    FolderDb m_db;
    QString m_savepoint; // empty for the outermost transaction
    bool m_done = false;
};

// Runs the block in a Transaction and commits when it returns normally.
template <typename Block>
auto RunInTransaction(const FolderDb &db, Block &&block)
{
    Transaction transaction(db);
    if constexpr (std::is_void_v<decltype(block())>) {
        std::forward<Block>(block)();
        transaction.commit();
    } else {
        auto result = std::forward<Block>(block)();
        transaction.commit();
        return result;
    }
}
