// "Parm.cfg", the Parmalat screens' settings file of the data folder: seven text lines prepared
// by hand, each value the text before the line's first " ;" (a remark may follow) or the whole
// line, not otherwise trimmed. A missing file gives seven empty values; a short file gives
// empty values for the lines it lacks.
#pragma once

#include <array>
#include <string>

namespace pellmar {

class State;

inline constexpr const char* kParmCfg = "Parm.cfg";

struct ParmCfg {
    bool Found = false;               // the file exists (and could be read)
    std::string Unread;               // why a file that exists could not be read (ReadProcessorCfg)
    std::array<std::string, 8> Line;  // 1..7: the lines' values; 0 unused

    // Line 1: the folder the XML files are written into and sent from (ends "\").
    const std::string& OutboxDir() const { return Line[1]; }
    // Line 2: the folder sent files are moved into (ends "\").
    const std::string& SentDir() const { return Line[2]; }
    // Line 3: read, not used by the transfers.
    const std::string& Line3() const { return Line[3]; }
    const std::string& FtpHost() const { return Line[4]; }
    const std::string& FtpUser() const { return Line[5]; }
    // Line 6: a password still kept in the file; held only for the file transfer, never shown or
    // logged (this machine's setting takes its place).
    const std::string& FtpPassword() const { return Line[6]; }
    const std::string& FtpFolder() const { return Line[7]; }
};

// Reads the file in the data folder of that path.
ParmCfg ReadParmCfg(const std::string& dataDir);
ParmCfg ReadParmCfg(const State& s);

}  // namespace pellmar
