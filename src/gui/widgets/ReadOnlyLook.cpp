/*
 * Switches a line edit's read-only state and gives it the application palette's Window colour as
 * background while read-only, or its standard Base colour while editable.
 */
#include "widgets/ReadOnlyLook.h"

#include <QApplication>
#include <QLineEdit>

namespace zs {

void setReadOnlyLook(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    const QPalette standard = QApplication::palette(edit);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Window : QPalette::Base));
    edit->setPalette(palette);
}

} // namespace zs
