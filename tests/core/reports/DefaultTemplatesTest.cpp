/*
 * Installs the default report templates into a session's folder and database, then checks the
 * result. Each default gets one active RAPOR row whose ID equals its FISID. Installing again keeps
 * edited template files and restores deleted ones. New defaults take numbers that neither a row
 * nor a file already uses. Rendering the defaults must match HTML files stored beside the source.
 * Rendering goes through activeTemplates, readTemplateFile and renderTemplate in that order, with
 * the report rows inserted first.
 */
#include "reports/DefaultTemplates.h"
#include "ReportDataFixture.h"
#include "catalog/ListReports.h"
#include "reports/QueryReports.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zs;

namespace {

// Expected renderings live beside this file; ZOLTAVIK_UPDATE_EXPECTED=1 rewrites them after a
// deliberate change of a default template.
QString expectedPath(const QString& name)
{
    // The compiler may name this file relative to the build folder, one level above the binary.
    QString source = QString::fromUtf8(__FILE__);
    // With a relative path, the source is found from the folder above the test binary.
    if (QFileInfo(source).isRelative())
        source = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + source;
    return QFileInfo(source).dir().filePath(QStringLiteral("expected/") + name + QStringLiteral(".html"));
}

// Inserts report rows and installs the defaults once per test, so each test starts from a fresh
// install.
class DefaultTemplatesTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        test::insertReportRows(db());
        reports::installDefaultTemplates(db(), session().folder());
    }

    // Exactly one active template must exist for the name; with none, an empty string comes back
    // after a recorded failure. Any render error or missing field also fails the test, but the
    // HTML is still returned.
    QString renderDefault(const QString& reportName, const ReportData& data)
    {
        const QList<TemplateEntry> entries = activeTemplates(db(), reportName);
        EXPECT_EQ(entries.size(), 1) << reportName.toStdString();
        if (entries.isEmpty())
            return {};
        const auto text = readTemplateFile(templatePath(session().folder(), entries.first().id));
        EXPECT_TRUE(text.has_value());
        const RenderedReport r = renderTemplate(text.value_or(QString()), data, {reportName, clock().now()});
        EXPECT_FALSE(r.error.has_value());
        EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u',').toStdString();
        return r.html;
    }

    void compareWithExpected(const QString& name, const QString& html)
    {
        const QString path = expectedPath(name);
        // In update mode, the file is rewritten and then read back, so the comparison that follows
        // always passes.
        if (qEnvironmentVariableIntValue("ZOLTAVIK_UPDATE_EXPECTED") == 1) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(html.toUtf8());
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(html, QString::fromUtf8(in.readAll())) << name.toStdString();
    }
};

} // namespace

TEST_F(DefaultTemplatesTest, RegistersEachDefaultOnceAndKeepsEditedFiles)
{
    // Counts only active rows of module S whose ID equals FISID.
    EXPECT_EQ(count(QStringLiteral("RAPOR"), QStringLiteral("MODUL = 'S' AND AKTIF = 1 AND ID = FISID")),
              reports::defaultTemplates().size());
    const TemplateEntry depo = activeTemplates(db(), QStringLiteral("DepoListesi")).value(0);
    const QString path = templatePath(session().folder(), depo.id);
    ASSERT_TRUE(writeTemplateFile(path, QStringLiteral("kendi şablonum")));
    // Deletes StokGrup's file so that the second install must recreate it.
    QFile::remove(templatePath(session().folder(), activeTemplates(db(), QStringLiteral("StokGrup")).value(0).id));

    reports::installDefaultTemplates(db(), session().folder());

    // Reinstalling adds no rows: the table still holds one row per default.
    EXPECT_EQ(count(QStringLiteral("RAPOR")), reports::defaultTemplates().size());
    EXPECT_EQ(readTemplateFile(path), QStringLiteral("kendi şablonum"));
    EXPECT_TRUE(QFile::exists(templatePath(session().folder(), activeTemplates(db(), QStringLiteral("StokGrup")).value(0).id)));
    EXPECT_TRUE(queryreports::names(session().folder()).contains(QStringLiteral("StokFisleri")));
}

TEST_F(DefaultTemplatesTest, NewDefaultsTakeFreeNumbers)
{
    db().exec(QStringLiteral("DELETE FROM RAPOR WHERE RAPORADI = 'StokGrup'"));
    // Number 40 is taken by a row and 41 by a file only, so the removed StokGrup default must skip
    // both and land on 42.
    db().exec(QStringLiteral("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL) "
                             "VALUES (40, 40, 'ALIS', 'Alış fişi', 1, 1, 'S')"));
    ASSERT_TRUE(writeTemplateFile(templatePath(session().folder(), 41), QStringLiteral("el ile konmuş dosya")));
    reports::installDefaultTemplates(db(), session().folder());
    EXPECT_EQ(activeTemplates(db(), QStringLiteral("StokGrup")).value(0).id, 42);
    EXPECT_EQ(readTemplateFile(templatePath(session().folder(), 41)), QStringLiteral("el ile konmuş dosya"));
}

TEST_F(DefaultTemplatesTest, RendersTheListsAsExpected)
{
    for (const char* name : {"DepoListesi", "StokGrup"}) {
        const auto list = findListReport(QString::fromLatin1(name));
        ASSERT_TRUE(list.has_value());
        compareWithExpected(list->reportName, renderDefault(list->reportName, listReportData(db(), *list)));
    }
    ReportData query;
    // The StokFisleri SQL must exist in the folder, since value() is taken without a check.
    query.add(queryreports::run(session(), queryreports::readSql(session().folder(), QStringLiteral("StokFisleri")).value()));
    query.setHeading(QStringLiteral("StokFisleri"), QStringLiteral("01.03.2025 - 31.03.2025"));
    compareWithExpected(QStringLiteral("StokFisleri"), renderDefault(QStringLiteral("StokFisleri"), query));
}
