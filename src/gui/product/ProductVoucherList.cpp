/*
 * Puts the product voucher kind on a DatedListScreen. Each request creates a TfUrunFisIsl that
 * runs its dialogs through the list's own runDialog.
 */
#include "product/ProductVoucherList.h"

#include "product/ProductVoucherEditor.h"
#include "product/ProductVoucherKind.h"
#include "product/ProductVoucherListCommands.h"
#include "records/ListModel.h"

namespace zs {

TfUrunFisListe::TfUrunFisListe(Session& session, QWidget* parent)
    : DatedListScreen(session, productVoucherKind(), parent)
{
    m_commands = std::make_unique<ProductVoucherListCommands>(session);
    // TOPLAM, FISNO and ID are marked numeric in the list's query.
    model()->query().setNumeric({QStringLiteral("TOPLAM"), QStringLiteral("FISNO"), QStringLiteral("ID")});
}

RecordEditor* TfUrunFisListe::createEditor()
{
    auto* editor = new TfUrunFisIsl(m_session, this);
    editor->setDialogRunner([this](QDialog* d) { return runDialog(d); });
    return editor;
}

// The list runs modally through exec after the maximized state is added, so the call returns only
// when the list closes.
void openProductVoucherList(Session& session, QWidget* parent)
{
    TfUrunFisListe list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
