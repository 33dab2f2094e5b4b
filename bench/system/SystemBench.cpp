// The main runs of a firm timed as whole processes: for each size, "newdata --firm N" makes a
// folder (the demo firm with N customers on rounds of 800 drops and a year of sales), one
// same-day start-up settles it, and each run below is the main program (or the supervisor or
// the auxiliary program) playing a script on a fresh copy of it: log in, do the run, exit.
// Prints per run and size the median seconds of the repetitions (wall and processor), the
// processor seconds above the plain log-in, the microseconds per customer (per drop of the
// round for the docket run and the import of preliminary sales) and the peak memory; the
// supervisor's runs are measured above its own log-in ("klogin"), the auxiliary program's above
// its own ("plogin"); then, per run, the cost per customer at the largest size over that at the
// smallest. The costs are processor seconds (user and system) of the process, steadier than
// wall time on a shared machine; "run cpu s" is that above the log-in's (whose password check
// alone takes about a second), per unit in "us/unit".
//
// With VIDI_BENCH_SYSCALLS=1 each run is played once more after its timed repetitions, under
// "strace -f -c" stopping at those calls only, and its flushes (fsync and fdatasync calls) are
// printed above those of its program's log-in ("flushes"); the timed repetitions run without it.
//
// Environment: VIDI_BENCH_SIZES (customers, comma-separated; "1000,5000,20000"),
// VIDI_BENCH_REPS (repetitions, 2), VIDI_BENCH_RUNS (names of the runs to time, all when unset),
// VIDI_BENCH_OUT (a folder: the data folder and the program root after the first repetition of
// each run are kept there as SIZE/RUN/data and SIZE/RUN/root, to compare what runs wrote),
// VIDI_BENCH_VEZO, VIDI_BENCH_KELDRA, VIDI_BENCH_PELLMAR and VIDI_BENCH_NEWDATA (other builds
// of the programs to time),
// VIDI_BENCH_MADE (a folder where the made folders are kept as made-SIZE and taken again when
// there). The folders are made under TMPDIR and removed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The day the folders are made on (a Friday) and the programs run on.
constexpr const char* kToday = "20240913083000";
constexpr const char* kNextWeek = "20240920083000";

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "system bench: %s\n", what.c_str());
    std::exit(1);
}

struct Timing {
    double seconds = 0;  // wall time
    double cpu = 0;      // user and system time
    long peakKb = 0;
};

// Runs a program with extra environment entries and waits: its wall time and peak memory.
Timing run(const std::vector<std::string>& args, const std::vector<std::string>& env,
           const fs::path& log) {
    std::vector<std::string> envs(env);
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0)
        die("cannot start " + args[0]);
    int status = 0;
    rusage ru{};
    ::wait4(pid, &status, 0, &ru);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        die(args[0] + " " + (args.size() > 1 ? args[1] : "") + " failed:\n" + ss.str());
    }
    const double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                       static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    return {std::chrono::duration<double>(t1 - t0).count(), cpu, ru.ru_maxrss};
}

