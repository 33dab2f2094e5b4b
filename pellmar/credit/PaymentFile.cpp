// The payments of a run posted together with the file that charges them.
#include "pellmar/credit/PaymentFile.h"

#include "platform/forms/Form.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/MachineSettings.h"
#include "shared/records/WriteChecks.h"

namespace pellmar {

PaymentFileResult PostWithFile(forms::Form& form, const std::string& dataDir,
                               shared::PrivateFile& file, std::string_view bytes,
                               const std::function<void()>& post) {
    if (!file.Write(bytes) || !file.Flush()) return PaymentFileResult::FileFailed;
    if (!post) return file.Commit() ? PaymentFileResult::Done : PaymentFileResult::FileFailed;
    shared::UpdateLock lock = shared::LockForSave(dataDir, form);
    if (!lock) {
        file.Discard();
        return PaymentFileResult::PostFailed;
    }
    try {
        post();
    } catch (const shared::WriteFailed& e) {
        file.Discard();
        shared::SaveFailed(lock, form, e);
        return PaymentFileResult::PostFailed;
    } catch (const os::Error& e) {
        file.Discard();
        shared::SaveFailed(lock, form, shared::WriteFailed("number", e.what()));
        return PaymentFileResult::PostFailed;
    }
    // The file goes into place while the payments can still be undone.
    if (!file.Commit()) {
        lock.Rollback();
        return PaymentFileResult::FileFailed;
    }
    // A commit that could not flush has put the payments back: the file that charges them goes.
    if (!shared::CommitSave(lock, form)) {
        os::removeFile(file.Path());
        return PaymentFileResult::PostFailed;
    }
    return PaymentFileResult::Done;
}

}  // namespace pellmar
