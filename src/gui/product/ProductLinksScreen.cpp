/*
 * A modal dialog that links one product to departments and printers on three tabs: the departments
 * it shows in, the printer that prints its production slip for a department, and extra printers
 * that print it as well. Each tab is a stack with a list sheet at index 0 and an entry sheet at
 * index 1; the add button flips to the entry sheet, and a successful add goes back to the list and
 * reloads it. All reads and writes go through m_links, made for the product's id and code.
 * Per-page widgets sit in arrays indexed by Page, filled by buildPage before any reload.
 */
#include "product/ProductLinksScreen.h"

#include "db/Database.h"
#include "services/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zs {

namespace {
QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so Enter in a combo or line edit does not press the first button.
    b->setAutoDefault(false);
    return b;
}

QString pageSuffix(FUrunDeptYazici::Page page)
{
    // Object name suffix counted from 1: the page at tab index 0 gets GRID1, BTNSIL1 and so on.
    return QString::number(int(page) + 1);
}
} // namespace

FUrunDeptYazici::FUrunDeptYazici(Session& session, int productId, const QString& productCode,
                                 const QString& productName, Page page, QWidget* parent)
    : QDialog(parent), m_session(session), m_links(session, productId, productCode), m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FUrunDeptYazici"));
    setWindowTitle(productName + QStringLiteral("  ") + QStringLiteral("FUrunDeptYazici"));
    setModal(true);
    auto* heading = new QLabel(QStringLiteral("Ürün  Departman - Yazıcı Seçenekleri"), this);
    heading->setObjectName(QStringLiteral("PNLBASLIK"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; padding: 6px; }"));
    m_pages->setObjectName(QStringLiteral("SAYFALAR"));
    m_pages->addTab(buildPage(Departments), QStringLiteral("Gozukecegi departmanlar"));
    m_pages->addTab(buildPage(Printers), QStringLiteral("Dept. Yazicilari"));
    m_pages->addTab(buildPage(ExtraPrinters), QStringLiteral("Ek yazici tanimlari"));
    // Page values are used as tab indexes, so they must follow the order the tabs are added above.
    m_pages->setCurrentIndex(int(page));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_pages, 1);
    // Runs only after all three pages exist, because reload writes into m_tables.
    for (Page p : {Departments, Printers, ExtraPrinters})
        reload(p);
    resize(640, 420);
}

QComboBox* FUrunDeptYazici::departmentChooser(const char* name)
{
    // The departments by code with their names beside; the chosen text is the code.
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    // The blank first entry has empty data, so "nothing chosen" reads as an empty department code.
    list->addItem(QString(), QString());
    // GROUP BY gives one entry per code even when several rows share it, named by the smallest
    // ADI; a row with code 01 and name Bar shows "01 - Bar" and carries "01" as data.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT KODU, MIN(ADI) FROM DEPARTMAN GROUP BY KODU ORDER BY KODU"));
    while (q.next())
        list->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
    return list;
}

