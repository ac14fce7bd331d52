#pragma once

#include <QGroupBox>

class QLineEdit;

namespace zs {

// The strip above every record editor: ID, creation and last-edit stamps and the edit lock,
// read-only, under a caption that shows the record mode word.
class HeaderPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit HeaderPanel(QWidget* parent = nullptr);
    void setRecord(const QString& modeWord, const QString& id, const QString& created, const QString& lastEdit,
              const QString& lock);

private:
    QLineEdit* m_id;
    QLineEdit* m_created;
    QLineEdit* m_lastEdit;
    QLineEdit* m_lock;
};

} // namespace zs
