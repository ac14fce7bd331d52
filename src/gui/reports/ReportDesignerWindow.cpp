/*
 * Edits a report template beside a live preview. After each pause in typing, the editor's text is
 * rendered against the screen's data and the result's pages are painted into a print preview. A
 * field tree inserts placeholders for globals, datasets and columns at the cursor. A render with a
 * syntax error only updates the status line and keeps the last good pages on show. Saving checks
 * the syntax before writing, and closing with unsaved changes asks whether to save, staying open
 * when that save fails. A missing template file opens with a starter template that counts as
 * unsaved.
 */
#include "reports/ReportDesignerWindow.h"

#include "reports/ReportPages.h"
#include "reports/TemplateStore.h"
#include "services/Messages.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zs {

// m_data is built from the parameter `options` before m_options takes it by move. This works only
// because m_data is declared before m_options; reordering those fields would read a moved-from
// value.
ReportDesignerWindow::ReportDesignerWindow(QString path, ReportData data, RenderOptions options, Messages& messages,
                                           QWidget* parent)
    : QDialog(parent), m_path(std::move(path)),
      // The preview follows every keystroke: the charts are drawn once, here.
      m_data(withChartPictures(data, options.chartPicture)), m_options(std::move(options)), m_messages(messages),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_options.chartPicture = {}; // drawn into m_data above
    setObjectName(QStringLiteral("TFRaporTasarim"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(QFileInfo(m_path).fileName()));
    resize(1280, 860);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("TXTSABLON"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_fields = new QTreeWidget(this);
    m_fields->setObjectName(QStringLiteral("TVALANLAR"));
    m_fields->setHeaderLabel(QStringLiteral("Veri alanları (eklemek için çift tıklayınız)"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LBLHATA"));
    m_status->setWordWrap(true);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("ONIZLEME"));
    // Paints m_rendered, which after a broken edit still holds the last good pages.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { ReportPages::paint(*printer, m_rendered); });

    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("BTNKAYDET"));
    save->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    close->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &ReportDesignerWindow::save);
    connect(close, &QPushButton::clicked, this, &ReportDesignerWindow::reject);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &ReportDesignerWindow::save);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* sourceSplit = new QSplitter(Qt::Vertical, left);
    sourceSplit->addWidget(m_editor);
    sourceSplit->addWidget(m_fields);
    sourceSplit->setStretchFactor(0, 3);
    sourceSplit->setStretchFactor(1, 1);
    leftLayout->addWidget(sourceSplit, 1);
    leftLayout->addWidget(m_status);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(m_preview);
    split->setSizes({620, 660});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Şablon dosyası: %1").arg(m_path), this), 1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // The single-shot timer restarts on every text change, so keys typed 100 ms apart render once,
    // 400 ms after the last key. The timer must exist before setTemplateText below, which calls
    // refreshPreview.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &ReportDesignerWindow::refreshPreview);
    connect(m_editor, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { insertField(item); });

    fillFieldList();
    const std::optional<QString> text = readTemplateFile(m_path);
    m_newFile = !text.has_value();
    // A missing file starts from a plain list of the screen's data; nothing is written until saved.
    setTemplateText(text.value_or(starterTemplate(m_data, m_options.reportName)));
    // A new file starts as modified, so closing asks whether to save the starter text; an existing
    // file opens unmodified.
    m_editor->document()->setModified(m_newFile);
}

ReportDesignerWindow::~ReportDesignerWindow() = default;

QString ReportDesignerWindow::templateText() const { return m_editor->toPlainText(); }

void ReportDesignerWindow::setTemplateText(const QString& text)
{
    m_editor->setPlainText(text);
    refreshPreview();
}

bool ReportDesignerWindow::isModified() const { return m_editor->document()->isModified(); }

QString ReportDesignerWindow::errorText() const { return m_rendered.error ? m_rendered.error->text() : QString(); }

