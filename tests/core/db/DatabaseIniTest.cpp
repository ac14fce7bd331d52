#include "db/DatabaseIni.h"
#include "db/DbError.h"

#include "support/TestSession.h"

#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {
void writeIni(const QString& folder, const QString& text)
{
    QFile f(folder + "/Database.ini");
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}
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
    EXPECT_EQ(s.server, QStringLiteral("#default#"));
    EXPECT_EQ(s.password, QString());
    EXPECT_EQ(s.port, 5432);
    EXPECT_EQ(iniValue(dir.path(), "User"), QStringLiteral("sa"));

    writeIni(dir.path(), "[Database]\nDriver=QPSQL\nServer=#DEFAULT#\n");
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
