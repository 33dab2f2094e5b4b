// Whole-file operations on paths as the programs name them (found through os::resolve, so
// letter case does not matter): exists, is a folder, delete, rename, copy, and making a folder.
// Failures are os::Error with the host's errno.
#pragma once

#include <string_view>

#include "platform/os/File.h"  // os::Error

namespace os {

// True when a file or folder of that name exists.
bool exists(std::string_view path);
// True when a folder of that name exists (a file of that name is not one).
bool isFolder(std::string_view path);
// Deletes the file; os::Error (ENOENT) when it is missing.
void removeFile(std::string_view path);
// Renames or moves the file; an existing target is replaced.
void renameFile(std::string_view from, std::string_view to);
// Renames the file only when no file of the target name exists in any letter case: returns
// false and changes nothing when one does (also when it appears at the same moment); other
// failures are os::Error.
bool renameNew(std::string_view from, std::string_view to);
// Copies the file's bytes; an existing target is replaced, a new one created as named. The copy
// is written beside the target (its name + ".new") and renamed over it, so the target holds its
// old bytes or all the new ones. Neither name is followed when it is a symbolic link: os::Error
// with ELOOP, its message naming the link.
void copyFile(std::string_view from, std::string_view to);
// Writes the file whole with the bytes, as copyFile writes its target.
void writeWholeFile(std::string_view path, std::string_view bytes);
// Makes the folder and any missing folders above it; an existing folder is left alone.
void makeFolder(std::string_view path);
// Whether this process may make and remove names in the folder (write and search rights, the
// folder neither immutable nor on a read-only file system); false, with errno in *err, when not.
bool namesChangeable(std::string_view folder, int* err = nullptr);
// Whether this process may remove the file name from the folder: names are changeable there,
// and where the folder restricts deletion (its sticky bit, usual for a folder several users
// share) the file or the folder is this process's own, or the process may remove anyone's
// files (CAP_FOWNER). A name not there is removable. False, with errno in *err (EPERM for a
// restricted deletion), when not.
bool removable(std::string_view folder, std::string_view name, int* err = nullptr);
// Flushes the folder's list of names to disk (a file made or deleted in it stays so after a
// power cut). os::Error when the folder cannot be opened or flushed.
void syncFolder(std::string_view path);
// Whether this process made a file in the folder (by File's open) since it last flushed the
// folder's names (syncFolder, or namesFlushed after a flush of its own); the folder as the files'
// paths name it.
bool namesUnflushed(std::string_view folder);
void namesFlushed(std::string_view folder);

}  // namespace os
