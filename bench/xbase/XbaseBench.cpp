// The xBase engine beside SQLite on one table of sales lines: 68-character records with the
// seven tags of the sales-line table, and the same seven indexes in SQLite. Measures append,
// seek by a full key, seek by a prefix and walk 50 records, a rewrite that changes one key, a
// full index rebuild, and a save of one record flushed to disk, then prints engine time / SQLite
// time per operation.
//
// Rows: VIDI_BENCH_ROWS (default 1,000,000). SQLite runs in WAL mode with synchronous=OFF, one
// statement per transaction, as the engine writes each record on its own without flushing. The
// flushed save is an append and xb::flushChanges() (what the update lock's release does) against
// an insert with synchronous=FULL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/xbase/Engine.h"

namespace fs = std::filesystem;

namespace {

long rows() {
    const char* v = std::getenv("VIDI_BENCH_ROWS");
    long n = v ? std::atol(v) : 0;
    return n > 0 ? n : 1000000;
}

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

struct Line {
    char cust[5], date[9], prod[5], truck[3], paid[2], inv[2];
    std::string record() const {
        std::string r = " ";
        r += cust, r += date, r += prod, r += truck, r += paid, r += inv;
        r += "  1.0000  2.3500      2.35";
        r.resize(68, ' ');
        return r;
    }
};

Line lineOf(long i) {
    // The same pseudo-random line for a given number in both engines.
    std::mt19937 g(static_cast<unsigned>(i * 2654435761u));
    Line l;
    std::snprintf(l.cust, sizeof l.cust, "%04u", static_cast<unsigned>(1 + g() % 2000));
    unsigned day = static_cast<unsigned>(g() % 365);
    std::snprintf(l.date, sizeof l.date, "2024%02u%02u", 1 + day / 31 % 12, 1 + day % 28);
    std::snprintf(l.prod, sizeof l.prod, "%04u", static_cast<unsigned>(1 + g() % 200));
    std::snprintf(l.truck, sizeof l.truck, "%02u", static_cast<unsigned>(1 + g() % 20));
    std::snprintf(l.paid, sizeof l.paid, "%u", static_cast<unsigned>(g() % 2));
    std::snprintf(l.inv, sizeof l.inv, "%c", g() % 2 ? 'I' : 'C');
    return l;
}

struct World {
    fs::path dir;
    xb::Engine eng;
    xb::Table* t = nullptr;
    sqlite3* db = nullptr;
    sqlite3_stmt *ins = nullptr, *seek = nullptr, *walk = nullptr, *upd = nullptr;
    long n = rows();

