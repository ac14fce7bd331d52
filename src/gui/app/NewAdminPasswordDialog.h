#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace zs {

class Session;

// "Yönetici şifresi" of the settings window: the new administrator password, typed twice.
class NewAdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewAdminPasswordDialog(QWidget* parent = nullptr);
    QString password() const;
    QString repeated() const;

private:
    QLineEdit* m_password;
    QLineEdit* m_repeated;
};

// Asks for the new password and stores it; answers true when it was changed. Two different
// entries are refused with a warning, and an empty one removes the password after a question.
bool setAdminPassword(Session& session, QWidget* parent, const std::function<int(QDialog*)>& run);

} // namespace zs
