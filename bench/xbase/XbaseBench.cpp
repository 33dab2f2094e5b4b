// The xBase engine beside SQLite on one table of sales lines: 68-character records with the
// seven tags of the sales-line table, and the same seven indexes in SQLite. Each engine runs in
// a process of its own (this program starts itself once per engine and phase, the two engines
// in turn), so that neither shares caches, memory or a heap with the other. Writes the files of
// both engines into a temporary folder and removes it at the end.
//
// Phases, each a process: fill (the table without indexes, in batches), build (the seven
// indexes from the filled table), ops (append one commit per call, append in batches, seek by a
// full key, prefix seek and walk 50, rewrite changing one key, a save flushed to disk), rebuild
// (every index again; before it, the first seek on a copy of the files made as cp -a makes it,
// which proves the copy's index against its records once, and the next program's). A walk runs in a
// read stretch of its own, as the programs' walks do. Prints the time per operation of each engine,
// the ratio engine / SQLite, the peak memory of each phase's process and the file sizes. The ops
// phase of the engine also times a save of five tables under the update lock (a sales line
// appended, a record rewritten in each of four smaller tables, the lock released with its flush),
// as the programs save; it has no SQLite counterpart.
//
// With VIDI_BENCH_SYSCALLS=1 the system calls of each operation are counted too, after the
// timed phases: the ops phase is run once more for each operation alone (VIDI_BENCH_OPS, a comma
// list of the operations to run; "none" runs none) under "strace -f -c", and once with none,
// and the difference is divided by the operation's calls.
//
// "xbase_bench --save-behind-copy FOLDER": a save of one program behind another program's first
// use of a copied data folder (below, saveBehindCopy). The engine only.
//
// Rows: VIDI_BENCH_ROWS, a comma list (default "100000,1000000,4000000"). SQLite runs in WAL
// mode with synchronous=OFF (the engine writes through without flushing), a 64 MB page cache
// and its files mapped, as the engine maps its index pages. Keys are made before the clock
// starts; both walks are checked to return the same rows, both rewrites change the value.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/xbase/Engine.h"
#include "platform/xbase/ReadStretch.h"
#include "shared/postings/UpdateLock.h"

namespace fs = std::filesystem;

namespace {

// CUSTCODE 4, DATE 8, PRODCODE 4, TRUCK 2, PAID 1, INVOICE_CO 1, QTY 8, PRICE 8, AMOUNT 10,
// OTHER 21: 67 characters after the deletion flag.
const std::vector<xb::Field> kFields = {
    {"CUSTCODE", 'C', 4}, {"DATE", 'C', 8},       {"PRODCODE", 'C', 4}, {"TRUCK", 'C', 2},
    {"PAID", 'C', 1},     {"INVOICE_CO", 'C', 1}, {"QTY", 'C', 8},      {"PRICE", 'C', 8},
    {"AMOUNT", 'C', 10},  {"OTHER", 'C', 21}};
const std::vector<xb::TagDef> kTags = {
    {"CCODE", "CUSTCODE+DATE+PRODCODE+TRUCK", ".NOT.DELETED()"},
    {"CPAID", "CUSTCODE+PAID+DATE", ".NOT.DELETED()"},
    {"PCODE", "PRODCODE+DATE", ".NOT.DELETED()"},
    {"INVCON", "INVOICE_CO+DATE+CUSTCODE+PRODCODE", ".NOT.DELETED()"},
    {"CUSTPRODDT", "CUSTCODE+PRODCODE+DATE", ".NOT.DELETED()"},
    {"INVCONC", "INVOICE_CO+PRODCODE+DATE", ".NOT.DELETED()"},
    {"TCODE", "CUSTCODE+DATE+TRUCK+PRODCODE", ".NOT.DELETED()"}};
const char* kSqlIndexes[] = {"CREATE INDEX ccode ON inv(custcode,date,prodcode,truck)",
                             "CREATE INDEX cpaid ON inv(custcode,paid,date)",
                             "CREATE INDEX pcode ON inv(prodcode,date)",
                             "CREATE INDEX invcon ON inv(invoice_co,date,custcode,prodcode)",
                             "CREATE INDEX custproddt ON inv(custcode,prodcode,date)",
                             "CREATE INDEX invconc ON inv(invoice_co,prodcode,date)",
                             "CREATE INDEX tcode ON inv(custcode,date,truck,prodcode)"};

// One sales line: the fields the keys use and the record string.
struct Line {
    char cust[5], date[9], prod[5], truck[3], paid[2], inv[2];
    std::string rec;
};

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The same pseudo-random line for a given number in both engines.
Line lineOf(long i) {
    std::uint64_t g = mix(static_cast<std::uint64_t>(i));
    auto take = [&](unsigned m) {
        unsigned v = static_cast<unsigned>(g % m);
        g = mix(g);
        return v;
    };
    Line l;
    std::snprintf(l.cust, sizeof l.cust, "%04u", 1 + take(2000));
    unsigned day = take(365);
    std::snprintf(l.date, sizeof l.date, "2024%02u%02u", 1 + day / 31 % 12, 1 + day % 28);
    std::snprintf(l.prod, sizeof l.prod, "%04u", 1 + take(200));
    std::snprintf(l.truck, sizeof l.truck, "%02u", 1 + take(20));
    std::snprintf(l.paid, sizeof l.paid, "%u", take(2));
    std::snprintf(l.inv, sizeof l.inv, "%c", take(2) ? 'I' : 'C');
    l.rec = " ";
    l.rec += l.cust, l.rec += l.date, l.rec += l.prod, l.rec += l.truck, l.rec += l.paid,
        l.rec += l.inv;
    l.rec += "  1.0000  2.3500      2.35";
    l.rec.resize(68, ' ');
    return l;
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "bench: %s\n", what.c_str());
    std::exit(1);
}