    World() {
        dir = fs::temp_directory_path() / ("xbase-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string p = (dir / "invprod").string();
        if (eng.createTable(p, kFields) != 0 || !(t = eng.open(p)) || !t->createIndex(p, kTags)) {
            std::fprintf(stderr, "engine set-up failed: %s\n", eng.errorText().c_str());
            std::exit(1);
        }
        t->select(t->tag("CCODE"));
        sqlite3_open((dir / "invprod.sqlite").string().c_str(), &db);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=OFF");
        exec(
            "CREATE TABLE inv(del TEXT, custcode TEXT, date TEXT, prodcode TEXT, truck TEXT, paid "
            "TEXT,"
            " invoice_co TEXT, rest TEXT)");
        for (const char* s : kSqlIndexes) exec(s);
        prep("INSERT INTO inv VALUES(' ',?,?,?,?,?,?,?)", &ins);
        prep(
            "SELECT rowid,* FROM inv WHERE custcode=? AND date=? AND prodcode=? AND truck=? "
            "ORDER BY custcode,date,prodcode,truck,rowid LIMIT 1",
            &seek);
        prep(
            "SELECT rowid,* FROM inv WHERE custcode>=? ORDER BY custcode,date,prodcode,truck,rowid "
            "LIMIT 50",
            &walk);
        prep("UPDATE inv SET paid=? WHERE rowid=?", &upd);
    }
    ~World() {
        for (auto* s : {ins, seek, walk, upd}) sqlite3_finalize(s);
        sqlite3_close(db);
        eng.closeAll();
        fs::remove_all(dir);
    }
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s: %s\n", sql, err);
            std::exit(1);
        }
    }
    void prep(const char* sql, sqlite3_stmt** s) {
        if (sqlite3_prepare_v2(db, sql, -1, s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s: %s\n", sql, sqlite3_errmsg(db));
            std::exit(1);
        }
    }
};

World& world() {
    static World w;
    return w;
}

void bind(sqlite3_stmt* s, int i, const char* v) {
    sqlite3_bind_text(s, i, v, -1, SQLITE_TRANSIENT);
}

void XbaseAppend(benchmark::State& st) {
    World& w = world();
    long i = 0;
    for (auto _ : st) {
        std::string r = lineOf(i++).record();
        std::memcpy(w.t->buffer(), r.data(), r.size());
        if (w.t->append() != 0) st.SkipWithError("append failed");
    }
}

void SqliteAppend(benchmark::State& st) {
    World& w = world();
    long i = 0;
    for (auto _ : st) {
        Line l = lineOf(i++);
        std::string rest = l.record().substr(21);
        bind(w.ins, 1, l.cust), bind(w.ins, 2, l.date), bind(w.ins, 3, l.prod),
            bind(w.ins, 4, l.truck);
        bind(w.ins, 5, l.paid), bind(w.ins, 6, l.inv), bind(w.ins, 7, rest.c_str());
        if (sqlite3_step(w.ins) != SQLITE_DONE) st.SkipWithError("insert failed");
        sqlite3_reset(w.ins);
    }
}

void XbaseSeek(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(7);
    w.t->select(w.t->tag("CCODE"));
    for (auto _ : st) {
        Line l = lineOf(static_cast<long>(g() % w.n));
        std::string key = std::string(l.cust) + l.date + l.prod + l.truck;
        if (w.t->seek(key) != 0) st.SkipWithError("seek missed");
    }
}

void SqliteSeek(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(7);
    for (auto _ : st) {
        Line l = lineOf(static_cast<long>(g() % w.n));
        bind(w.seek, 1, l.cust), bind(w.seek, 2, l.date), bind(w.seek, 3, l.prod),
            bind(w.seek, 4, l.truck);
        if (sqlite3_step(w.seek) != SQLITE_ROW) st.SkipWithError("seek missed");
        benchmark::DoNotOptimize(sqlite3_column_text(w.seek, 3));
        sqlite3_reset(w.seek);
    }
}

void XbasePrefixWalk(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(8);
    w.t->select(w.t->tag("CCODE"));
    for (auto _ : st) {
        Line l = lineOf(static_cast<long>(g() % w.n));
        int rc = w.t->seek(l.cust);
        for (int k = 1; k < 50 && rc == 0; ++k) rc = w.t->skip(1);
        benchmark::DoNotOptimize(w.t->record().data());
    }
}

void SqlitePrefixWalk(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(8);
    for (auto _ : st) {
        Line l = lineOf(static_cast<long>(g() % w.n));
        bind(w.walk, 1, l.cust);
        while (sqlite3_step(w.walk) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(w.walk, 3));
        sqlite3_reset(w.walk);
    }
}

// Flips the PAID flag of a random record: one key (tag CPAID) changes.
void XbaseRewrite(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(9);
    for (auto _ : st) {
        long rec = 1 + static_cast<long>(g() % w.n);
        if (w.t->go(rec) != 0) st.SkipWithError("go failed");
        char* b = w.t->buffer();
        b[19] = b[19] == '1' ? '0' : '1';
        if (w.t->write(rec) != 0) st.SkipWithError("write failed");
    }
}

void SqliteRewrite(benchmark::State& st) {
    World& w = world();
    std::mt19937 g(9);
    for (auto _ : st) {
        long rec = 1 + static_cast<long>(g() % w.n);
        sqlite3_bind_text(w.upd, 1, g() % 2 ? "1" : "0", 1, SQLITE_STATIC);
        sqlite3_bind_int64(w.upd, 2, rec);
        if (sqlite3_step(w.upd) != SQLITE_DONE) st.SkipWithError("update failed");
        sqlite3_reset(w.upd);
    }
}

// One record saved as a save ends: appended, then flushed to disk.
void XbaseSaveFlushed(benchmark::State& st) {
    World& w = world();
    long i = 0;
    for (auto _ : st) {
        std::string r = lineOf(w.n + i++).record();
        std::memcpy(w.t->buffer(), r.data(), r.size());
        if (w.t->append() != 0 || xb::flushChanges() != 0) st.SkipWithError("save failed");
    }
}

void SqliteSaveFlushed(benchmark::State& st) {
    World& w = world();
    w.exec("PRAGMA synchronous=FULL");
    long i = 0;
    for (auto _ : st) {
        Line l = lineOf(w.n + i++);
        std::string rest = l.record().substr(21);
        bind(w.ins, 1, l.cust), bind(w.ins, 2, l.date), bind(w.ins, 3, l.prod),
            bind(w.ins, 4, l.truck);
        bind(w.ins, 5, l.paid), bind(w.ins, 6, l.inv), bind(w.ins, 7, rest.c_str());
        if (sqlite3_step(w.ins) != SQLITE_DONE) st.SkipWithError("insert failed");
        sqlite3_reset(w.ins);
    }
    w.exec("PRAGMA synchronous=OFF");
}

void XbaseRebuild(benchmark::State& st) {
    World& w = world();
    for (auto _ : st)
        if (w.t->reindex() != 0) st.SkipWithError("reindex failed");
}

void SqliteRebuild(benchmark::State& st) {
    World& w = world();
    for (auto _ : st) w.exec("REINDEX inv");
}

// Keeps each run's time per operation, to print the ratios at the end.
class Ratios : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.iterations)
                perOp[r.benchmark_name()] =
                    r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    std::map<std::string, double> perOp;
};

}  // namespace

