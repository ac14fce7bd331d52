#include "widgets/CellDelegate.h"

#include "widgets/InputLimits.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zs {

CellDelegate::CellDelegate(Figure figure, QObject* parent, int maxLength)
    : QStyledItemDelegate(parent), m_figure(figure), m_maxLength(maxLength)
{
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (m_figure != Figure::None) {
            limitToFigure(line, m_figure);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if (m_maxLength > 0) {
            limitLength(line, m_maxLength);
        }
    }
    return editor;
}

QString CellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString text = value.toString();
    Amount figure;
    if (m_figure != Figure::None && !text.trimmed().isEmpty() && Amount::parse(text, &figure))
        return formatFigure(figure, m_figure);
    return QStyledItemDelegate::displayText(value, locale);
}

bool CellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Qt commits on Enter only after the event (queued): a grid that moves on at once would close
    // the editor first, and the late commit then finds an editor that is no longer the view's.
    // Here the text is written and the editor closed before the grid moves.
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (line && !line->hasAcceptableInput())
                return true; // an unfinished figure ("-", ",") stays to be finished
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace zs
