#pragma once

#include "services/Amount.h"

#include <QStyledItemDelegate>

namespace zs {

// The cells of an editable grid column: a figure is shown as formatFigure shows it everywhere
// ("2.818,75", "12,5", "580,00") while the cell keeps the plain text that was typed, and it is
// typed through a NumberValidator; a text cell may have a maximum length. Either says its limit
// when typing hits it. Enter commits the cell at once and asks the grid to move on.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(Figure figure, QObject* parent, int maxLength = 0);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A figure as the cell shows it; other text as it is.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

signals:
    // Enter in a cell being typed in, after its text was written into the cell.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Figure m_figure;
    int m_maxLength;
};

} // namespace zs
