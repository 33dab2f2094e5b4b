// The table dump: the field list first, then one line per record, walked through the engine's
// public calls so that the order is the one the programs see.
#include "tools/dbfdump/Dump.h"

#include <cstdio>
#include <string_view>

#include "platform/xbase/Engine.h"
#include "platform/xbase/LookOnly.h"

namespace dbfdump {

namespace {

void usage(std::ostream& err) {
    err << "usage: dbfdump TABLE.dbf [--tag NAME] [--deleted]\n"
           "  prints the fields (name, width, column) and then every record as its record\n"
           "  string, deletion flag first; --tag walks that tag of the table's index instead\n"
           "  of record-number order; --deleted prints only the deleted records.\n";
}

}  // namespace

bool parseArgs(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tag") {
            if (++i >= args.size() || args[i].empty()) return usage(err), false;
            o.tag = args[i];
        } else if (a == "--deleted") {
            o.deletedOnly = true;
        } else if (a.rfind("-", 0) == 0 || !o.table.empty()) {
            return usage(err), false;
        } else {
            o.table = a;
        }
    }
    if (o.table.empty()) return usage(err), false;
    return true;
}

int dumpTable(const Options& o, std::ostream& out, std::ostream& err) {
    xb::Engine eng;
    xb::lookOnly(eng);  // a dump changes no file
    // Record-number order needs no index: a damaged one is not even opened.
    eng.setAutoOpen(!o.tag.empty());
    xb::Table* t = eng.open(o.table);
    if (!t) {
        err << "dbfdump: " << eng.errorText() << "\n";
        return 1;
    }
    // A table shorter than its header says is damaged: its whole records are dumped, and the
    // damage is told and ends the dump with an error.
    const xb::Table::Shortfall shortfall = t->shortfall();
    xb::Tag* tag = nullptr;
    if (!o.tag.empty()) {
        tag = t->tag(o.tag);
        if (!tag) {
            err << "dbfdump: " << t->path() << ": no tag " << o.tag;
            if (t->indexes().empty())
                err << " (no index open" << (eng.error() ? ": " + eng.errorText() : "") << ")";
            err << "\n";
            return 1;
        }
    }

    out << "Field       Width Column\n";
    for (const auto& f : t->fields()) {
        char line[64];
        std::snprintf(line, sizeof line, "%-10s %6d %6d\n", f.name.c_str(), f.len,
                      t->column(f.name));
        out << line;
    }
    out << "\n";

    t->select(tag);
    // A tag holds each record at most once: a walk longer than the table is a damaged index,
    // and stops there.
    const long count = t->recCount();
    long seen = 0;
    std::vector<long> damaged;  // records holding zero bytes, which the programs cannot read
    int rc = t->top();
    for (; rc == xb::kOk; rc = t->skip(1)) {
        if (++seen > count) {
            err << "dbfdump: " << t->path() << ": tag " << tag->name()
                << " holds more entries than the table has records (rebuild the index)\n";
            return 1;
        }
        if (t->record().find('\0') != std::string_view::npos) damaged.push_back(t->recNo());
        if (!o.deletedOnly || t->deleted()) out << t->record() << "\n";
    }
    if (rc != xb::kEof) {
        err << "dbfdump: " << eng.errorText() << "\n";
        return 1;
    }
    for (long r : damaged)
        err << "dbfdump: " << t->path() << ": record " << r
            << " is damaged (it holds zero bytes)\n";
    if (shortfall.counted > 0) {
        err << "dbfdump: " << t->path() << ": shorter than its header says: " << shortfall.counted
            << " records counted, " << shortfall.whole << " whole in the file";
        if (shortfall.cutBytes > 0) err << " and " << shortfall.cutBytes << " bytes of a cut-off one";
        err << "\n";
        return 1;
    }
    return damaged.empty() ? 0 : 1;
}

}  // namespace dbfdump
