/*
 * Lists the active templates stored under one report name and lets the user preview, print or
 * design them for the report data handed in. loadTemplates fills the list from the RAPOR table and
 * keeps each row's ID on its item, and chosenTemplateId reads it back. run checks that a template
 * is chosen and that the session permits the step, then passes the ID and data to a ReportActions
 * function. After designing, the list is reloaded and the buttons are re-evaluated, because the
 * template editor may have changed the set.
 */
#include "widgets/OutputChoiceDialog.h"

#include "db/Database.h"
#include "reports/ReportActions.h"
#include "services/Session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zs {

OutputChoiceDialog::OutputChoiceDialog(Session& session, const QString& reportName, ReportData data, QWidget* parent,
                                       const QString& heading)
    : QDialog(parent), m_session(session), m_reportName(reportName), m_data(std::move(data)),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFCiktiSecimi"));
    setWindowTitle(QStringLiteral("Çıktı Seçimi"));
    setModal(true);
    auto* title = new QLabel(heading.isEmpty() ? reportName : heading, this);
    title->setObjectName(QStringLiteral("LBLRAPORADI"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("QLabel { background: #2f5d8a; color: white; font-weight: bold; padding: 6px; }"));
    auto* registered = new QLabel(QStringLiteral("Rapor adı: %1").arg(reportName), this);
    registered->setObjectName(QStringLiteral("LBLKAYITLIAD"));
    registered->setAlignment(Qt::AlignCenter);
    registered->setToolTip(QStringLiteral("Bu listenin şablonları bu adla kayıtlıdır."));
    // Shown only when a heading is given and differs from the report name; without a heading the
    // title already is the report name.
    registered->setVisible(!heading.isEmpty() && heading != reportName);
    auto* caption = new QLabel(QStringLiteral("Rapor Seçenekleri"), this);
    m_list->setObjectName(QStringLiteral("LSTRAPORSECENEKLERI"));

    // Filled before sizing, because both the minimum height and the initial size depend on the
    // template count.
    loadTemplates();
    // One template line is 50 pixels high, as the users know the dialog.
    m_list->setMinimumHeight(std::max(1, m_list->count()) * 50);

    auto* preview = new QPushButton(QStringLiteral("F12 Ön İzleme"), this);
    preview->setObjectName(QStringLiteral("BTNONIZLEME"));
    auto* design = new QPushButton(QStringLiteral("Tasarım Yap"), this);
    design->setObjectName(QStringLiteral("BTNTASARIM"));
    auto* print = new QPushButton(QStringLiteral("Yazdır"), this);
    print->setObjectName(QStringLiteral("BTNYAZDIR"));
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    // Not auto-default, so a focused button does not become the dialog's default for the Enter
    // key.
    for (QPushButton* b : {preview, design, print, close})
        b->setAutoDefault(false);
    // The buttons wait for template output; preview and print also for a template. The template
    // list opens without one, so that a report's first template can be registered.
    auto enable = [this, preview, design, print] {
        // With no templates, preview and print stay off, since run would have no ID to pass.
        const bool usable = ReportActions::available() && m_list->count() > 0;
        for (QPushButton* b : {preview, print})
            b->setEnabled(usable);
        design->setEnabled(ReportActions::available());
    };
    enable();
    connect(preview, &QPushButton::clicked, this, [this] { run(&ReportActions::preview, QStringLiteral("SEC")); });
    connect(design, &QPushButton::clicked, this, [this, enable] {
        // A refused permission leaves the list and the buttons as they are.
        if (!m_session.permit(QStringLiteral("Rapor"), QStringLiteral("YENILE")))
            return;
        ReportActions::templates(m_session, m_reportName, m_data, this);
        loadTemplates(); // templates added, changed or switched off meanwhile
        enable();
    });
    connect(print, &QPushButton::clicked, this, [this] { run(&ReportActions::print, QStringLiteral("SEC")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut fires whether or not the button is enabled, so the enabled check keeps F12
    // within the rule set by enable.
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, preview, [preview] {
        if (preview->isEnabled())
            preview->click();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(design);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(registered);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // The height grows with the list: three templates give 3 * 50 + 160 = 310 pixels, and none
    // gives 160.
    resize(460, m_list->count() * 50 + 100 + 60);
}

void OutputChoiceDialog::loadTemplates()
{
    // Cleared first, so a reload after designing replaces the rows instead of appending to them.
    m_list->clear();
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT ID, RAPORICERIK FROM RAPOR WHERE RAPORADI = :ad AND AKTIF = 1 ORDER BY SIRA, ID"),
        {{"ad", m_reportName}});
    while (q.next()) {
        // The text is the ID, a colon and the template content; the ID also goes into UserRole for
        // chosenTemplateId.
        auto* item = new QListWidgetItem(q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString(), m_list);
        item->setData(Qt::UserRole, q.value(0).toInt());
    }
    // Selecting the first row means a non-empty list always has a chosen template.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

int OutputChoiceDialog::chosenTemplateId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // With no current item, as in an empty list, this returns 0, which run treats as nothing
    // chosen.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void OutputChoiceDialog::run(void (*action)(Session&, int, const ReportData&, QWidget*), const QString& permission)
{
    // With no template it returns at once, and permit is not consulted.
    if (chosenTemplateId() == 0 || !m_session.permit(QStringLiteral("Rapor"), permission))
        return;
    action(m_session, chosenTemplateId(), m_data, this);
}

} // namespace zs
