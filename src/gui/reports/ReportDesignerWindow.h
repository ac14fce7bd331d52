#pragma once

#include "reports/ReportData.h"
#include "reports/TemplateRenderer.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPrintPreviewWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zs {

class Messages;

// The template designer: the template's source beside a live page preview on the screen's own
// data, and the list of bound datasets and their columns to insert. Saving refuses a template
// with a syntax error and keeps the last good file.
class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    ReportDesignerWindow(QString path, ReportData data, RenderOptions options, Messages& messages,
                         QWidget* parent = nullptr);
    ~ReportDesignerWindow() override;

    QString templateText() const;
    void setTemplateText(const QString& text);
    bool isNewFile() const { return m_newFile; }
    bool isModified() const;
    // The current syntax error, as shown under the editor ("" when none).
    QString errorText() const;
    // Renders the editor's text now (the editor otherwise waits for a pause in typing).
    void refreshPreview();
    bool save();

protected:
    void reject() override;

private:
    void fillFieldList();
    void insertField(QTreeWidgetItem* item);

    QString m_path;
    ReportData m_data;
    RenderOptions m_options;
    Messages& m_messages;
    bool m_newFile = false;
    RenderedReport m_rendered;
    std::unique_ptr<QPrinter> m_printer;
    QPlainTextEdit* m_editor;
    QPrintPreviewWidget* m_preview;
    QTreeWidget* m_fields;
    QLabel* m_status;
    QTimer* m_timer;
};

} // namespace zs
