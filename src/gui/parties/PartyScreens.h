#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zs {

class Session;

// The main window's entries: permission (LISTE), then the list, maximized and modal.
void openDepartmentList(Session& session, QWidget* parent); // "Departman Tanımları / Listesi"
void openVendorList(Session& session, QWidget* parent);     // "S&atıcı"
void openPersonnelList(Session& session, QWidget* parent);  // "&Personel"

// The choosers of the stock voucher editor. Each checks the list permission, opens the list
// sorted by name and answers the code of the row taken with "Seç Kapat", or nothing when the
// list was closed otherwise. With `choosing` false (a voucher only shown) the list opens
// without "Seç Kapat" and answers nothing.
std::optional<QString> chooseVendor(Session& session, QWidget* parent, bool choosing = true); // "Cari Listesi"
std::optional<QString> choosePerson(Session& session, QWidget* parent, bool choosing = true); // "İsim Listesi"

} // namespace zs
