#pragma once

#include "services/Amount.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zs {
class Database;
}

namespace zs::stock {

// A handheld's or a phone's count file: one line a card, the stock code and the counted quantity.
// CSV (separated by ";", a tab or ","; a decimal comma or point; quoted cells) or an .xlsx workbook
// (its first sheet, columns A and B). A first line that names the columns is passed over; its
// number of cells is what the other lines may have (two without it).
struct CountFile {
    QHash<QString, Amount> counted; // by stock code
    QString error;                  // the first line at fault, with its number; empty when read
    // Lines with a code but no quantity (an empty cell, a formula without a value): not counted,
    // so their cards keep their book figure. Their line numbers.
    QList<int> skippedLines;
    // Codes a spreadsheet wrote as numbers ("101") found by their card's code with its leading
    // zeros ("0101"): the file's text and the card's code.
    QList<QPair<QString, QString>> paddedCodes;
    bool ok() const { return error.isEmpty(); }
    // "12 kalem okundu; 2 satırda miktar yok, sayılmadı (satır 4, 9); 1 kod baştaki sıfırıyla
    // bulundu (101 → 0101)."
    QString summary() const;
};

// Reads the file and checks every line against the cards, and refuses it whole (nothing of it is
// taken) by the first line with an unknown code, a quantity that is not a number (a date cell, an
// error cell, text), below zero or too large, a code given twice, or more cells than the header
// (or the separator) allows. A comma-separated line with one cell too many whose quantity is split
// by the comma ("0101,20,5") is read as the decimal comma the clerk meant (20,5).
CountFile readCountFile(Database& db, const QString& path);

// The cells of each line of a file, with the line numbers a person sees (the first is 1).
struct FileRow {
    int line = 0;
    QStringList cells;     // the line's cells, without trailing empty ones; a workbook's A and B
    bool numeric = false;  // the quantity is a number cell of a workbook (a decimal point, no grouping)
    QString cellProblem;   // the quantity cell is no number (a date, an error, a truth value)
};
// Answers false with `error` when the file cannot be read at all (or is too large). `separator`
// gets the CSV's separator.
bool readCsvRows(const QString& path, QList<FileRow>* rows, QString* error, QChar* separator = nullptr);
bool readXlsxRows(const QString& path, QList<FileRow>* rows, QString* error);

} // namespace zs::stock
