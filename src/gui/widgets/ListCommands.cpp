/*
 * Holds shared list-screen helpers: one asks where to save an .xlsx file, the other writes a
 * DataGrid there and reports the outcome through Messages.
 */
#include "widgets/ListCommands.h"

#include "services/Messages.h"
#include "widgets/DataGrid.h"
#include "widgets/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace zs {

// Answers an empty string when the dialog is cancelled; fileName is preselected and the xlsx
// suffix is added when the typed name has none.
QString askSpreadsheetPath(QWidget* parent, const QString& fileName)
{
    QFileDialog dialog(parent, QStringLiteral("Excel'e Aktar"), documentsFolder(), QStringLiteral("Excel Dosyası (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(fileName);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void exportGrid(const DataGrid& grid, const QString& path, Messages& messages)
{
    QString error;
    {
        // The wait cursor covers only the write and is restored before any message box appears.
        WaitCursor wait;
        error = grid.exportSpreadsheet(path);
    }
    if (!error.isEmpty())
        messages.warning(error);
    else
        messages.information(QStringLiteral("Excel dosyası kaydedildi:\n%1").arg(QDir::toNativeSeparators(path)));
}

} // namespace zs
