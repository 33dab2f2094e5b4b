// The error report of the component writers.
#include "pellmar/processors/NflComponents.h"

#include "platform/automation/Automation.h"

namespace pellmar {

std::string ComponentErrorReport(const std::string& message, const std::string& failure,
                                 automation::Component* obj) {
    std::string text = message + failure;
    if (!obj) return text;
    try {
        const int n = obj->errorscount();
        for (int i = 1; i <= n; ++i)
            text += obj->Errors(static_cast<std::int16_t>(i)).Text + "\r\n";
    } catch (const std::exception&) {
        // The object gives no more: the report is what was gathered.
    }
    return text;
}

}  // namespace pellmar
