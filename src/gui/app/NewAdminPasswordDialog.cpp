/*
 * Asks for a new administrator password twice and stores it in the session settings.
 * setAdminPassword runs the dialog through its run callback, so the caller decides how it is
 * shown, and writes only after the checks pass.
 */
#include "app/NewAdminPasswordDialog.h"

#include "services/Session.h"
#include "widgets/CaptionStrip.h"

#include <QLabel>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zs {

NewAdminPasswordDialog::NewAdminPasswordDialog(QWidget* parent)
    : QDialog(parent), m_password(new QLineEdit(this)), m_repeated(new QLineEdit(this))
{
    setObjectName(QStringLiteral("YoneticiSifreDegistir"));
    setWindowTitle(QStringLiteral("Yönetici şifresi"));
    m_password->setObjectName(QStringLiteral("TXTYENISIFRE"));
    m_repeated->setObjectName(QStringLiteral("TXTYENISIFRETEKRAR"));
    for (QLineEdit* e : {m_password, m_repeated}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(250); // AYAR.Deger
    }
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("BTNKAYDET"));
    // Default button: Enter in either field accepts the dialog, and setAdminPassword does all the
    // checking afterwards.
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("BTNVAZGEC"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Yeni şifre :"), m_password);
    fields->addRow(QStringLiteral("Yeni şifre (tekrar) :"), m_repeated);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addLayout(fields);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeCaptionStrip(QStringLiteral("Yönetici şifresi"), this));
    layout->addLayout(body);
}

QString NewAdminPasswordDialog::password() const
{
    return m_password->text();
}
QString NewAdminPasswordDialog::repeated() const
{
    return m_repeated->text();
}

// Returns true only when a value was written. Cancelling, two different entries, or declining to
// remove the password each return false and change nothing.
bool setAdminPassword(Session& session, QWidget* parent, const std::function<int(QDialog*)>& run)
{
    NewAdminPasswordDialog dialog(parent);
    if (run(&dialog) != QDialog::Accepted)
        return false;
    // Compared before the empty check, so two different entries never reach the question about
    // removing the password.
    if (dialog.password() != dialog.repeated()) {
        session.messages().warning(QStringLiteral("Yazılan iki şifre aynı değil; şifre değiştirilmedi."));
        return false;
    }
    // An empty pair of entries means removing the password, and it is written only if the user
    // confirms the destructive question.
    if (dialog.password().isEmpty() &&
        !session.messages().questionDestructive(
            QStringLiteral("Şifre boş: \"Sistem Ayarları\" şifre sormadan açılacak. Yönetici şifresi kaldırılsın mı?")))
        return false;
    // The value is written exactly as typed, empty included; the message that follows tells
    // whether the password was saved or removed.
    session.settings().write(QStringLiteral("Sistem"), QStringLiteral("Yonetici sifresi"), dialog.password());
    session.messages().information(dialog.password().isEmpty() ? QStringLiteral("Yönetici şifresi kaldırıldı.")
                                                               : QStringLiteral("Yönetici şifresi kaydedildi."));
    return true;
}

} // namespace zs