// What a phase prints for the driver: "op NAME MICROSECONDS", "calls NAME COUNT",
// "check NAME VALUE", "peak KB", "size BYTES".
void op(const char* name, double secs, long n) {
    std::printf("op %s %.4f\ncalls %s %ld\n", name, secs * 1e6 / static_cast<double>(std::max(1L, n)),
                name, n);
}

// Whether the ops phase runs the operation: every one unless VIDI_BENCH_OPS names some.
bool wanted(const char* name) {
    const char* v = std::getenv("VIDI_BENCH_OPS");
    if (!v || !*v) return true;
    const std::string list = std::string(",") + v + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
}

// ---- the engine ---------------------------------------------------------------------------

struct Xbase {
    xb::Engine eng;
    xb::Table* t = nullptr;
    std::string path;
    explicit Xbase(const fs::path& dir, bool withIndex) : path((dir / "invprod").string()) {
        eng.setAutoOpen(withIndex);
        t = eng.open(path);
        if (!t) die("engine open: " + eng.errorText());
    }
    void put(const std::string& rec) { std::memcpy(t->buffer(), rec.data(), rec.size()); }
};

// ---- SQLite -------------------------------------------------------------------------------

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const fs::path& dir) {
        if (sqlite3_open((dir / "invprod.sqlite").string().c_str(), &db) != SQLITE_OK)
            die("sqlite open");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=OFF");
        exec("PRAGMA cache_size=-65536");
        exec("PRAGMA mmap_size=17179869184");
    }
    ~Sqlite() { sqlite3_close(db); }
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
            die(std::string("sqlite: ") + sql + ": " + (err ? err : ""));
    }
    sqlite3_stmt* prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            die(std::string("sqlite: ") + sql + ": " + sqlite3_errmsg(db));
        return s;
    }
    static void bind(sqlite3_stmt* s, int i, const char* v) {
        sqlite3_bind_text(s, i, v, -1, SQLITE_TRANSIENT);
    }
    static void insert(sqlite3_stmt* s, const Line& l) {
        bind(s, 1, l.cust), bind(s, 2, l.date), bind(s, 3, l.prod), bind(s, 4, l.truck);
        bind(s, 5, l.paid), bind(s, 6, l.inv);
        std::string rest = l.rec.substr(21);
        bind(s, 7, rest.c_str());
        if (sqlite3_step(s) != SQLITE_DONE) die("insert failed");
        sqlite3_reset(s);
    }
};

const char* kInsert = "INSERT INTO inv VALUES(' ',?,?,?,?,?,?,?)";

// ---- phases -------------------------------------------------------------------------------

