#pragma once

#include <QList>

class QCoreApplication;
class QTranslator;

namespace zs {

// The program is Turkish throughout, Qt's own windows included (the file dialog, context menus,
// message box buttons).
//
// Before the application object exists: Qt's own dates and sizes (the file dialog's list) follow
// the system locale, so a computer set to another language or to none ("C") is given Turkish for
// them, unless LC_ALL says otherwise on purpose. The C library keeps reading numbers with a dot
// (installTurkishTexts).
void prepareTurkishLocale();
// After it: Qt's Turkish translation where it is installed, and the few texts that translation
// leaves in English ("Folder" in the file dialog's list).
// Answers the translators installed (owned by the application).
QList<QTranslator*> installTurkishTexts(QCoreApplication& app);

} // namespace zs
