// Settings, permissions, audit log and login on both engines.
#include "db/DbError.h"
#include "db/Schema.h"
#include "services/AuditLog.h"
#include "services/Login.h"
#include "services/Permissions.h"
#include "services/Settings.h"

#include "support/TestSession.h"

using namespace zs;

// Adds nothing to test::SessionTest; every test below gets session(), db(), count(), grant(),
// relogin() and messages() from it.
class DataServices : public test::SessionTest {};

TEST_F(DataServices, ReadingAMissingSettingCreatesItOnceWithItsDefault)
{
    Settings& s = session().settings();
    // The first read of a missing setting returns the given default and stores it. The stored row
    // is under module STOK, which read() fills in without being told.
    EXPECT_EQ(s.read("Depo", "AnaDepo kodu", "01"), QStringLiteral("01"));
    EXPECT_EQ(count("AYAR", "Bolum = 'Depo' AND Ayar = 'AnaDepo kodu' AND Modul = 'STOK'"), 1);
    // A later default in the code does not replace the stored value.
    EXPECT_EQ(s.read("Depo", "AnaDepo kodu", "99"), QStringLiteral("01"));
    // The count is by setting name alone, so it shows the second read added no row in any section
    // or module.
    EXPECT_EQ(count("AYAR", "Ayar = 'AnaDepo kodu'"), 1);
}

TEST_F(DataServices, OnlyTheExactTextOneCountsAsOn)
{
    Settings& s = session().settings();
    // A fresh session starts with auditing on.
    EXPECT_TRUE(s.auditOn());
    // Leading or trailing spaces, a zero, an empty text and the word true each turn auditing off,
    // because auditOn() compares the stored text as it is.
    for (const char* value : {" 1", "1 ", "0", "", "true"}) {
        s.write("Stok", "LogKaydet", QString::fromLatin1(value));
        EXPECT_FALSE(s.auditOn()) << '"' << value << '"';
    }
    s.write("Stok", "LogKaydet", "1");
    EXPECT_TRUE(s.auditOn());
}

