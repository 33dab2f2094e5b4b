// The processors' configuration files of the data folder ("National.cfg", "WCB.cfg"): seven text
// lines (two more in "WCB.cfg"), prepared by hand, each value the text before the line's first " ;"
// (a remark may follow) or the whole line, not otherwise trimmed. A missing line gives an empty
// value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellmar {

inline constexpr const char* kNationalCfg = "National.cfg";
inline constexpr const char* kWcbCfg = "WCB.cfg";

struct ProcessorCfg {
    std::string OutboxDir;  // where the own-layout files are written and sent from (ends "\")
    std::string SentDir;    // where sent files are moved (ends "\")
    std::string RecPrefix;  // put before the record tags of the own-layout files
    std::string FtpHost;
    std::string FtpUser;
    // Held only for the file transfer, which keeps it as this machine's setting; never shown or
    // logged.
    std::string FtpPassword;
    std::string FtpFolder;
    // "WCB.cfg" lines 8 and 9: the vendor's contact e-mail address of the delivery dockets, and
    // the codes of the customers never put into a WCB file, separated by commas.
    std::string WcbVendorEmail;
    std::string WcbExcludedCustomers;
};

// The value of one line: the text before its first " ;", else the line whole.
std::string CfgValue(std::string_view line);

// Reads the file of that name in the data folder (read as a configuration: a few KB at most);
// nothing when there is none, or when it cannot be read (not a regular file, larger than a
// configuration can be), when *unread (if given) says why, naming the file.
std::optional<ProcessorCfg> ReadProcessorCfg(const std::string& dataDir, std::string_view name,
                                             std::string* unread = nullptr);

// What a screen says of a configuration file it could not read: unread (ReadProcessorCfg's),
// else that there is none.
std::string NoCfgText(const std::string& dataDir, std::string_view name,
                      const std::string& unread);

// The outbox folders of "National.cfg" and "WCB.cfg" as the files a run writes into them name
// their folder (shared::RunFileFolder).
std::vector<std::string> ProcessorOutboxes(const std::string& dataDir);

}  // namespace pellmar
