/*
 * Checks how ErrorHandler turns a failure thrown inside guard into a shown report and a log entry.
 * The handler is given a log path, a fixed clock and a presenter callback that receives each
 * report with a note. guard returns the work's own result, or false after a throw. Database errors
 * get a message chosen by their cause, user errors show their own text, and other throws get a
 * generic message. A second failure raised while the presenter is still running is only written to
 * the log.
 */
#include "app/ErrorHandler.h"

#include "db/DbError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zs;

namespace {

TEST(ErrorHandler, ShowsLogsAndLetsTheUserGoOn)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("zoltavik-hata.log");
    // The fixed clock stamps every log entry identically, so entries can be counted by that stamp.
    FixedClock clock(QDateTime(QDate(2025, 3, 15), QTime(10, 30, 0)));
    ErrorHandler handler;
    handler.setLogFile(log);
    handler.setClock(&clock);
    QList<ErrorHandler::Report> shown;
    QStringList notes;
    // The presenter collects each report and note instead of showing a box.
    handler.setPresenter([&](const ErrorHandler::Report& r, const QString& note) {
        shown << r;
        notes << note;
    });

    struct Case {
        std::function<bool()> work;
        QString message;
        QString detail;
    };
    const QList<Case> cases{
        {[]() -> bool { throw DbError("SQL çalıştırılamadı.", "SELECT * FROM STOKK", "no such table: STOKK"); },
         "Veritabanı hatası: SQL çalıştırılamadı.", "no such table: STOKK"},
        {[]() -> bool {
             throw DbError("SQL çalıştırılamadı.", "BEGIN IMMEDIATE", "database is locked", DbError::Cause::Busy);
         },
         "Veritabanı şu anda başka bir iş istasyonunun işlemiyle meşgul. Birkaç saniye bekleyip işlemi yeniden "
         "deneyiniz.",
         "database is locked"},
        {[]() -> bool {
             throw DbError("SQL çalıştırılamadı.", "SELECT 1", "server closed the connection unexpectedly",
                           DbError::Cause::ConnectionLost);
         },
         "Veritabanı bağlantısı koptu. Ağ bağlantısını ve veritabanı sunucusunu kontrol edip programı yeniden "
         "başlatınız.",
         "server closed"},
        {[]() -> bool {
             throw DbError("SQL çalıştırılamadı.", "INSERT INTO AYAR", "duplicate key", DbError::Cause::Duplicate);
         },
         "Girilen değer başka bir kayıtta zaten kullanılıyor; aynı değer iki kez kaydedilemez. Başka bir değer "
         "giriniz.",
         "duplicate key"},
        {[]() -> bool { throw UserError("Port değeri geçersiz."); }, "Port değeri geçersiz.", ""},
        {[]() -> bool { throw std::out_of_range("index 7"); }, "Beklenmeyen hata: index 7", "out_of_range"},
        {[]() -> bool { throw 42; }, "Beklenmeyen hata.", ""},
    };
    // Every throwing case makes guard answer false. A thrown int, which is not an exception class,
    // still gets the generic message.
    for (const Case& c : cases)
        EXPECT_FALSE(handler.guard(c.work));
    EXPECT_TRUE(handler.guard([] { return true; }));

    ASSERT_EQ(shown.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(shown[i].message, cases[i].message);
        // Details hold the database's own text, or the exception's type name for a standard
        // exception.
        EXPECT_TRUE(shown[i].details.contains(cases[i].detail)) << shown[i].details.toStdString();
        // Each note names the log file's path.
        EXPECT_TRUE(notes[i].contains(log));
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // One stamped entry per failure, seven in all. The successful guard adds none.
    EXPECT_EQ(text.count("15.03.2025 10:30:00  "), cases.size());
    EXPECT_TRUE(text.contains("SQL: SELECT * FROM STOKK"));
    EXPECT_TRUE(text.contains("Port değeri geçersiz."));
}

TEST(ErrorHandler, AnErrorWhileTheBoxIsUpIsOnlyLogged)
{
    QTemporaryDir folder;
    ErrorHandler handler;
    handler.setLogFile(folder.filePath("zoltavik-hata.log"));
    int boxes = 0;
    handler.setPresenter([&](const ErrorHandler::Report&, const QString&) {
        ++boxes;
        // A timer firing under the open box fails again.
        handler.guard([]() -> bool { throw UserError("ikinci"); });
    });
    handler.guard([]() -> bool { throw UserError("birinci"); });
    EXPECT_EQ(boxes, 1);
    QFile file(folder.filePath("zoltavik-hata.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("birinci"));
    EXPECT_TRUE(text.contains("ikinci"));
}

} // namespace
