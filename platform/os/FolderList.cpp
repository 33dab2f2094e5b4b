// Wildcard matching and folder reading.
#include "platform/os/FolderList.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/os/Paths.h"

namespace os {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") pattern = "*";
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star take one more character and retries the pattern after it. With
            // "*.su1" and "a.b.su1", the first dot matches but "b" fails against "s", so the star
            // grows until the second dot fits.
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so pattern left over other than stars fails: "a" does not match
    // "a?".
    return p == pattern.size();
}

std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) {
    return listFiles(std::string(folder) + std::string(pattern));
}

std::vector<std::string> listFiles(std::string_view patternPath) {
    std::vector<std::string> out;
    std::size_t cut = patternPath.find_last_of("/\\");
    if (cut != std::string_view::npos)
        ++cut;
    else
        cut = isWindowsPath(patternPath) ? 2 : 0;  // "c:*.su1": the drive's root
    std::string_view pattern = patternPath.substr(cut);
    std::string dir = cut ? resolve(patternPath.substr(0, cut)) : std::string();
    // For "c:*.su1" the folder part is "c:", which resolves to the program root without a trailing
    // slash; the names joined below need one.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!matchesPattern(name, pattern)) continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed, while a dangling
        // link or a file deleted since readdir is skipped.
        if (::stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back(std::move(name));
    }
    ::closedir(d);
    return out;
}

}  // namespace os
