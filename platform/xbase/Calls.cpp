// The engine calls under the programs' names, each a thin step onto Engine.h.
#include "platform/xbase/Calls.h"

#include <cstdio>
#include <cstring>

#include "platform/xbase/Internal.h"

namespace xb {

std::unique_ptr<Engine> code4initVB() {
    return std::make_unique<Engine>();
}

// A null engine gives eOpen here, whereas closing a null table or index through d4close or i4close
// counts as success.
int code4close(Engine* cb) {
    return cb ? cb->closeAll() : eOpen;
}

int code4autoOpen(Engine* cb, int on) {
    int was = cb->autoOpen();
    cb->setAutoOpen(on != 0);
    return was;
}

int code4safety(Engine* cb, int on) {
    int was = cb->safety();
    cb->setSafety(on != 0);
    return was;
}

int code4accessMode(Engine* cb, int mode) {
    int was = cb->accessMode();
    cb->setAccessMode(mode);
    return was;
}

// Code 0 also clears the engine's error text; any other code leaves the earlier text standing.
int code4errorCode(Engine* cb, int code) {
    int was = cb->error();
    cb->setError(code);
    return was;
}

Table* d4open(Engine* cb, const std::string& path) {
    return cb ? cb->open(path) : nullptr;
}

int d4close(Table* d) {
    return d ? d->engine().close(d) : 0;
}

int d4create(Engine* cb, const std::string& path, const std::vector<Field>& fields,
             const std::vector<TagDef>& tags) {
    // Safety is the opposite of replace: with it on, an existing table file makes this fail with
    // eExists.
    int rc = cb->createTable(path, fields, !cb->safety());
    if (rc < 0 || tags.empty()) return rc;
    // createTable leaves the table closed, so it is opened just long enough to build the index. A
    // failure from here on leaves the new table file in place.
    Table* t = cb->open(path);
    if (!t) return cb->error();
    Index* ix = i4create(t, path, tags);
    // Closing the table closes its indexes too, so ix must not be dereferenced afterwards; only
    // whether it was null is still used.
    cb->close(t);
    return ix ? 0 : cb->error();
}

// An index that does not match its table is refused here (the programs then tell the user to
// rebuild indexes), except in access mode 1, where maintenance opens it to re-index or pack.
Index* i4open(Table* d, const std::string& path) {
    if (!d) return nullptr;
    Index* ix = d->openIndex(path);
    // The mode is tested first, so in access mode 1 check() is not run and the index is handed out
    // even when it is behind its table.
    if (ix && d->engine().accessMode() != 1 && ix->check() != 0) {
        // Keep the index out of the table's updates: a stale index is not trusted.
        i4close(ix);
        return nullptr;
    }
    return ix;
}

Index* i4create(Table* d, const std::string& path, const std::vector<TagDef>& tags) {
    if (!d) return nullptr;
    // A list ended by an empty entry.
    std::vector<TagDef> list;
    // Entries named "A", "", "B" give a list holding only A.
    for (const auto& t : tags) {
        if (t.name.empty()) break;
        list.push_back(t);
    }
    Engine& cb = d->engine();
    if (cb.safety()) {
        // Must come before createIndex, which replaces an existing file without asking. Opening
        // for reading serves as the existence test, and the handle is closed before the refusal.
        std::string p = findFile(path, ".vdx");
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
            cb.fail(eExists, p + " exists");
            return nullptr;
        }
    }
    return d->createIndex(path, list);
}

int i4close(Index* i) {
    return i ? i->table().closeIndex(i) : 0;
}

Tag* d4tag(Table* d, const std::string& name) {
    return d ? d->tag(name) : nullptr;
}
void d4tagSelect(Table* d, Tag* t) {
    if (d) d->select(t);
}

int d4seek(Table* d, std::string_view key) {
    return d->seek(key);
}
int d4top(Table* d) {
    return d->top();
}
int d4bottom(Table* d) {
    return d->bottom();
}
int d4skip(Table* d, long n) {
    return d->skip(n);
}
// The last argument is ignored: the record is read the same way whether or not a write follows.
int d4goLow(Table* d, long rec, int) {
    return d->go(rec);
}
long d4recNoLow(Table* d) {
    return d->recNo();
}
long d4recCountDo(Table* d) {
    return d->recCount();
}
int d4recWidth_v(Table* d) {
    return d->recWidth();
}
char* d4recordLow(Table* d) {
    return d->buffer();
}
int d4eof(Table* d) {
    return d->eof() ? 1 : 0;
}
int d4bof(Table* d) {
    return d->bof() ? 1 : 0;
}
int d4deleted(Table* d) {
    return d->deleted() ? 1 : 0;
}

int d4appendStart(Table* d, int) {
    return d->appendStart();
}
int d4append(Table* d) {
    return d->append();
}
int d4writeVB(Table* d, long rec) {
    return d->write(rec);
}
int d4unlock(Table* d) {
    return d ? d->unlock() : 0;
}

int d4pack(Table* d) {
    return d->pack();
}
int d4zap(Table* d) {
    return d->zap();
}
int d4reindex(Table* d) {
    return d->reindex();
}

// With size 4 and src "ABCDE", three characters are copied, the NUL goes into dst[3] and 3 is
// returned. With size 0 dst is not touched, not even for the NUL.
int u4ncpy(char* dst, const char* src, unsigned size) {
    if (size == 0) return 0;
    unsigned n = 0;
    // The size test comes first, so src is never read past its first size - 1 characters and needs
    // no NUL within them.
    while (n + 1 < size && src[n]) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
    return static_cast<int>(n);
}

// strnlen stops at 8, so a date field inside a record buffer can be passed without a NUL after it.
// A text ending sooner is too short for dayNumber and gives 0.
long date4long(const char* s) {
    return dayNumber(std::string_view(s, strnlen(s, 8)));
}
int date4dow(const char* s) {
    return weekday(std::string_view(s, strnlen(s, 8)));
}

// dateText returns exactly 8 characters in every case, blanks when the day has no date, so the
// fixed copy stays within it.
void date4assignLow(char* out, long day, int) {
    std::string t = dateText(day);
    std::memcpy(out, t.data(), 8);
}

const char* date4cdow(const char* s) {
    // Slot 0 answers the 0 that date4dow gives for an impossible date, so the result can index the
    // array directly.
    static constexpr const char* kNames[8] = {"",          "Sunday",   "Monday", "Tuesday",
                                              "Wednesday", "Thursday", "Friday", "Saturday"};
    return kNames[date4dow(s)];
}

}  // namespace xb
