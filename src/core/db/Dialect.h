#pragma once

#include <QString>

namespace zs {

// What differs between the two engines, asked by name so screens never test the driver.
class Dialect {
public:
    enum class Engine { Sqlite, Postgres };

    explicit Dialect(Engine engine = Engine::Sqlite) : m_engine(engine) {}
    static Dialect forDriver(const QString& driverName);

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::Postgres; }
    bool isSqlite() const { return m_engine == Engine::Sqlite; }

    // Column types for the schema.
    QString identityKey() const;      // auto-numbered primary key
    QString text(int length) const;   // VARCHAR(n)
    QString memo() const;             // text without a length limit
    QString decimal(int scale) const; // NUMERIC(18,s) or REAL
    QString floating() const;         // float
    QString integer() const;
    QString smallInt() const; // also bit flags (0/1)
    QString date() const;     // DATE or ISO text
    QString dateTime() const;
    QString blob() const;

    // An expression that folds Turkish case for comparisons ("şeker" finds "ŞEKER").
    // The bound value on the other side must be folded the same way in C++ (foldTurkish).
    QString foldedCase(const QString& expression) const;
    // The ESCAPE clause that goes with likeContains().
    QString likeEscape() const { return QStringLiteral(" ESCAPE '\\'"); }
    // Text concatenation of two SQL expressions.
    QString concat(const QString& a, const QString& b) const { return a + QStringLiteral(" || ") + b; }
    // Cast an expression to text.
    QString castText(const QString& expression) const;
    // The schema of the connection's temporary tables, for names that must not reach a table of
    // the same name in the database ("DROP TABLE temp.X").
    QString temporarySchema() const { return isPostgres() ? QStringLiteral("pg_temp") : QStringLiteral("temp"); }
    // A date column as the user reads it: "dd.MM.yyyy" text.
    QString dateText(const QString& column) const;
    // The database's own time of the moment, to the millisecond where the engine has it: when a
    // row was entered. The server's clock, so entries of several workstations compare on one clock.
    QString entryTime() const
    {
        return isPostgres() ? QStringLiteral("LOCALTIMESTAMP")
                            : QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')");
    }

private:
    Engine m_engine;
};

// A LIKE pattern that finds `text` as a substring, with the wildcards in it escaped.
QString likeContains(const QString& text);
// Turkish upper case folding done in C++ (i->İ, ı->I), the counterpart of Dialect::foldedCase.
QString foldTurkish(const QString& text);

} // namespace zs
