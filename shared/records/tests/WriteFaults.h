// Saves with one file write made to fail: the host layer's change hook refuses the nth change
// made to a file of the data folder (the day's audit file aside: its line is a log the save does
// not wait on), counting from when it is armed. A test snapshots the folder's files, runs the
// save once for every n until a run meets no refused write, compares the files with the
// snapshot after each refused run, and puts them back between runs.
#pragma once

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/os/File.h"

namespace fixture {

class WriteFaults {
  public:
    // Refuses the nth change from now (n from 1).
    static void Arm(int n) {
        left() = n;
        fired() = false;
        os::File::setChangeHook(Hook);
    }
    static void Disarm() {
        os::File::setChangeHook(nullptr);
        left() = 0;
    }
    // Whether the armed change was reached (and refused).
    static bool Fired() { return fired(); }

    // The bytes of every file of the folder (tables, indexes, fixed-record files), by name.
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (!e.is_regular_file() || Skipped(e.path())) continue;
            std::string bytes;
            if (FILE* f = std::fopen(e.path().c_str(), "rb")) {
                char buf[65536];
                for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                    bytes.append(buf, n);
                std::fclose(f);
            }
            out[e.path().filename().string()] = bytes;
        }
        return out;
    }
    // The names of the files that differ between two snapshots (or are in one only), "" none.
    // The counters that tell readers a file moved are not compared: a save undone sets them past
    // the save's (the table's change counter; the index's generation, table counter and the
    // header checksum over them). An index of a that a save undone had rebuilt is back with its
    // header page of b marked as being rebuilt (its next use rebuilds it from its table): of it
    // only the header page is compared.
    static std::string Changed(const std::map<std::string, std::string>& a,
                               const std::map<std::string, std::string>& b) {
        std::string out;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) || (Marked(name, bytes) ? Head(name, b.at(name)) != Head(name, bytes)
                                                       : Stored(name, b.at(name)) != Stored(name, bytes)))
                out += name + " ";
        for (const auto& [name, bytes] : b)
            if (!a.count(name)) out += name + " ";
        return out;
    }
    // Puts the folder back to a snapshot: each file rewritten, files made since removed.
    static void Restore(const std::filesystem::path& dir,
                        const std::map<std::string, std::string>& snap) {
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file() && !Skipped(e.path()) &&
                !snap.count(e.path().filename().string()))
                std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : snap) {
            if (FILE* f = std::fopen((dir / name).c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
    }

  private:
    // A file's bytes without its readers' counters.
    static std::string Stored(const std::string& name, std::string bytes) {
        const auto blank = [&bytes](std::size_t at, std::size_t n) {
            if (bytes.size() >= at + n) bytes.replace(at, n, n, '\0');
        };
        const std::string ext = std::filesystem::path(name).extension().string();
        if (ext == ".dbf") blank(16, 4);
        if (ext == ".vdx") {
            blank(12, 4);
            blank(20, 4);
            blank(36, 4);
        }
        return bytes;
    }
    static bool Marked(const std::string& name, const std::string& bytes) {
        return std::filesystem::path(name).extension() == ".vdx" && bytes.size() >= 32 &&
               bytes.compare(28, 4, std::string("\1\0\0\0", 4)) == 0;
    }
    // An index's header page without its readers' counters and its state.
    static std::string Head(const std::string& name, const std::string& bytes) {
        std::string h = Stored(name, bytes.substr(0, 4096));
        if (h.size() >= 32) h.replace(28, 4, 4, '\0');
        return h;
    }
    // The lock file and the audit file: neither holds what a save stores.
    // The audit files, the update lock's file, the folder's id, and the journal while idle (a
    // save ends with it cut to its byte, a failed one with it gone: neither is data).
    static bool Skipped(const std::filesystem::path& p) {
        std::error_code ec;
        if (p.filename() == "Update.jnl") return std::filesystem::file_size(p, ec) <= 1 || ec;
        return p.extension() == ".aud" || p.filename() == "Update.tst" || p.filename() == "Update.id";
    }
    static void Hook(const std::string& path) {
        if (std::filesystem::path(path).extension() == ".aud") return;
        if (!fired() && left() > 0 && --left() == 0) {
            fired() = true;
            throw os::Error("write", path, EIO);
        }
    }
    static int& left() {
        static int n = 0;
        return n;
    }
    static bool& fired() {
        static bool f = false;
        return f;
    }
};

}  // namespace fixture