void fill(const std::string& engine, const fs::path& dir, long n) {
    const long batch = 10000;
    if (engine == "xbase") {
        xb::Engine e;
        if (e.createTable((dir / "invprod").string(), kFields) != 0) die(e.errorText());
        Xbase x(dir, false);
        for (long i = 0; i < n; ++i) {
            x.put(lineOf(i).rec);
            if (x.t->append() != 0) die("append: " + x.eng.errorText());
            if ((i + 1) % batch == 0) xb::flushChanges();
        }
        xb::flushChanges();
    } else {
        Sqlite s(dir);
        s.exec(
            "CREATE TABLE inv(del TEXT, custcode TEXT, date TEXT, prodcode TEXT, truck TEXT,"
            " paid TEXT, invoice_co TEXT, rest TEXT)");
        sqlite3_stmt* ins = s.prep(kInsert);
        s.exec("BEGIN");
        for (long i = 0; i < n; ++i) {
            Sqlite::insert(ins, lineOf(i));
            if ((i + 1) % batch == 0) s.exec("COMMIT"), s.exec("BEGIN");
        }
        s.exec("COMMIT");
        sqlite3_finalize(ins);
    }
}

void build(const std::string& engine, const fs::path& dir) {
    double t0 = now();
    if (engine == "xbase") {
        Xbase x(dir, false);
        if (!x.t->createIndex(x.path, kTags)) die("create index: " + x.eng.errorText());
    } else {
        Sqlite s(dir);
        for (const char* q : kSqlIndexes) s.exec(q);
    }
    op("build_indexes", now() - t0, 1);
}

// The first seek on a copy of the table and its index made as cp -a makes it (new files, the
// old times): the engine compares every entry of every tag with its record once, then dates the
// index; the second program's first seek on the same copy (nothing left to prove), for the
// difference. The engine only: SQLite keeps no times to prove.
void proveCopy(const fs::path& dir) {
    const fs::path copy = dir / "copy";
    fs::create_directories(copy);
    for (const char* name : {"invprod.dbf", "invprod.vdx"}) {
        fs::copy_file(dir / name, copy / name, fs::copy_options::overwrite_existing);
        fs::last_write_time(copy / name, fs::last_write_time(dir / name));
    }
    for (const char* name : {"seek_copy_proven", "seek_copy_after"}) {
        const double t0 = now();
        Xbase x(copy, true);
        x.t->select(x.t->tag("CCODE"));
        if (x.t->seek("0001") < 0) die(std::string(name) + ": " + x.eng.errorText());
        op(name, now() - t0, 1);
    }
    fs::remove_all(copy);
}

void rebuild(const std::string& engine, const fs::path& dir) {
    if (engine == "xbase") proveCopy(dir);
    double t0 = now();
    if (engine == "xbase") {
        Xbase x(dir, true);
        if (x.t->reindex() != 0) die("reindex: " + x.eng.errorText());
    } else {
        Sqlite s(dir);
        s.exec("REINDEX inv");
    }
    op("rebuild_indexes", now() - t0, 1);
}

// The four smaller tables of a save beside the sales lines (customer, product stock, ledger,
// summary in shape): 2000 records of 40 characters, two tags each.
const std::vector<xb::Field> kSmallFields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}, {"AMOUNT", 'C', 15}};
const std::vector<xb::TagDef> kSmallTags = {{"CODE", "CODE", ""},
                                            {"NAME", "NAME+CODE", ".NOT.DELETED()"}};
constexpr int kSmallRows = 2000;

std::vector<xb::Table*> smallTables(xb::Engine& eng, const fs::path& dir) {
    std::vector<xb::Table*> out;
    for (const char* name : {"customer", "product", "genled", "summary"}) {
        const std::string p = (dir / name).string();
        if (!fs::exists(p + ".dbf")) {
            if (eng.createTable(p, kSmallFields) != 0) die(eng.errorText());
            xb::Table* t = eng.open(p);
            if (!t) die(eng.errorText());
            for (int i = 0; i < kSmallRows; ++i) {
                char rec[64];
                std::snprintf(rec, sizeof rec, " %04dNAME%016d%15.2f", i, i * 7 % kSmallRows, 0.0);
                std::memcpy(t->buffer(), rec, 40);
                if (t->append() != 0) die(eng.errorText());
            }
            if (!t->createIndex(p, kSmallTags)) die(eng.errorText());
            xb::flushChanges();
            eng.close(t);
        }
        xb::Table* t = eng.open(p);
        if (!t || t->indexes().empty()) die("open " + p);
        out.push_back(t);
    }
    return out;
}

