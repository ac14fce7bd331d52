#pragma once

#include "stock/VoucherChecks.h"
#include "stock/VoucherStore.h"

#include <optional>

namespace zs {
class Session;
}

namespace zs::stock {

// One save of a voucher, from the screen or from an import.
struct VoucherSaveRequest {
    Voucher voucher;                           // id 0 for a new voucher
    std::optional<VoucherSnapshot> editedFrom; // an edit: the voucher as the edit found it
    std::optional<VoucherRefusal> lineProblem; // a grid line whose numbers could not be read
    bool checkSufficiency = false;             // the chooser's check, for lines that skipped it
    bool numberProposed = false;               // the number was not given: the next free one is taken
};

enum class VoucherSaveResult { Saved, Refused, DuplicateNumber, Missing, ChangedMeanwhile };

struct VoucherSaveOutcome {
    VoucherSaveResult result = VoucherSaveResult::Refused;
    int id = 0;
    QString fisNo;          // the number saved
    VoucherRefusal refusal; // what was shown, when refused
    bool saved() const { return result == VoucherSaveResult::Saved; }
};

// Runs the voucher's checks; a refusal is shown through the session's messages.
VoucherSaveOutcome checkVoucherForSave(Session& session, const VoucherSaveRequest& request);

// The whole save in one transaction: the checks, the number checked again, the header, the
// lines written anew, the audit text of an edit and the costing of every stock code the voucher
// had or has. An edited voucher deleted meanwhile answers "Kayıt Yok", one saved by another
// workstation since the edit began is refused; nothing is written then.
VoucherSaveOutcome saveVoucher(Session& session, VoucherSaveRequest request);

} // namespace zs::stock