TEST_F(DataServices, PermissionIsPerUserFormKeyAndAction)
{
    // After grant(), Stok allows LISTE and SEC but not SIL, as the checks below expect. The DELETE
    // then removes any Tanimlar row the session had, so only the decoy rows inserted below remain.
    grant("Stok", {"LISTE", "SEC"});
    session().company().exec("DELETE FROM YETKI WHERE FORM = 'Tanimlar'");
    // Another user's row for the same form does not count.
    session().company().exec("INSERT INTO YETKI (MODUL, KODU, FORM, LISTE) VALUES ('B', 'ZZZ', 'Tanimlar', 1)");
    // Another module's row does not count either.
    session().company().exec("INSERT INTO YETKI (MODUL, KODU, FORM, SIL) VALUES ('P', 'ADM', 'Stok', 1)");
    // Rights are read at login (see the next test), so the rows written above count only after
    // relogin().
    relogin();
    Permissions& p = session().permissions();
    EXPECT_TRUE(p.allowed("Stok", "LISTE"));
    EXPECT_TRUE(p.allowed("Stok", "SEC"));
    EXPECT_FALSE(p.allowed("Stok", "SIL"));
    // A lower-case form key is refused although a Stok row exists.
    EXPECT_FALSE(p.allowed("stok", "LISTE")) << "form keys are matched exactly";
    EXPECT_FALSE(p.allowed("Tanimlar", "LISTE"));
    EXPECT_TRUE(p.allowed("Stok", "LISTE")) << "a refusal of one key does not change another";

    // permit() does the same check and also tells the user: on refusal it returns false and raises
    // exactly one warning through messages().
    EXPECT_FALSE(session().permit("Tanimlar", "LISTE"));
    EXPECT_EQ(messages().warnings(), QStringList{QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır.")});
}

TEST_F(DataServices, PermissionsAreReadOnceForTheRun)
{
    // The seeded user has SIL on Stok. Zeroing it in the table changes nothing until relogin()
    // reloads the rights.
    EXPECT_TRUE(session().permissions().allowed("Stok", "SIL"));
    session().company().exec("UPDATE YETKI SET SIL = 0");
    EXPECT_TRUE(session().permissions().allowed("Stok", "SIL"));
    relogin();
    EXPECT_FALSE(session().permissions().allowed("Stok", "SIL"));
}

TEST_F(DataServices, AuditLogRowCarriesTheClocksDateAndTime)
{
    // Arguments are record number, action, change text, user display and table. The row read back
    // holds them in KAYITNO, ISLEM, DEGISIKLIK, KULLANICI and TABLO.
    session().audit().write("7", "DUZENLE", "ADI: a --> b/ ", session().user().display(), "DEPO");
    QSqlQuery q = db().exec("SELECT TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK FROM \"LOG\"");
    ASSERT_TRUE(q.next());
    // dateValue() turns the column into a QDate whatever type the engine returns. The exact date
    // and time can be compared because the fixture's clock is fixed.
    EXPECT_EQ(dateValue(q.value(0)), QDate(2025, 3, 15));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("10:30:00"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ADM: Yönetici"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("DUZENLE"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("DEPO"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("7"));
    // The trailing space of the change text survives the round trip, so nothing trims it.
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("ADI: a --> b/ "));
    // stamp() joins the same clock date, written day.month.year, with the user display.
    EXPECT_EQ(session().stamp(), QStringLiteral("15.03.2025 ADM: Yönetici"));
}

TEST_F(DataServices, LoginMatchesPasswordsExactlyThroughBoundValues)
{
    Database& c = session().company();
    // The quote is doubled only to write it as an SQL literal; the stored password is o'brien.
    c.exec("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES ('K1', 'Kasa: Bir', 'o''brien', 0)");
    // K2's password is an empty string, not NULL.
    c.exec("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES ('K2', 'Boş', '', 0)");
    // One company is in a later year and one is in the same year as the seeded 01, so the expected
    // order below pins down the sort.
    c.exec("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES ('2026', '02', 'Yeni')");
    c.exec("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES ('2025', '03', 'Eski2')");
    Login login(c);
    const QList<CompanyPeriod> companies = login.companies();
    // Newest year comes first. Within a year the seeded 01 stays ahead of the later-inserted 03,
    // so the sort is by year alone and keeps stored order.
    ASSERT_EQ(companies.size(), 3);
    EXPECT_EQ(companies[0].code, QStringLiteral("02"));
    EXPECT_EQ(companies[1].code, QStringLiteral("01")) << "same year keeps stored order";
    // Each entry is CODE: NAME. K1's name itself holds a colon, which authenticate() must
    // tolerate.
    EXPECT_EQ(login.userEntries(), (QStringList{"ADM: Yönetici", "K1: Kasa: Bir", "K2: Boş"}));

    // The password goes in as a bound value. Only the literal text matches; the SQL-doubled form,
    // an empty entry and an injection text are refused.
    EXPECT_TRUE(login.authenticate("K1: Kasa: Bir", "o'brien").has_value());
    EXPECT_FALSE(login.authenticate("K1: Kasa: Bir", "o''brien").has_value());
    EXPECT_FALSE(login.authenticate("K1: Kasa: Bir", "").has_value());
    EXPECT_FALSE(login.authenticate("K1: Kasa: Bir", "' OR '1'='1").has_value());
    EXPECT_TRUE(login.authenticate("K2: Boş", "").has_value());
    // Only the text before the first colon finds the user, so a wrong name after it still logs ADM
    // in.
    EXPECT_TRUE(login.authenticate("ADM: whatever", "").has_value()) << "NULL password, empty field";
    EXPECT_FALSE(login.authenticate("ADM Yönetici", "").has_value()) << "no colon, no code";
    const auto admin = login.authenticate("ADM: Yönetici", "");
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->administrator);
    EXPECT_EQ(admin->display(), QStringLiteral("ADM: Yönetici"));
}

TEST_F(DataServices, SchemaHoldsEveryTableAndUpgradesAreIdempotent)
{
    for (const TableDef& t : Schema::periodTables()) {
        EXPECT_TRUE(db().tableExists(t.name)) << t.name.toStdString();
        // Every declared column can be selected.
        QStringList cols;
        for (const ColumnDef& c : t.columns)
            cols << (c.name == "NO" ? QStringLiteral("\"NO\"") : c.name);
        const QString name = t.name == "LOG" ? QStringLiteral("\"LOG\"") : t.name;
        EXPECT_NO_THROW(db().exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(','), name)));
    }
    // A newly built period reports the current version, and running both ensure functions again on
    // an up-to-date database must not throw.
    EXPECT_EQ(Schema::installedVersion(db()), Schema::currentVersion);
    EXPECT_NO_THROW(Schema::ensurePeriod(db()));
    EXPECT_NO_THROW(Schema::ensureCompany(session().company()));
}

