#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zs {

// The coloured title band at the top of the program's small windows ("Kullanıcı Girişi",
// "Yonetici Sifresi", "Ayarlar").
QLabel* makeCaptionStrip(const QString& text, QWidget* parent);

// The hint line at the top of a long command's window: what to do first, then the progress texts
// ("LBLBILGI").
QLabel* makeHintLine(const QString& text, QWidget* parent);

} // namespace zs
