/*
 * Lays out the stock card editor on a grid over the engine's fields. It also adds controls the
 * engine's fields do not cover: the group name, the card date and two price panels, all read-only
 * and refreshed from StockCardEngine in copyFromEngine. Actions that change the card, such as
 * choosing a group or copying it, first copy the typed text into the engine, let the engine act,
 * then copy back. The code is checked when the user leaves its field, through an event filter that
 * waits until the focus has settled. The par level button opens TfStokSeviye only for a saved card
 * in Show mode.
 */
#include "stock/StockCardEditor.h"

#include "services/Amount.h"
#include "services/Session.h"
#include "stock/ParLevelDialog.h"
#include "stock/StockCardKind.h"
#include "stock/StockGroupScreens.h"
#include "widgets/DefinitionText.h"
#include "widgets/InputLimits.h"
#include "widgets/ReadOnlyLook.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace zs {

namespace {
const QString kCode = QStringLiteral("STOKKODU");
const QString kName = QStringLiteral("STOKADI");

// A framed, right-aligned panel at least 150 pixels wide, used only to display a price.
QLabel* priceLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(150);
    return label;
}
} // namespace

TfStokKartIsl::TfStokKartIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<StockCardEngine>(session), parent, FieldPlacement::ByScreen),
      m_session(session)
{
    // chooseGroup calls whatever this holds; here it is the stock group list.
    m_chooseGroup = [this] { return chooseStockGroup(m_session, this); };
    buildLayout();

    auto* copy = new QPushButton(QStringLiteral("F10 Çoğalt"), this);
    copy->setObjectName(QStringLiteral("BTNCOGALT"));
    copy->setAutoDefault(false);
    copy->setFocusPolicy(Qt::TabFocus);
    connect(copy, &QPushButton::clicked, this, [this] { copyCard(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] { copyCard(); });
    // Copy goes just before the Kapat button.
    buttonBar()->insertWidget(buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNKAPAT"))), copy);
    m_parButton = new QPushButton(QStringLiteral("Stok Seviyeleri"), this);
    m_parButton->setObjectName(QStringLiteral("BTNSEVIYE"));
    m_parButton->setAutoDefault(false);
    m_parButton->setFocusPolicy(Qt::TabFocus);
    connect(m_parButton, &QPushButton::clicked, this, [this] { openParLevels(); });
    // The par button goes just before copy, giving the order Stok Seviyeleri, F10 Çoğalt, Kapat.
    buttonBar()->insertWidget(buttonBar()->indexOf(copy), m_parButton);

    resize(680, 420);
    refresh();
}

void TfStokKartIsl::buildLayout()
{
    QLineEdit* group = field(QStringLiteral("GRUP"));
    // The group code cannot take focus, so it is set only through the group list.
    group->setFocusPolicy(Qt::NoFocus);
    m_groupName = new QLineEdit(this);
    m_groupName->setObjectName(QStringLiteral("TXTGRUPADI"));
    setReadOnlyLook(m_groupName, true);
    m_groupName->setFocusPolicy(Qt::NoFocus);
    m_groupButton = new QPushButton(QStringLiteral("Grup Listesi"), this);
    m_groupButton->setObjectName(QStringLiteral("BTNGRUPLISTESI"));
    m_groupButton->setAutoDefault(false);
    m_groupButton->setFocusPolicy(Qt::TabFocus);
    connect(m_groupButton, &QPushButton::clicked, this, [this] { chooseGroup(); });

    // The unit drop-down edits the BIRIM field itself: its items are a help, any unit may be typed.
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("CBBIRIM"));
    m_unit->setEditable(true);
    // Typed units are not added to the drop-down's items.
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    m_unit->addItems(stockUnits());
    // The BIRIM field becomes the combo's own line edit, so the base copy steps read and write the
    // unit through the combo's text.
    m_unit->setLineEdit(field(QStringLiteral("BIRIM")));
    auto* unitList = new QPushButton(QStringLiteral("..."), this);
    unitList->setObjectName(QStringLiteral("BTNBIRIMLISTE"));
    unitList->setToolTip(QStringLiteral("Birim listesi (Tanim\\StokBirim.txt)"));
    unitList->setFixedWidth(28);
    unitList->setAutoDefault(false);
    unitList->setFocusPolicy(Qt::NoFocus);
    connect(unitList, &QPushButton::clicked, this, [this] { openUnitList(); });

    limitToFigure(field(QStringLiteral("KDVORAN")), Figure::Rate);
    field(QStringLiteral("KDVORAN"))->setAlignment(Qt::AlignRight);
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("TXTTARIH"));
    setReadOnlyLook(m_date, true);
    m_date->setFocusPolicy(Qt::NoFocus);
    m_lastPrice = priceLabel(this, "PNLAFIYAT");
    m_salePrice = priceLabel(this, "PNLSFIYAT");

    auto* grid = new QGridLayout;
    int row = 0;
    // label and pair share row by reference. pair moves row on after each line; the full-width
    // name line moves it itself.
    auto label = [&](const QString& text, QWidget* buddy, int column) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
    };
    auto pair = [&](const QString& left, QWidget* a, const QString& right, QWidget* b) {
        label(left, a, 0);
        grid->addWidget(a, row, 1);
        // A null second widget leaves columns 2 and 3 empty on that line.
        if (b) {
            label(right, b, 2);
            grid->addWidget(b, row, 3);
        }
        ++row;
    };
    auto withButton = [this](QWidget* w, QWidget* button) {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(button);
        return box;
    };
    pair(QStringLiteral("Stok Kodu :"), field(kCode), QStringLiteral("Sıra No :"), field(QStringLiteral("SIRA")));
    label(QStringLiteral("&Adı :"), field(kName), 0);
    // The name spans columns 1 to 3, the full width of the other lines.
    grid->addWidget(field(kName), row++, 1, 1, 3);
    pair(QStringLiteral("Grup Kodu :"), withButton(group, m_groupButton), QStringLiteral("Adı : "), m_groupName);
    pair(QStringLiteral("Birim :"), withButton(m_unit, unitList), QStringLiteral("KDV % :"),
         field(QStringLiteral("KDVORAN")));
    pair(QStringLiteral("Barkod :"), field(QStringLiteral("BARKOD")), QStringLiteral("Tarih :"), m_date);
    pair(QStringLiteral("D Kodu 1 :"), field(QStringLiteral("DKODU1")), QStringLiteral("D Kodu 2 : "),
         field(QStringLiteral("DKODU2")));
    pair(QStringLiteral("Son Alış : "), m_lastPrice, QStringLiteral("S Fiyat : "), m_salePrice);
    // Only the two widget columns stretch, so the label columns keep their text width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    form()->addRow(grid);

    // Enter walks the controls in the order they stand on the screen.
    const QList<QWidget*> order{field(kCode), field(QStringLiteral("SIRA")), field(kName), m_unit,
                                field(QStringLiteral("KDVORAN")), field(QStringLiteral("BARKOD")),
                                field(QStringLiteral("DKODU1")), field(QStringLiteral("DKODU2"))};
    // Links each control to the next, so focus moves from code through to DKODU2.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void TfStokKartIsl::setGroupName(const QString& name)
{
    // The engine is set first, so the name also survives the next copy from the engine.
    card().setGroupName(name);
    m_groupName->setText(name);
}

