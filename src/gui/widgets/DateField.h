#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QToolButton;

namespace zs {

class DateEdit;
class Session;

// A date typed (DateEdit) or picked as dd.MM.yyyy, with a button for today and one that empties
// it: an empty date field answers an invalid QDate (stored as NULL).
class DateField : public QWidget {
    Q_OBJECT
public:
    DateField(const QString& objectName, Session& session, QWidget* parent = nullptr);

    QDate date() const;
    void setDate(const QDate& date); // an invalid date empties the field
    void setEditable(bool editable);
    QDateEdit* editor() const;

private:
    Session& m_session;
    DateEdit* m_edit;
    QToolButton* m_today;
    QToolButton* m_clear;
};

} // namespace zs
