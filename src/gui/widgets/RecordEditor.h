#pragma once

#include "records/RecordEngine.h"

#include <QDialog>
#include <QHash>
#include <QMap>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QFormLayout;
class QHBoxLayout;

namespace zs {

class FieldControl;
class HeaderPanel;
class Session;

// The editor window of any record kind: the header panel, one control per declared field (made
// for its type, see FieldControl) and the buttons and keys of every editor. The flow itself is the engine's; a screen
// with more controls adds them to `form()` and overrides the copy steps.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    // Where the field controls stand: one labelled row each in form(), or wherever a screen with
    // its own arrangement puts them (it adds its layout to form(); the controls exist, named and
    // limited, before its constructor runs).
    enum class FieldPlacement { Rows, ByScreen };

    RecordEditor(Session& session, const RecordKind& kind, QWidget* parent = nullptr);
    // For a kind whose flow departs from the common one in its own engine; the editor owns it.
    RecordEditor(Session& session, std::unique_ptr<RecordEngine> engine, QWidget* parent = nullptr,
                 FieldPlacement placement = FieldPlacement::Rows);
    ~RecordEditor() override;

    RecordEngine& engine() { return *m_engine; }
    // A new record or an edit is open (not merely shown).
    bool editing() const;
    // The line edit of a text, number or code field; nullptr for other types.
    QLineEdit* field(const QString& column) const;
    FieldControl* control(const QString& column) const { return m_controls.value(column); }

    virtual bool showRecord(int id);
    virtual bool newRecord();
    virtual bool editRecord();
    virtual bool saveRecord();

    void reject() override; // Esc, "İptal Kapat" and the close box

    // A record shown for reading only: no new record, no edit, no save, by button or by key.
    void setViewOnly(bool viewOnly);

signals:
    void saved(int id);

protected:
    QFormLayout* form() const { return m_form; }
    // The row of buttons at the bottom, for an editor that adds its own.
    QHBoxLayout* buttonBar() const { return m_buttons; }
    // "F12 Yazdır" before "Kapat", by button and by key, for an editor that prints its record.
    void addPrintButton(std::function<void()> print);
    // For an editor whose form holds a body that should take the window's height (a voucher with
    // its lines): the form stretches and the spacer under it goes.
    void letFormFillWindow();
    virtual void copyToEngine();
    virtual void copyFromEngine();
    // Shows the engine's state: fields, header panel, read-only while a record is only shown.
    void refresh();
    // Takes what the screen shows now as the open record's starting point: closing it unchanged
    // asks nothing. Called once a new record or an edit is laid out.
    void markUnchanged();
    // True while an edit keeps the stored code (it is used elsewhere).
    bool codeFrozen() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<RecordEngine> m_engine;
    HeaderPanel* m_header;
    QFormLayout* m_form;
    QHBoxLayout* m_buttons = nullptr;
    bool m_viewOnly = false;
    QMap<QString, FieldControl*> m_controls;
    QHash<QObject*, FieldControl*> m_focusOwners; // focus target -> its field
};

} // namespace zs
