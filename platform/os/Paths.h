// Paths as the programs name them, turned into host paths.
//
// The programs name files the Windows way ("c:\vidi32\kvenv.dat", "\vidi32\data\") and join a
// data folder and a file name directly ("DataDir & name"). The rule, applied by hostPath():
//   - A path that starts with a drive letter and a colon ("c:", "C:\...") or with a backslash
//     is Windows-style: the drive (any letter) and the root "\" both stand for one host folder,
//     the program root, named by the environment variable VIDI_ROOT (default $HOME/.vidi).
//     "c:\vidi32\kvenv.dat" and "\vidi32\kvenv.dat" name one file, $VIDI_ROOT/vidi32/kvenv.dat.
//   - Any other path is a host path: one starting with "/" is used as given, a relative one is
//     resolved by the host against the current folder.
//   - In both, every backslash becomes "/" (no host file name of ours holds a backslash), and a
//     trailing separator is kept, so a folder joined to a name still reads as the programs mean.
//
// File names are matched without regard to case (the programs' file system was case-blind):
// resolve() finds the existing file whose name differs from the asked one only in letter case,
// and keeps the name as given when none does, so a new file is created as the program names
// it. Under the program root every component is matched; in a host folder that the user names
// (a data folder in "KVENV") the folder is used as given and only what follows it is matched.
// Every layer turns a (folder, name) pair into a host path through resolve().
#pragma once

#include <string>
#include <string_view>

namespace os {

// True when the path starts with a drive letter and a colon, or with a backslash.
bool isWindowsPath(std::string_view path);

// The program root: VIDI_ROOT when set and not blank, else $HOME/.vidi; no trailing "/".
std::string programRoot();

// The host path for a path as the programs name it (no file system access).
std::string hostPath(std::string_view path);
std::string hostPath(std::string_view path, std::string_view root);

// The host path of an existing file or folder whose name matches in any letter case, or the
// mapped path as given when nothing matches. Reads folders; never creates anything.
std::string resolve(std::string_view path);
// The same for a folder and a name joined directly, as the programs join them: the folder is
// used as given (mapped when Windows-style) and the name's components are matched.
std::string resolve(std::string_view folder, std::string_view name);

// ASCII letter case folded to lower case; other bytes unchanged.
std::string foldCase(std::string_view text);

}  // namespace os
