#pragma once

#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace zs {

// The audit text of an edit: one item per changed column, in the screen's order:
// "COLUMN: old --> new/ ". Values are compared as canonical text, so 5 and 5.0 or a date read
// back from either engine never count as a change.
class ChangeText {
public:
    void compare(const QString& column, const QVariant& stored, const QVariant& written);
    QString text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Compares the listed columns of a stored row with the values about to be written.
    static QString build(const QSqlRecord& stored, const QVariantMap& written, const QStringList& columns);

private:
    QString m_text;
};

// The deleted-record text: one line per (label, column), each the label followed by the value and
// a line break.
struct DeletedLine {
    QString label;
    QString column;
};
QString deletedRecordText(const QSqlRecord& row, const QList<DeletedLine>& lines);

} // namespace zs