TEST_F(DataServices, UpgradeDropsTheIndexesTheCostingIndexReplaced)
{
    // These indexes are the ones the upgrade from version 3 must drop; IX_STOKHAREKET_MALIYET is
    // expected in their place.
    const QStringList dropped{"IX_STOKHAREKET_STOK", "IX_STOKHAREKET_GDEPO", "IX_STOKHAREKET_CDEPO"};
    auto indexExists = [this](const QString& name) {
        const QString sql = db().dialect().isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = :n")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n");
        // PostgreSQL keeps unquoted identifiers in lower case, so the name is lowered before it is
        // matched in pg_indexes. SQLite keeps the name as written.
        return db().scalar(sql, {{"n", db().dialect().isPostgres() ? name.toLower() : name}}).toInt() == 1;
    };
    // A period database as version 3 left it.
    db().exec("CREATE INDEX IX_STOKHAREKET_STOK ON STOKHAREKET (STOKKODU, TARIH, ID)");
    db().exec("CREATE INDEX IX_STOKHAREKET_GDEPO ON STOKHAREKET (GDEPO, STOKKODU)");
    db().exec("CREATE INDEX IX_STOKHAREKET_CDEPO ON STOKHAREKET (CDEPO, STOKKODU)");
    // Setting the stored version back to 3 makes ensurePeriod() run the later upgrade steps again.
    db().exec("UPDATE SCHEMA_VERSION SET VERSION = 3");
    // This check confirms the set-up worked, so a false result below means the upgrade removed the
    // index.
    ASSERT_TRUE(indexExists("IX_STOKHAREKET_GDEPO"));

    Schema::ensurePeriod(db());
    EXPECT_EQ(Schema::installedVersion(db()), Schema::currentVersion);
    for (const QString& name : dropped)
        EXPECT_FALSE(indexExists(name)) << name.toStdString();
    EXPECT_TRUE(indexExists("IX_STOKHAREKET_MALIYET"));
}

TEST_F(DataServices, TransactionRollsBackWhenLeftWithoutCommit)
{
    {
        // The inner commit does not end the outer transaction. The outer object leaves scope
        // without commit, so both inserts roll back, as the zero count shows.
        Transaction tx(db());
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'A')");
        {
            Transaction inner(db());
            db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('02', 'B')");
            inner.commit();
        }
    }
    EXPECT_EQ(count("DEPO"), 0);
    {
        Transaction tx(db());
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'A')");
        tx.commit();
    }
    EXPECT_EQ(count("DEPO"), 1);
    // A failing statement surfaces as a DbError exception.
    EXPECT_THROW(db().exec("SELECT NOPE FROM DEPO"), DbError);
}

TEST_F(DataServices, TurkishCaseFoldingMatchesOnBothEngines)
{
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI) VALUES ('1', 'TOZ ŞEKER'), ('2', 'İNCİR'), ('3', 'ısırgan'), ('4', 'Irmak 100%')");
    auto find = [&](const QString& text) {
        QStringList codes;
        // foldedCase() wraps the column in the engine's folding expression, and likeEscape() adds
        // its escape clause. The bound pattern is the search text folded the same way and then
        // wrapped by likeContains().
        QSqlQuery q = db().exec(QStringLiteral("SELECT STOKKODU FROM STOK WHERE %1 LIKE :p%2 ORDER BY STOKKODU")
                                    .arg(db().dialect().foldedCase("STOKADI"), db().dialect().likeEscape()),
                                {{"p", likeContains(foldTurkish(text))}});
        while (q.next())
            codes << q.value(0).toString();
        return codes;
    };
    EXPECT_EQ(find("şeker"), QStringList{"1"});
    EXPECT_EQ(find("incir"), QStringList{"2"});
    EXPECT_EQ(find("ISIR"), QStringList{"3"});
    EXPECT_EQ(find("ırmak"), QStringList{"4"});
    // The percent sign is matched as a character, so 0% finds only the name holding 100%.
    EXPECT_EQ(find("100%"), QStringList{"4"});
    EXPECT_EQ(find("0%"), QStringList{"4"});
    EXPECT_TRUE(find("1_0").isEmpty()) << "an underscore is a letter, not a wildcard";
}