int main(int argc, char** argv) {
    const long n = rows();
    const long probes = std::max(1000L, std::min(n / 5, 200000L));
    struct Op {
        const char* name;
        void (*xb)(benchmark::State&);
        void (*sq)(benchmark::State&);
        long iterations;
    } ops[] = {
        {"append", XbaseAppend, SqliteAppend, n},
        {"seek_full_key", XbaseSeek, SqliteSeek, probes},
        {"seek_prefix_walk50", XbasePrefixWalk, SqlitePrefixWalk, probes / 10},
        {"rewrite_one_key", XbaseRewrite, SqliteRewrite, probes},
        {"rebuild_indexes", XbaseRebuild, SqliteRebuild, 1},
        {"save_flushed", XbaseSaveFlushed, SqliteSaveFlushed, std::clamp(n / 400, 100L, 500L)},
    };
    for (const auto& op : ops) {
        benchmark::RegisterBenchmark((std::string("xbase/") + op.name).c_str(), op.xb)
            ->Iterations(op.iterations)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("sqlite/") + op.name).c_str(), op.sq)
            ->Iterations(op.iterations)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    Ratios rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::printf(
        "\n%ld rows; time per operation, engine vs SQLite (ratio < 1: the engine is faster)\n", n);
    std::printf("%-22s %14s %14s %8s\n", "operation", "xbase us", "sqlite us", "ratio");
    for (const auto& op : ops) {
        auto a = rep.perOp.find(std::string("xbase/") + op.name +
                                "/iterations:" + std::to_string(op.iterations));
        auto b = rep.perOp.find(std::string("sqlite/") + op.name +
                                "/iterations:" + std::to_string(op.iterations));
        if (a == rep.perOp.end() || b == rep.perOp.end()) continue;
        std::printf("%-22s %14.2f %14.2f %8.2f\n", op.name, a->second * 1e6, b->second * 1e6,
                    a->second / b->second);
    }
    return 0;
}
