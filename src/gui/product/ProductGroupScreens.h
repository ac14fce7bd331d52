#pragma once

#include "product/ProductGroupEngine.h"
#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

#include <functional>

class QLabel;
class QPushButton;

namespace zs {

// "Ürün Grup Tanımlama İşlemleri": one product group with its picture.
class TfUrunGrupIsl : public RecordEditor {
    Q_OBJECT
public:
    // Asks for a picture file; empty for cancel. Tests replace it.
    using PictureAsker = std::function<QString()>;

    explicit TfUrunGrupIsl(Session& session, QWidget* parent = nullptr);
    ProductGroupEngine& group() { return static_cast<ProductGroupEngine&>(engine()); }
    void setPictureAsker(PictureAsker asker) { m_askPicture = std::move(asker); }

    void choosePicture(); // a click on the picture box or "Resim Seç"
    void clearPicture();  // "Resmi Kaldır"

protected:
    void copyFromEngine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    PictureAsker m_askPicture;
    QLabel* m_picture;
    QPushButton* m_choose;
    QPushButton* m_clear;
};

// "Ürün Grup Liste": the product groups, the door to their editor and to their options.
class TfUrunGrupListe : public RecordListScreen {
    Q_OBJECT
public:
    explicit TfUrunGrupListe(Session& session, QWidget* parent = nullptr);

    void openOptions(); // "F8 Ek Özellik", "Ek Özellikler"

protected:
    RecordEditor* createEditor() override;
};

// The main window's "Ürün Grup Tanımları" and the product list's "Ürün Grup Listesi": the list
// permission, then the group list, modal.
void openProductGroupList(Session& session, QWidget* parent);

} // namespace zs
