#pragma once

#include <QDialog>

class QLineEdit;

namespace zs {

class Session;

// Asks for the administrator password before the system settings open.
class AdminPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdminPasswordDialog(QWidget* parent = nullptr);
    QString password() const;

private:
    QLineEdit* m_password;
};

// Shows the dialog and compares the typed text with the stored administrator password (a
// password never set is empty). Cancel answers no silently; a wrong text warns "Yanlis sifre".
bool checkAdminPassword(Session& session, QWidget* parent);

} // namespace zs
