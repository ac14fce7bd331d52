/*
 * Builds two in-place table windows, one for revenue groups and one for sign groups. Each window
 * is given its record kind, its column captions and a flag, then a bar of buttons whose lambdas
 * call the base window's row operations: insert, edit, post, cancel, delete, refresh, export and,
 * for signs, print. The two open functions run each window modally on the stack, so the window is
 * destroyed once exec returns.
 */
#include "parties/GroupScreens.h"

#include "parties/GroupKinds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zs {

TfGelirGrup::TfGelirGrup(Session& session, QWidget* parent)
    : InPlaceTableWindow(
          session, revenueGroupKind(),
          {"Kodu", "Adı", "KDV %", "Muh. Hesap 1", "Muh. Hesap 2", "Muh. Hesap 3", "Muh. Hesap 4", "Id No"}, false,
          parent)
{
    setObjectName(QStringLiteral("TfGelirGrup"));
    setWindowTitle(QStringLiteral("Gelir Grup İşlemleri"));
    auto* strip = new QLabel(QStringLiteral("Gelir Grup Listesi"), this);
    strip->setObjectName(QStringLiteral("PNLBASLIK"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; padding: 4px; }"));
    // The title strip goes above everything the base layout already holds; the cast takes that
    // layout to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, strip);
    // The record navigator.
    addButton("NAVEKLE", QStringLiteral("+"), QStringLiteral("Yeni kayıt ekle"), [this] { insertRow(); });
    addButton("NAVSIL", QStringLiteral("−"), QStringLiteral("Kaydı sil"), [this] { deleteRow(); });
    addButton("NAVDUZELT", QStringLiteral("▲"), QStringLiteral("Kaydı düzelt"), [this] { editRow(); });
    addButton("NAVKAYDET", QStringLiteral("✓"), QStringLiteral("Değişikliği kaydet"), [this] { postRow(); });
    addButton("NAVIPTAL", QStringLiteral("✗"), QStringLiteral("Değişiklikten vazgeç"), [this] { cancelRow(); });
    addButton("NAVYENILE", QStringLiteral("↻"), QStringLiteral("Listeyi yenile"), [this] { refresh(); });
    // Every push button that exists at this point gets 36 pixels, the six navigator buttons among
    // them. This runs before Excel and Kapat are added, so those two keep their natural width.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setFixedWidth(36);
    // This stretch pushes the Excel and Kapat buttons to the far end of the bar, away from the
    // navigator.
    buttonBar()->addStretch();
    addButton("BTNEXCEL", QStringLiteral("Liste > Excel"), QString(), [this] { exportList(); });
    addButton("BTNKAPAT", QStringLiteral("Kapat"), QString(), [this] { reject(); });
    stateLabel()->hide();
    // Whenever the base window emits deleted, this window closes just as if Kapat had been
    // pressed.
    connect(this, &InPlaceTableWindow::deleted, this, &InPlaceTableWindow::reject);
    grid()->setColumnWidth(0, 70);
    grid()->setColumnWidth(1, 200);
    grid()->setColumnWidth(2, 60);
    resize(900, 480);
}

TfTabelaGrup::TfTabelaGrup(Session& session, QWidget* parent)
    : InPlaceTableWindow(session, signGroupKind(), {"Id No", "Açıklama", "Sabah", "Öğlen", "Akşam"}, true, parent)
{
    setObjectName(QStringLiteral("TfTabelaGrup"));
    setWindowTitle(QStringLiteral("Tabela Grup Tanımları"));
    addButton("BTNYENI", QStringLiteral("Y&eni Kayıt"), QString(), [this] { insertRow(); });
    addButton("BTNKAYDET", QStringLiteral("K&aydet"), QString(), [this] { postRow(); });
    addButton("BTNDUZELT", QStringLiteral("&Düzelt"), QString(), [this] { editRow(); });
    addButton("BTNSIL", QStringLiteral("Sil"), QString(), [this] { deleteRow(); });
    addButton("BTNIPTAL", QStringLiteral("İptal"), QString(), [this] { cancelRow(); });
    addButton("BTNYAZDIR", QStringLiteral("&Yazdır"), QString(), [this] { print(); });
    addButton("BTNEXCEL", QStringLiteral("Liste > Excel"), QString(), [this] { exportList(); });
    // Here the stretch comes after the Excel button, so only Kapat stands at the right end.
    buttonBar()->addStretch();
    addButton("BTNKAPAT", QStringLiteral("Kapat"), QString(), [this] { reject(); });
    grid()->setColumnWidth(0, 60);
    grid()->setColumnWidth(1, 240);
}

void openRevenueGroups(Session& session, QWidget* parent)
{
    TfGelirGrup window(session, parent);
    window.exec();
}

void openSignGroups(Session& session, QWidget* parent)
{
    TfTabelaGrup window(session, parent);
    window.exec();
}

} // namespace zs
