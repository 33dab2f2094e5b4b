// The supplier order form's save ("Sa&ve", F2): the checks, then under the update lock the order
// of the supplier, round and date on file (order, slot 6) replaced whole by the listed lines over
// freed records, and the Fee-for-Service record (OrderFFS, slot 8) written or blanked.
#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/SupplierOrder.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/LineEntry.h"
#include "vezo/suppliers/sOrder.h"

namespace vezo {

using namespace forms;

void sOrder::Command1_Click() {
    shared::Core& c = s_.core;
    if (shared::Trim(Text1[0].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    const std::string supp = SupplierCode();
    if (shared::SeekRecord(c, supp, 2) != 0) {
        MsgBox("Supplier not found!");
        return;
    }
    s_.CustRec = c.RecStr;
    // A line still in the item boxes joins the list first; a failed check leaves the list as it
    // was and stops the save.
    vezo::supp::PadProductCode(Text1[3]);
    if (shared::ToInt(Text1[3].Text()) != 0) {
        if (ChkPprodO() != 0) return;
        AddProdO();
    }
    if (shared::ToInt(Text1[2].Text()) == 0 || shared::ToInt(Text1[8].Text()) == 0) {
        MsgBox("A Round number and a Load Truck Number must be specified!");
        return;
    }
    if (s_.UserLevel > 4) {
        MsgBox("You have No Access to this function!");
        return;
    }

    Text1[2].setText(shared::IntPadLeft(Text1[2].Text(), 2));
    Text1[8].setText(shared::IntPadLeft(Text1[8].Text(), 2));
    const std::string round = Text1[2].Text(), d = Ymd();
    // A list loaded for another supplier, round or date goes over the order on file there only
    // when the user says so; what is on file then is what the save must find.
    shared::LoadStamp expected = orderShown_;
    std::string expectedFfs = ffsShown_;
    if (supp + round + d != loaded_) {
        expected = StoredOrder(supp, round, d);
        expectedFfs = StoredFfs(supp, round, d);
        if (!supp::ReplaceStored(s_, *this, 3, expected, orderShown_,
                                 supp::KeyWords(supp + round + d, "round"),
                                 supp::KeyWords(loaded_, "round")))
            return;
    }
    runtime().setMousePointer(vbHourglass);
    shared::UpdateLock lock = LockForSave(s_, *this);
    if (!lock) {
        runtime().setMousePointer(vbDefault);
        return;
    }
    // The order on file is replaced only as it was loaded (or as it was when the user said to
    // replace it): another PC's change to it meanwhile is shown, not undone.
    if (StoredOrder(supp, round, d) != expected || StoredFfs(supp, round, d) != expectedFfs) {
        lock.Release();
        runtime().setMousePointer(vbDefault);
        MsgBox(shared::ChangedMeanwhileText("the order of supplier " + supp + " for round " +
                                            shared::Trim(round) + " on " + shared::YmdToDmy(d)));
        ExistOrder();
        return;
    }
    std::vector<shared::OrderLine> lines;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string l = List1.List(i);
        lines.push_back({l.substr(0, 4), shared::ToInt(l.substr(40, 6))});
    }
    try {
        std::int16_t rc = shared::ReplaceOrder(c, {6, 6, 7}, supp, round, d,
                                               shared::OrderId(round, Text1[8].Text()),
                                               shared::ProcTime(Text1[1].Text()), lines);
        if (rc != 0) throw shared::FailureOf(c, 6, rc);
        if (ffs_) {
            const std::string code = shared::Trim(Text1[6].Text());
            const bool wanted =
                !shared::Trim(Label1[13].Caption()).empty() && !code.empty() && code != "0000";
            rc = shared::WriteOrderFfs(c, 8, supp, round, d, wanted, Text1[6].Text(),
                                       Text1[7].Text());
            if (rc != 0) throw shared::FailureOf(c, 8, rc);
        }
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    if (!shared::CommitSave(lock, *this)) return;
    runtime().setMousePointer(vbDefault);
    MsgBox("Information Saved!");
    for (int i : {3, 4, 5, 6, 7, 8}) Text1[i].setText("");
    Label1[13].setCaption("");
    List1.Clear();
    Combo1.SetFocus();
}

}  // namespace vezo
