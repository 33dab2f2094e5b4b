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

// Whether the tables hold the payments a card file ("Cardfast.csv") or a bank direct-entry file
// of a run charges (shared::PaymentsStand): a live payment of cpayment by card ("C", on the
// run's date) or by direct debit ("D") of a customer and amount the file charges. A file that
// cannot be read, or a payments table that cannot be opened, cannot tell: true. A file of
// neither kind charges nothing: false.
bool RunPaymentsStand(shared::Core& c, const shared::SettledFile& f);

}  // namespace pellmar
