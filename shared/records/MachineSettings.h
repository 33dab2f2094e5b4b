// Settings of this machine, not of the data folder: each is read from the environment variable
// of its name, or else from the settings file named by VIDI_SETTINGS (lines KEY=VALUE, "#"
// starts a comment line), or else takes its default:
//   VIDI_PRIVATE_FOLDER  the folder of files that hold secrets (card numbers and the like),
//                        created readable by its owner only ($XDG_DATA_HOME/vidi/private,
//                        $XDG_DATA_HOME defaulting to ~/.local/share)
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace shared {

struct MachineSettings {
    std::string privateFolder;  // no trailing "/"
};

// Reads the settings as described above.
MachineSettings LoadMachineSettings();

// The same from given values (tests): missing or empty keys take their defaults.
MachineSettings MachineSettingsFrom(const std::map<std::string, std::string>& values);

// Writes bytes as the file name in the private folder (made, mode 0700, when missing), the file
// created or emptied with mode 0600 whatever its mode was. The full path, or the empty text
// when the folder or the file cannot be made or written.
std::string WritePrivateFile(const MachineSettings& settings, std::string_view name,
                             std::string_view bytes);

}  // namespace shared
