/*
 * A small password dialog made of a caption strip, a masked line edit and "Onayla"/"Vazgec"
 * buttons. checkAdminPassword runs it modally and compares the typed text with the administrator
 * password held in the session's settings. It answers true only on an exact match.
 */
#include "widgets/AdminPasswordDialog.h"

#include "services/Session.h"
#include "widgets/CaptionStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zs {

AdminPasswordDialog::AdminPasswordDialog(QWidget* parent) : QDialog(parent), m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("YoneticiSifre"));
    setWindowTitle(QStringLiteral("Yonetici Sifresi"));
    m_password->setObjectName(QStringLiteral("TXTSIFRE"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto* ok = new QPushButton(QStringLiteral("Onayla"), this);
    ok->setObjectName(QStringLiteral("BTNONAYLA"));
    // "Onayla" is the default button, so Enter in the password field accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Vazgec"), this);
    cancel->setObjectName(QStringLiteral("BTNVAZGEC"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(m_password);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    // The outer layout has no margins, so the caption strip spans the whole width. The field and
    // buttons get their 12-pixel margins from the inner body layout instead.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeCaptionStrip(QStringLiteral("Yonetici Sifresi"), this));
    layout->addLayout(body);
}

QString AdminPasswordDialog::password() const { return m_password->text(); }

bool checkAdminPassword(Session& session, QWidget* parent)
{
    AdminPasswordDialog dialog(parent);
    // Cancel or closing the window answers false without any message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The comparison is an exact, case-sensitive QString equality, with no trimming.
    if (dialog.password() == session.settings().adminPassword())
        return true;
    session.messages().warning(QStringLiteral("Yanlis sifre"));
    return false;
}

} // namespace zs
