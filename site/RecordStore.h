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

    // Stores a player's times, replacing any earlier record under the same name. Returns only
    // once the record is durable.
    bool save(const QString &name, const RecordValue::Times &times, QString *error);

    // Every record, the shortest total first.
    std::optional<QVector<RankedRecord>> ranking(QString *error);

private:
    bool connect(QString *error);
    template<class Work> bool withRetry(Work work, QString *error);

    QString m_address;
    QString m_connection;
};
