#pragma once

#include "Pages.h"

#include <QString>
#include <QVector>

#include <optional>

class QSqlDatabase;

// The players' records in a database through Qt SQL: a SQLite file, or a PostgreSQL server
// given as postgresql://user[:password]@host[:port]/dbname. The tables are made on first use.
// Several stores, in one process or several, may share one database.
class RecordStore
{
public:
    RecordStore() = default;
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    // Opens the database and makes sure the table exists; the reason in *error on failure.
    bool open(const QString &address, QString *error);
    void close();

    struct Entry {
        QString name;
        RecordValue::Times times {};
        // Set by save() when the name looks like another player's (RecordPost::look): that name.
        QString lookalikeOf = {};
    };
    // Stores players' times in one transaction, each replacing any earlier record under the same
    // name (in order, so the last of one name wins); a name that looks like another player's is
    // not stored. Returns only once all are durable.
    bool save(QVector<Entry> &entries, QString *error);

    // The records' change counter. Every change of the records raises it in the change's own
    // transaction (a trigger does, whoever writes), so what is read after it is at least as new.
    std::optional<qint64> changes(QString *error);

    // A page of the ranking, shortest total first (ties: the earlier, then the name); number
    // from 1. A page past the last comes back with no records. changes is the counter read before:
    // the players are counted once for each of its values.
    std::optional<RankingPage> page(int number, qint64 changes, QString *error);
    // The page holding the record of the player whose name looks like name; one with no records
    // when there is none.
    std::optional<RankingPage> playerPage(const QString &name, qint64 changes, QString *error);

private:
    bool connect(QString *error);
    bool prepareTables(QSqlDatabase &db, QString *error);
    template<class Read> std::optional<RankingPage> read(qint64 changes, Read read, QString *error);
    template<class Work> bool withRetry(Work work, QString *error);

    QString m_address;
    QString m_connection;
    qint64 m_countedAt = -1; // the counter the players were last counted at
    int m_pages = 0;
    bool m_more = false;
};
