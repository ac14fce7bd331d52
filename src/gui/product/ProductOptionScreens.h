#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

namespace zs {

// "Ürün Ek Özellik Islemleri": one option of one product, opened from the product card, which
// gives the product's code and puts the product's code and name into the caption.
class TfUrunEkOzellikIsl : public RecordEditor {
    Q_OBJECT
public:
    TfUrunEkOzellikIsl(Session& session, const QString& productCode, const QString& productName,
                       QWidget* parent = nullptr);
};

// "Urun Grup Ek Özellik Islemleri": one option of one product group.
class TfUrunGrupEkOzellikIsl : public RecordEditor {
    Q_OBJECT
public:
    TfUrunGrupEkOzellikIsl(Session& session, const QString& groupCode, QWidget* parent = nullptr);
};

// "Ürün Grup Ek Özellik Listesi": the options of one product group, for its whole life; the
// caption is the group's code and name.
class TfUrunGrupEkOzellikListe : public RecordListScreen {
    Q_OBJECT
public:
    TfUrunGrupEkOzellikListe(Session& session, const QString& groupCode, const QString& groupName,
                             QWidget* parent = nullptr);
    QString groupCode() const { return m_group; }

protected:
    RecordEditor* createEditor() override;

private:
    QString m_group;
};

} // namespace zs
