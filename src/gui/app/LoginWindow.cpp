/*
 * Builds the modal login dialog. fill loads the user entries and the company periods from the
 * company database into two combo boxes. eventFilter routes the keyboard so that Enter moves from
 * field to field and logs in from the password. tryLogin checks the password first, then the
 * company, and accepts only when both pass; after that user() and companyCode() hold the result.
 */
#include "app/LoginWindow.h"

#include "services/Login.h"
#include "services/Messages.h"
#include "widgets/CaptionStrip.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace zs {

namespace {

// The band above the caption: the program's name on a quiet colour.
QLabel* makeBanner(QWidget* parent)
{
    auto* banner = new QLabel(QStringLiteral("Zoltavik Stok"), parent);
    banner->setObjectName(QStringLiteral("BANNER"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setMinimumHeight(56);
    banner->setStyleSheet(QStringLiteral("QLabel#BANNER { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                         "stop:0 #dfe7ee, stop:1 #b9c9d8); color: #2f4f6f; "
                                         "font-size: 18pt; font-weight: bold; letter-spacing: 2px; }"));
    return banner;
}

} // namespace

LoginWindow::LoginWindow(Database& company, Messages& messages, QWidget* parent)
    : QDialog(parent), m_company(company), m_messages(messages), m_companies(new QComboBox(this)),
      m_users(new QComboBox(this)), m_password(new QLineEdit(this)),
      m_login(new QPushButton(QStringLiteral("&Giris"), this)), m_close(new QPushButton(QStringLiteral("&Kapat"), this))
{
    setObjectName(QStringLiteral("ZoltavikDBLogin"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));

    // Company chooser: the list shows KODU, ADI, YILI; the box shows the chosen KODU.
    m_companies->setObjectName(QStringLiteral("CBSIRKET"));
    // A tree view as the popup shows the model's three columns as a table, while the closed box
    // shows only column 0, as set in fill.
    auto* view = new QTreeView(m_companies);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    view->header()->setStretchLastSection(false);
    m_companies->setView(view);
    m_users->setObjectName(QStringLiteral("CBKULLANICI"));
    // Editable so a user name can be typed; NoInsert keeps typed names out of the list, and
    // tryLogin reads currentText, which holds whatever was typed.
    m_users->setEditable(true);
    m_users->setInsertPolicy(QComboBox::NoInsert);
    m_password->setObjectName(QStringLiteral("TXTSIFRE"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_login->setObjectName(QStringLiteral("BTNGIRIS"));
    m_close->setObjectName(QStringLiteral("BTNKAPAT"));
    QFont bold = m_login->font();
    bold.setBold(true);
    m_login->setFont(bold);
    // Enter is the window's own key (below), never a default button's.
    m_login->setAutoDefault(false);
    m_close->setAutoDefault(false);
    connect(m_login, &QPushButton::clicked, this, &LoginWindow::tryLogin);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // The chooser shows the code only; the chosen period's name and year stand beside it.
    auto* companyName = new QLabel(this);
    companyName->setObjectName(QStringLiteral("LBLSIRKETADI"));
    companyName->setStyleSheet(QStringLiteral("color: #4a5a6a;"));
    // Connected before fill runs, so the label is already set when fill chooses a row. Row -1,
    // meaning no companies, clears it; columns 1 and 2 are ADI and YILI.
    connect(m_companies, &QComboBox::currentIndexChanged, companyName, [this, companyName](int row) {
        const QAbstractItemModel* m = m_companies->model();
        companyName->setText(row < 0 ? QString()
                                     : m->index(row, 1).data().toString() + QStringLiteral("  ") +
                                           m->index(row, 2).data().toString());
    });
    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(m_companies, 1);
    companyRow->addWidget(companyName, 2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sirket : "), companyRow);
    form->addRow(QStringLiteral("Kullanici Adi : "), m_users);
    form->addRow(QStringLiteral("Sifre : "), m_password);
    auto* buttons = new QHBoxLayout;
    auto* year = new QLabel(QStringLiteral("  2025"), this);
    year->setObjectName(QStringLiteral("LBLYIL"));
    year->setEnabled(false);
    buttons->addWidget(year);
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(m_close);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addLayout(form);
    body->addSpacing(6);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeBanner(this));
    layout->addWidget(makeCaptionStrip(QStringLiteral("Kullanıcı Girişi"), this));
    layout->addLayout(body);

    // The users box's inner line edit is filtered too, because an editable combo's key presses
    // arrive at that line edit.
    for (QWidget* w : {static_cast<QWidget*>(m_companies), static_cast<QWidget*>(m_users),
                       static_cast<QWidget*>(m_users->lineEdit()), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_login), static_cast<QWidget*>(m_close)})
        w->installEventFilter(this);
    fill();
    adjustSize();
    // Runs after adjustSize so that frameGeometry has the final size, and centres the window on
    // the primary screen's available area.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // Focus starts in the password, where Enter logs in.
    m_password->setFocus();
}

void LoginWindow::fill()
{
    const Login login(m_company);
    // The first user entry is preselected so that typing the password and pressing Enter is
    // enough.
    m_users->addItems(login.userEntries());
    if (m_users->count() > 0)
        m_users->setCurrentIndex(0);

    auto* model = new QStandardItemModel(0, 3, m_companies);
    model->setHorizontalHeaderLabels({QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("YILI")});
    for (const CompanyPeriod& c : login.companies())
        model->appendRow({new QStandardItem(c.code), new QStandardItem(c.name), new QStandardItem(c.year)});
    m_companies->setModel(model);
    m_companies->setModelColumn(0);
    // Newest year first, and that one chosen.
    m_companies->setCurrentIndex(model->rowCount() > 0 ? 0 : -1);
    if (auto* view = qobject_cast<QTreeView*>(m_companies->view())) {
        for (int c = 0; c < 3; ++c)
            view->resizeColumnToContents(c);
        // Widens the popup to the total column width plus a margin so that no column is cut off.
        m_companies->view()->setMinimumWidth(view->header()->length() + 24);
    }
}

bool LoginWindow::tryLogin()
{
    // The password is checked before the company. On failure the password text is selected, so the
    // next typing replaces it.
    const std::optional<LoggedInUser> user = Login(m_company).authenticate(m_users->currentText(), m_password->text());
    if (!user) {
        m_messages.information(QString::fromLatin1(Login::wrongPassword));
        m_password->setFocus();
        m_password->selectAll();
        return false;
    }
    // Without a company there is no period database to open: say so here rather than fail later.
    if (m_companies->currentIndex() < 0 || m_companies->currentText().isEmpty()) {
        m_messages.warning(QStringLiteral("Şirket seçilmedi. Önce bir şirket tanımlanmalı."));
        return false;
    }
    // Stored only after both checks pass, so a failed attempt leaves the earlier values untouched.
    m_user = *user;
    m_companyCode = m_companies->currentText();
    accept();
    return true;
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An open company list takes Enter as its choice.
            if (watched == m_companies && m_companies->view()->isVisible())
                return false;
            // Enter is consumed in every case below, so no button can take it as a default: from
            // the password it logs in, and anywhere else it moves focus on.
            if (watched == m_password)
                tryLogin();
            else
                focusNextChild();
            return true;
        }
        // Escape is swallowed everywhere except in an open company list, where it closes the
        // popup; keyPressEvent swallows it at dialog level as well.
        if (key == Qt::Key_Escape && !(watched == m_companies && m_companies->view()->isVisible()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close the login; only "&Kapat" and the close box do.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace zs
