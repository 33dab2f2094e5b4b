// The payments of a run posted together with the file that charges them.
#include "pellmar/credit/PaymentFile.h"

#include <cstring>
#include <filesystem>

#include "platform/forms/Form.h"
#include "platform/os/File.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/WriteChecks.h"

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

std::string ReplaceFileQuestion(const std::string& what, const std::string& path) {
    return "The " + what + " file " + path +
           " still holds the charges of an earlier run.  Replace it with the charges of this run?";
}

std::string LeftOutLine(const std::string& why, const std::vector<std::string>& codes) {
    if (codes.empty()) return "";
    std::string m = "\r\n" + why + ", left out:";
    for (const std::string& code : codes) m += " " + code;
    return m;
}

}  // namespace pellmar
