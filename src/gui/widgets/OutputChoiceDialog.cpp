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

OutputChoiceDialog::OutputChoiceDialog(Session& session, const QString& reportName, ReportData data, QWidget* parent)
    : QDialog(parent), m_session(session), m_data(std::move(data)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFCiktiSecimi"));
    setWindowTitle(QStringLiteral("Çıktı Seçimi"));
    setModal(true);
    auto* title = new QLabel(reportName, this);
    title->setObjectName(QStringLiteral("LBLRAPORADI"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { background: #2f5d8a; color: white; font-weight: bold; padding: 6px; }"));
    auto* caption = new QLabel(QStringLiteral("Rapor Seçenekleri"), this);
    m_list->setObjectName(QStringLiteral("LSTRAPORSECENEKLERI"));

    QSqlQuery q = session.db().exec(
        QStringLiteral("SELECT ID, RAPORICERIK FROM RAPOR WHERE RAPORADI = :ad AND AKTIF = 1 ORDER BY SIRA, ID"),
        {{"ad", reportName}});
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString(), m_list);
        item->setData(Qt::UserRole, q.value(0).toInt());
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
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
    for (QPushButton* b : {preview, design, print, close})
        b->setAutoDefault(false);
    // The buttons wait for template output; without it, or without a template, they stay off.
    const bool usable = ReportActions::available() && m_list->count() > 0;
    for (QPushButton* b : {preview, design, print})
        b->setEnabled(usable);
    connect(preview, &QPushButton::clicked, this, [this] { run(&ReportActions::preview, QStringLiteral("SEC")); });
    connect(design, &QPushButton::clicked, this, [this] { run(&ReportActions::design, QStringLiteral("YENILE")); });
    connect(print, &QPushButton::clicked, this, [this] { run(&ReportActions::print, QStringLiteral("SEC")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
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
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(460, m_list->count() * 50 + 100 + 60);
}

int OutputChoiceDialog::chosenTemplateId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void OutputChoiceDialog::run(void (*action)(Session&, int, const ReportData&, QWidget*), const QString& permission)
{
    if (chosenTemplateId() == 0 || !m_session.permit(QStringLiteral("Rapor"), permission))
        return;
    action(m_session, chosenTemplateId(), m_data, this);
}

} // namespace zs
