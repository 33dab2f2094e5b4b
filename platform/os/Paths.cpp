// Windows-style path mapping and case-blind name matching over host folders.
#include "platform/os/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/os/Env.h"

namespace os {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string trimBlanks(std::string s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool existsOnHost(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The name in folder dir that equals name in any letter case: the exact name first, then the
// first such entry in the order the folder lists them. Empty when none.
std::string matchInFolder(const std::string& dir, const std::string& name) {
    if (existsOnHost(dir + name)) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string want = foldCase(name), found;
    while (dirent* e = ::readdir(d)) {
        if (foldCase(e->d_name) == want) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Matches each component of tail under prefix (which ends in "/" or is empty). Once a
// component is missing, the rest are kept as given: nothing under it can exist.
std::string matchTail(std::string prefix, std::string_view tail) {
    std::string out = std::move(prefix);
    bool searching = true;
    std::size_t i = 0;
    while (i <= tail.size()) {
        std::size_t j = tail.find('/', i);
        if (j == std::string_view::npos) j = tail.size();
        std::string comp(tail.substr(i, j - i));
        if (!comp.empty() && comp != "." && comp != ".." && searching) {
            std::string m = matchInFolder(out, comp);
            if (m.empty())
                searching = false;
            else
                comp = m;
        }
        out += comp;
        if (j < tail.size()) out += '/';
        i = j + 1;
    }
    return out;
}

}  // namespace

bool isWindowsPath(std::string_view p) {
    if (!p.empty() && p[0] == '\\') return true;
    return p.size() >= 2 && isLetter(p[0]) && p[1] == ':';
}

std::string programRoot() {
    std::string root = trimBlanks(env("VIDI_ROOT"));
    if (root.empty()) {
        std::string home = trimBlanks(env("HOME"));
        root = (home.empty() ? std::string(".") : home) + "/.vidi";
    }
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

std::string hostPath(std::string_view path) {
    if (!isWindowsPath(path)) return hostPath(path, {});
    return hostPath(path, programRoot());
}

std::string hostPath(std::string_view path, std::string_view root) {
    std::string p(path);
    bool win = isWindowsPath(p);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (!win) return p;
    std::string rest = p[0] == '/' ? p : p.substr(2);  // drop the drive
    std::size_t lead = rest.find_first_not_of('/');
    rest = lead == std::string::npos ? std::string() : rest.substr(lead);
    std::string out(root);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (!rest.empty() || p.size() > 2 || p == "/") out += '/';
    return out + rest;
}

std::string resolve(std::string_view path) {
    if (isWindowsPath(path)) return resolve({}, path);
    std::string h = hostPath(path, {});
    std::size_t cut = h.rfind('/');
    cut = cut == std::string::npos ? 0 : cut + 1;
    return resolve(h.substr(0, cut), h.substr(cut));
}

std::string resolve(std::string_view folder, std::string_view name) {
    std::string joined = std::string(folder) + std::string(name);
    if (isWindowsPath(joined)) {
        std::string root = programRoot();
        std::string h = hostPath(joined, root);
        if (h.size() <= root.size() + 1) return h;
        return matchTail(root + "/", std::string_view(h).substr(root.size() + 1));
    }
    std::string h = hostPath(joined, {});
    // The user's folder is kept as given: matching starts after its last separator.
    std::string hf = hostPath(folder, {});
    std::size_t cut = hf.rfind('/');
    cut = cut == std::string::npos ? 0 : cut + 1;
    return matchTail(h.substr(0, cut), std::string_view(h).substr(cut));
}

std::string foldCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace os
