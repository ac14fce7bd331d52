#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace zs {

// A code with the name beside it: the code read-only, a drop-down of names that carries the codes
// (two records with the same name stay two choices). Choosing a name puts its code into the code
// field; Delete in the drop-down empties both.
class CodeNameField : public QWidget {
    Q_OBJECT
public:
    // `codeName` and `listName` are the object names of the two controls (TXTGDEPO, CBGDEPO).
    CodeNameField(const QString& codeName, const QString& listName, QWidget* parent = nullptr);

    // The choices as (code, name) pairs, in the order shown; the current code is kept.
    void setChoices(const QList<std::pair<QString, QString>>& choices);
    QString code() const;
    // Shows the code and its name; a code without a choice shows with an empty name.
    void setCode(const QString& code);
    void clear() { setCode({}); }
    void setEditable(bool editable); // the drop-down; the code is never typed

    QLineEdit* codeEdit() const { return m_code; }
    QComboBox* names() const { return m_names; }

signals:
    void codeChanged(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_code;
    QComboBox* m_names;
};

} // namespace zs
