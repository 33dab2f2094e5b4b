// Settings of this machine, not of the data folder: each is read from the environment variable
// of its name, or else from the settings file (lines KEY=VALUE, "#" starts a comment line),
// or else takes its default. The settings file is the one VIDI_SETTINGS names, else
// $XDG_CONFIG_HOME/vidi/settings ($XDG_CONFIG_HOME defaulting to ~/.config).
//   VIDI_PRIVATE_FOLDER  the folder of files that hold secrets (card numbers and the like),
//                        kept readable by its owner only ($XDG_DATA_HOME/vidi/private,
//                        $XDG_DATA_HOME defaulting to ~/.local/share)
//   For each processor P of NFL (National Foods), WCB and PARMALAT:
//   VIDI_P_FTP_PASSWORD  the ftp password of its transfers (empty: none set); never logged or
//                        shown
//   VIDI_P_FTP_HOST      the one server the password is sent to, as the processor's
//                        configuration file names it (host or host:port, letter case aside)
//   VIDI_P_FTP_ALLOW_PLAIN "1": that server (VIDI_P_FTP_HOST), when it offers no TLS, gets the
//                        files in plain FTP; anything else, or another server: such a server
//                        gets nothing
//   VIDI_NFL_TRANSFER_PROGRAM  the command line of the National Foods transfer program (empty:
//                        none on this machine)
// A settings file that others can change (not this user's, writable by others or by a group
// that is not the user's own private group, in a folder that is not this user's or that such a
// group or others can write), a name that is a link (never followed) or that is not a plain file
// is refused whole: none of its settings are used. A group is the user's own when it is the
// user's primary group and has no other member (a user private group, as Debian makes them: a
// folder made with umask 002 is group-writable). One that holds a password and others can read
// has its passwords refused. In both refused says why and how to mend it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/records/FileBeside.h"

namespace shared {

// One processor's ftp server as this machine knows it.
struct FtpMachineSettings {
    std::string password;     // never logged or shown
    std::string host;         // the only server that gets the password
    bool allowPlain = false;  // that server may get plain FTP
};

struct MachineSettings {
    std::string privateFolder;  // no trailing "/"
    FtpMachineSettings nflFtp, wcbFtp, parmalatFtp;
    std::string nflTransferProgram;
    // Why the settings file (or its passwords) is not used; empty when it is.
    std::string refused;
    bool refusedWhole = false;  // none of the file's settings are used
    // The file refused whole sets the private folder (or cannot be read to tell): the default
    // folder is used in its place, and a start-up says why.
    bool privateFolderRefused = false;
};

// Who is in a group, as the host's lists of users and groups give it.
struct GroupMembers {
    bool found = false;          // the group is in the list
    std::vector<uid_t> listed;   // its members as the group list names them (-1: a name unknown)
    std::vector<uid_t> primary;  // the users whose primary group it is
};
// The host's lists (getgrgid, getpwent); tests put their own in its place (empty: the host's).
GroupMembers HostGroupMembers(gid_t group);
void SetGroupLookup(std::function<GroupMembers(gid_t)> lookup);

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

// Makes the folder when it is missing and leaves it readable by its owner only (0700); false
// when it cannot be made, is not this user's, or keeps another mode.
bool MakeOwnerOnlyFolder(const std::string& folder);

// A file of the private folder written whole. Open makes the folder owner-only (0700, whatever
// it was) and creates a new file beside the name (the name + ".new", owner-only, never through
// a link); Write adds bytes to it; Flush puts them on disk; Commit renames it over the name, so
// the name holds the old file or the whole new one, never a part, and a link planted as the
// name is replaced, not followed. A file not committed is removed with its object.
class PrivateFile {
  public:
    PrivateFile(const MachineSettings& settings, std::string_view name)
        : PrivateFile(settings.privateFolder, name) {}
    // The same in another folder (the settings file's); without ownerOnlyFolder an existing
    // folder keeps its mode (a missing one is made owner-only).
    PrivateFile(const std::string& folder, std::string_view name, bool ownerOnlyFolder = true);
    ~PrivateFile() { Discard(); }
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    // False when the folder or the new file cannot be made.
    bool Open();
    // False when the bytes cannot be written (the file is then discarded).
    bool Write(std::string_view bytes);
    // Flushes what was written to disk; false when it fails (the file is then discarded).
    bool Flush();
    // Flushes (when Flush was not called) and renames the file over the name; false when either
    // fails (the file is then discarded).
    bool Commit();
    // Removes the new file (nothing once committed).
    void Discard();

    // The file's full path (the name in the private folder).
    const std::string& Path() const { return path_; }

  private:
    std::string folder_, path_, temp_;
    bool ownerOnlyFolder_ = true;
    FileBeside file_;
};

// A private file written whole in one go (PrivateFile): the full path, or the empty text when
// the folder or the file cannot be made or written.
std::string WritePrivateFile(const MachineSettings& settings, std::string_view name,
                             std::string_view bytes);

}  // namespace shared
