#pragma once

#include "records/RecordEngine.h"

#include <QDate>

namespace zs {

// The stock card editor's flow: the common one, plus the group that builds a new card's code,
// the copy of a card, the code check when the code field is left, and the columns every save
// writes whatever the screen shows.
class StockCardEngine : public RecordEngine {
public:
    explicit StockCardEngine(Session& session);

    // The group's description shown beside the group code; the caller puts it there before
    // showing a card, the group choice when a group is chosen.
    QString groupName() const { return m_groupName; }
    void setGroupName(const QString& name) { m_groupName = name; }

    // "Grup Listesi" may open: only while editing or entering, with the choose permission.
    bool mayChooseGroup();
    // The chosen group. A new card also takes the group's next running number and the code made
    // of both; a code longer than a stock code can be is refused with a warning and left empty.
    void setGroup(const QString& code, const QString& name);
    // "F10 Çoğalt": a new card in the shown card's group with the next running number. False
    // when refused or when no saved card is shown.
    bool copyCard();
    // Leaving the code field while editing or entering: false (and the warning) when another
    // card has the typed code.
    bool codeFreeOnLeave();

    // The read-only values beside the fields: creation date and the two prices kept by costing.
    QDate cardDate() const;
    double lastPurchasePrice() const;
    double salePrice() const;

protected:
    void beginNew() override;
    QVariantMap writtenValues() const override;

private:
    // Running number and code for a new card in `group`; false when the code would not fit.
    bool numberInGroup(const QString& group, QString* number, QString* code) const;
    QString m_groupName;
};

} // namespace zs
