/*
 * Edits one product group together with a picture kept as raw bytes in the engine, and lists the
 * groups with a way into each group's option list. In the editor, choosing a file reads and checks
 * it, pushes the typed fields into the engine, stores the bytes, then redraws everything from the
 * engine, which also enables the picture buttons only outside Show mode. The list builds its
 * editors through createEditor and adds an F8 button and a pop-up entry for the current group's
 * options. openProductGroupList asks for the list permission before showing the list modally.
 */
#include "product/ProductGroupScreens.h"

#include "product/ProductKinds.h"
#include "product/ProductOptionScreens.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/FileDialogs.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zs {

namespace {
// Shown in the picture box when there are no bytes or they do not decode.
const QString emptyPicture = QStringLiteral("RESIM SEC");
}

TfUrunGrupIsl::TfUrunGrupIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<ProductGroupEngine>(session), parent), m_session(session),
      m_picture(new QLabel(this)), m_choose(new QPushButton(QStringLiteral("Resim Seç..."), this)),
      m_clear(new QPushButton(QStringLiteral("Resmi Kaldır"), this))
{
    // The default asker opens a file dialog in the documents folder; setPictureAsker replaces it.
    m_askPicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), documentsFolder(),
                                            QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)"));
    };
    m_picture->setObjectName(QStringLiteral("IMGRESIM"));
    m_picture->setFixedSize(140, 100);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    // Lets a click on the picture box itself open the chooser, through eventFilter.
    m_picture->installEventFilter(this);
    m_choose->setObjectName(QStringLiteral("BTNRESIMSEC"));
    m_clear->setObjectName(QStringLiteral("BTNRESIMSIL"));
    for (QPushButton* b : {m_choose, m_clear}) {
        b->setAutoDefault(false);
        // No focus, so pressing them leaves focus in the field being typed.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_choose, &QPushButton::clicked, this, &TfUrunGrupIsl::choosePicture);
    connect(m_clear, &QPushButton::clicked, this, &TfUrunGrupIsl::clearPicture);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_picture);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    row->addLayout(buttons);
    row->addStretch();
    form()->addRow(QStringLiteral("Resim :"), box);
    resize(520, 330);
    refresh();
}

void TfUrunGrupIsl::copyFromEngine()
{
    RecordEditor::copyFromEngine();
    QPixmap image;
    const QByteArray bytes = group().picture();
    // Bytes that fail to decode are shown like no picture; setText replaces any earlier pixmap,
    // since a QLabel shows one content at a time.
    if (!bytes.isEmpty() && image.loadFromData(bytes))
        m_picture->setPixmap(image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_picture->setText(emptyPicture);
    const bool editing = group().mode() != RecordEngine::Show;
    m_choose->setEnabled(editing);
    // Clear is enabled while editing whenever bytes exist, even if they do not decode; in Show
    // mode both buttons are off.
    m_clear->setEnabled(editing && !bytes.isEmpty());
}

void TfUrunGrupIsl::choosePicture()
{
    if (group().mode() == RecordEngine::Show)
        return;
    // An empty path means the dialog was cancelled.
    const QString path = m_askPicture();
    if (path.isEmpty())
        return;
    QFile file(path);
    QPixmap check;
    if (!file.open(QIODevice::ReadOnly)) {
        m_session.messages().warning(QStringLiteral("Resim dosyası açılamadı: %1").arg(path));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The pixmap only checks the file decodes; the raw file bytes, not a re-encoded image, go to
    // the engine, and on either warning the engine is left untouched.
    if (!check.loadFromData(bytes)) {
        m_session.messages().warning(QStringLiteral("Bu dosya okunabilir bir resim değil: %1").arg(path));
        return;
    }
    copyToEngine(); // what has been typed so far stays
    group().setPicture(bytes);
    copyFromEngine();
}

void TfUrunGrupIsl::clearPicture()
{
    copyToEngine();
    // The form is redrawn only when the engine accepts the empty picture.
    if (group().setPicture({}))
        copyFromEngine();
}

bool TfUrunGrupIsl::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release, not press, and returns true so the label does not also handle the click.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        choosePicture();
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

TfUrunGrupListe::TfUrunGrupListe(Session& session, QWidget* parent)
    : RecordListScreen(session, productGroupKind(), false, parent)
{
    auto* options = new QPushButton(QStringLiteral("F8 Ek Özellik"), this);
    options->setObjectName(QStringLiteral("BTNEKOZELLIK"));
    options->setAutoDefault(false);
    connect(options, &QPushButton::clicked, this, &TfUrunGrupListe::openOptions);
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, &TfUrunGrupListe::openOptions);
    // If BTNTUMLISTE is not found, indexOf gives -1, and -1 + 1 = 0 puts the button first.
    buttonBar()->insertWidget(buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1, options);
    auto* entry = new QAction(QStringLiteral("Ek Özellikler"), popupMenu());
    entry->setObjectName(QStringLiteral("MNEKOZELLIK"));
    connect(entry, &QAction::triggered, this, &TfUrunGrupListe::openOptions);
    // If MNRAPOR is not found the entry is appended at the end of the menu.
    popupMenu()->insertAction(findChild<QAction*>(QStringLiteral("MNRAPOR")), entry);
    resize(820, 500);
}

RecordEditor* TfUrunGrupListe::createEditor()
{
    // Parented to the list, so Qt deletes it with the list.
    return new TfUrunGrupIsl(m_session, this);
}

void TfUrunGrupListe::openOptions()
{
    const QString id = grid()->currentKey();
    // Needs the current key to name a present row before the permission is asked.
    if (!m_commands->rowPresent(id, model()->rowCount()) ||
        !m_session.permit(m_kind.formKey, QStringLiteral("EKLE")))
        return;
    // The options list gets the current row's code and name, and focus goes back to the grid when
    // it closes.
    TfUrunGrupEkOzellikListe options(m_session, grid()->currentValue(QStringLiteral("KODU")),
                                     grid()->currentValue(QStringLiteral("ADI")), this);
    runDialog(&options);
    grid()->view()->setFocus();
}

void openProductGroupList(Session& session, QWidget* parent)
{
    if (!session.permit(productGroupKind().formKey, QStringLiteral("LISTE")))
        return;
    TfUrunGrupListe list(session, parent);
    // The list lives on the stack and exec blocks until it is closed.
    list.exec();
}

} // namespace zs
