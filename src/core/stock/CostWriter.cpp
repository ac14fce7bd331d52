/*
 * Writes cost figures back in batches and builds the list parameters the costing binds.
 * `BatchUpdate` queues keys and values in one vector per column. `add()` flushes whenever the
 * queue reaches the batch size, and the last partial batch waits for an explicit `flush()`.
 * `flush()` builds its UPDATE once and keeps it as the connection's cached statement. It turns the
 * queue into PostgreSQL array literals or one SQLite JSON array of rows, runs it, counts the rows
 * and empties the queue. `decimalText()` supplies exact numbers for those literals. `oneOfTexts()`
 * and `textList()` must be given the same list: the condition's shape depends on how many texts
 * the bound value holds.
 */
#include "stock/CostWriter.h"

#include "db/Database.h"
#include "stock/CostChain.h"

namespace zs::stock {

// A bulk update keyed by integer ID with four numeric columns; `addRepriced` must hand its values
// in this same column order.
BulkWriter repricedLineWriter(Database& db)
{
    using Type = BulkWriter::Type;
    return BulkWriter::update(db, QStringLiteral("STOKHAREKET"), {QStringLiteral("ID"), Type::Integer},
                              {{QStringLiteral("FIYAT"), Type::Number},
                               {QStringLiteral("TUTAR"), Type::Number},
                               {QStringLiteral("KDVTUTAR"), Type::Number},
                               {QStringLiteral("KDVDahilTutar"), Type::Number}});
}

void addRepriced(BulkWriter& writer, const Repriced& r)
{
    // The key comes first, then FIYAT, TUTAR, KDVTUTAR and KDVDahilTutar, matching the column list
    // of `repricedLineWriter`.
    writer.add({r.id, r.fiyat.toDouble(), r.tutar.toDouble(), r.kdvTutar.toDouble(), r.kdvDahilTutar.toDouble()});
}

// Works on the raw fixed-point integer, so the text carries exactly the stored digits with no
// binary rounding.
QString decimalText(Amount value)
{
    const int64_t raw = value.raw();
    // Negates as -(raw + 1) + 1 so that the most negative int64 does not overflow; raw = -5 gives
    // -(-4) + 1 = 5.
    const uint64_t mag = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    // If the scale is 10000, as the four-digit padding below assumes, raw -123456 gives mag
    // 123456, integer part 12 and fraction 3456: "-12.3456".
    QString text = QString::number(mag / uint64_t(Amount::scale));
    const uint64_t frac = mag % uint64_t(Amount::scale);
    if (frac) {
        // Padding restores leading zeros of the fraction, and trimming drops trailing ones: a
        // fraction of 500 becomes "0500", then "05", so the text reads "x.05".
        QString digits = QString::number(frac).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    // A whole amount has no fraction part at all, e.g. "3" or "-3".
    return raw < 0 ? u'-' + text : text;
}


// One value vector per numeric column and one list per text column are made up front; `add()` and
// `flush()` index them by column position.
BatchUpdate::BatchUpdate(Database& db, QString table, QString key, QStringList columns, int batchSize,
                         QStringList textColumns)
    : m_db(db), m_table(std::move(table)), m_key(std::move(key)), m_columns(std::move(columns)),
      m_textColumns(std::move(textColumns)), m_batchSize(batchSize), m_postgres(db.dialect().isPostgres()),
      m_values(size_t(m_columns.size())), m_texts(size_t(m_textColumns.size()))
{
}

// `values` is indexed without a check, so it must hold at least one entry per numeric column;
// missing `texts` entries become empty strings through `value()`.
void BatchUpdate::add(int key, const std::vector<Amount>& values, const QStringList& texts)
{
    m_keys.push_back(key);
    for (size_t i = 0; i < m_values.size(); ++i)
        m_values[i].push_back(values[i]);
    for (size_t i = 0; i < m_texts.size(); ++i)
        m_texts[i] << texts.value(qsizetype(i));
    // Flushing here keeps each statement at no more than `m_batchSize` rows.
    if (int(m_keys.size()) >= m_batchSize)
        flush();
}

// Numeric column i is set from v.c<i> and text column i from v.t<i> in both dialects, so only the
// source of `v` differs.
QString BatchUpdate::statement() const
{
    QStringList sets;
    for (int i = 0; i < m_columns.size(); ++i)
        sets << QStringLiteral("%1 = v.c%2").arg(m_columns[i]).arg(i);
    for (int i = 0; i < m_textColumns.size(); ++i)
        sets << QStringLiteral("%1 = v.t%2").arg(m_textColumns[i]).arg(i);
    if (m_postgres) {
        // One array per column, unnested side by side.
        QStringList arrays, names;
        for (int i = 0; i < m_columns.size(); ++i) {
            // The bound value is a text literal such as "{1.5,2}"; the cast makes the server parse
            // it as a numeric array.
            arrays << QStringLiteral("CAST(:c%1 AS numeric[])").arg(i);
            names << QStringLiteral("c%1").arg(i);
        }
        for (int i = 0; i < m_textColumns.size(); ++i) {
            arrays << QStringLiteral("CAST(:t%1 AS text[])").arg(i);
            names << QStringLiteral("t%1").arg(i);
        }
        // `unnest` zips the key array with every column array row by row, so all arrays must have
        // the same length and order.
        return QStringLiteral("UPDATE %1 SET %2 FROM unnest(CAST(:keys AS integer[]), %3) AS v(k, %4) "
                              "WHERE %1.%5 = v.k")
            .arg(m_table, sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
                 names.join(QStringLiteral(", ")), m_key);
    } else {
        // One JSON array of rows [key, value, ...], taken apart by SQLite itself: a single call
        // of the client per batch instead of one per row.
        QStringList fields{QStringLiteral("json_extract(value, '$[0]') AS k")};
        // JSON positions: 0 is the key, 1..n the numeric columns, then the text columns; `flush()`
        // writes each row in exactly this order.
        for (int i = 0; i < m_columns.size(); ++i)
            fields << QStringLiteral("json_extract(value, '$[%1]') AS c%2").arg(i + 1).arg(i);
        for (int i = 0; i < m_textColumns.size(); ++i)
            fields << QStringLiteral("json_extract(value, '$[%1]') AS t%2").arg(m_columns.size() + i + 1).arg(i);
        return QStringLiteral("UPDATE %1 SET %2 FROM (SELECT %3 FROM json_each(:rows)) AS v "
                              "WHERE %1.%4 = v.k")
            .arg(m_table, sets.join(QStringLiteral(", ")), fields.join(QStringLiteral(", ")), m_key);
    }
}

// An empty queue sends nothing; the statement is built on the first real flush and reused from
// then on.
void BatchUpdate::flush()
{
    if (m_keys.empty())
        return;
    if (m_sql.isEmpty())
        m_sql = statement();
    QSqlQuery& query = m_db.cached(m_sql);
    if (m_postgres) {
        // Keys become one literal such as "{4,9,12}".
        QString keys;
        keys.reserve(int(m_keys.size()) * 8 + 2);
        keys += u'{';
        for (size_t r = 0; r < m_keys.size(); ++r) {
            if (r)
                keys += u',';
            keys += QString::number(m_keys[r]);
        }
        keys += u'}';
        query.bindValue(QStringLiteral(":keys"), keys);
        for (size_t i = 0; i < m_values.size(); ++i) {
            QString list;
            list.reserve(int(m_keys.size()) * 10 + 2);
            list += u'{';
            for (size_t r = 0; r < m_values[i].size(); ++r) {
                if (r)
                    list += u',';
                // Values go through `decimalText` rather than double, so the server receives the
                // exact stored decimal.
                list += decimalText(m_values[i][r]);
            }
            list += u'}';
            query.bindValue(QStringLiteral(":c%1").arg(i), list);
        }
        for (size_t i = 0; i < m_texts.size(); ++i) {
            QString list = QStringLiteral("{");
            for (qsizetype r = 0; r < m_texts[i].size(); ++r) {
                if (r)
                    list += u',';
                list += quotedText(m_texts[i][r], false);
            }
            list += u'}';
            query.bindValue(QStringLiteral(":t%1").arg(i), list);
        }
    } else {
        QString rows;
        rows.reserve(int(m_keys.size()) * (10 + 12 * int(m_values.size())));
        rows += u'[';
        // Rows look like [[4,1.5,"x"],[9,2,"y"]]: key, numeric columns, then text columns.
        for (size_t r = 0; r < m_keys.size(); ++r) {
            if (r)
                rows += u',';
            rows += u'[';
            rows += QString::number(m_keys[r]);
            for (const auto& column : m_values) {
                rows += u',';
                rows += decimalText(column[r]);
            }
            for (const QStringList& column : m_texts) {
                rows += u',';
                rows += quotedText(column[qsizetype(r)], true);
            }
            rows += u']';
        }
        rows += u']';
        query.bindValue(QStringLiteral(":rows"), rows);
    }
    m_db.execPrepared(query);
    // `numRowsAffected()` can be -1 when the driver does not know; `qMax` keeps that from lowering
    // the count. `m_written` counts every key sent, whether or not a row matched it.
    m_affected += qMax(0, query.numRowsAffected());
    m_written += qint64(m_keys.size());
    if (m_onWritten)
        m_onWritten(m_written);
    // The queue is emptied but `m_sql` is kept, so the next batch reuses the cached statement.
    m_keys.clear();
    for (auto& column : m_values)
        column.clear();
    for (QStringList& column : m_texts)
        column.clear();
}

// On SQLite, a count of 1 pairs with `textList()` returning the single text itself, so both must
// be given the same list size.
QString oneOfTexts(const Database& db, const QString& column, const QString& param, qsizetype count)
{
    // SQLite looks one text up faster by itself than through a one-element list.
    if (db.dialect().isPostgres())
        return QStringLiteral("%1 = ANY(CAST(:%2 AS text[]))").arg(column, param);
    if (count == 1)
        return QStringLiteral("%1 = :%2").arg(column, param);
    return QStringLiteral("%1 IN (SELECT value FROM json_each(:%2))").arg(column, param);
}

QVariant textList(const Database& db, const QStringList& texts)
{
    const bool json = !db.dialect().isPostgres();
    // A lone text on SQLite is bound as it stands, to match the "= :param" form of `oneOfTexts`.
    if (json && texts.size() == 1)
        return texts.first();
    QStringList elements;
    elements.reserve(texts.size());
    for (const QString& t : texts)
        elements << quotedText(t, json);
    const QString joined = elements.join(u',');
    // The same quoted elements are wrapped as a PostgreSQL array literal or as a JSON array.
    return json ? QString(u'[' + joined + u']') : QString(u'{' + joined + u'}');
}

void writeCardsLastPurchase(Database& db, const QHash<QString, Amount>& prices)
{
    // An empty map writes nothing.
    if (prices.isEmpty())
        return;
    // PostgreSQL: one statement for every code, writing only the cards whose price differs.
    QStringList codes, rounded;
    for (auto it = prices.cbegin(); it != prices.cend(); ++it) {
        codes << it.key();
        // Codes and their rounded prices are appended in one pass, so `unnest` pairs each code
        // with its own price; rounding to two places first means an unchanged card compares equal
        // and is not rewritten.
        rounded << decimalText(it.value().rounded(2));
    }
    if (db.dialect().isPostgres()) {
        db.execCached(QStringLiteral("UPDATE STOK SET AFIYAT = v.p FROM unnest(CAST(:codes AS text[]), "
                                     "CAST(:prices AS numeric[])) AS v(k, p) WHERE STOK.STOKKODU = v.k AND "
                                     "(STOK.AFIYAT IS NULL OR STOK.AFIYAT <> v.p)"),
                      {{QStringLiteral("codes"), textList(db, codes).toString()},
                       {QStringLiteral("prices"), QString(u'{' + rounded.join(u',') + u'}')}});
        return;
    }
    // SQLite has no trip to save, and looks each card up by its code faster than it joins a list.
    for (qsizetype i = 0; i < codes.size(); ++i)
        db.execCached(
            QStringLiteral("UPDATE STOK SET AFIYAT = :p WHERE STOKKODU = :sk AND (AFIYAT IS NULL OR AFIYAT <> :p)"),
            {{QStringLiteral("p"), prices.value(codes.at(i)).rounded(2).toDouble()},
             {QStringLiteral("sk"), codes.at(i)}});
}

} // namespace zs::stock
