#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QString>

class QWidget;

namespace zs {

class DataGrid;
class Messages;

// Hour-glass cursor for the length of a command, restored also when it throws.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The save dialog of "Liste > Ecxel Aktar", proposing `fileName`; empty when cancelled.
QString askSpreadsheetPath(QWidget* parent, const QString& fileName);
// Writes the grid's rows to `path` under the hour-glass and tells the user how it went.
void exportGrid(const DataGrid& grid, const QString& path, Messages& messages);

} // namespace zs
