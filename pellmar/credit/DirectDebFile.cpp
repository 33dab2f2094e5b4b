// Create File & Payments of the direct debit form: the checks, the bank direct-entry file and
// the payment of each debit (payment record, balance and buckets, ledger, summary).
#include <functional>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/credit/AbaFile.h"
#include "pellmar/credit/DirectDeb.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/PaymentPostings.h"
#include "platform/forms/Constants.h"
#include "shared/postings/RunFile.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

constexpr int kPaySlot = 6;
constexpr int kLedgerSlot = 7;

// The listed customers another PC's change reached, for the message.
std::string ListedNamed(const std::vector<std::string>& codes, const std::string& ymd) {
    std::string names;
    for (const std::string& code : codes) names += (names.empty() ? "" : ", ") + code;
    return (codes.size() == 1 ? "the account of customer " : "the accounts of customers ") + names +
           " listed for debit at " + shared::YmdToDmy(ymd);
}

}  // namespace

// Each check in turn; a later failure replaces the message of an earlier one.
std::string DirectDeb::FileChecks() const {
    std::string m;
    if (shared::NumVal(s_.cfg.Config1.BankUserNo()) == 0) m = "No Bank User No!";
    if (shared::NumVal(s_.cfg.Config2.FirmBsb()) == 0) m = "No firm BSB!";
    if (shared::NumVal(s_.cfg.Config2.FirmAccount()) == 0) m = "No firm Account No!";
    if (lines_.empty()) m = "No accounts in Debit List!";
    // The payment's amount holds 8 characters: 100000.00 and more would be cut.
    for (const std::string& line : lines_)
        if (shared::RoundCents(shared::NumVal(line.substr(50, 11))) >= 100000) {
            m = "Amount too large for customer " + line.substr(62, 4);
            break;
        }
    if (shared::Trim(Text2.Text()).size() != 6) m = "Bank BSB must be 6 numbers!";
    if (shared::Trim(Text1[0].Text()).empty()) m = "Need Date!";
    if (shared::Trim(Text1[1].Text()).empty()) m = "Need Date!";
    return m;
}

void DirectDeb::Command1_Click() {
    if (s_.Busy != 0) return;
    const bool fileOnly = Check1[0].Value() == vbChecked;
    const std::string fileDate = Check1[3].Value() == vbChecked ? Text1[1].Text() : Text1[0].Text();
    std::string m = FileChecks();
    if (m.empty()) {
        std::string q = "About to create Bank Direct Debit file\r";
        if (!fileOnly) q += "& enter payments for accounts in list!\r";
        q += "Proceed?";
        if (MsgBox(q, vbYesNo + vbDefaultButton2) != vbYes) m = "User Terminated!";
    }
    if (!m.empty()) {
        MsgBox(m, vbOKOnly);
        return;
    }
    // The bank file and the payments go on file together, or neither does. The run is marked
    // with the payment date: its payments are known by it when the file is found waiting.
    shared::RunFile bankFile(s_.core.DataDir,
                             shared::LoadMachineSettings().privateFolder + "/" + BankFileName(),
                             shared::RunFile::Access::OwnerOnly, shared::DmyToYmd(Text1[1].Text()));
    bankFile.SetPaymentsStand(s_.RunPaymentsStand);
    if (bankFile.Holds() && MsgBox(ReplaceFileQuestion("bank", bankFile.Path()),
                                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
        return;
    s_.Busy = 1;
    setMousePointer(vbHourglass);
    const auto end = [this] {
        s_.Busy = 0;
        setMousePointer(vbDefault);
    };

    const shared::ConfigRecords& cfg = s_.cfg;
    AbaFirm firm;
    firm.userNo = cfg.Config1.BankUserNo();
    firm.firmBsb = cfg.Config2.FirmBsb();
    firm.firmAccount = cfg.Config2.FirmAccount();
    firm.firmTitle = cfg.Config2.FirmAccTitle();
    firm.remitter = cfg.Config3.TitleForDeposit() == "1" ? cfg.Config2.PrimaryTitle()
                                                          : cfg.Config1.FirmName();
    firm.bank = Text3.Text();
    firm.totalBsb = shared::Trim(Text2.Text());
    // The list was made before the lock: under it, each listed debit must still be what the
    // tables give, and no listed customer debited since (the same list paid on another PC).
    std::vector<std::string> changed;
    const PaymentFileResult filed = PostWithFile(
        *this, s_.core.DataDir, bankFile,
        [&] { return AbaFileText(firm, lines_, total_, fileDate); },
        fileOnly ? std::function<void()>() : [this] { EnterPayments(); },
        [&] {
            changed = ChangedMeanwhile();
            return changed.empty();
        });
    if (filed == PaymentFileResult::Changed) {
        end();
        FillList();
        MsgBox(shared::ChangedMeanwhileText(ListedNamed(changed, listDate_)) + LeftOutLines(),
               vbOKOnly);
        return;
    }
    if (filed != PaymentFileResult::Done) {
        end();
        if (filed == PaymentFileResult::FileFailed || filed == PaymentFileResult::NotCreated)
            MsgBox("Could not create " + bankFile.Path(), vbOKOnly);
        return;
    }
    // The payments are in: the same list must not be paid twice.
    const std::string less = LessLines();
    if (!fileOnly) ClearList();
    end();
    MsgBox("Operation complete!" + less, vbOKOnly);
}

void DirectDeb::EnterPayments() {
    const std::string payDate = shared::DmyToYmd(Text1[1].Text());
    for (const std::string& line : lines_) {
        s_.CustRec = shared::PadRight(" " + line.substr(62, 4), 5);
        Payment(shared::NumVal(line.substr(50, 11)), payDate);
    }
}

void DirectDeb::Payment(double amount, const std::string& payDate) {
    TakePayment(s_, kPaySlot, kLedgerSlot, amount, payDate, listDate_, '2', 'D');
}

}  // namespace pellmar
