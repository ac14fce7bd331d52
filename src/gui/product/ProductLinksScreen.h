#pragma once

#include "product/ProductLinks.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace zs {

class Session;

// "Ürün  Departman - Yazıcı Seçenekleri": the departments that offer one product, its printer in
// each department and an additional printer. Three pages, each a list with an entry sheet behind
// it; every change is written at once.
class FUrunDeptYazici : public QDialog {
    Q_OBJECT
public:
    enum Page { Departments = 0, Printers = 1, ExtraPrinters = 2 };

    FUrunDeptYazici(Session& session, int productId, const QString& productCode, const QString& productName,
                    Page page, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    // The list sheets' tables and the entry sheets' choosers, by page.
    QTableWidget* table(Page page) const { return m_tables[page]; }

    void showEntry(Page page);  // "Departman Ekle", "Dept/yazici  ekle"
    void add(Page page);        // "&Ekle"
    void remove(Page page);     // "Sil"
    void addAllDepartments();   // "Bütün Departmanları Ekle"

private:
    QWidget* buildPage(Page page);
    QComboBox* departmentChooser(const char* name);
    void reload(Page page);
    void backToList(Page page);
    QString chosenDepartment(Page page) const;

    Session& m_session;
    ProductLinks m_links;
    QTabWidget* m_pages;
    QStackedWidget* m_sheets[3] = {};
    QTableWidget* m_tables[3] = {};
    QComboBox* m_departments[3] = {};
    QComboBox* m_printers[3] = {};
    QLineEdit* m_description = nullptr;
};

} // namespace zs