std::string program(const char* var, const char* built) {
    const char* v = std::getenv(var);
    return v && *v ? v : built;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string item; std::getline(ss, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

const char* kLogin = "form Form1\ntype Text1 \"demo\"\npress Enter\nform menu\n";
const char* kExit = "click Mexit\n";
// The supervisor program: its password (the code file of the program root) and its menu's quit.
const char* kKeldraPassword = "Boss";
const char* kKeldraLogin = "form FirstScr\ntype Text1 \"Boss\"\npress Enter\nform Mmenu\n";
const char* kKeldraQuit = "click Command7\n";
// The auxiliary program: a user's password (every user has the folder's) and its menu's exit.
const char* kPellmarLogin = "form SuStart\ntype Text1 \"demo\"\npress Enter\nform SuppMenu\n";
const char* kPellmarExit = "click Command2\n";

// The program that plays a run.
enum class Program { Vezo, Keldra, Pellmar };

// A run: its name, what it does, the script between log-in and exit, the day it runs on,
// whether its cost is counted per drop of one round rather than per customer, and the program
// that plays it.
struct Run {
    const char* name;
    const char* what;
    const char* script;
    const char* now;
    bool perRound;
    Program program = Program::Vezo;
};

bool isLogin(const Run& r) {
    return std::string_view(r.name) == "login" || std::string_view(r.name) == "klogin" ||
           std::string_view(r.name) == "plogin";
}

const Run kRuns[] = {
    {"login", "log-in and exit on a settled folder (same day)", "", kToday, false},
    {"startup", "first daily start-up of a week (the week roll ages every customer)", "",
     kNextWeek, false},
    {"postorders", "Post Orders for Friday (every customer's standing orders)",
     "click Command1(8)\nform PostOrd\ncheck Check1(4)\nanswer OK \"Orders Posted\"\n"
     "click Command1\n",
     kToday, false},
    {"payment", "a customer payment: customer 0001's oldest open week paid in cash",
     "click Command1(4)\nform Payments\ntype Pdate \"13-09-2024\"\npress Enter\ntype Text1 \"1\"\n"
     "press Enter\nselect List2 0\nfocus TxtPinfo(1)\nanswer OK \"Information Saved!\"\n"
     "click Command1\nclick Command4\n",
     kToday, false},
    {"dailysale", "a day's sales of customer 0001: two lines saved",
     "click Command1(1)\nform Sales\ntype Sdate \"13-09-2024\"\npress Enter\ntype Scust \"1\"\n"
     "press Enter\ntype Sprod \"1\"\npress Enter\ntype Sqty \"2\"\npress Enter\n"
     "type Sprod \"2\"\npress Enter\ntype Sqty \"1\"\npress Enter\n"
     "answer OK \"Information Saved!\"\nclick Command5\nclick Command7\n",
     kToday, false},
    {"invweekly", "invoice run, weekly basis, week to 08-09-2024 (weekly and fortnightly)",
     "click Command17\nform Reports\nclick Command1(0)\nform Invoice\ntype Text5 \"0000\"\n"
     "type Text6 \"ZZZZ\"\ntype FromRound \"0\"\ntype Text2 \"99\"\ntype Idate \"08-09-2024\"\n"
     "click Command1\nexpect focus Command2\nclick Command3\nform Reports\nclick Command2\n",
     kToday, false},
    {"invmonthly", "invoice run, month on a daily basis, August 2024 (monthly customers)",
     "click Command17\nform Reports\nclick Command1(0)\nform Invoice\nclick Option4\n"
     "type Text5 \"0000\"\ntype Text6 \"ZZZZ\"\ntype FromRound \"0\"\ntype Text2 \"99\"\n"
     "type Idate \"31-08-2024\"\nclick Command1\nexpect focus Command2\nclick Command3\n"
     "form Reports\nclick Command2\n",
     kToday, false},
    {"statements", "customer statements of August 2024, every customer (chronological)",
     "click Command17\nform Reports\nclick Command1(2)\nform CustTran\ntype Text4 \"0000\"\n"
     "type Text1(0) \"01-08-2024\"\ntype Text1(1) \"31-08-2024\"\nclick Check2(5)\n"
     "click Option1\ncheck Check1(2)\nclick Command1\nclick Command3\nform Reports\n"
     "click Command2\n",
     kToday, false},
    {"trialbal", "customer list: trial balance",
     "click Command17\nform Reports\nclick Command1(1)\nform CustList\nclick Command1\n"
     "expect focus Command2\nclick Command3\nform Reports\nclick Command2\n",
     kToday, false},
    {"agedbal", "customer list: aged balances",
     "click Command17\nform Reports\nclick Command1(1)\nform CustList\nclick Option7(5)\n"
     "click Command1\nclick Command3\nform Reports\nclick Command2\n",
     kToday, false},
    {"saleanal", "sales analysis by product over a year (14-09-2023 to 12-09-2024)",
     "click Command17\nform Reports\nclick Command4(0)\nform SaleAnal\n"
     "type Text1(0) \"14-09-2023\"\ntype Text1(1) \"12-09-2024\"\ncheck Check1(0)\n"
     "click Command1\nexpect focus Command2\nclick Command3\nform Reports\nclick Command2\n",
     kToday, false},
    {"dockets", "delivery dockets of round 3 for 12-09-2024 (800 drops)",
     "click Command17\nform Reports\nclick Command7(2)\nform DelivDkt\ntype Text1 \"3\"\n"
     "type Text5 \"0000\"\ntype Text6 \"ZZZZ\"\ntype Text4 \"12-09-2024\"\nclick Command1\n"
     "expect focus Command2\nclick Command3\nform Reports\nclick Command2\n",
     kToday, true},
    {"download",
     "hand-held download files of every round for Saturday (no sales files: those take one "
     "round)",
     "click Command28\nform Handheld\nclick Command2\nform Download\ntype Text1 \"0\"\n"
     "select Combo1 5\ncheck Check1(5) 0\ncheck Check1(7) 0\ncheck Check1(9) 0\n"
     "answer OK \"Operation complete!\"\nclick Command1\nclick Command2\n"
     "expect form Handheld\nclick Command6\n",
     kToday, false},
    {"klogin", "Keldra: password and quit on a settled folder (the base of Keldra's runs)", "",
     kToday, false, Program::Keldra},
    {"cperiod", "Keldra: Close Period of the week to 01-09-2024 (every customer's closing)",
     "click Command8\nform CPeriod\nanswer Yes \"No users should be on system!  Continue?\"\n"
     "answer OK \"Period(s) have been updated!\"\nclick Command1\n",
     kToday, false, Program::Keldra},
    {"reindex", "Keldra: Rebuild Indexes of every table",
     "click Command5\nform Util\n"
     "answer OK \"About to Rebuild Files..\\rNo other users can be on system!\"\nclick Command3\n"
     "expect text Label2 \"Status:   \\r Rebuild Complete.\"\nclick Command5\nexpect form Mmenu\n",
     kToday, false, Program::Keldra},
    {"readjust", "Keldra: Readjust Data, every customer's balance and ageing",
     "click Command5\nform Util\nclick Command4\nform Readjust\n"
     "answer Yes \"No Users Should be on System!\\rContinue?\"\n"
     "answer OK \"Operation(s) Completed Successfully!\"\nclick Command1\nclick Command2\n"
     "expect form Util\nclick Command5\nexpect form Mmenu\n",
     kToday, false, Program::Keldra},
    {"ledger", "Keldra: Readjust Data, the general ledger rebuilt from the year's records",
     "click Command5\nform Util\nclick Command4\nform Readjust\nselect List1 0\nselect List1 1\n"
     "answer Yes \"No Users Should be on System!\\rContinue?\"\nanswer OK \"Operation Complete!\"\n"
     "answer OK \"Operation(s) Completed Successfully!\"\nclick Command1\nclick Command2\n"
     "expect form Util\nclick Command5\nexpect form Mmenu\n",
     kToday, false, Program::Keldra},
    {"plogin", "Pellmar: log-in and exit on a settled folder (the base of Pellmar's runs)", "",
     kToday, false, Program::Pellmar},
    {"import", "Pellmar: import of round 3's preliminary sales of 12-09-2024 into its sales",
     "click Command1(8)\nform ImportPrelim\ntype Text1(0) \"12-09-2024\"\npress Enter\n"
     "select List1 0\nselect List1 3\nanswer Yes \"Preliminary Sales for selected rounds on "
     "12-09-2024 will be imported to sales on 12-09-2024.  Proceed?\"\n"
     "answer OK \"Sales have been imported\"\nclick Command1\nclick Command2\nform SuppMenu\n",
     kToday, true, Program::Pellmar},
    {"emailed", "Pellmar: e-mailed invoices of the week to 13-09-2024 (every fourth customer)",
     "click Command17\nform PDFinvoice\ntype Text1(5) \"13092024\"\npress Enter\nclick Command1\n"
     "click Command2\nform Printing\nclick Command1\nexpect form PDFinvoice\nclick Command3\n"
     "form SuppMenu\n",
     kToday, false, Program::Pellmar},
};

// The flushes (fsync and fdatasync calls) of "strace -c" output.
long flushesOf(const fs::path& summary) {
    std::ifstream in(summary);
    long n = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        if (words.size() >= 5 && (words.back() == "fsync" || words.back() == "fdatasync"))
            n += std::atol(words[3].c_str());
    }
    return n;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
    const std::string vezo = program("VIDI_BENCH_VEZO", VIDI_VEZO);
    const std::string keldra = program("VIDI_BENCH_KELDRA", VIDI_KELDRA);
    const std::string pellmar = program("VIDI_BENCH_PELLMAR", VIDI_PELLMAR);
    const std::string newdata = program("VIDI_BENCH_NEWDATA", VIDI_NEWDATA);
    const char* sizesVar = std::getenv("VIDI_BENCH_SIZES");
    const char* repsVar = std::getenv("VIDI_BENCH_REPS");
    const char* runsVar = std::getenv("VIDI_BENCH_RUNS");
    const char* outVar = std::getenv("VIDI_BENCH_OUT");
    const char* keptVar = std::getenv("VIDI_BENCH_MADE");
    const char* syscallsVar = std::getenv("VIDI_BENCH_SYSCALLS");
    const bool syscalls = syscallsVar && std::string_view(syscallsVar) == "1";
    std::vector<long> sizes;
    for (const std::string& s : split(sizesVar && *sizesVar ? sizesVar : "1000,5000,20000"))
        sizes.push_back(std::atol(s.c_str()));
    const int reps = std::max(1, repsVar && *repsVar ? std::atoi(repsVar) : 2);
    const std::vector<std::string> only = split(runsVar ? runsVar : "");
    auto chosen = [&](const Run& r) {
        return isLogin(r) || only.empty() ||
               std::find(only.begin(), only.end(), r.name) != only.end();
    };

    const fs::path tmp = fs::temp_directory_path() / ("system-bench-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const fs::path log = tmp / "run.log";
    std::map<std::string, std::map<long, double>> perCust;  // run, size: microseconds
    std::printf("%-11s %7s %9s %9s %9s %10s %9s %8s  %s\n", "run", "size", "wall s", "cpu s",
                "run cpu s", "us/unit", "peak MB", "flushes", "unit");
    for (long n : sizes) {
        const fs::path made = (keptVar && *keptVar ? fs::path(keptVar) : tmp) /
                              ("made-" + std::to_string(n));
        if (keptVar && *keptVar && fs::exists(made / "customer.dbf")) {
            std::printf("(%s as made before)\n", made.c_str());
        } else {
            run({newdata, "--firm", std::to_string(n), "--password", "demo", made.string()},
                {"VIDI_NOW=" + std::string(kToday)}, log);
            // Settles the folder: the same-day start-up every run below begins from.
            const fs::path script = tmp / "settle.script";
            std::ofstream(script) << kLogin << kExit;
            fs::create_directories(tmp / "root" / "vidi32" / "xfer");
            run({vezo, script.string()},
                {"KVENV=" + made.string() + "/", "VIDI_NOW=" + std::string(kToday),
                 "VIDI_ROOT=" + (tmp / "root").string()},
                log);
        }
        // The processor seconds and flushes of each program's log-in.
        std::map<Program, double> loginCpu;
        std::map<Program, long> loginFlushes;
        for (const Run& r : kRuns) {
            if (!chosen(r)) continue;
            const fs::path script = tmp / (std::string(r.name) + ".script");
            switch (r.program) {
                case Program::Vezo:
                    std::ofstream(script) << kLogin << r.script << (*r.script ? "form menu\n" : "")
                                          << kExit;
                    break;
                case Program::Keldra:
                    std::ofstream(script) << kKeldraLogin << r.script << kKeldraQuit;
                    break;
                case Program::Pellmar:
                    std::ofstream(script) << kPellmarLogin << r.script << kPellmarExit;
                    break;
            }
            const std::string& exe = r.program == Program::Keldra    ? keldra
                                     : r.program == Program::Pellmar ? pellmar
                                                                     : vezo;
            const fs::path d = tmp / "run", root = tmp / "root";
            // A fresh copy of the made folder and an empty program root.
            auto fresh = [&] {
                fs::remove_all(d);
                fs::remove_all(root);
                fs::copy(made, d, fs::copy_options::recursive);
                // The program root "c:\\" maps to, with the hand-held exchange folder.
                fs::create_directories(root / "vidi32" / "xfer");
                // The supervisor's code file: the password shifted, then the terminator.
                std::string code = kKeldraPassword;
                for (char& c : code) c = static_cast<char>(static_cast<unsigned char>(c) + 127);
                std::ofstream(root / "vidi32" / "code.txt", std::ios::binary) << code << "\xFF\r\n";
            };
            const std::vector<std::string> env = {"KVENV=" + d.string() + "/",
                                                  "VIDI_NOW=" + std::string(r.now),
                                                  "VIDI_ROOT=" + root.string()};
            std::vector<double> times, cpus;
            long peak = 0;
            for (int k = 0; k < reps; ++k) {
                fresh();
                const Timing t = run({exe, script.string()}, env, log);
                times.push_back(t.seconds);
                cpus.push_back(t.cpu);
                peak = std::max(peak, t.peakKb);
                if (k == 0 && outVar && *outVar) {
                    const fs::path keep = fs::path(outVar) / std::to_string(n) / r.name;
                    fs::remove_all(keep);
                    fs::create_directories(keep);
                    fs::copy(d, keep / "data", fs::copy_options::recursive);
                    fs::copy(root, keep / "root", fs::copy_options::recursive);
                }
            }
            // The flushes, counted in a repetition of their own so the timed ones run bare.
            long flushes = -1;
            if (syscalls) {
                fresh();
                const fs::path counts = tmp / "strace.txt";
                run({"/usr/bin/strace", "-f", "-c", "--seccomp-bpf", "-e", "trace=fsync,fdatasync",
                     "-o", counts.string(), exe, script.string()},
                    env, log);
                flushes = flushesOf(counts);
            }
            const double med = median(times), cpu = median(cpus);
            const bool base = isLogin(r);
            if (base) {
                loginCpu[r.program] = cpu;
                loginFlushes[r.program] = flushes;
            }
            const double own = base ? cpu : std::max(0.0, cpu - loginCpu[r.program]);
            const long ownFlushes =
                base || flushes < 0 ? flushes : flushes - std::max(0L, loginFlushes[r.program]);
            const long units = r.perRound ? 800 : n;
            const double us = own * 1e6 / static_cast<double>(units);
            perCust[r.name][n] = us;
            const std::string flushText = ownFlushes < 0 ? "-" : std::to_string(ownFlushes);
            std::printf("%-11s %7ld %9.3f %9.3f %9.3f %10.1f %9.1f %8s  %s\n", r.name, n, med, cpu,
                        own, us, static_cast<double>(peak) / 1024, flushText.c_str(),
                        r.perRound ? "drop" : "customer");
            std::fflush(stdout);
        }
        if (!(keptVar && *keptVar)) fs::remove_all(made);
    }
    if (sizes.size() > 1) {
        std::printf("\n%-11s %s %ld / %ld\n", "run", "cost per unit ratio", sizes.back(),
                    sizes.front());
        for (const Run& r : kRuns) {
            auto it = perCust.find(r.name);
            if (it == perCust.end()) continue;
            const double a = it->second[sizes.front()], b = it->second[sizes.back()];
            std::printf("%-11s %6.2f\n", r.name, a > 0 ? b / a : 0.0);
        }
    }
    std::printf("\nruns:\n");
    for (const Run& r : kRuns)
        if (chosen(r)) std::printf("  %-11s %s\n", r.name, r.what);
    fs::remove_all(tmp);
    return 0;
}
