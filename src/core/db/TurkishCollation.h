#pragma once

#include <QByteArrayView>
#include <QString>

namespace zs {

// Text sorts in Turkish alphabetical order (a b c ç d ... ğ h ı i ... ö ... ş ... ü ... z) on both
// engines under one name: PostgreSQL's ICU collation "tr-TR-x-icu", and a collation of the same
// name that every SQLite connection of the program registers. One SQL text therefore sorts alike
// everywhere: ORDER BY STOKADI COLLATE "tr-TR-x-icu".
inline constexpr const char* turkishCollation = "tr-TR-x-icu";

// ` COLLATE "tr-TR-x-icu"`, to append to a text expression in ORDER BY.
QString collateTurkish(const QString& expression);

// Registers the collation on a SQLite connection (the driver's sqlite3* handle). Without ICU's
// Turkish data it sorts by bytes, so a statement naming it still runs.
bool registerTurkishCollation(void* sqliteHandle);

// Compares two UTF-8 texts in the order of ICU's Turkish collation: negative, 0 or positive.
// Letters, digits and blanks are compared by a table; any other character, and texts equal but
// for case or accents, are left to ICU, so the answer is always ICU's.
int compareTurkish(QByteArrayView a, QByteArrayView b);
int compareTurkish(const QString& a, const QString& b);

} // namespace zs
