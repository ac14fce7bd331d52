/*
 * Reads STOKHAREKET lines into MovementLine values in walk order (TARIH, then ID) for the costing.
 * readLinesFrom gathers the lines of several codes, each either from its first line or strictly
 * after a checkpoint's position and optionally up to a date, with one query per code on SQLite and
 * two array-driven statements on PostgreSQL. AllLines streams the whole table grouped by code for
 * a full walk. Both go through LineReader, which maps the columns from an offset and shares the
 * decoded text of repeated warehouse codes.
 */
#include "stock/CostLines.h"

#include "db/Database.h"
#include "db/NativeRows.h"
#include "stock/CostWriter.h"

#include <algorithm>

namespace zs::stock {

// A linear search over the codes seen so far: a repeated code returns the QString decoded the
// first time instead of decoding the row's bytes again.
QString LineReader::code(std::string_view bytes)
{
    for (const Known& k : m_known)
        if (k.bytes == bytes)
            return k.text;
    Known k{std::string(bytes), QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))};
    m_known.push_back(k);
    return k.text;
}

// Columns are read from offset `o` in walkColumns order; `o` is 1 when STOKKODU leads the row.
// Kind 1 marks a vendor return, 2 a count difference, any other value neither; only 1 in column
// o+8 marks a purchase.
MovementLine LineReader::read(const NativeRows& r, int o)
{
    MovementLine l;
    l.id = int(r.integer(o));
    l.fisId = int(r.integer(o + 1));
    l.tarih = r.date(o + 2);
    if (!r.isNull(o + 3))
        l.gdepo = code(r.bytes(o + 3));
    if (!r.isNull(o + 4))
        l.cdepo = code(r.bytes(o + 4));
    l.adet = r.amount(o + 5);
    l.fiyat = r.amount(o + 6);
    l.hasFiyat = !r.isNull(o + 6);
    l.kdvOran = int(r.integer(o + 7));
    l.purchase = r.integer(o + 8) == 1;
    const qint64 kind = r.integer(o + 9);
    l.vendorReturn = kind == 1;
    l.counted = kind == 2;
    l.tutar = r.amount(o + 10);
    return l;
}

namespace {

// The row comparison resumes strictly after the checkpoint line: after date D and ID 500, a line
// dated D with ID 501 is read and one with ID 499 is not.
QString walkSql(bool fromPosition, bool upTo)
{
    return QStringLiteral("SELECT %1 FROM STOKHAREKET WHERE STOKKODU = ?%2%3 ORDER BY TARIH, ID")
        .arg(QLatin1String(walkColumns), fromPosition ? QStringLiteral(" AND (TARIH, ID) > (?, ?)") : QString(),
             upTo ? QStringLiteral(" AND TARIH <= ?") : QString());
}

void readSqlite(Database& db, const std::vector<WalkStart>& starts, const QDate& upTo, LineReader& reader,
                QHash<QString, std::vector<MovementLine>>& lines)
{
    // Parameters are appended in placeholder order: code, then the resume date and id, then upTo.
    // lines[s.sk] gives every requested code an entry, empty when it has no lines.
    for (const WalkStart& s : starts) {
        QVariantList params{s.sk};
        if (s.after)
            params << s.after->tarih << s.after->id;
        if (upTo.isValid())
            params << upTo;
        NativeRows r(db, walkSql(s.after.has_value(), upTo.isValid()), params);
        std::vector<MovementLine>& into = lines[s.sk];
        while (r.next())
            into.push_back(reader.read(r, 0));
    }
}

// PostgreSQL: the codes walked from their first line in one statement along the costing index,
// those with a checkpoint in another that looks each code up from its own position.
void readPostgres(Database& db, const std::vector<WalkStart>& starts, const QDate& upTo, LineReader& reader,
                  QHash<QString, std::vector<MovementLine>>& lines)
{
    QStringList whole, resumed, dates, ids;
    for (const WalkStart& s : starts) {
        // Inserting every code here means collect's lines[sk] only ever finds an existing entry,
        // so the hash does not grow while `into` points into it.
        lines[s.sk];
        if (s.after) {
            resumed << s.sk;
            dates << s.after->tarih.toString(Qt::ISODate);
            ids << QString::number(s.after->id);
        } else {
            whole << s.sk;
        }
    }
    const QString limit = upTo.isValid() ? QStringLiteral(" AND TARIH <= CAST(? AS date)") : QString();
    // The vector is looked up again only when the code changes between rows, which handles rows
    // grouped by code or not.
    auto collect = [&](NativeRows& r) {
        QString current;
        std::vector<MovementLine>* into = nullptr;
        while (r.next()) {
            const QString sk = r.text(0);
            if (!into || sk != current) {
                current = sk;
                into = &lines[sk];
            }
            into->push_back(reader.read(r, 1));
        }
    };
    if (!whole.isEmpty()) {
        QVariantList params{textList(db, whole)};
        if (upTo.isValid())
            params << upTo;
        NativeRows r(db,
                     QStringLiteral("SELECT STOKKODU, %1 FROM STOKHAREKET WHERE STOKKODU = ANY(CAST(? AS text[]))%2 "
                                    "ORDER BY STOKKODU, TARIH, ID")
                         .arg(QLatin1String(walkColumns), limit),
                     params);
        collect(r);
    }
    if (!resumed.isEmpty()) {
        // The three arrays are unnested together, so the i-th code resumes from the i-th date and
        // id.
        QVariantList params{textList(db, resumed), QString(u'{' + dates.join(u',') + u'}'),
                            QString(u'{' + ids.join(u',') + u'}')};
        if (upTo.isValid())
            params << upTo;
        NativeRows r(db,
                     QStringLiteral("SELECT k.sk, h.* FROM unnest(CAST(? AS text[]), CAST(? AS date[]), "
                                    "CAST(? AS integer[])) AS k(sk, t, i) CROSS JOIN LATERAL (SELECT %1 FROM "
                                    "STOKHAREKET WHERE STOKKODU = k.sk AND (TARIH, ID) > (k.t, k.i)%2 "
                                    "ORDER BY TARIH, ID) h")
                         .arg(QLatin1String(walkColumns), limit),
                     params);
        collect(r);
    }
}

} // namespace

QHash<QString, std::vector<MovementLine>> readLinesFrom(Database& db, const std::vector<WalkStart>& starts,
                                                       const QDate& upTo)
{
    QHash<QString, std::vector<MovementLine>> lines;
    LineReader reader;
    if (db.dialect().isSqlite())
        readSqlite(db, starts, upTo, reader, lines);
    else
        readPostgres(db, starts, upTo, reader, lines);
    return lines;
}

QString allLinesSql()
{
    return QStringLiteral("SELECT STOKKODU, %1 FROM STOKHAREKET ORDER BY STOKKODU, TARIH, ID").arg(QLatin1String(walkColumns));
}

AllLines::AllLines(Database& db) : m_rows(std::make_unique<NativeRows>(NativeRows::stream(db, allLinesSql()))) {}

AllLines::~AllLines() = default;

// The raw bytes are compared with the previous row's code, so the text is decoded once per run of
// a code and every line of it gets the same QString.
bool AllLines::next(MovementLine* line, QString* sk)
{
    if (!m_rows->next())
        return false;
    const std::string_view code = m_rows->bytes(0);
    if (!m_started || code != m_code) {
        m_started = true;
        m_code.assign(code);
        m_codeText = QString::fromUtf8(code.data(), qsizetype(code.size()));
    }
    *sk = m_codeText;
    *line = m_reader.read(*m_rows, 1);
    return true;
}

} // namespace zs::stock
