#include "stock/CostWriter.h"

#include "db/Database.h"

namespace zs::stock {

QString decimalText(Amount value)
{
    const int64_t raw = value.raw();
    const uint64_t mag = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    QString text = QString::number(mag / uint64_t(Amount::scale));
    const uint64_t frac = mag % uint64_t(Amount::scale);
    if (frac)
        text += u'.' + QString::number(frac).rightJustified(4, u'0');
    return raw < 0 ? u'-' + text : text;
}

BatchUpdate::BatchUpdate(Database& db, QString table, QString key, QStringList columns, int batchSize)
    : m_db(db), m_table(std::move(table)), m_key(std::move(key)), m_columns(std::move(columns)),
      m_batchSize(batchSize), m_arrays(db.dialect().isPostgres()), m_values(m_columns.size())
{
}

void BatchUpdate::add(int key, const std::vector<Amount>& values)
{
    if (!m_arrays) {
        if (!m_prepared) {
            QStringList sets;
            for (const QString& c : m_columns)
                sets << c + QStringLiteral(" = :") + c;
            m_query = m_db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                                       .arg(m_table, sets.join(QStringLiteral(", ")), m_key));
            m_prepared = true;
        }
        for (int i = 0; i < m_columns.size(); ++i)
            m_query.bindValue(u':' + m_columns[i], values[size_t(i)].toDouble());
        m_query.bindValue(QStringLiteral(":key"), key);
        m_db.execPrepared(m_query);
        ++m_written;
        return;
    }
    m_keys.push_back(key);
    for (size_t i = 0; i < m_values.size(); ++i)
        m_values[i].push_back(values[i]);
    if (int(m_keys.size()) >= m_batchSize)
        flush();
}

void BatchUpdate::flush()
{
    if (!m_arrays || m_keys.empty())
        return;
    if (!m_prepared) {
        QStringList sets, arrays, names;
        for (int i = 0; i < m_columns.size(); ++i) {
            sets << QStringLiteral("%1 = v.c%2").arg(m_columns[i]).arg(i);
            arrays << QStringLiteral("CAST(:c%1 AS numeric[])").arg(i);
            names << QStringLiteral("c%1").arg(i);
        }
        m_query = m_db.prepare(QStringLiteral("UPDATE %1 SET %2 FROM unnest(CAST(:keys AS integer[]), %3) AS v(k, %4) "
                                              "WHERE %1.%5 = v.k")
                                   .arg(m_table, sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
                                        names.join(QStringLiteral(", ")), m_key));
        m_prepared = true;
    }
    QString keys;
    keys.reserve(int(m_keys.size()) * 8 + 2);
    keys += u'{';
    for (size_t r = 0; r < m_keys.size(); ++r) {
        if (r)
            keys += u',';
        keys += QString::number(m_keys[r]);
    }
    keys += u'}';
    m_query.bindValue(QStringLiteral(":keys"), keys);
    for (size_t i = 0; i < m_values.size(); ++i) {
        QString list;
        list.reserve(int(m_keys.size()) * 10 + 2);
        list += u'{';
        for (size_t r = 0; r < m_values[i].size(); ++r) {
            if (r)
                list += u',';
            list += decimalText(m_values[i][r]);
        }
        list += u'}';
        m_query.bindValue(QStringLiteral(":c%1").arg(i), list);
        m_values[i].clear();
    }
    m_db.execPrepared(m_query);
    m_written += qint64(m_keys.size());
    m_keys.clear();
}

} // namespace zs::stock
