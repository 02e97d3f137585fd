#pragma once

#include "Pages.h"

#include <QString>
#include <QVector>

#include <optional>

// The players' records in a database through Qt SQL: a SQLite file, or a PostgreSQL server
// given as postgresql://user[:password]@host[:port]/dbname. The table is made on first use.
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
    };
    // Stores players' times in one transaction, each replacing any earlier record under the same
    // name (in order, so the last of one name wins). Returns only once all are durable.
    bool save(const QVector<Entry> &entries, QString *error);

    // A page of the ranking, shortest total first (ties: the earlier, then the name); number
    // from 1. A page past the last comes back with no records.
    std::optional<RankingPage> page(int number, QString *error);
    // The page holding a player's record; one with no records when no player has that name.
    std::optional<RankingPage> playerPage(const QString &name, QString *error);

private:
    bool connect(QString *error);
    template<class Read> std::optional<RankingPage> read(Read read, QString *error);
    template<class Work> bool withRetry(Work work, QString *error);

    QString m_address;
    QString m_connection;
};
