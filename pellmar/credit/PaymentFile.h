// Payments and the file that charges them (the card file, the bank direct-entry file), on file
// together: the file is written and flushed under its new name, the payments are posted under
// the update lock, and the file is renamed into place before the save's commit. Any failure
// leaves neither the new file nor a payment.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace forms {
class Form;
}  // namespace forms
namespace shared {
class PrivateFile;
}  // namespace shared

namespace pellmar {

enum class PaymentFileResult {
    Done,        // the file in place and the payments (if any) on file
    FileFailed,  // the file could not be written or put in place: nothing posted
    PostFailed,  // the payments failed (the user has been told, the save undone): no file
};

// file is open (PrivateFile::Open). Writes bytes to it; then, when post is set, takes the update
// lock of dataDir for form and runs post (its writes throw shared::WriteFailed or os::Error
// when refused); then puts the file in place and releases the lock.
PaymentFileResult PostWithFile(forms::Form& form, const std::string& dataDir,
                               shared::PrivateFile& file, std::string_view bytes,
                               const std::function<void()>& post);

}  // namespace pellmar