void ops(const std::string& engine, const fs::path& dir, long n) {
    const long probes = std::max(1000L, std::min(n / 5, 100000L));
    const long walks = std::max(200L, probes / 20);
    const long appends = std::clamp(n / 20, 2000L, 20000L);
    const long saves = 200;
    // Keys, records and record numbers made before any clock starts.
    std::vector<Line> probe(static_cast<std::size_t>(probes)),
        walk(static_cast<std::size_t>(walks));
    std::vector<long> recs(static_cast<std::size_t>(probes));
    for (long i = 0; i < probes; ++i) {
        probe[i] = lineOf(static_cast<long>(mix(i + 7) % n));
        recs[i] = 1 + static_cast<long>(mix(i + 9) % n);
    }
    for (long i = 0; i < walks; ++i) walk[i] = lineOf(static_cast<long>(mix(i + 8) % n));
    std::vector<Line> add(static_cast<std::size_t>(2 * appends + saves));
    for (std::size_t i = 0; i < add.size(); ++i) add[i] = lineOf(n + static_cast<long>(i));
    std::uint64_t walkSum = 0, seekSum = 0;

    if (engine == "xbase") {
        Xbase x(dir, true);
        xb::Table* t = x.t;
        t->select(t->tag("CCODE"));
        double t0 = 0;
        if (wanted("seek_full_key")) {
            t0 = now();
            for (long i = 0; i < probes; ++i) {
                const Line& l = probe[i];
                std::string key = std::string(l.cust) + l.date + l.prod + l.truck;
                if (t->seek(key) != 0) die("seek missed");
                seekSum += static_cast<std::uint64_t>(t->recNo());
            }
            op("seek_full_key", now() - t0, probes);
        }
        if (wanted("seek_prefix_walk50")) {
            t0 = now();
            for (long i = 0; i < walks; ++i) {
                const xb::ReadStretch stretch;  // each walk keeps the table's read lock
                int rc = t->seek(walk[i].cust);
                for (int k = 0; k < 50 && rc == 0; ++k) {
                    walkSum = walkSum * 31 + static_cast<std::uint64_t>(t->recNo());
                    if (k < 49) rc = t->skip(1);
                }
            }
            op("seek_prefix_walk50", now() - t0, walks);
        }
        if (wanted("rewrite_one_key")) {
            t0 = now();
            for (long i = 0; i < probes; ++i) {
                if (t->go(recs[i]) != 0) die("go failed");
                char* b = t->buffer();
                b[19] = b[19] == '1' ? '0' : '1';  // PAID: one key (tag CPAID) changes
                if (t->write(recs[i]) != 0) die("write failed");
            }
            op("rewrite_one_key", now() - t0, probes);
        }
        if (wanted("append_each")) {
            t0 = now();
            for (long i = 0; i < appends; ++i) {
                x.put(add[i].rec);
                if (t->append() != 0) die("append failed");
            }
            op("append_each", now() - t0, appends);
        }
        if (wanted("append_batched")) {
            t0 = now();
            for (long i = appends; i < 2 * appends; ++i) {
                x.put(add[i].rec);
                if (t->append() != 0) die("append failed");
            }
            xb::flushChanges();
            op("append_batched", now() - t0, appends);
        }
        if (wanted("save_flushed")) {
            t0 = now();
            for (long i = 2 * appends; i < 2 * appends + saves; ++i) {
                x.put(add[i].rec);
                if (t->append() != 0 || xb::flushChanges() != 0) die("save failed");
            }
            op("save_flushed", now() - t0, saves);
        }
        // Saves of five tables under the update lock.
        std::vector<xb::Table*> small = smallTables(x.eng, dir);
        const std::string folder = dir.string() + "/";
        if (wanted("save_5_tables_locked")) {
            t0 = now();
            for (long i = 0; i < saves; ++i) {
                shared::UpdateLock lock(folder);
                if (!lock) die("update lock: " + lock.Error());
                x.put(add[static_cast<std::size_t>(i)].rec);
                if (t->append() != 0) die("append failed");
                for (std::size_t k = 0; k < small.size(); ++k) {
                    long rec = 1 + static_cast<long>(mix(static_cast<std::uint64_t>(i * 5 + k)) % kSmallRows);
                    if (small[k]->go(rec) != 0) die("go failed");
                    char amount[16];
                    std::snprintf(amount, sizeof amount, "%15.2f", double(i));
                    std::memcpy(small[k]->buffer() + 25, amount, 15);
                    if (k == 0) small[k]->buffer()[5] = small[k]->buffer()[5] == 'N' ? 'M' : 'N';
                    if (small[k]->write(rec) != 0) die("write failed");
                }
                lock.Release();
            }
            op("save_5_tables_locked", now() - t0, saves);
        }
    } else {
        Sqlite s(dir);
        sqlite3_stmt* seek = s.prep(
            "SELECT rowid,* FROM inv WHERE custcode=? AND date=? AND prodcode=? AND truck=? "
            "ORDER BY custcode,date,prodcode,truck,rowid LIMIT 1");
        sqlite3_stmt* wk = s.prep(
            "SELECT rowid,* FROM inv WHERE custcode>=? ORDER BY custcode,date,prodcode,truck,rowid "
            "LIMIT 50");
        sqlite3_stmt* upd =
            s.prep("UPDATE inv SET paid=CASE paid WHEN '1' THEN '0' ELSE '1' END WHERE rowid=?");
        sqlite3_stmt* ins = s.prep(kInsert);
        double t0 = 0;
        if (wanted("seek_full_key")) {
            t0 = now();
            for (long i = 0; i < probes; ++i) {
                const Line& l = probe[i];
                Sqlite::bind(seek, 1, l.cust), Sqlite::bind(seek, 2, l.date);
                Sqlite::bind(seek, 3, l.prod), Sqlite::bind(seek, 4, l.truck);
                if (sqlite3_step(seek) != SQLITE_ROW) die("seek missed");
                seekSum += static_cast<std::uint64_t>(sqlite3_column_int64(seek, 0));
                sqlite3_reset(seek);
            }
            op("seek_full_key", now() - t0, probes);
        }
        if (wanted("seek_prefix_walk50")) {
            t0 = now();
            for (long i = 0; i < walks; ++i) {
                Sqlite::bind(wk, 1, walk[i].cust);
                while (sqlite3_step(wk) == SQLITE_ROW)
                    walkSum = walkSum * 31 + static_cast<std::uint64_t>(sqlite3_column_int64(wk, 0));
                sqlite3_reset(wk);
            }
            op("seek_prefix_walk50", now() - t0, walks);
        }
        if (wanted("rewrite_one_key")) {
            t0 = now();
            for (long i = 0; i < probes; ++i) {
                sqlite3_bind_int64(upd, 1, recs[i]);
                if (sqlite3_step(upd) != SQLITE_DONE || sqlite3_changes(s.db) != 1)
                    die("update failed");
                sqlite3_reset(upd);
            }
            op("rewrite_one_key", now() - t0, probes);
        }
        if (wanted("append_each")) {
            t0 = now();
            for (long i = 0; i < appends; ++i) Sqlite::insert(ins, add[i]);
            op("append_each", now() - t0, appends);
        }
        if (wanted("append_batched")) {
            t0 = now();
            s.exec("BEGIN");
            for (long i = appends; i < 2 * appends; ++i) Sqlite::insert(ins, add[i]);
            s.exec("COMMIT");
            op("append_batched", now() - t0, appends);
        }
        if (wanted("save_flushed")) {
            s.exec("PRAGMA synchronous=FULL");
            t0 = now();
            for (long i = 2 * appends; i < 2 * appends + saves; ++i) Sqlite::insert(ins, add[i]);
            op("save_flushed", now() - t0, saves);
        }
        for (auto* st : {seek, wk, upd, ins}) sqlite3_finalize(st);
    }
    std::printf("check seeks %llu\ncheck walks %llu\n", static_cast<unsigned long long>(seekSum),
                static_cast<unsigned long long>(walkSum));
}

