#pragma once

#include "services/Amount.h"

#include <QHash>
#include <QString>

namespace zs {
class Database;
}

namespace zs::stock {

// A handheld's or a phone's count file: one line a card, the stock code and the counted quantity.
// CSV (separated by ";", a tab or ","; a decimal comma or point) or an .xlsx workbook (its first
// sheet, columns A and B). A first line that names the columns is passed over.
struct CountFile {
    QHash<QString, Amount> counted; // by stock code
    QString error;                  // the first line at fault, with its number; empty when read
    bool ok() const { return error.isEmpty(); }
};

// Reads the file and checks every line against the cards: an unknown code, a quantity that is
// not a number (or is below zero), a code given twice are refused by their line number, and
// then nothing of the file is taken.
CountFile readCountFile(Database& db, const QString& path);

// The cells of each line of a file, with the line numbers a person sees (the first is 1).
struct FileRow {
    int line = 0;
    QString code;
    QString quantity;
    bool numeric = false; // the quantity is a number cell of a workbook (a decimal point, no grouping)
};
// Answers false with `error` when the file cannot be read at all.
bool readCsvRows(const QString& path, QList<FileRow>* rows, QString* error);
bool readXlsxRows(const QString& path, QList<FileRow>* rows, QString* error);

} // namespace zs::stock