QWidget* FUrunDeptYazici::buildPage(Page page)
{
    const QString n = pageSuffix(page);
    auto* sheets = new QStackedWidget(this);
    m_sheets[page] = sheets;

    auto* list = new QWidget(sheets);
    auto* table = new QTableWidget(list);
    table->setObjectName(QStringLiteral("GRID") + n);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    // Two columns for departments, three for printers and four for extra printers, matching the
    // row lengths reload writes.
    QStringList headers{QStringLiteral("KODU"), QStringLiteral("Departman Adı")};
    if (page != Departments)
        headers = {QStringLiteral("Dept"), QStringLiteral("Departman Adı"), QStringLiteral("Yazıcı Adı")};
    if (page == ExtraPrinters)
        headers << QStringLiteral("Açıklama");
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 70);
    table->setColumnWidth(1, 180); // a department's name is read whole
    m_tables[page] = table;
    auto* listButtons = new QHBoxLayout;
    QPushButton* open = button(list, QStringLiteral("BTNEKLE") + n,
                               page == Departments ? QStringLiteral("Departman Ekle") : QStringLiteral("Dept/yazici  ekle"));
    connect(open, &QPushButton::clicked, this, [this, page] { showEntry(page); });
    listButtons->addWidget(open);
    QPushButton* del = button(list, QStringLiteral("BTNSIL") + n, QStringLiteral("Sil"));
    connect(del, &QPushButton::clicked, this, [this, page] { remove(page); });
    listButtons->addWidget(del);
    if (page == Departments) {
        QPushButton* all = button(list, QStringLiteral("BTNTUMDEPT"), QStringLiteral("Bütün Departmanları Ekle"));
        connect(all, &QPushButton::clicked, this, &FUrunDeptYazici::addAllDepartments);
        listButtons->addWidget(all);
    }
    listButtons->addStretch();
    QPushButton* close = button(list, QStringLiteral("BTNKAPAT") + n, QStringLiteral("İptal Kapat"));
    // Closes the whole dialog, not just this page.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    listButtons->addWidget(close);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(table, 1);
    listLayout->addLayout(listButtons);
    sheets->addWidget(list);

    auto* entry = new QWidget(sheets);
    auto* fields = new QFormLayout;
    // qPrintable's buffer lasts to the end of this statement, which is enough as the name is
    // copied at once into the object name.
    m_departments[page] = departmentChooser(qPrintable(QStringLiteral("CBDEPT") + n));
    if (page == Departments) {
        fields->addRow(QStringLiteral("Urun asagidaki departmanda gozuksun : "), m_departments[page]);
    } else {
        fields->addRow(QStringLiteral("Urun asagidaki departmandan satin alininca : "), m_departments[page]);
        auto* printers = new QComboBox(entry);
        printers->setObjectName(QStringLiteral("CBYAZICI") + n);
        // The blank first item makes currentText empty when no printer is chosen.
        printers->addItem(QString());
        printers->addItems(ProductLinks::printerNames(m_session));
        m_printers[page] = printers;
        fields->addRow(page == Printers ? QStringLiteral("Uretim fisi su yazicidan ciksin : ")
                                        : QStringLiteral("Uretim fisi AYNI ZAMANDA su yazicidan da ciksin : "),
                       printers);
    }
    if (page == ExtraPrinters) {
        // Only the extra printer page makes this field; add reads it only for that page.
        m_description = new QLineEdit(entry);
        m_description->setObjectName(QStringLiteral("TXTACIKLAMA"));
        m_description->setMaxLength(ProductLinkTexts::descriptionLimit); // what the column keeps
        fields->addRow(QStringLiteral("Açıklama :"), m_description);
    }
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    QPushButton* add = button(entry, QStringLiteral("BTNKAYDET") + n, QStringLiteral("&Ekle"));
    // "this->" is needed because the local button named add hides the member function.
    connect(add, &QPushButton::clicked, this, [this, page] { this->add(page); });
    entryButtons->addWidget(add);
    QPushButton* cancel = button(entry, QStringLiteral("BTNVAZGEC") + n, QStringLiteral("&Vazgec"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    entryButtons->addWidget(cancel);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(fields);
    entryLayout->addStretch();
    entryLayout->addLayout(entryButtons);
    sheets->addWidget(entry);
    return sheets;
}

void FUrunDeptYazici::reload(Page page)
{
    QList<QStringList> rows;
    if (page == Departments) {
        for (const ProductLinks::Department& d : m_links.departments())
            rows.append({d.code, d.name});
    } else {
        for (const ProductLinks::Printer& p : page == Printers ? m_links.printers() : m_links.extraPrinters()) {
            QStringList row{p.department, p.name, p.printer};
            if (page == ExtraPrinters)
                row << p.description;
            rows.append(row);
        }
    }
    QTableWidget* t = m_tables[page];
    // setRowCount trims or grows the table to the new rows, and every cell is replaced with a new
    // item.
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    // The first row is selected so Sil has a target; an empty result leaves no selection.
    if (!rows.isEmpty())
        t->selectRow(0);
}

void FUrunDeptYazici::showEntry(Page page)
{
    // Also switches the tab, so it works for a page that is not the one shown.
    m_pages->setCurrentIndex(int(page));
    m_sheets[page]->setCurrentIndex(1);
    m_departments[page]->setFocus();
}

void FUrunDeptYazici::backToList(Page page)
{
    m_sheets[page]->setCurrentIndex(0);
    reload(page);
}

QString FUrunDeptYazici::chosenDepartment(Page page) const
{
    return m_departments[page]->currentData().toString();
}

// Missing input returns silently: a department always, a printer on both printer pages, and a
// description on the extra page; when m_links refuses, the entry sheet stays open with no message.
void FUrunDeptYazici::add(Page page)
{
    const QString department = chosenDepartment(page);
    bool added = false;
    if (page == Departments) {
        if (department.isEmpty())
            return; // nothing chosen: nothing happens
        added = m_links.addDepartment(department);
    } else {
        const QString printer = m_printers[page]->currentText();
        if (department.isEmpty() || printer.isEmpty())
            return;
        if (page == Printers) {
            added = m_links.setPrinter(department, printer);
        } else {
            if (m_description->text().isEmpty())
                return;
            added = m_links.setExtraPrinter(department, printer, m_description->text());
        }
    }
    if (!added)
        return;
    m_session.messages().warning(ProductLinkTexts::added);
    backToList(page);
}

void FUrunDeptYazici::remove(Page page)
{
    QTableWidget* t = m_tables[page];
    const int row = t->currentRow();
    // currentRow is -1 when no row is current, and then nothing is removed.
    if (row < 0 || row >= t->rowCount())
        return;
    // Column 0 holds the department code on every page; on the printer pages column 2 holds the
    // printer name.
    const QString department = t->item(row, 0)->text();
    if (page == Departments)
        m_links.removeDepartment(department);
    else if (page == Printers)
        m_links.removePrinter(department, t->item(row, 2)->text());
    else
        m_links.removeExtraPrinter(department, t->item(row, 2)->text());
    m_session.messages().warning(ProductLinkTexts::removed);
    reload(page);
}

void FUrunDeptYazici::addAllDepartments()
{
    m_links.addAllDepartments();
    // Only the departments tab is reloaded, as the printer lists are not touched.
    reload(Departments);
}

} // namespace zs
