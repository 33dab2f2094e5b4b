// Settings of this machine, not of the data folder: each is read from the environment variable
// of its name, or else from the settings file (lines KEY=VALUE, "#" starts a comment line),
// or else takes its default. The settings file is the one VIDI_SETTINGS names, else
// $XDG_CONFIG_HOME/vidi/settings ($XDG_CONFIG_HOME defaulting to ~/.config).
//   VIDI_PRIVATE_FOLDER  the folder of files that hold secrets (card numbers and the like),
//                        created readable by its owner only ($XDG_DATA_HOME/vidi/private,
//                        $XDG_DATA_HOME defaulting to ~/.local/share)
//   VIDI_NFL_FTP_PASSWORD, VIDI_WCB_FTP_PASSWORD, VIDI_PARMALAT_FTP_PASSWORD  the ftp passwords
//                        of the National Foods, WCB and Parmalat transfers (empty: none set);
//                        never logged or shown
//   VIDI_FTP_ALLOW_PLAIN "1": a transfer server that offers no TLS gets the files in plain FTP;
//                        anything else: such a server gets nothing
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace shared {

struct MachineSettings {
    std::string privateFolder;  // no trailing "/"
    std::string nflFtpPassword;
    std::string wcbFtpPassword;
    std::string parmalatFtpPassword;
    bool ftpAllowPlain = false;
};

// Reads the settings as described above.
MachineSettings LoadMachineSettings();

// The same from given values (tests): missing or empty keys take their defaults.
MachineSettings MachineSettingsFrom(const std::map<std::string, std::string>& values);

// The settings file's host path (VIDI_SETTINGS, else the default above).
std::string MachineSettingsFile();

// Sets KEY=VALUE in the settings file: the key's line is replaced (or added at the end), every
// other line kept; the file (and its folder when missing) is made, and left readable by its
// owner only (0600). False when it cannot be written; the file is then as before.
bool StoreMachineSetting(const std::string& key, const std::string& value);

// Writes bytes as the file name in the private folder (made, mode 0700, when missing), the file
// created or emptied with mode 0600 whatever its mode was. The full path, or the empty text
// when the folder or the file cannot be made or written.
std::string WritePrivateFile(const MachineSettings& settings, std::string_view name,
                             std::string_view bytes);

}  // namespace shared
