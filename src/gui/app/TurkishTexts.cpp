#include "app/TurkishTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace zs {

namespace {

bool turkish(const char* variable)
{
    return qgetenv(variable).startsWith("tr");
}

// Texts of Qt 6 that its Turkish translation does not carry yet.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("QAbstractFileIconProvider/Folder"), QStringLiteral("Klasör")},
            {QStringLiteral("QAbstractFileIconProvider/Drive"), QStringLiteral("Sürücü")},
            {QStringLiteral("QAbstractFileIconProvider/File"), QStringLiteral("Dosya")},
            {QStringLiteral("QAbstractFileIconProvider/Shortcut"), QStringLiteral("Kısayol")},
            {QStringLiteral("QAbstractFileIconProvider/Unknown"), QStringLiteral("Bilinmeyen")},
        };
        return texts.value(QString::fromLatin1(context) + u'/' + QString::fromLatin1(sourceText));
    }
};

} // namespace

void prepareTurkishLocale()
{
    // LC_ALL set on purpose overrides everything, as the user meant it to.
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    // Dates, the decimal mark, and the words Qt takes from the system locale ("bayt").
    for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MESSAGES"})
        if (!turkish(category))
            qputenv(category, "tr_TR.UTF-8");
}

QList<QTranslator*> installTurkishTexts(QCoreApplication& app)
{
    // The C library reads and writes numbers with a dot whatever the user's settings, as the
    // libraries underneath (spreadsheet writer, drivers) expect.
    std::setlocale(LC_NUMERIC, "C");
    QList<QTranslator*> installed;
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qtTexts))
        installed << qtTexts;
    // Installed last, asked first; it answers only the texts it has.
    auto* missing = new MissingQtTexts(&app);
    if (QCoreApplication::installTranslator(missing))
        installed << missing;
    return installed;
}

} // namespace zs