void ReportDesignerWindow::fillFieldList()
{
    // Each item's UserRole holds the text that a double-click inserts. Group items without it,
    // such as Genel, insert nothing.
    auto addGlobal = [this](QTreeWidgetItem* parent, const QString& name, const QString& tip) {
        auto* item = new QTreeWidgetItem(parent, {name});
        item->setData(0, Qt::UserRole, QStringLiteral("{{%1}}").arg(name));
        item->setToolTip(0, tip);
    };
    auto* general = new QTreeWidgetItem(m_fields, {QStringLiteral("Genel")});
    addGlobal(general, QStringLiteral("RAPORADI"), QStringLiteral("Raporun adı"));
    addGlobal(general, QStringLiteral("BUGUN"), QStringLiteral("Yazdırma tarihi"));
    addGlobal(general, QStringLiteral("SAAT"), QStringLiteral("Yazdırma saati"));
    addGlobal(general, QStringLiteral("SAYFA"), QStringLiteral("Sayfa numarası (header/footer içinde)"));
    addGlobal(general, QStringLiteral("SAYFASAYISI"), QStringLiteral("Sayfa sayısı (header/footer içinde)"));
    for (const ReportDataset& ds : m_data.datasets()) {
        auto* alias = new QTreeWidgetItem(m_fields, {ds.alias});
        // For a dataset aliased FIS with columns A and B, the block is {{#FIS}}, then a line {{A}}
        // {{B}} with a trailing space, then {{/FIS}} on its own line. A FIS_SAYI child inserts
        // {{FIS_SAYI}}.
        QString block = QStringLiteral("{{#%1}}\n").arg(ds.alias);
        for (const QString& c : ds.columns)
            block += QStringLiteral("{{%1}} ").arg(c);
        block += QStringLiteral("\n{{/%1}}").arg(ds.alias);
        alias->setData(0, Qt::UserRole, block);
        alias->setToolTip(0, QStringLiteral("Satırlar için bölüm ekler"));
        addGlobal(alias, ds.alias + QStringLiteral("_SAYI"), QStringLiteral("Satır sayısı"));
        for (const QString& c : ds.columns) {
            auto* col = new QTreeWidgetItem(alias, {c});
            col->setData(0, Qt::UserRole, QStringLiteral("{{%1}}").arg(c));
        }
    }
    m_fields->expandAll();
}

void ReportDesignerWindow::insertField(QTreeWidgetItem* item)
{
    const QString text = item->data(0, Qt::UserRole).toString();
    if (text.isEmpty())
        return;
    // Inserts at the cursor, which fires textChanged and so schedules a preview.
    m_editor->insertPlainText(text);
    m_editor->setFocus();
}

void ReportDesignerWindow::refreshPreview()
{
    // Stopping the timer drops a render already scheduled by setPlainText or a keystroke, since
    // this call renders the current text now.
    m_timer->stop();
    RenderedReport rendered = renderTemplate(templateText(), m_data, m_options);
    if (rendered.error) {
        // Keep showing the last good pages while the text is broken.
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_status->setText(QStringLiteral("Şablonda hata: %1").arg(rendered.error->text()));
        // Only the error is copied, so errorText reports it while the pages stay as they were.
        m_rendered.error = rendered.error;
        return;
    }
    m_rendered = std::move(rendered);
    // Names listed in missing are a warning, not an error: the pages are still replaced.
    if (m_rendered.missing.isEmpty()) {
        m_status->setStyleSheet({});
        m_status->setText(QStringLiteral("Şablon geçerli."));
    } else {
        m_status->setStyleSheet(QStringLiteral("color: #9a6000;"));
        m_status->setText(QStringLiteral("Veride bulunmayan adlar: %1").arg(m_rendered.missing.join(QStringLiteral(", "))));
    }
    // Page setup is applied before updatePreview, which asks for a repaint through paintRequested.
    ReportPages::setupPage(*m_printer, m_rendered);
    m_preview->updatePreview();
}

bool ReportDesignerWindow::save()
{
    const QString text = templateText();
    // The syntax check comes before the write, so a broken text never replaces the file on disk.
    if (const auto error = checkTemplate(text)) {
        m_messages.warning(QStringLiteral("Şablonda hata var, kaydedilmedi; dosyadaki son geçerli şablon korundu.\n%1")
                               .arg(error->text()));
        return false;
    }
    QString reason;
    if (!writeTemplateFile(m_path, text, &reason)) {
        m_messages.warning(QStringLiteral("Şablon kaydedilemedi: %1\n%2").arg(m_path, reason));
        return false;
    }
    // After a save the window is neither new nor modified, so closing does not ask again.
    m_newFile = false;
    m_editor->document()->setModified(false);
    m_status->setText(QStringLiteral("Kaydedildi: %1").arg(m_path));
    return true;
}

void ReportDesignerWindow::reject()
{
    // Confirming runs save, and a failed save keeps the dialog open; declining closes the dialog
    // and drops the changes. Both Escape and the Kapat button arrive here.
    if (isModified() && m_messages.confirm(QStringLiteral("Şablondaki değişiklikler kaydedilsin mi?")) && !save())
        return;
    QDialog::reject();
}

} // namespace zs