std::uintmax_t filesOf(const std::string& engine, const fs::path& dir) {
    std::uintmax_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        bool sq = name.find("sqlite") != std::string::npos;
        if (sq == (engine == "sqlite")) n += e.file_size();
    }
    return n;
}

// Runs one phase of one engine in a child process and reads what it printed.
// wrap goes before the command (variables, a tracer).
std::map<std::string, std::string> runPhase(const char* self, const std::string& phase,
                                            const std::string& engine, const fs::path& dir,
                                            long n, const std::string& wrap = "") {
    std::string cmd = wrap + std::string(self) + " --phase " + phase + " " + engine + " " +
                      dir.string() + " " + std::to_string(n);
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) die("cannot start " + cmd);
    std::map<std::string, std::string> out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char kind[32], name[64], value[64];
        if (std::sscanf(line, "%31s %63s %63s", kind, name, value) == 3)
            out[std::string(kind) + " " + name] = value;
        else if (std::sscanf(line, "%31s %63s", kind, value) == 2)
            out[kind] = value;
    }
    if (::pclose(p) != 0) die(cmd + " failed");
    return out;
}

// The calls of each system call in "strace -c" output, and "total".
std::map<std::string, long> straceCounts(const fs::path& file) {
    std::map<std::string, long> out;
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) die("no strace output in " + file.string());
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        // % time, seconds, usecs/call, calls, [errors], syscall
        std::vector<std::string> w;
        for (char* tok = std::strtok(line, " \t\n"); tok; tok = std::strtok(nullptr, " \t\n"))
            w.emplace_back(tok);
        if (w.size() < 5 || !std::isdigit(static_cast<unsigned char>(w[0][0]))) continue;
        out[w.back()] += std::atol(w[3].c_str());
    }
    std::fclose(f);
    return out;
}

