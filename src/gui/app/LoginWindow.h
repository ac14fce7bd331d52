#pragma once

#include "services/User.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zs {

class Database;
class Messages;

// The login window: company period, user and password. Accepted means `user()` and
// `companyCode()` hold the login; rejected ("&Kapat", the close box) ends the program.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(Database& company, Messages& messages, QWidget* parent = nullptr);

    const LoggedInUser& user() const { return m_user; }
    QString companyCode() const { return m_companyCode; }

    // Runs "&Giris": true when the window was accepted.
    bool tryLogin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    Database& m_company;
    Messages& m_messages;
    QComboBox* m_companies;
    QComboBox* m_users;
    QLineEdit* m_password;
    QPushButton* m_login;
    QPushButton* m_close;
    LoggedInUser m_user;
    QString m_companyCode;
};

} // namespace zs
