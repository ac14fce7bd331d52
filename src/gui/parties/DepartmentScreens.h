/*
 * Declares the department editor and the department list. The list's createEditor override
 * supplies that editor to the generic list screen, which opens it for its records.
 */
#pragma once

#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

namespace zs {

// "Departman Tanımlama İşlemleri"
class TfDepartmanIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfDepartmanIsl(Session& session, QWidget* parent = nullptr);
};

// "Departman Listesi"
class TFDepartmanListesi : public RecordListScreen {
    Q_OBJECT
public:
    explicit TFDepartmanListesi(Session& session, QWidget* parent = nullptr);

protected:
    RecordEditor* createEditor() override;
};

} // namespace zs