// The system calls per call of each operation of the ops phase: the phase run with that
// operation alone, less the phase run with none, over the operation's calls. Text for a table
// cell: the total and the calls that make up most of it.
std::map<std::string, std::string> syscallsPerCall(const char* self, const std::string& engine,
                                                   const fs::path& dir, long n,
                                                   const std::vector<std::string>& opNames) {
    const fs::path file = dir / "strace.txt";
    auto traced = [&](const std::string& which, std::map<std::string, std::string>* out) {
        auto r = runPhase(self, "ops", engine, dir, n,
                          "VIDI_BENCH_OPS=" + which + " strace -f -c -o " + file.string() + " ");
        if (out) *out = r;
        auto c = straceCounts(file);
        fs::remove(file);
        return c;
    };
    const auto base = traced("none", nullptr);
    std::map<std::string, std::string> cells;
    for (const std::string& name : opNames) {
        std::map<std::string, std::string> printed;
        const auto c = traced(name, &printed);
        const long calls = std::atol(printed["calls " + name].c_str());
        if (calls <= 0) continue;
        auto per = [&](const std::string& k) {
            const auto a = c.find(k), b = base.find(k);
            return double((a == c.end() ? 0 : a->second) - (b == base.end() ? 0 : b->second)) /
                   double(calls);
        };
        std::vector<std::pair<double, std::string>> parts;
        for (const auto& [k, v] : c)
            if (k != "total" && per(k) >= 0.05) parts.emplace_back(per(k), k);
        std::sort(parts.rbegin(), parts.rend());
        char buf[256];
        std::snprintf(buf, sizeof buf, "%.1f", per("total"));
        std::string cell = buf;
        for (std::size_t i = 0; i < parts.size() && i < 4; ++i) {
            std::snprintf(buf, sizeof buf, "%s %s %.1f", i ? "," : ":", parts[i].second.c_str(),
                          parts[i].first);
            cell += buf;
        }
        cells[name] = cell;
    }
    return cells;
}

std::vector<long> rowCounts() {
    const char* v = std::getenv("VIDI_BENCH_ROWS");
    std::string s = v && *v ? v : "100000,1000000,4000000";
    std::vector<long> r;
    for (std::size_t at = 0; at < s.size();) {
        std::size_t c = s.find(',', at);
        long n = std::atol(s.substr(at, c - at).c_str());
        if (n > 0) r.push_back(n);
        at = c == std::string::npos ? s.size() : c + 1;
    }
    return r;
}

