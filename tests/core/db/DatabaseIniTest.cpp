/*
 * Checks how DatabaseIni reads Database.ini from a given folder into ConnectionSettings. A missing
 * file is created with defaults. A file lacking keys keeps its own values, gets the missing keys
 * added, and has its earlier text saved as Database.ini.bak, while a complete file is only read.
 * An unknown driver, a non-numeric port, or keys outside the [Database] section make read() throw
 * UserError and leave the file as it was. writeIni plants raw file text and iniValue reads back
 * what read() wrote.
 */
#include "db/DatabaseIni.h"
#include "db/DbError.h"

#include "support/TestSession.h"

#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {
// Overwrites Database.ini with the text, UTF-8 encoded, so a test can plant malformed content as
// well as valid.
void writeIni(const QString& folder, const QString& text)
{
    QFile f(folder + "/Database.ini");
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}
// Reads a key under the Database group through QSettings, the same INI layout read() writes.
QString iniValue(const QString& folder, const QString& key)
{
    QSettings s(folder + "/Database.ini", QSettings::IniFormat);
    return s.value("Database/" + key).toString();
}
} // namespace

TEST(DatabaseIni, MissingFileIsCreatedWithDefaultsAndTheDataFolderWrittenBack)
{
    QTemporaryDir dir;
    const zs::ConnectionSettings s = zs::DatabaseIni(dir.path()).read();
    EXPECT_EQ(s.driver, QStringLiteral("QSQLITE"));
    // The default server is a data folder inside the given folder, and it is also written back to
    // the file.
    EXPECT_EQ(s.server, dir.path() + "/data");
    EXPECT_EQ(s.user, QStringLiteral("sa"));
    EXPECT_EQ(s.password, QStringLiteral("pintodar"));
    EXPECT_EQ(iniValue(dir.path(), "Server"), dir.path() + "/data");
    EXPECT_EQ(iniValue(dir.path(), "Pass"), QStringLiteral("#DEFAULT#")); // the built-in password is never written
    EXPECT_EQ(iniValue(dir.path(), "Database"), QStringLiteral("ZOLTAVIK_2020"));
    EXPECT_EQ(iniValue(dir.path(), "Driver"), QStringLiteral("QSQLITE"));
}

TEST(DatabaseIni, HalfWrittenFileKeepsWhatItHasAndOnlyTheExactMarkerResolves)
{
    QTemporaryDir dir;
    writeIni(dir.path(), "[Database]\nDriver=QPSQL\nServer=#default#\nPass=\n");
    const zs::ConnectionSettings s = zs::DatabaseIni(dir.path()).read();
    // Only the exact #DEFAULT# marker is resolved: the lowercase one stays as literal text, and an
    // empty Pass stays empty.
    EXPECT_EQ(s.server, QStringLiteral("#default#"));
    EXPECT_EQ(s.password, QString());
    // With QPSQL and no Port, the port becomes 5432, and the missing User is filled in with its
    // default.
    EXPECT_EQ(s.port, 5432);
    EXPECT_EQ(iniValue(dir.path(), "User"), QStringLiteral("sa"));

    writeIni(dir.path(), "[Database]\nDriver=QPSQL\nServer=#DEFAULT#\n");
    // The exact marker for a QPSQL server becomes this machine's host name.
    EXPECT_EQ(zs::DatabaseIni(dir.path()).read().server, QSysInfo::machineHostName());
}

TEST(DatabaseIni, UnknownDriverOrBadPortIsAClearError)
{
    QTemporaryDir dir;
    writeIni(dir.path(), "[Database]\nDriver=MSSQL\n");
    EXPECT_THROW(zs::DatabaseIni(dir.path()).read(), zs::UserError);
    writeIni(dir.path(), "[Database]\nDriver=QPSQL\nPort=abc\n");
    EXPECT_THROW(zs::DatabaseIni(dir.path()).read(), zs::UserError);
}

TEST(DatabaseIni, ACompleteFileIsOnlyReadEvenWhenReadOnly)
{
    QTemporaryDir dir;
    const QString text = "; kurulumda yazıldı\n[Database]\nDriver=QSQLITE\nServer=/srv/zoltavik\nDatabase=ZOLTAVIK_2020\n"
                         "User=sa\nPass=#DEFAULT#\nPort=\n";
    writeIni(dir.path(), text);
    // The file is made read-only; a complete file needs no write, so read() still succeeds.
    QFile::setPermissions(dir.path() + "/Database.ini", QFile::ReadOwner | QFile::ReadGroup);
    const zs::ConnectionSettings s = zs::DatabaseIni(dir.path()).read();
    EXPECT_EQ(s.server, QStringLiteral("/srv/zoltavik"));
    QFile f(dir.path() + "/Database.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), text) << "not rewritten, the comment kept";
    EXPECT_FALSE(QFile::exists(dir.path() + "/Database.ini.bak"));
}

TEST(DatabaseIni, AMissingKeyIsWrittenAfterTheOldFileIsKeptAsBak)
{
    QTemporaryDir dir;
    // Only Port is missing here, so read() adds 5432 and keeps the original text in the .bak file.
    const QString text = "[Database]\nDriver=QPSQL\nServer=db.lokanta\nUser=zoltavik\nPass=gizli\n";
    writeIni(dir.path(), text);
    const zs::ConnectionSettings s = zs::DatabaseIni(dir.path()).read();
    EXPECT_EQ(s.driver, QStringLiteral("QPSQL"));
    EXPECT_EQ(s.port, 5432);
    EXPECT_EQ(iniValue(dir.path(), "Port"), QStringLiteral("5432"));
    EXPECT_EQ(iniValue(dir.path(), "Driver"), QStringLiteral("QPSQL"));
    QFile bak(dir.path() + "/Database.ini.bak");
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bak.readAll()), text);
}

TEST(DatabaseIni, AServerFileThatCannotBeReadAsOneIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    // The section header got lost: QPSQL is there, but not where the program reads it.
    const QString text = "Driver=QPSQL\nServer=db.lokanta\nUser=zoltavik\n";
    writeIni(dir.path(), text);
    EXPECT_THROW(zs::DatabaseIni(dir.path()).read(), zs::UserError);
    QFile f(dir.path() + "/Database.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After the refusal the file keeps its original text.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), text);
}
