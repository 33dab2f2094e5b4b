// The main program's start-up timed as a whole process: a scripted login (password, main menu,
// exit) on a demo data folder with 10,000 and 80,000 customers added, the same-week start-up
// (the customer search list) and the first start-up of a week (the week roll over every
// customer). Prints the median time of each and the time per customer added, against the demo
// folder alone. Makes its folders with newdata in a temporary folder and removes them.
//
// Reads and writes: a copy of the data folder per run (customer and the start-up's tables).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xbase/Engine.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "startup bench: %s\n", what.c_str());
    std::exit(1);
}

// Runs a program with extra environment entries and waits; returns the wall time in seconds.
double run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> envs(env);
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0)
        die("cannot start " + args[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die(args[0] + " failed");
    return std::chrono::duration<double>(t1 - t0).count();
}

// Customer codes after the demo's digits: A000, A001, ... (four characters, base 36).
std::string codeOf(long i) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string c(4, '0');
    c[0] = static_cast<char>('A' + i / (36 * 36 * 36));
    for (int k = 3; k >= 1; --k, i /= 36) c[k] = digits[i % 36];
    return c;
}

void addCustomers(const fs::path& dir, long n) {
    xb::Engine e;
    xb::Table* t = e.open((dir / "customer").string());
    if (!t || t->go(1) != 0) die("customer table: " + e.errorText());
    const std::string first(t->record());
    const int code = t->column("CODE"), name = t->column("NAME");
    if (code == 0 || name == 0) die("customer table without CODE or NAME");
    for (long i = 0; i < n; ++i) {
        std::string r = first;
        r.replace(code - 1, 4, codeOf(i));
        char nm[32];
        std::snprintf(nm, sizeof nm, "CUSTOMER %-16ld", i);
        r.replace(name - 1, std::min<std::size_t>(25, r.size() - name + 1), nm, 25);
        std::memcpy(t->buffer(), r.data(), r.size());
        if (t->append() != 0) die("append: " + e.errorText());
    }
    xb::flushChanges();
}

std::string dayAfter(int days) {
    std::time_t now = std::time(nullptr) + days * 86400L;
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d083000", &tm);
    return buf;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// The programs timed: the built ones, or others named by VIDI_BENCH_VEZO and VIDI_BENCH_NEWDATA
// (to time an earlier build on the same folders).
std::string program(const char* var, const char* built) {
    const char* v = std::getenv(var);
    return v && *v ? v : built;
}

int main() {
    const std::string vezo = program("VIDI_BENCH_VEZO", VIDI_VEZO);
    const std::string newdata = program("VIDI_BENCH_NEWDATA", VIDI_NEWDATA);
    const fs::path tmp =
        fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path script = tmp / "login.script";
    std::ofstream(script)
        << "form Form1\ntype Text1 \"demo\"\npress Enter\nform menu\nclick Mexit\n";
    const int runs = 5;
    std::printf("%-10s %22s %22s\n", "customers", "same week ms (us/cust)",
                "new week ms (us/cust)");
    double base[2] = {0, 0};
    for (long n : {0L, 10000L, 80000L}) {
        const fs::path made = tmp / ("made-" + std::to_string(n));
        run({newdata, "--demo", "--password", "demo", made.string()}, {});
        addCustomers(made, n);
        double med[2];
        for (int kind = 0; kind < 2; ++kind) {
            // Same week: the folder as made, started on the day it was made (after one start-up
            // that settles it). A new week: a fresh copy started a week later.
            std::vector<double> times;
            for (int r = 0; r < runs + 1; ++r) {
                const fs::path d = tmp / "run";
                fs::remove_all(d);
                fs::copy(made, d, fs::copy_options::recursive);
                const std::vector<std::string> env = {"KVENV=" + d.string() + "/",
                                                      "VIDI_NOW=" + dayAfter(kind == 0 ? 0 : 7)};
                if (kind == 0) run({vezo, script.string()}, env);
                double t = run({vezo, script.string()}, env);
                if (r > 0) times.push_back(t);  // the first run warms the caches
            }
            med[kind] = median(times);
        }
        if (n == 0) {
            base[0] = med[0], base[1] = med[1];
            std::printf("%-10ld %15.1f %6s %15.1f %6s\n", n, med[0] * 1e3, "", med[1] * 1e3, "");
        } else {
            std::printf("%-10ld %15.1f (%4.1f) %15.1f (%4.1f)\n", n, med[0] * 1e3,
                        (med[0] - base[0]) * 1e6 / n, med[1] * 1e3, (med[1] - base[1]) * 1e6 / n);
        }
        std::fflush(stdout);
    }
    fs::remove_all(tmp);
    return 0;
}
