// The payments of a run posted together with the file that charges them.
#include "pellmar/credit/PaymentFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/ReadStretch.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

PaymentFileResult PostWithFile(forms::Form& form, const std::string& dataDir, shared::RunFile& file,
                               const std::function<std::string()>& make,
                               const std::function<void()>& post,
                               const std::function<bool()>& unchanged) {
    shared::UpdateLock lock = shared::LockForSave(dataDir, form);
    if (!lock) return PaymentFileResult::PostFailed;
    if (unchanged && !unchanged()) {
        lock.Release();
        return PaymentFileResult::Changed;
    }
    if (!file.Open()) return PaymentFileResult::NotCreated;
    try {
        const std::string bytes = make();
        if (!file.Write(bytes) || !file.Flush()) {
            lock.Rollback();
            return PaymentFileResult::FileFailed;
        }
        if (post) post();
        file.Note(static_cast<bool>(post));
    } catch (const shared::WriteFailed& e) {
        file.Discard();
        shared::SaveFailed(lock, form, e);
        return PaymentFileResult::PostFailed;
    } catch (const os::Error& e) {
        file.Discard();
        const std::filesystem::path failed(e.path());
        shared::SaveFailed(lock, form,
                           shared::WriteFailed(failed.stem().string(), std::strerror(e.err())));
        return PaymentFileResult::PostFailed;
    }
    // A commit that could not flush has put the payments and the note back: the file goes.
    if (!shared::CommitSave(lock, form, file)) return PaymentFileResult::PostFailed;
    return PaymentFileResult::Done;
}

namespace {

// One charge of a card or bank file: the customer and the amount in cents.
struct Charge {
    std::string code;
    long long cents = 0;
};

// The fields of a line of comma-separated values (quoted fields with doubled quotes).
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            out.back() += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += ch;
        }
    }
    return out;
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 12 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The lines of the file without their line ends, empty ones left out.
std::vector<std::string> FileLines(const std::string& bytes) {
    std::vector<std::string> out = shared::TextLines(bytes);
    std::erase(out, std::string());
    return out;
}

}  // namespace

RunCharges RunChargesPaid(shared::Core& c, const shared::SettledFile& f) {
    RunCharges out;
    std::string bytes;
    try {
        bytes = os::readWhole(f.path, os::Holds::Work);
    } catch (const os::Error&) {
        out.known = false;
        return out;
    }
    // What the file charges: the card file's lines (name, code and balance date, text, "P",
    // cents, card, expiry); the bank file's detail records ("Refer.# " and the code, the cents
    // at 21-30).
    const bool card = shared::UCase(f.name) == "CARDFAST.CSV";
    const std::vector<std::string> lines = FileLines(bytes);
    if (!card && (lines.empty() || lines.front()[0] != '0')) return out;
    std::vector<Charge> charges;
    for (const std::string& line : lines) {
        if (card) {
            const std::vector<std::string> fields = CsvFields(line);
            if (fields.size() < 5 || fields[1].size() < 4 || !AllDigits(fields[4])) {
                out.known = false;
                return out;
            }
            charges.push_back({fields[1].substr(0, 4), std::stoll(fields[4])});
        } else if (line[0] == '1') {
            const std::size_t ref = line.find("Refer.# ");
            if (ref == std::string::npos) continue;  // the balancing record
            if (line.size() < 30 || ref + 12 > line.size() || !AllDigits(line.substr(20, 10))) {
                out.known = false;
                return out;
            }
            charges.push_back({line.substr(ref + 8, 4), std::stoll(line.substr(20, 10))});
        }
    }
    if (charges.empty()) return out;
    namespace cp = shared::schema::cpayment;
    xb::Table* t = xb::d4open(c.CbHandle, c.DataDir + "cpayment");
    if (!t) {
        out.known = false;
        return out;
    }
    // The run's own payments: of its type and letter (card "3" "C", direct debit "2" "D"), of
    // its date (the card run's day, the direct debit's payment date), each customer and amount
    // counted as often as it was paid.
    std::map<std::pair<std::string, long long>, int> paid;
    {
        const xb::ReadStretch stretch;
        const auto width = static_cast<std::size_t>(cp::kWidth);
        for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
            const std::string rec(xb::d4recordLow(t), width);
            if (rec[0] == '*' || shared::FieldAt(rec, cp::PAYREF) != (card ? "C" : "D") ||
                shared::FieldAt(rec, cp::PAYTYPE) != (card ? "3" : "2"))
                continue;
            if (!f.date.empty() && shared::FieldAt(rec, cp::DATE) != f.date) continue;
            ++paid[{shared::FieldAt(rec, cp::CUSTCODE),
                    std::llround(shared::NumVal(shared::FieldAt(rec, cp::PAYAMOUNT)) * 100)}];
        }
    }
    xb::d4close(t);
    for (const Charge& ch : charges) {
        int& left = paid[{ch.code, ch.cents}];
        (left > 0 ? out.paid : out.unpaid).push_back(ch.code);
        if (left > 0) --left;
    }
    return out;
}

bool RunPaymentsStand(shared::Core& c, const shared::SettledFile& f) {
    const RunCharges r = RunChargesPaid(c, f);
    return !r.known || !r.paid.empty();
}

std::string RunPaymentsTold(shared::Core& c, const shared::SettledFile& f) {
    const RunCharges r = RunChargesPaid(c, f);
    if (!r.known) return "whether its payments are entered could not be read";
    if (r.unpaid.empty()) return "its payments are entered";
    const auto codes = [](const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& code : v) out += (out.empty() ? "" : " ") + code;
        return out;
    };
    return "the payments of its charges to " + codes(r.paid) + " are entered, of its charges to " +
           codes(r.unpaid) + " not";
}

std::string ReplaceFileQuestion(const std::string& what, const std::string& path) {
    return "The " + what + " file " + path +
           " still holds the charges of an earlier run.  Replace it with the charges of this run?";
}

std::string NamedLine(const std::string& why, const std::vector<std::string>& codes) {
    if (codes.empty()) return "";
    std::string m = "\r\n" + why + ":";
    for (const std::string& code : codes) m += " " + code;
    return m;
}

std::string LeftOutLine(const std::string& why, const std::vector<std::string>& codes) {
    return NamedLine(why + ", left out", codes);
}

}  // namespace pellmar
