/*
 * Opens the two databases a logged-in run needs and hands them to a Session. openCompany reads
 * Database.ini into m_settings, opens the company catalog, brings its schema up to date and
 * requires at least one SIRKET row. openPeriod reuses those settings, so it must follow a
 * successful openCompany. createSession moves both connections into the new Session, after which
 * this object holds neither. A connection that opened but could not be prepared is dropped before
 * the error text is returned.
 */
#include "app/Startup.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "services/Session.h"

#include <QDir>

namespace zs {

Startup::Startup(ProgramFolder folder, QString companyCatalogName)
    : m_folder(std::move(folder)), m_companyCatalog(std::move(companyCatalogName))
{
}

Startup::~Startup() = default;

QString Startup::iniPath() const { return DatabaseIni(m_folder.path()).path(); }

// For SQLite the server setting holds a data folder, so it is shown as a native path instead of
// host, port and user.
QString Startup::describeServer() const
{
    if (m_settings.isSqlite())
        return QStringLiteral("veri klasörü %1").arg(QDir::toNativeSeparators(m_settings.server));
    return QStringLiteral("sunucu %1:%2, kullanıcı %3").arg(m_settings.server).arg(m_settings.port).arg(m_settings.user);
}

QString Startup::openCompany()
{
    try {
        // A Database.ini problem is returned with its own message as is, and nothing is opened.
        m_settings = DatabaseIni(m_folder.path()).read();
    } catch (const UserError& e) {
        return e.message();
    }
    try {
        m_company = Database::open(m_settings, m_companyCatalog);
    } catch (const DbError& e) {
        // Names the catalog and the server in the first line. The advice that follows differs: for
        // SQLite it adds the error message and points to Server, and otherwise it points to the
        // connection values.
        QString text = QStringLiteral("Şirket veritabanı (%1) açılamadı: %2.\n\n").arg(m_companyCatalog, describeServer());
        if (m_settings.isSqlite())
            text += e.message() + QStringLiteral(".\nDatabase.ini dosyasındaki Server değerini kontrol edin ya da "
                                   "yeni bir şirketi \"zoltavik-cli init\" ile oluşturun.");
        else
            text += QStringLiteral("Sunucunun çalıştığını ve Database.ini dosyasındaki Server, Port, User ve Pass "
                                   "değerlerini kontrol edin.");
        text += QStringLiteral("\n\nDatabase.ini: %1").arg(QDir::toNativeSeparators(iniPath()));
        if (!e.driverMessage().isEmpty())
            text += QStringLiteral("\n\nSunucunun cevabı: %1").arg(e.driverMessage().trimmed());
        return text;
    }
    try {
        // After a schema failure the connection is reset, so no half-prepared company database is
        // kept.
        Schema::ensureCompany(*m_company);
    } catch (const DbError& e) {
        m_company.reset();
        return QStringLiteral("Şirket veritabanı (%1) hazırlanamadı.\n\n%2").arg(m_companyCatalog, e.details());
    }
    // A company database without any SIRKET row is closed too, since there is no company to log in
    // to.
    if (m_company->scalar(QStringLiteral("SELECT COUNT(*) FROM SIRKET")).toInt() == 0) {
        m_company.reset();
        return QStringLiteral("Şirket veritabanında (%1) tanımlı şirket yok. Yeni bir şirketi \"zoltavik-cli init\" "
                              "ile oluşturun.\n\nDatabase.ini: %2")
            .arg(m_companyCatalog, QDir::toNativeSeparators(iniPath()));
    }
    return {};
}

QString Startup::openPeriod(const QString& companyCode)
{
    // The period catalog is the company catalog plus "_" and the company code; for example,
    // "ZOLTAVIK" and "01" give "ZOLTAVIK_01".
    const QString catalog = m_companyCatalog + u'_' + companyCode;
    try {
        m_period = Database::open(m_settings, catalog);
    } catch (const DbError& e) {
        QString text = QStringLiteral("%1 şirketinin dönem veritabanı (%2) açılamadı: %3.\n\n")
                           .arg(companyCode, catalog, describeServer());
        if (m_settings.isSqlite())
            text += e.message() + QStringLiteral(".\n\n");
        text += QStringLiteral("Database.ini: %1").arg(QDir::toNativeSeparators(iniPath()));
        if (!e.driverMessage().isEmpty())
            text += QStringLiteral("\n\nSunucunun cevabı: %1").arg(e.driverMessage().trimmed());
        return text;
    }
    try {
        Schema::ensurePeriod(*m_period);
    } catch (const DbError& e) {
        // As with the company database, a period database that could not be prepared is not kept.
        m_period.reset();
        return QStringLiteral("Dönem veritabanı (%1) hazırlanamadı.\n\n%2").arg(catalog, e.details());
    }
    return {};
}

// Moves both connections out, so afterwards Startup no longer owns either database.
std::unique_ptr<Session> Startup::createSession(const LoggedInUser& user, const QString& companyCode, Clock& clock,
                                                Messages& messages)
{
    return std::make_unique<Session>(m_folder, std::move(m_company), std::move(m_period), user, companyCode, clock,
                                     messages);
}

} // namespace zs
