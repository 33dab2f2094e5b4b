// The index check, made with the engine's public calls only: Index::check() for the engine's
// own verdict, then per tag a walk in tag order set against one read of the table in record
// order. The table is read again between calls, so a program changing it meanwhile can make a
// tag look wrong: check a folder nobody is working in.
#include "tools/indexcheck/IndexCheck.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/LookOnly.h"

namespace indexcheck {

namespace {

bool endsWithDbf(const std::string& s) {
    if (s.size() < 4) return false;
    std::string e = s.substr(s.size() - 4);
    for (auto& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e == ".dbf";
}

// "record 7" / "3 records (first 7)".
std::string records(const std::vector<long>& recs) {
    if (recs.size() == 1) return "record " + std::to_string(recs.front());
    return std::to_string(recs.size()) + " records (first " + std::to_string(recs.front()) + ")";
}

// Walks one tag and sets it against the table's records (rec[i] is record i + 1).
void checkTag(xb::Table& t, xb::Tag& tag, const std::vector<std::string>& rec,
              std::vector<std::string>& problems) {
    const std::string name = "tag " + tag.name() + ": ";
    const long count = static_cast<long>(rec.size());
    std::vector<int> seen(rec.size() + 1, 0);
    std::vector<long> outOfOrder, outside;
    std::string lastKey;
    long lastRec = 0, entries = 0;
    t.select(&tag);
    int rc = t.top();
    for (; rc == xb::kOk; rc = t.skip(1)) {
        // A tag holds each record at most once, so more entries than records means a loop
        // or repeats; stop rather than walk for ever.
        if (++entries > count) {
            problems.push_back(name + "more entries than the table has records");
            break;
        }
        long r = t.recNo();
        std::string key = tag.keyOf(t.record());
        if (lastRec != 0 && (key < lastKey || (key == lastKey && r <= lastRec)))
            outOfOrder.push_back(r);
        lastKey = std::move(key);
        lastRec = r;
        if (r >= 1 && r <= count) {
            ++seen[r];
            if (!tag.takes(rec[r - 1])) outside.push_back(r);
        }
    }
    if (rc != xb::kOk && rc != xb::kEof)
        problems.push_back(name + "walk failed: " + t.engine().errorText());
    std::vector<long> missing, twice;
    for (long r = 1; r <= count; ++r) {
        if (seen[r] > 1) twice.push_back(r);
        if (seen[r] == 0 && tag.takes(rec[r - 1])) missing.push_back(r);
    }
    if (!outOfOrder.empty()) problems.push_back(name + "out of order at " + records(outOfOrder));
    if (!missing.empty()) problems.push_back(name + "missing " + records(missing));
    if (!twice.empty()) problems.push_back(name + "more than once " + records(twice));
    if (!outside.empty())
        problems.push_back(name + "holds " + records(outside) + " its filter leaves out");
}

}  // namespace

Verdict checkTable(const std::string& dbfPath) {
    Verdict v;
    v.table = dbfPath;
    xb::Engine eng;
    eng.setAutoOpen(false);
    xb::lookOnly(eng);  // a check reports an index behind its table, it does not mend it
    xb::Table* t = eng.open(dbfPath);
    if (!t) {
        v.problems.push_back(eng.errorText());
        return v;
    }
    // Records holding zero bytes: the programs cannot read them (nor tell their keys).
    std::vector<long> damaged;
    for (long r = 1; r <= t->recCount(); ++r) {
        if (t->go(r) != xb::kOk) {
            v.problems.push_back(eng.errorText());
            return v;
        }
        if (t->record().find('\0') != std::string_view::npos) damaged.push_back(r);
    }
    if (!damaged.empty())
        v.problems.push_back(records(damaged) + (damaged.size() == 1 ? " is" : " are") +
                             " damaged (zero bytes): rebuild the indexes to mend what can be");
    std::string ixPath = os::resolve(t->path().substr(0, t->path().size() - 4) + ".vdx");
    if (!os::exists(ixPath)) return v;
    v.indexed = true;
    xb::Index* ix = t->openIndex(ixPath);
    if (!ix) {
        v.problems.push_back(eng.errorText());
        return v;
    }
    if (ix->check() != xb::kOk) {
        // The engine's verdict with the cause it names ("PATH does not match its table: CAUSE
        // (rebuild the index)").
        const std::string text = eng.errorText();
        const std::string mark = "does not match its table: ", tail = " (rebuild the index)";
        const std::size_t at = text.find(mark);
        if (at != std::string::npos && text.ends_with(tail))
            v.problems.push_back(
                "index does not match its table: " +
                text.substr(at + mark.size(), text.size() - tail.size() - at - mark.size()) +
                ": rebuild it");
        else
            v.problems.push_back(text);
        return v;
    }

    // The records once, in record-number order.
    std::vector<std::string> rec;
    int rc = t->top();
    for (; rc == xb::kOk; rc = t->skip(1)) rec.emplace_back(t->record());
    if (rc != xb::kEof) {
        v.problems.push_back(eng.errorText());
        return v;
    }
    for (const auto& tag : ix->tags()) checkTag(*t, *tag, rec, v.problems);
    return v;
}

std::vector<std::string> tablesOf(const std::vector<std::string>& args, std::ostream& err,
                                  bool& allFound) {
    allFound = true;
    std::vector<std::string> out;
    for (const auto& a : args) {
        if (endsWithDbf(a)) {
            out.push_back(a);
            continue;
        }
        std::string folder = a;
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        std::vector<std::string> names = os::listFiles(folder + "/*.dbf");
        std::sort(names.begin(), names.end());
        if (names.empty()) {
            err << "indexcheck: " << a << ": no tables\n";
            allFound = false;
        }
        for (const auto& n : names) out.push_back(folder + "/" + n);
    }
    return out;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || std::any_of(args.begin(), args.end(),
                                    [](const std::string& a) { return a.rfind("-", 0) == 0; })) {
        err << "usage: indexcheck FOLDER|TABLE.dbf...\n"
               "  checks each table's index against the table: the engine accepts it, every\n"
               "  tag is in key order and holds each record its filter takes exactly once.\n"
               "  One line per table; exit 1 when any is wrong.\n";
        return 64;
    }
    bool allFound = true;
    bool allOk = true;
    for (const auto& table : tablesOf(args, err, allFound)) {
        Verdict v = checkTable(table);
        out << v.table << ": ";
        if (v.problems.empty()) {
            out << (v.indexed ? "ok" : "ok (no index)") << "\n";
            continue;
        }
        allOk = false;
        for (std::size_t i = 0; i < v.problems.size(); ++i) out << (i ? "; " : "") << v.problems[i];
        out << "\n";
    }
    return allOk && allFound ? 0 : 1;
}

}  // namespace indexcheck