void TfStokKartIsl::copyFromEngine()
{
    RecordEditor::copyFromEngine();
    StockCardEngine& e = card();
    // Any mode other than Show counts as editing.
    const bool editing = e.mode() != RecordEngine::Show;
    m_groupName->setText(e.groupName());
    m_date->setText(formatDate(e.cardDate()));
    m_lastPrice->setText(formatTurkish(e.lastPurchasePrice()));
    m_salePrice->setText(formatTurkish(e.salePrice()));
    m_unit->setEnabled(editing);
    m_groupButton->setEnabled(editing);
    // Enabled only in Show mode and only when the card has an id.
    if (m_parButton) // par levels belong to a saved card
        m_parButton->setEnabled(!editing && !e.id().isEmpty());
}

bool TfStokKartIsl::newRecord()
{
    if (!RecordEditor::newRecord())
        return false;
    // A new card starts at the name field.
    field(kName)->setFocus();
    return true;
}

bool TfStokKartIsl::chooseGroup()
{
    // When the engine refuses, no list opens and false is returned.
    if (!card().mayChooseGroup())
        return false;
    const auto chosen = m_chooseGroup();
    if (chosen) {
        // Without this, copyFromEngine below would overwrite the unsaved typing with the engine's
        // older values.
        copyToEngine(); // what has been typed so far stays
        card().setGroup(chosen->first, chosen->second);
        copyFromEngine();
    }
    // Focus returns to the name field whether a group was chosen or the list was cancelled.
    field(kName)->setFocus();
    return chosen.has_value();
}

bool TfStokKartIsl::copyCard()
{
    // The engine gets what is on screen before it makes the copy.
    copyToEngine();
    if (!card().copyCard())
        return false;
    refresh();
    field(kName)->setFocus();
    // The new copy counts as unchanged until the user edits it.
    markUnchanged();
    return true;
}

void TfStokKartIsl::openUnitList()
{
    showDefinitionText(m_session, QStringLiteral("StokBirim"), stockUnits());
}

void TfStokKartIsl::openParLevels()
{
    StockCardEngine& e = card();
    // Uses the same rule as the button's enabled state, so direct calls are refused as well.
    if (e.mode() != RecordEngine::Show || e.id().isEmpty())
        return;
    TfStokSeviye dialog(m_session, e.value(kCode), e.value(kName), this);
    // The dialog lives on the stack, so m_runDialog must be done with it before it returns.
    m_runDialog(&dialog);
}

void TfStokKartIsl::checkCodeOnLeave()
{
    // In Show mode the code cannot change, so there is nothing to check.
    if (card().mode() == RecordEngine::Show)
        return;
    copyToEngine();
    // When the engine refuses the code, focus goes back to it with the text selected for retyping.
    if (!card().codeFreeOnLeave()) {
        field(kCode)->setFocus();
        field(kCode)->selectAll();
    }
}

bool TfStokKartIsl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field(kCode) && event->type() == QEvent::FocusOut) {
        // Only when the user moves on; a dialog or another window taking the focus is no leaving.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::OtherFocusReason:
            // After the focus has settled: a warning in the middle of a focus change loses it.
            QTimer::singleShot(0, this, [this] { checkCodeOnLeave(); });
            break;
        default:
            break;
        }
    }
    // The event always continues to the base filter; nothing is consumed here.
    return RecordEditor::eventFilter(watched, event);
}

} // namespace zs
