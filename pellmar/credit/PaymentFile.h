// Payments and the file that charges them (the card file, the bank direct-entry file), on file
// together: under the update lock the file's bytes are made (from the tables as they are under
// the lock), written under a new name, the payments posted and the run noted with them; the
// file goes into place after the save's commit (shared/postings/RunFile.h gives the rule). Any
// failure leaves neither the new file nor a payment.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace forms {
class Form;
}  // namespace forms
namespace shared {
class Core;
class RunFile;
struct SettledFile;
}  // namespace shared

namespace pellmar {

enum class PaymentFileResult {
    Done,        // the file in place and the payments (if any) on file
    NotCreated,  // the file could not be made: nothing made or posted
    FileFailed,  // the file could not be written or put in place: nothing posted
    PostFailed,  // the payments failed (the user has been told, the save undone): no file
    Changed,     // what the run was made from changed meanwhile: nothing made or posted
};

// Takes the update lock of dataDir for form; opens file (RunFile::Open); calls make for the file's
// bytes (its reads are under the lock; it may throw shared::WriteFailed or os::Error) and writes
// them to file (not yet open); when post is set runs it (its writes throw shared::WriteFailed or
// os::Error when refused); then commits and puts the file in place. When unchanged is set it is
// asked first, under the lock: false (what the run was made from before the lock changed since)
// releases the lock with nothing made or posted and the file left as it is.
PaymentFileResult PostWithFile(forms::Form& form, const std::string& dataDir, shared::RunFile& file,
                               const std::function<std::string()>& make,
                               const std::function<void()>& post,
                               const std::function<bool()>& unchanged = {});

// Asked before a run replaces its file while the file still holds the charges of an earlier run
// (shared::RunFile::Holds); what: "card" or "bank".
std::string ReplaceFileQuestion(const std::string& what, const std::string& path);

// Why a run leaves out a customer whose payments and credits since the balance date leave 0.10
// or less of that balance owing.
inline constexpr const char* kPaidSinceWhy =
    "Customers whose payments and credits after the balance date leave 0.10 or less owing";
// Why a run charges a customer less than its balance at the date.
inline constexpr const char* kLessPaidWhy = "Charged less their payments after the balance date";
inline constexpr const char* kLessCreditedWhy = "Charged less their credits after the balance date";

// The line of a run's question or message naming customers and why: "" when there are none,
// else a line break, why, ":" and the codes.
std::string NamedLine(const std::string& why, const std::vector<std::string>& codes);
// The line naming the customers a run leaves out and why: why + ", left out".
std::string LeftOutLine(const std::string& why, const std::vector<std::string>& codes);

// What of the charges of a waiting card file ("Cardfast.csv") or bank direct-entry file the
// tables hold that run's own payments of: a live payment of cpayment of the run's type and letter
// (card "3" "C", direct debit "2" "D"), dated the run's date (the date of the file's mark: the
// card run's day, the direct debit's payment date), of the customer and amount of the charge,
// each payment standing for one charge. known is false when the file or the payments table
// cannot be read. A file of neither kind charges nothing.
struct RunCharges {
    bool known = true;
    std::vector<std::string> paid, unpaid;  // the customers of the charges, by whether paid
};
RunCharges RunChargesPaid(shared::Core& c, const shared::SettledFile& f);

// Whether a waiting file the notes of runs say was put back is kept (shared::PaymentsStand):
// some of its charges have the run's own payments, or it cannot tell.
bool RunPaymentsStand(shared::Core& c, const shared::SettledFile& f);
// What of such a kept file's payments stand, as a start-up tells it: "its payments are entered"
// when every charge has its payment, else which charges have one and which not.
std::string RunPaymentsTold(shared::Core& c, const shared::SettledFile& f);

}  // namespace pellmar
