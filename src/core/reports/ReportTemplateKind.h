#pragma once

#include "records/RecordEngine.h"

namespace zs {

class Database;

// The template registry (RAPOR): one row per template file "rapor/<number>.html". The number is
// given by the program, not by the database: a row's ID is its template number (FISID).
const RecordKind& reportTemplateKind();

// The number a new template is offered: the next code of the highest template number. When the
// next code rolls over (99 -> 00) the number after the highest is offered instead, because the
// rolled-over one is taken or unusable. Empty when there is no template yet.
QString proposedTemplateNumber(Database& period);

// The template editor's flow: the common one with a program-given key, the proposed number on
// a new record, and a number that never changes once saved (it names the file and the
// workstation's printer entry).
class ReportTemplateEngine : public RecordEngine {
public:
    explicit ReportTemplateEngine(Session& session);

    bool newRecord() override;

    static QString numberChangeRefusal();
    static QString badNumberText();

protected:
    // A whole number from 1 up that stays once saved and is free as a key as well.
    std::optional<SaveResult> validate() override;
    QVariantMap writtenValues() const override;
};

} // namespace zs
