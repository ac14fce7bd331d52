#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zs {

// The coloured title band at the top of the program's small windows ("Kullanıcı Girişi",
// "Yonetici Sifresi", "Ayarlar").
QLabel* makeCaptionStrip(const QString& text, QWidget* parent);

} // namespace zs
