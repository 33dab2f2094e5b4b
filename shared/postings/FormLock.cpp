// The update lock for a form's save, with the wait in the form's caption.
#include "shared/postings/FormLock.h"

#include "platform/forms/Form.h"

namespace shared {

UpdateLock LockForSave(const std::string& dataDir, forms::Form& form, std::function<void()> undone) {
    const std::string caption = form.Caption();
    LockUpdateUi ui;
    ui.status = [&form, caption](const std::string& text) {
        form.setCaption(text.empty() ? caption : text);
        form.DoEvents();
    };
    ui.message = [&form](const std::string& text) { form.MsgBox(text); };
    ui.undone = std::move(undone);
    return LockUpdate(dataDir, ui);
}

}  // namespace shared
