#pragma once

class QLineEdit;

namespace zs {

// Makes a field read-only or editable and lets it look so: a read-only field takes the window's
// background instead of the white of a field that takes typing.
void setReadOnlyLook(QLineEdit* edit, bool readOnly);

} // namespace zs
