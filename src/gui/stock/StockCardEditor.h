#pragma once

#include "stock/StockCardEngine.h"
#include "widgets/RecordEditor.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;

namespace zs {

// "Stok Tanımlama İşlemleri": one stock card, with the group choice that builds a new card's
// code, the copy of a card ("F10 Çoğalt") and the unit drop-down with its list file.
class TfStokKartIsl : public RecordEditor {
    Q_OBJECT
public:
    // Picks a stock group: code and description, or nothing when cancelled.
    using GroupChooser = std::function<std::optional<std::pair<QString, QString>>()>;

    explicit TfStokKartIsl(Session& session, QWidget* parent = nullptr);

    StockCardEngine& card() { return static_cast<StockCardEngine&>(engine()); }
    // The group description shown beside the group code; set by the list before a card is shown.
    void setGroupName(const QString& name);
    void setGroupChooser(GroupChooser chooser) { m_chooseGroup = std::move(chooser); }

    // A new card starts in the name: the code and the running number come from the group.
    bool newRecord() override;

    bool chooseGroup(); // "Grup Listesi"
    bool copyCard();    // "F10 Çoğalt"
    void openUnitList();// the small button beside the unit
    // "Stok Seviyeleri": the shown card's par levels; nothing for a card not saved yet.
    void openParLevels();
    void setDialogRunner(std::function<int(QDialog*)> run) { m_runDialog = std::move(run); }

protected:
    void copyFromEngine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void checkCodeOnLeave();

    Session& m_session;
    GroupChooser m_chooseGroup;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_groupName = nullptr;
    QLineEdit* m_date = nullptr;
    QLabel* m_lastPrice = nullptr;
    QLabel* m_salePrice = nullptr;
    QPushButton* m_groupButton = nullptr;
    QPushButton* m_parButton = nullptr;
    std::function<int(QDialog*)> m_runDialog = [](QDialog* d) { return d->exec(); };
};

} // namespace zs
