#pragma once

#include <QStringList>
#include <QVariantList>

namespace zs::stock {

// The one row that a costing procedure answers: price look-ups answer a column RES, the update
// procedures answer "OK" in their first column when they succeed.
struct ProcedureRow {
    QStringList names;
    QVariantList values;

    static ProcedureRow res(double value) { return {{QStringLiteral("RES")}, {value}}; }
    static ProcedureRow ok() { return {{QStringLiteral("RES")}, {QStringLiteral("OK")}}; }

    QVariant first() const { return values.value(0); }
    QVariant value(const QString& name) const
    {
        const int i = names.indexOf(name, 0);
        return i < 0 ? QVariant() : values.value(i);
    }
    bool isOk() const { return first().toString() == QLatin1String("OK"); }
};

} // namespace zs::stock