// A save behind the first use of a copied folder: FOLDER (a data folder made by newdata) copied
// as cp -a copies it (new files, the times kept), so that every index is in doubt. One program
// opens three tables of the copy (customer, cpayment, payinv: what a save of a customer's
// payment touches first) and uses them, proving their indexes; then another program opens every
// other table of the copy and seeks once on each (its first use: each index proven against its
// records), while the first saves in turn, each save a rewrite of a record of each of its tables
// under the update lock, as a save of the programs is (at least 20 saves, the last after the
// first use if it ended sooner). Prints the first use's time, the saves' longest and median
// times, and the same on the folder once nothing is left to prove.
int saveBehindCopy(const fs::path& folder) {
    const fs::path copy = fs::temp_directory_path() / ("xbase-copy-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    std::vector<std::string> tables;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const fs::path to = copy / e.path().filename();
        fs::copy_file(e.path(), to);
        fs::last_write_time(to, fs::last_write_time(e.path()));
        if (e.path().extension() == ".dbf" &&
            fs::exists(fs::path(e.path()).replace_extension(".vdx")))
            tables.push_back(e.path().stem().string());
    }
    std::sort(tables.begin(), tables.end());
    const std::vector<std::string> saved = {"customer", "cpayment", "payinv"};
    xb::Engine eng;
    std::vector<xb::Table*> mine;
    for (const std::string& name : saved) {
        xb::Table* t = eng.open((copy / name).string());
        if (!t || t->go(1) != 0) die(name + ": " + eng.errorText());
        mine.push_back(t);
    }
    const std::string dir = copy.string() + "/";
    double lockWait = 0;  // the longest wait for the update lock
    auto save = [&] {
        const double t0 = now();
        shared::UpdateLock lock(dir);
        if (!lock) die("update lock: " + lock.Error());
        lockWait = std::max(lockWait, now() - t0);
        for (xb::Table* t : mine)
            if (t->go(1) != 0 || t->write(1) != 0) die("save: " + eng.errorText());
        lock.Release();
        return now() - t0;
    };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    // The first use, in a process of its own; true when it is done.
    auto firstUse = [&](bool timed) {
        int ready[2];
        if (::pipe(ready) != 0) die("pipe");
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            const double t0 = now();
            if (::write(ready[1], "x", 1) != 1) ::_exit(2);
            std::vector<std::pair<double, std::string>> slowest;
            int rebuilt = 0;
            for (const std::string& name : tables) {
                if (std::find(saved.begin(), saved.end(), name) != saved.end()) continue;
                const double t1 = now();
                xb::Engine e;
                e.setMendHook([&](const std::string&) { ++rebuilt; });
                xb::Table* t = e.open((copy / name).string());
                if (!t) ::_exit(3);
                if (!t->indexes().empty() && !t->indexes()[0]->tags().empty()) {
                    t->select(t->indexes()[0]->tags()[0].get());
                    if (t->top() < 0) ::_exit(4);
                }
                slowest.push_back({now() - t1, name});
            }
            std::sort(slowest.rbegin(), slowest.rend());
            std::printf("%-34s %12.1f ms (%d rebuilt; slowest:", 
                        timed ? "first use of the copy" : "the same again", (now() - t0) * 1e3,
                        rebuilt);
            for (std::size_t k = 0; k < 3 && k < slowest.size(); ++k)
                std::printf(" %s %.1f ms", slowest[k].second.c_str(), slowest[k].first * 1e3);
            std::printf(")\n");
            std::fflush(stdout);
            ::_exit(0);
        }
        ::close(ready[1]);
        char c;
        if (::read(ready[0], &c, 1) != 1) die("first use did not start");
        ::close(ready[0]);
        std::vector<double> saves;
        lockWait = 0;
        for (int status = 0; ::waitpid(child, &status, WNOHANG) == 0;) saves.push_back(save());
        while (saves.size() < 20) saves.push_back(save());  // and some after it, for the median
        const char* what = timed ? "saves behind it (and after)" : "saves beside it (and after)";
        std::printf("%-34s %12.1f ms longest, %.1f ms median, %zu saves, the update lock "
                    "waited for %.1f ms at most\n",
                    what, saves.empty() ? 0.0 : *std::max_element(saves.begin(), saves.end()) * 1e3,
                    median(saves) * 1e3, saves.size(), lockWait * 1e3);
    };
    std::printf("%zu tables with an index in %s\n", tables.size(), folder.c_str());
    firstUse(true);
    firstUse(false);
    fs::remove_all(copy);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--save-behind-copy") return saveBehindCopy(argv[2]);
    if (argc == 6 && std::string(argv[1]) == "--phase") {
        const std::string phase = argv[2], engine = argv[3];
        const fs::path dir = argv[4];
        const long n = std::atol(argv[5]);
        if (phase == "fill") fill(engine, dir, n);
        if (phase == "build") build(engine, dir);
        if (phase == "ops") ops(engine, dir, n);
        if (phase == "rebuild") rebuild(engine, dir);
        std::printf("peak %ld\nsize %ju\n", peakKb(), filesOf(engine, dir));
        return 0;
    }
    const char* names[] = {"append_each",        "append_batched",  "seek_full_key",
                           "seek_prefix_walk50", "rewrite_one_key", "build_indexes",
                           "rebuild_indexes",    "save_flushed",    "save_5_tables_locked",
                           "seek_copy_proven",   "seek_copy_after"};
    for (long n : rowCounts()) {
        fs::path dir = fs::temp_directory_path() / ("xbase-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::map<std::string, std::string> res[2];  // xbase, sqlite
        std::map<std::string, long> peak[2];
        std::uintmax_t size[2] = {0, 0};
        const char* engines[] = {"xbase", "sqlite"};
        for (const char* phase : {"fill", "build", "ops", "rebuild"})
            for (int e = 0; e < 2; ++e) {
                auto out = runPhase(argv[0], phase, engines[e], dir, n);
                for (auto& [k, v] : out) res[e][k] = v;
                peak[e][phase] = std::atol(out["peak"].c_str());
                if (std::string(phase) == "build")
                    size[e] = std::strtoull(out["size"].c_str(), 0, 10);
            }
        std::printf(
            "\n%ld rows; time per operation, engine vs SQLite (ratio < 1: the engine is "
            "faster)\n",
            n);
        std::printf("%-20s %14s %14s %8s\n", "operation", "xbase us", "sqlite us", "ratio");
        for (const char* name : names) {
            double a = std::atof(res[0]["op " + std::string(name)].c_str());
            double b = std::atof(res[1]["op " + std::string(name)].c_str());
            std::printf("%-20s %14.2f %14.2f %8.2f\n", name, a, b, b > 0 ? a / b : 0.0);
        }
        for (const char* phase : {"fill", "build", "ops", "rebuild"})
            std::printf("peak MB, %-10s %14.1f %14.1f %8.2f\n", phase, peak[0][phase] / 1024.0,
                        peak[1][phase] / 1024.0,
                        peak[1][phase] ? double(peak[0][phase]) / peak[1][phase] : 0.0);
        std::printf("%-20s %14.1f %14.1f %8.2f\n", "files MB (indexed)", size[0] / 1048576.0,
                    size[1] / 1048576.0, size[1] ? double(size[0]) / size[1] : 0.0);
        bool same = res[0]["check walks"] == res[1]["check walks"] &&
                    res[0]["check seeks"] == res[1]["check seeks"];
        std::printf("seeks and walks return the same rows in both engines: %s\n",
                    same ? "yes" : "NO");
        const char* traceVar = std::getenv("VIDI_BENCH_SYSCALLS");
        if (traceVar && std::string(traceVar) == "1") {
            const std::vector<std::string> opNames = {
                "append_each",     "append_batched", "seek_full_key",       "seek_prefix_walk50",
                "rewrite_one_key", "save_flushed",   "save_5_tables_locked"};
            std::printf("system calls per call (strace -f -c):\n");
            std::map<std::string, std::string> cells[2];
            for (int e = 0; e < 2; ++e) cells[e] = syscallsPerCall(argv[0], engines[e], dir, n, opNames);
            for (const std::string& name : opNames)
                std::printf("%-20s xbase %s | sqlite %s\n", name.c_str(), cells[0][name].c_str(),
                            cells[1].count(name) ? cells[1][name].c_str() : "-");
        }
        std::fflush(stdout);
        fs::remove_all(dir);
    }
    return 0;
}
