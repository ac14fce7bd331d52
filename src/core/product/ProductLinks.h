#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zs {

class Session;

// Where a product is sold and where its production ticket prints: the departments that offer it
// (URUNDEPT, by the product's ID), its printer per department (URUNYAZICI) and an additional
// printer per department (URUNEKYAZICI), both by the product's code. The tills read these; each
// change is written at once, in one transaction.
class ProductLinks {
public:
    struct Department {
        QString code;
        QString name; // empty for a code no department has
    };
    struct Printer {
        QString department;
        QString name; // the department's
        QString printer;
        QString description; // additional printers only
    };

    ProductLinks(Session& session, int productId, QString productCode);

    QList<Department> departments() const;
    QList<Printer> printers() const;
    QList<Printer> extraPrinters() const;

    // The product shows in the department; false (and a warning) when it already does.
    bool addDepartment(const QString& department);
    // Every link of the product to the department goes.
    void removeDepartment(const QString& department);
    // "Bütün Departmanları Ekle": the product's links become every guest-check department and
    // the package-sale department of the setting ("POS Genel", "Paket Satis Departmani").
    void addAllDepartments();

    // The printer of the product in the department, replacing the one it had. False (and a
    // warning) when the name is longer than the tills' column keeps: they look printers up by
    // name, so a cut name would print nowhere.
    bool setPrinter(const QString& department, const QString& printer);
    void removePrinter(const QString& department, const QString& printer);
    // The same for the additional printer, with its description (at most 50 characters).
    bool setExtraPrinter(const QString& department, const QString& printer, const QString& description);
    void removeExtraPrinter(const QString& department, const QString& printer);

    // The printers of the tills (A_Yazicilar), by name.
    static QStringList printerNames(Session& session);

private:
    bool printerFits(const QString& printer) const;
    QList<Printer> readPrinters(const char* table, bool withDescription) const;
    Session& m_session;
    int m_id;
    QString m_code;
};

namespace ProductLinkTexts {
inline const QString added = QStringLiteral("Kayit eklendi");
inline const QString removed = QStringLiteral("Kayit silindi");
inline const QString alreadyLinked = QStringLiteral("Ürün bu departmanda zaten görünüyor.");
// The longest printer name the assignment tables keep.
constexpr int printerNameLimit = 20;
constexpr int descriptionLimit = 50; // the entry box and the column
inline const QString printerTooLong =
    QStringLiteral("\"%1\" yazıcısının adı %2 karakterden uzun; kasalar yazıcıyı adıyla bulduğu için kısaltılarak "
                   "kaydedilemez.\r\nYazıcıya en çok %2 karakterlik bir ad verin.");
} // namespace ProductLinkTexts

} // namespace zs
