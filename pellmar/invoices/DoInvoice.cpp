// The document of one customer of the e-mailed invoice run.
#include "pellmar/invoices/DoInvoice.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/PDFinvoice.h"

namespace pellmar {

bool SingleEmailAddress(const std::string& address) {
    if (address.empty() || address.find('@') == std::string::npos) return false;
    if (address.find("#_") != std::string::npos || address.find("_#") != std::string::npos)
        return false;
    for (const char ch : address)
        if (ch == ' ' || ch == '"' || ch == '\'' || ch == '\r' || ch == '\n' || ch == '\t' ||
            ch == ',' || ch == ';' || static_cast<unsigned char>(ch) < 32)
            return false;
    return address.find('@') == address.rfind('@');
}

void DoInvoice(State& s, EmailRun& run) {
    (void)s;
    (void)run;
}

}  // namespace pellmar
