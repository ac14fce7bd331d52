#pragma once

#include <QString>

#include <optional>

namespace zs {

// The figure of a calculator field: + - * / and parentheses over numbers written with a decimal
// comma or point ("125,40/12", "3*(2+0,5)"). nullopt for text that is not such an expression, or
// a division by zero.
std::optional<double> evaluateExpression(const QString& text);

} // namespace zs
