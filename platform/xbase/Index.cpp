// Index files: the header with the tag directory, the page cache, and one B+tree per tag,
// changed in place (an insert or removal touches the pages on one root-to-leaf path, and their
// neighbours when a page splits or empties). README.md describes the layout.
//
// Invariants of a tag's tree:
//  1. Leaf entries are (key, record number), ordered by key bytes, then record number, and the
//     leaves are chained in that order (next / previous page numbers).
//  2. In a branch, entry i (i > 0) holds a separator s_i: every entry under child i is >= s_i
//     and < s_(i+1). The separator of entry 0 is never read.
//  3. Only the root may be an empty leaf; a leaf or branch that empties is removed.
#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "platform/xbase/Internal.h"

namespace xb {

namespace {

constexpr char kMagic[4] = {'V', 'D', 'X', '2'};
constexpr char kOldMagic[4] = {'V', 'D', 'X', '1'};  // no checksums: refused until rebuilt
constexpr std::size_t kCacheLimit = 16384;           // pages kept per index file (64 MB)

enum : unsigned char { kFree = 0, kLeaf = 1, kBranch = 2 };

int count(const unsigned char* p) {
    return get16(p + 2);
}
void setCount(unsigned char* p, int n) {
    put16(p + 2, static_cast<std::uint16_t>(n));
}
std::uint32_t nextLeaf(const unsigned char* p) {
    return get32(p + 4);
}
std::uint32_t prevLeaf(const unsigned char* p) {
    return get32(p + 8);
}

// The sign memcmp gives for a and b over n bytes, without its call (keys are short): eight
// bytes at a time as big-endian numbers, then four, then one by one.
int compareBytes(const unsigned char* a, const unsigned char* b, std::size_t n) {
    const auto order = [](auto u, auto v) {
        if constexpr (std::endian::native == std::endian::little) {
            if constexpr (sizeof u == 8)
                u = __builtin_bswap64(u), v = __builtin_bswap64(v);
            else
                u = __builtin_bswap32(u), v = __builtin_bswap32(v);
        }
        return u < v ? -1 : 1;
    };
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t u, v;
        std::memcpy(&u, a, 8);
        std::memcpy(&v, b, 8);
        if (u != v) return order(u, v);
    }
    if (n >= 4) {
        std::uint32_t u, v;
        std::memcpy(&u, a, 4);
        std::memcpy(&v, b, 4);
        if (u != v) return order(u, v);
        a += 4, b += 4, n -= 4;
    }
    for (; n; ++a, ++b, --n)
        if (*a != *b) return *a < *b ? -1 : 1;
    return 0;
}

// Compares an entry with a search key and record number. A search key shorter than the tag's
// key compares on its length, and the entries that begin with it count as after it.
int compare(const unsigned char* e, int kl, std::string_view key, std::uint64_t rec) {
    std::size_t n = std::min<std::size_t>(kl, key.size());
    int c = compareBytes(e, reinterpret_cast<const unsigned char*>(key.data()), n);
    if (c) return c;
    if (key.size() < static_cast<std::size_t>(kl)) return 1;
    std::uint32_t r = get32(e + kl);
    return r < rec ? -1 : (r > rec ? 1 : 0);
}

// Compares two entries of a tag: key bytes, then record number.
int compareEntries(const unsigned char* a, const unsigned char* b, int kl) {
    int c = compareBytes(a, b, static_cast<std::size_t>(kl));
    if (c) return c;
    std::uint32_t ra = get32(a + kl), rb = get32(b + kl);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// Checksum at page offset 12 (the page summed with those 4 bytes as zero), read in place.
std::uint32_t pageSum(const unsigned char* p) {
    static constexpr unsigned char kZero[4] = {};
    Checksum s;
    s.add(p, 12);
    s.add(kZero, 4);
    s.add(p + 16, kPage - 16);
    return s.sum();
}

// Position of the first entry >= (key, rec) in a page of n entries of size es.
int lowerPos(const unsigned char* p, int es, int kl, std::string_view key, std::uint64_t rec) {
    int lo = 0, hi = count(p);
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (compare(p + kPageHead + mid * es, kl, key, rec) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The child of a branch that holds (key, rec): the last entry whose separator is <= it.
int route(const unsigned char* p, int kl, std::string_view key, std::uint64_t rec) {
    int es = kl + 8;
    int lo = 1, hi = count(p);  // first entry > target among 1..n-1
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (compare(p + kPageHead + mid * es, kl, key, rec) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

std::uint32_t child(const unsigned char* p, int kl, int i) {
    return get32(p + kPageHead + i * (kl + 8) + kl + 4);
}

}  // namespace

// ---- tag expressions ----------------------------------------------------------------------

namespace {

struct Lexer {
    std::string_view s;
    std::size_t i = 0;
    void blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool eat(char c) {
        blanks();
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    std::string word() {
        blanks();
        std::string w;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
        return w;
    }
    bool done() {
        blanks();
        return i == s.size();
    }
};

std::string upper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

void compileTag(Tag& tag, const TagDef& def, const Table& table) {
    auto bad = [&](const std::string& why) -> void {
        throw Fault(eExpr, "tag " + def.name + " \"" + def.expr + "\": " + why);
    };
    tag.def_.name = upper(def.name);
    tag.def_.expr = def.expr;
    tag.def_.filter = def.filter;
    if (tag.def_.name.empty() || tag.def_.name.size() > 10) bad("tag name of 1 to 10 characters");
    if (def.expr.size() >= 160 || def.filter.size() >= 64) bad("expression too long");
    tag.parts_.clear();
    Lexer lx{def.expr};
    // term := FIELD | TRIM(term) | RTRIM(term) | SUBSTR(term, start, len)
    std::function<Tag::Part()> term = [&]() -> Tag::Part {
        std::string w = lx.word();
        if (w.empty()) bad("a field name expected");
        if ((w == "TRIM" || w == "RTRIM") && lx.eat('(')) {
            Tag::Part p = term();
            if (!lx.eat(')')) bad("')' expected");
            p.trim = true;
            return p;
        }
        if (w == "SUBSTR" && lx.eat('(')) {
            Tag::Part p = term();
            if (!lx.eat(',')) bad("',' expected");
            std::string a = lx.word();
            if (!lx.eat(',')) bad("',' expected");
            std::string b = lx.word();
            if (!lx.eat(')')) bad("')' expected");
            if (a.empty() || b.empty() || a.find_first_not_of("0123456789") != std::string::npos ||
                b.find_first_not_of("0123456789") != std::string::npos)
                bad("SUBSTR needs numbers");
            int start = std::stoi(a), len = std::stoi(b);
            if (p.trim || start < 1 || len < 1 || start - 1 + len > p.len)
                bad("SUBSTR out of the field");
            p.off += start - 1;
            p.len = len;
            return p;
        }
        int col = table.column(w);
        if (col == 0) bad("no field " + w);
        Tag::Part p;
        p.off = col - 1;
        for (const auto& f : table.fields())
            if (upper(f.name) == w) p.len = f.len;
        return p;
    };
    do {
        tag.parts_.push_back(term());
    } while (lx.eat('+'));
    if (!lx.done()) bad("unexpected text");
    tag.keyLen_ = 0;
    for (const auto& p : tag.parts_) tag.keyLen_ += p.len;
    if (tag.keyLen_ > kMaxKey) bad("key longer than 240 characters");
    // Fields that follow one another in the record are taken as one stretch of it.
    std::vector<Tag::Part> stretches;
    for (const auto& p : tag.parts_)
        if (!stretches.empty() && !stretches.back().trim && !p.trim &&
            stretches.back().off + stretches.back().len == p.off)
            stretches.back().len += p.len;
        else
            stretches.push_back(p);
    tag.parts_ = std::move(stretches);
    std::string f;
    for (char c : def.filter)
        if (c != ' ') f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (f.empty())
        tag.notDeleted_ = false;
    else if (f == ".NOT.DELETED()" || f == "!DELETED()")
        tag.notDeleted_ = true;
    else
        throw Fault(eExpr, "tag " + def.name + ": filter \"" + def.filter + "\" not understood");
}

std::string Tag::keyOf(std::string_view rec) const {
    std::string k(static_cast<std::size_t>(keyLen_), ' ');
    keyInto(rec, k.data());
    return k;
}

void Tag::keyInto(std::string_view rec, char* out) const {
    std::size_t at = 0;
    const auto len = static_cast<std::size_t>(keyLen_);
    for (const auto& p : parts_) {
        std::string_view v = static_cast<std::size_t>(p.off) < rec.size() ? rec.substr(p.off, p.len)
                                                                          : std::string_view();
        if (p.trim)
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        const std::size_t n = std::min(v.size(), len - at);
        std::memcpy(out + at, v.data(), n);
        at += n;
    }
    if (at < len) std::memset(out + at, ' ', len - at);
}

bool Tag::takes(std::string_view rec) const {
    return !notDeleted_ || rec.empty() || rec[0] != '*';
}

// ---- the index object -------------------------------------------------------------------

Index::Index(Table& t, Key) : table_(&t), impl_(std::make_unique<Impl>()) {
    impl_->self = this;
}
Index::~Index() = default;

Index::Impl::~Impl() {
    forgetFile(f);
}

void Index::Impl::corrupt(const std::string& what) const {
    throw Fault(eIndex, self->path() + ": " + what + " (rebuild the index)");
}

Tag* Index::tag(std::string_view name) const {
    std::string n = upper(name);
    for (const auto& t : tags_)
        if (t->name() == n) return t.get();
    return nullptr;
}

void Index::Impl::cover(std::uint64_t len) {
    if (map.size() >= len) return;
    // Room to grow, so that appends do not map again at every new page.
    std::uint64_t want = std::max<std::uint64_t>(len + len / 2, std::uint64_t(1) << 20);
    want = (want + kPage - 1) / kPage * kPage;
    if (!map.map(f, static_cast<std::size_t>(want), true)) corrupt("index file cannot be mapped");
}

Fault Index::Impl::lostMapping() {
    map.unmap();
    cache.clear();
    cached = false;
    return Fault(eIndex, self->path() + ": " + kCutUnder + " (rebuild the index)");
}

void Index::Impl::refresh(Index& ix) {
    if (!mapChosen) {
        const bool local = f.onLocalDisk();
        mapOk = ix.table().engine().mapFiles() && local;
        share = !local;
        mapped = mapOk;
        mapChosen = true;
    }
    // A file with held changes (a save of this process, its batch not yet written) is read
    // through reads, which see them. Back to the mapping, what was read the other way is read
    // again; away from it, what it showed holds while the header does (the held changes are
    // this process's own).
    const bool viaMap = mapOk && !os::held::any(f);
    if (viaMap != mapped && dirty.empty() && toWrite.empty()) {
        if (viaMap) cached = false;
        mapped = viaMap;
        cache.clear();
    }
    unsigned char h[kTagDir];
    // On a network share the header is read from the server (this machine's copy of the file
    // may hold what another PC wrote over since), and every page when the generation moved.
    if (share) f.dropCached(0, kTagDir);
    if (mapped) {
        // The header through the mapping: the file's size is checked before the first use and
        // whenever another writer changed it (pages beyond the end are never touched).
        if (!cached && f.size() < kTagDir) corrupt("not an index file of this engine");
        cover(kTagDir);
        std::memcpy(h, map.data(), kTagDir);
        if (map.lost()) throw lostMapping();
    } else if (mapOk && os::held::readMapped(f, map.data(), map.size(), 0, h, kTagDir)) {
        // Held changes: the header through the mapping made before, with them laid over it.
        if (map.lost()) throw lostMapping();
    } else if (f.readAt(0, h, kTagDir) != kTagDir) {
        corrupt("not an index file of this engine");
    }
    oldFormat = std::memcmp(h, kOldMagic, 4) == 0;
    if (!oldFormat && std::memcmp(h, kMagic, 4) != 0) corrupt("not an index file of this engine");
    if (!oldFormat) {
        std::uint32_t stored = get32(h + 36);
        put32(h + 36, 0);
        if (stored != checksum(h, kTagDir)) corrupt("damaged header");
        put32(h + 36, stored);
    }
    if (get32(h + 4) != kPage) corrupt("unknown page size");
    pageCount = get32(h + 8);
    generation = get32(h + 12);
    tabCount = get32(h + 16);
    tabCounter = get32(h + 20);
    freeHead = get32(h + 24);
    state = get32(h + 28);
    proofGen = get32(h + kProofAt);
    proofModified = static_cast<std::int64_t>(get64(h + kProofAt + 4));
    proofChanged = static_cast<std::int64_t>(get64(h + kProofAt + 12));
    std::uint32_t n = get32(h + 32);
    if (n != ix.tags_.size() || pageCount < 1) corrupt("tag directory changed");
    if (oldFormat || state != 0) {  // refused on use (being rebuilt: rebuilt again); only a
        cached = false;             // rebuild reads it
        return;
    }
    if (!mapped && cached && generation == cachedGen && cache.size() > kCacheLimit) {
        // Full: let the leaves go and keep the branches, which every descent reads.
        for (auto it = cache.begin(); it != cache.end();)
            it = it->second[0] == kBranch ? std::next(it) : cache.erase(it);
        if (cache.size() > kCacheLimit / 2) cache.clear();
    }
    if (!cached || generation != cachedGen || cachedDrops != os::held::drops()) {
        cache.clear();
        ++epoch;
        cached = false;
        if (share) f.dropCached(0, 0);
        if (f.size() < std::uint64_t(pageCount) * kPage) corrupt("index file is short");
        filePages = pageCount;
        std::vector<unsigned char> dir(n * kTagEntry);
        if (f.readAt(kTagDir, dir.data(), dir.size()) != dir.size()) corrupt("short tag directory");
        if (checksum(dir.data(), dir.size()) != get32(h + 40)) corrupt("damaged tag directory");
        onFile.assign(h, h + kTagDir);
        onFile.insert(onFile.end(), dir.begin(), dir.end());
        roots.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            roots[i] = get32(&dir[i * kTagEntry + 12]);
            if (get16(&dir[i * kTagEntry + 16]) != ix.tags_[i]->keyLen())
                corrupt("key length of tag " + ix.tags_[i]->name() + " differs from its table");
        }
        if (mapped) cover(std::uint64_t(pageCount) * kPage);
        cachedGen = generation;
        cachedDrops = os::held::drops();
        cached = true;
    }
}

bool Index::Impl::matches(const Table::Impl& t) const {
    return !oldFormat && state == 0 && !t.shortFile && tabCount == t.hdrCount &&
           tabCounter == t.counter && doubt == Doubt::None;
}

std::string Index::Impl::mismatch(const Table::Impl& t) const {
    if (state != 0) return "a rebuild of it was cut short";
    if (t.shortFile) return "the table file is shorter than its header says";
    if (tabCount != t.hdrCount)
        return "it was made for " + std::to_string(tabCount) + " records, the table has " +
               std::to_string(t.hdrCount);
    if (tabCounter != t.counter) return "the table's change counter differs from the index's";
    if (doubt == Doubt::Newer) return "the table file was modified after it (a change in place)";
    if (doubt == Doubt::Copy)
        return "the table file was made after its last write (a copy or a restore), so its "
               "times cannot show a change in place";
    if (doubt == Doubt::TimesSet)
        return "the files' times were set after their last write (a copy or a restore that kept "
               "them), so they cannot show a change in place";
    if (doubt == Doubt::Future)
        return "it is dated in the future, so its times cannot show a change in place";
    return "it is of an earlier format";
}

std::string Index::Impl::verify(Index& ix, Table::Impl& t, int recLen) {
    std::string rec(static_cast<std::size_t>(recLen), '\0');
    std::vector<char> in;
    for (const auto& tp : ix.tags()) {
        const Tag& tag = *tp;
        const std::string name = "tag " + tag.name() + ": ";
        in.assign(std::size_t(t.count) + 1, 0);
        // The leaf chain is walked in order (next refuses a chain out of order or in a loop).
        for (Cursor c = first(tag); !c.atEnd(); next(tag, c)) {
            const Entry e = at(tag, c);
            if (e.rec < 1 || e.rec > t.count)
                return name + "an entry for record " + std::to_string(e.rec) + ", beyond the table";
            if (in[e.rec]) return name + "record " + std::to_string(e.rec) + " more than once";
            in[e.rec] = 1;
            t.readRecord(e.rec, rec.data(), recLen);
            if (!tag.takes(rec))
                return name + "holds record " + std::to_string(e.rec) + " its filter leaves out";
            if (tag.keyOf(rec) != e.key)
                return name + "record " + std::to_string(e.rec) + " is not under its key";
        }
        for (std::uint32_t r = 1; r <= t.count; ++r) {
            if (in[r]) continue;
            t.readRecord(r, rec.data(), recLen);
            if (tag.takes(rec)) return name + "missing record " + std::to_string(r);
        }
    }
    return {};
}

Index::Impl::Doubt Index::Impl::tableChangedAfter(const os::File::Times& tt) const {
    if (os::held::any(f)) return Doubt::None;
    // Proven at this generation, the table's times then kept as its file system gave them: the
    // table untouched since (every write and every setting of its times moves its status change
    // time, which the file system sets by its own clock) leaves nothing to doubt, whatever the
    // clocks of this machine and of a share's server say. Touched since, it is in doubt.
    const bool kept = proofChanged > 0 && proofGen == generation;
    if (kept && tt.modified == proofModified && tt.changed == proofChanged) return Doubt::None;
    const Doubt d = timesSay(tt);
    return kept && d == Doubt::None ? Doubt::Newer : d;
}

Index::Impl::Doubt Index::Impl::timesSay(const os::File::Times& tt) const {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const std::int64_t table = tt.modified;
    // Last written by this handle and by nobody since (its generation), on a local disk: the
    // index's time is no later than the clock read after that write, so a table dated after
    // that clock was changed after it, and none dated before it can be (but within the same
    // tick of the file system's clock); the table file, open at that write, was made before it.
    // No host call for the index then. Whole seconds (a coarse file system) ask the file.
    if (wroteBy != 0 && wroteGen == generation && table % kSecond != 0)
        return table > wroteBy ? Doubt::Newer : Doubt::None;
    const os::File::Times it = f.times();
    const std::int64_t index = it.modified;
    // A table file made after the index was last written (or within the same tick of the
    // clock: a file's birth takes the clock's tick) is not the file it was built on: a copy of
    // the folder or a restore, which may hold another tool's change made before the copy (a
    // copy that keeps the times puts its time anywhere) or since.
    if (tt.born >= 0 && tt.born >= index) return Doubt::Copy;
    // Times set after the last write, the index's or the table's (a copy or a restore that
    // kept them, where no birth time tells it): the index's time bounds nothing.
    if (it.changed > index || (tt.changed > table && tt.changed > index)) return Doubt::TimesSet;
    // Modified after the index, at any gap (whole seconds too: a change in a later second).
    if (table > index) return Doubt::Newer;
    // Dated after this machine's clock (a local disk's times are its clock's): a change in
    // place made before that time comes would be dated before the index.
    if (!share && index > std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count())
        return Doubt::Future;
    return Doubt::None;
}

bool Index::Impl::stampNow() {
    wroteBy = 0;  // the file's time is asked again
    // Both times now: the only setting the system allows to a user who may write the file
    // without owning it.
    return f.touch();
}

bool Index::Impl::keepProof(bool keep, std::int64_t modified, std::int64_t changed) {
    if (keep) {
        proofGen = generation;
        proofModified = modified;
        proofChanged = changed;
    }
    try {
        writeHeader(*self);
    } catch (const os::Error&) {
        proofChanged = 0;
        return false;
    }
    return !os::held::any(f);
}

void Index::Impl::writeHeader(Index& ix) {
    const std::size_t n = ix.tags_.size(), size = kTagDir + n * kTagEntry;
    std::size_t to = size;
    if (cached && generation == cachedGen + 1 && cachedDrops == os::held::drops() &&
        onFile.size() == size) {
        // The file holds the header this one follows (read or written at the generation
        // before, no batch forgotten since): its tag directory changes only where a root
        // moved, and only what changed is written, most often the counters alone (a record
        // write rewrites every header of its table).
        to = kTagDir;
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char* e = &onFile[kTagDir + i * kTagEntry];
            if (get32(e + 12) != roots[i])
                put32(e + 12, roots[i]), to = kTagDir + i * kTagEntry + 16;
        }
        if (to > kTagDir) put32(&onFile[40], checksum(&onFile[kTagDir], size - kTagDir));
    } else {
        onFile.assign(size, 0);
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char* e = &onFile[kTagDir + i * kTagEntry];
            const Tag& t = *ix.tags_[i];
            std::memcpy(e, t.name().data(), std::min<std::size_t>(t.name().size(), 11));
            put32(e + 12, roots[i]);
            put16(e + 16, static_cast<std::uint16_t>(t.keyLen()));
            put16(e + 18, t.notDeleted() ? 1 : 0);
            std::memcpy(e + 32, t.expr().data(), std::min<std::size_t>(t.expr().size(), 159));
            std::memcpy(e + 192, t.filter().data(), std::min<std::size_t>(t.filter().size(), 63));
        }
        put32(&onFile[40], checksum(&onFile[kTagDir], size - kTagDir));
    }
    unsigned char* h = onFile.data();
    std::memcpy(h, kMagic, 4);
    put32(h + 4, kPage);
    put32(h + 8, pageCount);
    put32(h + 12, generation);
    put32(h + 16, tabCount);
    put32(h + 20, tabCounter);
    put32(h + 24, freeHead);
    put32(h + 28, state);
    put32(h + 32, static_cast<std::uint32_t>(n));
    put32(h + kProofAt, proofGen);
    put64(h + kProofAt + 4, static_cast<std::uint64_t>(proofModified));
    put64(h + kProofAt + 12, static_cast<std::uint64_t>(proofChanged));
    put32(h + 36, 0);
    put32(h + 36, checksum(h, kTagDir));
    journal::noteGeneration(f, generation);
    wroteBy = 0;
    try {
        f.writeAt(0, h, to);
    } catch (...) {
        onFile.clear();  // what the file holds is not known
        throw;
    }
    if (mapChosen && !share && !os::held::any(f)) {
        wroteBy = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        wroteGen = generation;
    }
    oldFormat = false;
    cachedGen = generation;
    cachedDrops = os::held::drops();
    cached = true;
    // Everything the call changed is in the file now, and so in the mapping (held back: read
    // through reads from now on).
    clearDirty();
    if (mapped && os::held::any(f)) {
        mapped = false;
        cache.clear();
    }
    if (mapped) cover(std::uint64_t(pageCount) * kPage);
}

void Index::Impl::checkPage(std::uint32_t no, const unsigned char* p) {
    // Checked as read, so that no walk trusts a damaged page: its checksum, its kind, its tag,
    // and an entry count within the page's room.
    const std::string what = "page " + std::to_string(no);
    if (pageSum(p) != get32(p + 12)) corrupt(what + " is damaged (checksum)");
    if (p[0] != kFree) {
        if (p[0] != kLeaf && p[0] != kBranch) corrupt(what + " is of no known kind");
        const auto& tags = self->tags();
        if (p[1] >= tags.size()) corrupt(what + " belongs to no tag");
        int es = tags[p[1]]->keyLen() + (p[0] == kLeaf ? 4 : 8);
        int n = count(p);
        if (n > int(kPage - kPageHead) / es || (p[0] == kBranch && n == 0))
            corrupt(what + " holds more entries than it has room for");
    }
}

const unsigned char* Index::Impl::page(std::uint32_t no) {
    if (!dirty.empty()) {
        auto d = dirty.find(no);
        if (d != dirty.end()) return d->second.data();
    }
    if (mapped) {
        if (no == 0 || no >= pageCount) corrupt("page " + std::to_string(no) + " out of range");
        cover(std::uint64_t(no + 1) * kPage);
        const unsigned char* p = map.data() + std::uint64_t(no) * kPage;
        // Touched, so that a page cut from the file since it was checked is known now.
        (void)*static_cast<const volatile unsigned char*>(p);
        if (map.lost()) throw lostMapping();
        if (checkedAt.size() <= no) checkedAt.resize(std::max<std::size_t>(no + 1, pageCount), 0);
        if (checkedAt[no] != epoch) {
            checkPage(no, p);
            checkedAt[no] = epoch;
        }
        return p;
    }
    auto it = cache.find(no);
    if (it != cache.end()) return it->second.data();
    if (no == 0 || no >= pageCount) corrupt("page " + std::to_string(no) + " out of range");
    std::vector<unsigned char> p(kPage);
    // Held changes: through the mapping with them laid over when it holds the page.
    const std::uint64_t off = std::uint64_t(no) * kPage;
    const bool viaMap =
        mapOk && os::held::readMapped(f, map.data(), map.size(), off, p.data(), kPage);
    if (viaMap && map.lost()) throw lostMapping();
    if (!viaMap && f.readAt(off, p.data(), kPage) != kPage) corrupt("index file is short");
    // A page of the mapping checked in this epoch is known good, with this process's own held
    // writes laid over it or not.
    if (!(viaMap && no < checkedAt.size() && checkedAt[no] == epoch)) checkPage(no, p.data());
    return cache.emplace(no, std::move(p)).first->second.data();
}

void Index::Impl::clearDirty() {
    // A call changes a few pages (a rebuild none this way): a few copies are kept.
    constexpr std::size_t kKept = 32;
    for (auto& [no, copy] : dirty)
        if (spare.size() < kKept) spare.push_back(std::move(copy));
    dirty.clear();
}

std::vector<unsigned char>& Index::Impl::dirtyPage(std::uint32_t no) {
    auto [it, made] = dirty.try_emplace(no);
    if (made && !spare.empty()) {
        it->second = std::move(spare.back());
        spare.pop_back();
    }
    return it->second;
}

unsigned char* Index::Impl::edit(std::uint32_t no) {
    if (!mapped) return const_cast<unsigned char*>(page(no));
    auto d = dirty.find(no);
    if (d != dirty.end()) return d->second.data();
    const unsigned char* p = page(no);
    auto& copy = dirtyPage(no);
    copy.assign(p, p + kPage);
    return copy.data();
}

void Index::Impl::writePage(std::uint32_t no) {
    edit(no);
    if (std::find(toWrite.begin(), toWrite.end(), no) == toWrite.end()) toWrite.push_back(no);
}

void Index::Impl::writePending() {
    for (std::uint32_t no : toWrite) {
        unsigned char* p = edit(no);
        put32(p + 12, pageSum(p));
        if (mapped && no < filePages) {
            f.writeMapped(map, std::uint64_t(no) * kPage, p, kPage);
        } else {
            f.writeAt(std::uint64_t(no) * kPage, p, kPage);
            filePages = std::max(filePages, no + 1);
        }
        if (mapped) {
            if (checkedAt.size() <= no) checkedAt.resize(no + 1, 0);
            checkedAt[no] = epoch;  // written by this call: known good
        }
    }
    toWrite.clear();
}

void Index::Impl::dropChanges() {
    toWrite.clear();
    filePages = 0;
    dirty.clear();
    cache.clear();
    cached = false;
    onFile.clear();
}

std::uint32_t Index::Impl::allocPage() {
    std::uint32_t no;
    if (freeHead) {
        no = freeHead;
        const unsigned char* p = page(no);
        if (p[0] != kFree) corrupt("free page " + std::to_string(no) + " is in use");
        freeHead = get32(p + 4);
    } else {
        no = pageCount++;
    }
    (mapped ? dirtyPage(no) : cache[no]).assign(kPage, 0);
    return no;
}

void Index::Impl::freePage(std::uint32_t no) {
    unsigned char* p = edit(no);
    std::memset(p, 0, kPage);
    p[0] = kFree;
    put32(p + 4, freeHead);
    freeHead = no;
    writePage(no);
}

// ---- tree walks ---------------------------------------------------------------------------

// Descends from the root to the leaf that holds (key, rec), keeping the path of branches.
std::uint32_t Index::Impl::descend(const Tag& t, std::string_view key, std::uint64_t rec,
                                   std::vector<std::pair<std::uint32_t, int>>* path) {
    Impl& m = *this;
    std::uint32_t no = m.roots.at(t.slot());
    for (int depth = 0;; ++depth) {
        const unsigned char* p = m.page(no);
        if (p[1] != t.slot() || depth > 64) corrupt("page of another tag in tag " + t.name());
        if (p[0] == kLeaf) return no;
        if (p[0] != kBranch) corrupt("free page in tag " + t.name());
        int i = route(p, t.keyLen(), key, rec);
        if (path) path->push_back({no, i});
        no = child(p, t.keyLen(), i);
    }
}

void Index::Impl::next(const Tag& t, Cursor& c) {
    if (c.atEnd()) return;
    ++c.pos;
    const unsigned char* p = page(c.page);
    if (c.pos < count(p)) return;
    std::uint32_t nx = nextLeaf(p);
    if (!nx) {
        c.page = 0;
        c.pos = 0;
        return;
    }
    // Only the root may be empty, and it has no neighbours.
    const int kl = t.keyLen(), les = kl + 4, n = count(p);
    const unsigned char* q = page(nx);
    if (n == 0 || q[0] != kLeaf || q[1] != t.slot() || prevLeaf(q) != c.page || count(q) == 0 ||
        compareEntries(p + kPageHead + (n - 1) * les, q + kPageHead, kl) >= 0)
        corrupt("leaf chain of tag " + t.name() + " broken at page " + std::to_string(nx));
    c.page = nx;
    c.pos = 0;
}

void Index::Impl::prev(const Tag& t, Cursor& c) {
    if (c.atEnd()) {
        c = last(t);
        return;
    }
    if (c.pos > 0) {
        --c.pos;
        return;
    }
    const unsigned char* p = page(c.page);
    std::uint32_t pv = prevLeaf(p);
    if (!pv) {
        c.page = 0;
        c.pos = -1;  // before the first entry
        return;
    }
    const int kl = t.keyLen(), les = kl + 4;
    const unsigned char* q = page(pv);
    int n = q[0] == kLeaf ? count(q) : 0;
    if (count(p) == 0 || n == 0 || q[1] != t.slot() || nextLeaf(q) != c.page ||
        compareEntries(q + kPageHead + (n - 1) * les, p + kPageHead, kl) >= 0)
        corrupt("leaf chain of tag " + t.name() + " broken at page " + std::to_string(pv));
    c.page = pv;
    c.pos = n - 1;
}

Cursor Index::Impl::lowerBound(const Tag& t, std::string_view key, std::uint64_t rec) {
    Cursor c;
    c.page = descend(t, key, rec, nullptr);
    const unsigned char* p = page(c.page);
    c.pos = lowerPos(p, t.keyLen() + 4, t.keyLen(), key, rec);
    if (c.pos >= count(p)) {
        c.pos = count(p) - 1;
        next(t, c);
    }
    return c;
}

Cursor Index::Impl::first(const Tag& t) {
    Cursor c;
    c.page = descend(t, std::string_view(), 0, nullptr);  // "" routes to child 0
    c.pos = -1;
    next(t, c);
    return c;
}

Cursor Index::Impl::last(const Tag& t) {
    std::uint32_t no = roots.at(t.slot());
    for (int depth = 0;; ++depth) {
        const unsigned char* p = page(no);
        if (p[1] != t.slot() || depth > 64) corrupt("page of another tag in tag " + t.name());
        if (p[0] == kLeaf) break;
        if (p[0] != kBranch) corrupt("free page in tag " + t.name());
        no = child(p, t.keyLen(), count(p) - 1);
    }
    Cursor c{no, count(page(no))};
    c.pos = count(page(no));
    if (c.pos > 0) {
        --c.pos;
        return c;
    }
    c.pos = 0;
    prev(t, c);
    return c;
}

Entry Index::Impl::at(const Tag& t, const Cursor& c) {
    const unsigned char* e = page(c.page) + kPageHead + c.pos * (t.keyLen() + 4);
    return Entry{std::string(reinterpret_cast<const char*>(e), t.keyLen()), get32(e + t.keyLen())};
}

bool Index::Impl::nextInLeaf(const Tag&, Cursor& c) {
    if (c.atEnd() || c.pos + 1 >= count(page(c.page))) return false;
    ++c.pos;
    return true;
}

// ---- changes ------------------------------------------------------------------------------

void Index::Impl::insert(Index&, const Tag& t, std::string_view key, std::uint32_t rec) {
    const int kl = t.keyLen();
    std::vector<std::pair<std::uint32_t, int>> path;
    std::uint32_t no = descend(t, key, rec, &path);
    unsigned char* p = edit(no);
    const int les = kl + 4, lcap = (kPage - kPageHead) / les;
    int n = count(p);
    int pos = lowerPos(p, les, kl, key, rec);
    std::vector<unsigned char> e(les);
    std::memcpy(e.data(), key.data(), kl);
    put32(&e[kl], rec);
    if (n < lcap) {
        unsigned char* at = p + kPageHead + pos * les;
        std::memmove(at + les, at, (n - pos) * les);
        std::memcpy(at, e.data(), les);
        setCount(p, n + 1);
        writePage(no);
        return;
    }
    // Split the leaf. At the end of the last leaf (appends in key order) the left page stays
    // full and the new entry starts the right one.
    bool atRightEdge = pos == n && nextLeaf(p) == 0;
    std::vector<unsigned char> all((n + 1) * les);
    std::memcpy(all.data(), p + kPageHead, pos * les);
    std::memcpy(&all[pos * les], e.data(), les);
    std::memcpy(&all[(pos + 1) * les], p + kPageHead + pos * les, (n - pos) * les);
    int leftN = atRightEdge ? n : (n + 1) / 2;
    std::uint32_t right = allocPage();
    p = edit(no);
    unsigned char* r = edit(right);
    std::uint32_t oldNext = nextLeaf(p);
    r[0] = kLeaf;
    r[1] = static_cast<unsigned char>(t.slot());
    setCount(r, n + 1 - leftN);
    put32(r + 4, oldNext);
    put32(r + 8, no);
    std::memcpy(r + kPageHead, &all[leftN * les], (n + 1 - leftN) * les);
    setCount(p, leftN);
    put32(p + 4, right);
    std::memcpy(p + kPageHead, all.data(), leftN * les);
    if (oldNext) {
        put32(edit(oldNext) + 8, right);
        writePage(oldNext);
    }
    writePage(no);
    writePage(right);

    // Carry the separator (first entry of the new page) up the path.
    const int bes = kl + 8, bcap = (kPage - kPageHead) / bes;
    std::vector<unsigned char> sep(bes);
    std::memcpy(sep.data(), r + kPageHead, les);
    put32(&sep[kl + 4], right);
    std::uint32_t leftNo = no;
    while (true) {
        if (path.empty()) {
            std::uint32_t root = allocPage();
            unsigned char* b = edit(root);
            b[0] = kBranch;
            b[1] = static_cast<unsigned char>(t.slot());
            setCount(b, 2);
            put32(b + kPageHead + kl + 4, leftNo);
            std::memcpy(b + kPageHead + bes, sep.data(), bes);
            writePage(root);
            roots[t.slot()] = root;
            return;
        }
        auto [bno, i] = path.back();
        path.pop_back();
        unsigned char* b = edit(bno);
        int bn = count(b);
        int bpos = i + 1;
        if (bn < bcap) {
            unsigned char* at = b + kPageHead + bpos * bes;
            std::memmove(at + bes, at, (bn - bpos) * bes);
            std::memcpy(at, sep.data(), bes);
            setCount(b, bn + 1);
            writePage(bno);
            return;
        }
        std::vector<unsigned char> ball((bn + 1) * bes);
        std::memcpy(ball.data(), b + kPageHead, bpos * bes);
        std::memcpy(&ball[bpos * bes], sep.data(), bes);
        std::memcpy(&ball[(bpos + 1) * bes], b + kPageHead + bpos * bes, (bn - bpos) * bes);
        int bleft = (atRightEdge && bpos == bn) ? bn : (bn + 1) / 2;
        std::uint32_t nb = allocPage();
        b = edit(bno);
        unsigned char* q = edit(nb);
        q[0] = kBranch;
        q[1] = static_cast<unsigned char>(t.slot());
        setCount(q, bn + 1 - bleft);
        std::memcpy(q + kPageHead, &ball[bleft * bes], (bn + 1 - bleft) * bes);
        setCount(b, bleft);
        std::memcpy(b + kPageHead, ball.data(), bleft * bes);
        writePage(bno);
        writePage(nb);
        std::memcpy(sep.data(), q + kPageHead, kl + 4);
        put32(&sep[kl + 4], nb);
        leftNo = bno;
    }
}

void Index::Impl::remove(Index&, const Tag& t, std::string_view key, std::uint32_t rec) {
    const int kl = t.keyLen(), les = kl + 4, bes = kl + 8;
    std::vector<std::pair<std::uint32_t, int>> path;
    std::uint32_t no = descend(t, key, rec, &path);
    unsigned char* p = edit(no);
    int n = count(p);
    int pos = lowerPos(p, les, kl, key, rec);
    if (pos >= n || compare(p + kPageHead + pos * les, kl, key, rec) != 0)
        corrupt("tag " + t.name() + " lacks an entry of record " + std::to_string(rec));
    unsigned char* at = p + kPageHead + pos * les;
    std::memmove(at, at + les, (n - pos - 1) * les);
    setCount(p, n - 1);
    if (n - 1 > 0 || path.empty()) {
        writePage(no);
        return;
    }
    // The leaf emptied: take it out of the chain and out of its parent.
    std::uint32_t pv = prevLeaf(p), nx = nextLeaf(p);
    if (pv) {
        put32(edit(pv) + 4, nx);
        writePage(pv);
    }
    if (nx) {
        put32(edit(nx) + 8, pv);
        writePage(nx);
    }
    freePage(no);
    while (!path.empty()) {
        auto [bno, i] = path.back();
        path.pop_back();
        unsigned char* b = edit(bno);
        int bn = count(b);
        unsigned char* e = b + kPageHead + i * bes;
        std::memmove(e, e + bes, (bn - i - 1) * bes);
        setCount(b, bn - 1);
        if (bn - 1 > 0) {
            writePage(bno);
            break;
        }
        if (path.empty()) {  // the root lost its last child: the tree is empty
            std::memset(b, 0, kPage);
            b[0] = kLeaf;
            b[1] = static_cast<unsigned char>(t.slot());
            writePage(bno);
            return;
        }
        freePage(bno);
    }
    // A root branch with a single child gives way to that child.
    for (;;) {
        std::uint32_t root = roots[t.slot()];
        const unsigned char* b = page(root);
        if (b[0] != kBranch || count(b) != 1) break;
        roots[t.slot()] = child(b, kl, 0);
        freePage(root);
    }
}

namespace {

// The records of a table read in blocks, for a rebuild: memory stays bounded however long the
// table is.
class RecordBlocks {
  public:
    RecordBlocks(const os::File& f, std::uint32_t hdrLen, std::uint32_t count, int recLen)
        : f_(f), hdrLen_(hdrLen), count_(count), recLen_(recLen) {
        per_ = std::max<std::uint32_t>(1, (4u << 20) / static_cast<std::uint32_t>(recLen));
    }
    // Bytes readable after the last record of a block (a key taken in 8-byte words).
    static constexpr std::size_t kSlack = 8;
    // Calls f(record number, record) for every record in file order.
    template <class F>
    void each(F f) {
        std::vector<char>& buf = buf_;
        buf.resize(std::size_t(std::min(per_, count_)) * recLen_ + kSlack);
        for (std::uint32_t first = 1; first <= count_; first += per_) {
            std::uint32_t n = std::min(per_, count_ - first + 1);
            const std::size_t want = std::size_t(n) * recLen_;
            if (f_.readAt(hdrLen_ + std::uint64_t(first - 1) * recLen_, buf.data(), want) != want)
                throw Fault(eData, f_.path() + ": short table");
            for (std::uint32_t i = 0; i < n; ++i) {
                char* r = &buf[std::size_t(i) * recLen_];
                // An append cut short after its header still has the old end mark as its flag.
                if (first + i == count_ && r[0] == 0x1A) r[0] = ' ';
                f(first + i, std::string_view(r, recLen_));
            }
        }
    }

  private:
    const os::File& f_;
    std::uint32_t hdrLen_, count_;
    int recLen_;
    std::uint32_t per_;
    std::vector<char> buf_;  // one block, kept from tag to tag
};

// The entries of one tag in order, for a rebuild: keys with the record number big-endian after
// them, so that one memcmp orders both. Sorted in runs that fit the memory given; the runs go
// to a temporary file and are merged when there is more than one. Entries are added in record
// order, so within a run equal keys are already in the order of their record numbers.
class SortedEntries {
  public:
    // Bytes after the last entry that a writer of entries may write over (see place()).
    static constexpr std::size_t kSlack = 8;

    SortedEntries(int es, std::size_t memory, std::size_t expected)
        : es_(es), cap_(std::max<std::size_t>(1024, memory / (es + sizeof(Item)))) {
        room_ = std::max<std::size_t>(1, std::min(cap_, expected));
        data_.reset(new unsigned char[room_ * es_ + kSlack]);
        std::memset(&data_[room_ * es_], 0, kSlack);
    }
    ~SortedEntries() {
        if (tmp_) std::fclose(tmp_);
    }
    // Where the next entry goes (es bytes, with kSlack bytes after them that may be written
    // over); add() then takes it.
    unsigned char* place() {
        if (n_ == cap_) spill();
        if (n_ == room_) {
            const std::size_t room = std::min(cap_, room_ * 2);
            std::unique_ptr<unsigned char[]> d(new unsigned char[room * es_ + kSlack]);
            std::memcpy(d.get(), data_.get(), n_ * es_);
            std::memset(&d[room * es_], 0, kSlack);
            data_.swap(d);
            room_ = room;
        }
        return &data_[n_ * es_];
    }
    void add() { ++n_, ++total_; }
    std::uint64_t total() const { return total_; }
    // Ends the adding; next() then gives the entries in order.
    void finish() {
        sortRun();
        if (runs_.empty()) return;  // one run: served from memory
        spill();
        data_.reset(), room_ = 0;
        items_.clear(), items_.shrink_to_fit();
        codes_.reset();
        // A read buffer per run, from the same memory.
        std::size_t per = std::max<std::size_t>(
            64 * std::size_t(es_), cap_ * (es_ + sizeof(Item)) / runs_.size() / es_ * es_);
        for (auto& r : runs_) r.buf.reserve(per), r.room = per / es_;
        for (std::size_t i = 0; i < runs_.size(); ++i)
            if (fill(runs_[i])) heap_.push_back(i);
        std::make_heap(heap_.begin(), heap_.end(), later());
    }
    // The next entry in order (es bytes), nullptr at the end.
    const unsigned char* next() {
        if (runs_.empty()) return at_ < n_ ? inOrder(at_++) : nullptr;
        if (last_ != kNone) {
            Run& r = runs_[last_];
            if (++r.pos < r.have || fill(r)) {
                heap_.push_back(last_);
                std::push_heap(heap_.begin(), heap_.end(), later());
            }
            last_ = kNone;
        }
        if (heap_.empty()) return nullptr;
        std::pop_heap(heap_.begin(), heap_.end(), later());
        last_ = heap_.back();
        heap_.pop_back();
        Run& r = runs_[last_];
        return &r.buf[r.pos * es_];
    }

  private:
    struct Item {
        std::uint64_t pre, pre2;  // bytes 0-7 and 8-15 big-endian: most comparisons end here
        std::size_t off;
    };
    struct Run {
        long start = 0;          // byte offset in the temporary file
        std::uint64_t left = 0;  // entries not yet read
        std::vector<unsigned char> buf;
        std::size_t room = 0, have = 0, pos = 0;
    };
    static constexpr std::size_t kNone = ~std::size_t(0);
    // Heap order: the run whose current entry is least comes out first.
    struct Later {
        const SortedEntries* s;
        bool operator()(std::size_t a, std::size_t b) const {
            const Run &ra = s->runs_[a], &rb = s->runs_[b];
            return std::memcmp(&ra.buf[ra.pos * s->es_], &rb.buf[rb.pos * s->es_], s->es_) > 0;
        }
    };
    Later later() const { return Later{this}; }

    // The run's i-th entry in order, once sorted.
    const unsigned char* inOrder(std::size_t i) const {
        return coded_ ? &data_[(codes_[i] & placeMask_) * es_] : &data_[items_[i].off];
    }

    // Bytes from..from+7 of an entry as a big-endian number (zeros past its end).
    std::uint64_t prefix(const unsigned char* e, int from) const {
        if constexpr (std::endian::native == std::endian::little)
            if (from + 8 <= es_) {
                std::uint64_t v;
                std::memcpy(&v, e + from, 8);
                return __builtin_bswap64(v);
            }
        std::uint64_t v = 0;
        for (int i = from; i < from + 8; ++i) v = (v << 8) | (i < es_ ? e[i] : 0);
        return v;
    }
    struct Less {
        const unsigned char* d;
        std::size_t rest;  // entry bytes after the first 16
        bool operator()(const Item& a, const Item& b) const {
            if (a.pre != b.pre) return a.pre < b.pre;
            if (a.pre2 != b.pre2) return a.pre2 < b.pre2;
            return rest && std::memcmp(d + a.off + 16, d + b.off + 16, rest) < 0;
        }
    };
    static unsigned byteAt(const Item& it, int at) {
        const std::uint64_t w = at < 8 ? it.pre : it.pre2;
        return static_cast<unsigned>(w >> (56 - 8 * (at & 7))) & 0xff;
    }
    // Sorts a[0..n) whose entries agree on their bytes before at: by byte at into 256 groups in
    // place (a byte that all share is passed over), each group on by the next byte; a small group,
    // or one that agrees on all 16 bytes, by comparison.
    static void radixSort(Item* a, std::size_t n, int at, const Less& less) {
        for (;;) {
            if (n < 64 || at == 16) {
                std::sort(a, a + n, less);
                return;
            }
            std::size_t count[256] = {};
            for (std::size_t i = 0; i < n; ++i) ++count[byteAt(a[i], at)];
            if (count[byteAt(a[0], at)] == n) {
                ++at;
                continue;
            }
            std::size_t next[256], end[256];
            for (std::size_t b = 0, sum = 0; b < 256; ++b)
                next[b] = sum, sum += count[b], end[b] = sum;
            for (unsigned b = 0; b < 256; ++b)
                while (next[b] < end[b]) {
                    Item x = a[next[b]];
                    for (unsigned xb = byteAt(x, at); xb != b; xb = byteAt(x, at))
                        std::swap(x, a[next[xb]++]);
                    a[next[b]++] = x;
                }
            for (std::size_t b = 0, from = 0; b < 256; from += count[b], ++b)
                if (count[b] > 1) radixSort(a + from, count[b], at + 1, less);
            return;
        }
    }
    // Where the run's keys fit in one number with the entry's place in the run beside them,
    // sorts those numbers: each key byte by its rank among the bytes found at its position
    // (positions where all keys agree left out), the ranks as digits of one number, the place
    // below them; then a stable sort by the key digits in passes of at most 11 bits. Key order
    // and, among equal keys, place order is entry order. False where they do not fit.
    bool sortCoded() {
        const std::size_t kl = std::size_t(es_) - 4, n = n_, words = (kl + 7) / 8;
        const unsigned char* first = data_.get();
        // The key positions where some entry differs from the first (read in 8-byte words: the
        // bytes past a key are the record number and the room after the last entry).
        std::vector<std::uint64_t> differ(words, 0);
        for (std::size_t j = 1; j < n; ++j) {
            const unsigned char* e = &data_[j * es_];
            for (std::size_t w = 0; w < words; ++w) {
                std::uint64_t x, y;
                std::memcpy(&x, e + 8 * w, 8);
                std::memcpy(&y, first + 8 * w, 8);
                differ[w] |= x ^ y;
            }
        }
        std::vector<std::size_t> at;  // those positions
        for (std::size_t i = 0; i < kl; ++i) {
            unsigned char b;
            std::memcpy(&b, reinterpret_cast<const unsigned char*>(&differ[i / 8]) + i % 8, 1);
            if (b) at.push_back(i);
        }
        const std::size_t m = at.size();
        const std::size_t* pos = at.data();
        const unsigned char* const end = &data_[n * es_];
        // Each position's bytes found, then the worth of each byte there in the key's number.
        std::vector<std::uint64_t> worthOf(m * 256, 0);
        std::uint64_t* const worth = worthOf.data();
        const std::size_t es = es_;
        for (std::size_t k = 0; k < m; ++k) {
            std::uint64_t* const row = worth + k * 256;
            const unsigned char* e = first + pos[k];
            for (; e + 3 * es < end; e += 4 * es)
                row[e[0]] = 1, row[e[es]] = 1, row[e[2 * es]] = 1, row[e[3 * es]] = 1;
            for (; e < end; e += es) row[*e] = 1;
        }
        std::uint64_t range = 1;  // the keys' numbers are below it
        for (std::size_t k = m; k-- > 0;) {
            std::uint64_t r = 0;
            for (std::size_t b = 0; b < 256; ++b)
                if (worth[k * 256 + b]) worth[k * 256 + b] = r++ * range;
            if (__builtin_mul_overflow(range, r, &range)) return false;
        }
        const int placeBits = std::bit_width(n - 1);
        if (placeBits >= 64 || range - 1 > (~std::uint64_t(0) >> placeBits)) return false;
        items_.clear(), items_.shrink_to_fit();
        codes_.reset(new std::uint64_t[n]);
        std::uint64_t* const code = codes_.get();
        if (m == 0) std::fill(code, code + n, 0);
        for (std::size_t k = 0; k < m; ++k) {  // the keys' numbers, a position at a time
            const std::uint64_t* const w = worth + k * 256;
            const unsigned char* e = first + pos[k];
            std::uint64_t* c = code;
            if (k == 0) {
                for (; e + 3 * es < end; e += 4 * es, c += 4)
                    c[0] = w[e[0]], c[1] = w[e[es]], c[2] = w[e[2 * es]], c[3] = w[e[3 * es]];
                for (; e < end; e += es) *c++ = w[*e];
            } else {
                for (; e + 3 * es < end; e += 4 * es, c += 4)
                    c[0] += w[e[0]], c[1] += w[e[es]], c[2] += w[e[2 * es]], c[3] += w[e[3 * es]];
                for (; e < end; e += es) *c++ += w[*e];
            }
        }
        placeMask_ = placeBits ? ~std::uint64_t(0) >> (64 - placeBits) : 0;
        const int keyBits = std::bit_width(range - 1);
        const int passes = (keyBits + 10) / 11, width = passes ? (keyBits + passes - 1) / passes : 0;
        const std::uint64_t digit = (std::uint64_t(1) << width) - 1;
        const std::size_t buckets = std::size_t(1) << width;
        for (std::size_t j = 0; j < n; ++j) code[j] = (code[j] << placeBits) | j;
        if (passes > 0) {
            std::unique_ptr<std::uint64_t[]> spare(new std::uint64_t[n]);
            std::vector<std::size_t> count(buckets);
            for (int p = 0; p < passes; ++p) {
                std::size_t* c = count.data();
                const int shift = placeBits + p * width;
                const std::uint64_t* from = codes_.get();
                std::fill(c, c + buckets, 0);
                for (std::size_t j = 0; j < n; ++j) ++c[(from[j] >> shift) & digit];
                if (c[(from[0] >> shift) & digit] == n) continue;  // one digit for all
                for (std::size_t b = 0, sum = 0; b < buckets; ++b) {
                    const std::size_t k = c[b];
                    c[b] = sum, sum += k;
                }
                std::uint64_t* to = spare.get();
                for (std::size_t j = 0; j < n; ++j) to[c[(from[j] >> shift) & digit]++] = from[j];
                codes_.swap(spare);
            }
        }
        coded_ = true;
        return true;
    }
    void sortRun() {
        at_ = 0;
        if (n_ == 0 || sortCoded()) return;
        coded_ = false;
        codes_.reset();
        items_.resize(n_);
        for (std::size_t j = 0; j < n_; ++j) {
            const unsigned char* e = &data_[j * es_];
            items_[j] = Item{prefix(e, 0), prefix(e, 8), j * es_};
        }
        const Less less{data_.get(), es_ > 16 ? std::size_t(es_) - 16 : 0};
        radixSort(items_.data(), items_.size(), 0, less);
    }
    void spill() {
        if (n_ == 0) return;
        sortRun();
        if (!tmp_ && !(tmp_ = std::tmpfile())) throw Fault(eWrite, "no temporary file to sort in");
        Run r;
        std::fseek(tmp_, 0, SEEK_END);
        r.start = std::ftell(tmp_);
        r.left = n_;
        for (std::size_t i = 0; i < n_; ++i)
            if (std::fwrite(inOrder(i), es_, 1, tmp_) != 1)
                throw Fault(eWrite, "the temporary sort file cannot be written");
        runs_.push_back(std::move(r));
        n_ = 0;
    }
    bool fill(Run& r) {
        if (r.left == 0) return false;
        std::size_t n = std::min<std::uint64_t>(r.room, r.left);
        r.buf.resize(n * es_);
        if (std::fseek(tmp_, r.start, SEEK_SET) != 0 || std::fread(r.buf.data(), es_, n, tmp_) != n)
            throw Fault(eData, "the temporary sort file cannot be read");
        r.start += static_cast<long>(n * es_);
        r.left -= n;
        r.have = n;
        r.pos = 0;
        return true;
    }

    int es_;
    std::size_t cap_;
    std::unique_ptr<unsigned char[]> data_;  // the run's entries in the order added
    std::size_t n_ = 0, room_ = 0;           // entries in data_, entries it has room for
    bool coded_ = false;                     // sorted as numbers (codes_), else as items_
    std::unique_ptr<std::uint64_t[]> codes_;  // the run's numbers, once sorted
    std::uint64_t placeMask_ = 0;
    std::vector<Item> items_;
    std::size_t at_ = 0;
    std::uint64_t total_ = 0;
    std::FILE* tmp_ = nullptr;
    std::vector<Run> runs_;
    std::vector<std::size_t> heap_;
    std::size_t last_ = kNone;
};

}  // namespace

namespace {

// A 64-bit mix of an entry (key bytes, record number), summed over a tag's entries.
std::uint64_t entryMix(const unsigned char* key, int kl, std::uint32_t rec) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ (std::uint64_t(rec) * 0x9e3779b97f4a7c15ull);
    for (int i = 0; i < kl; ++i) h = (h ^ key[i]) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

}  // namespace

bool Index::Impl::sameEntries(Index& ix, const Table::Impl& t, int recLen) {
    const auto& tags = ix.tags();
    std::vector<std::uint64_t> sum(tags.size(), 0), n(tags.size(), 0);
    std::vector<unsigned char> key(kMaxKey);
    RecordBlocks records(t.f, t.hdrLen, t.count, recLen);
    records.each([&](std::uint32_t no, std::string_view rec) {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const Tag& tag = *tags[i];
            if (!tag.takes(rec)) continue;
            tag.keyInto(rec, reinterpret_cast<char*>(key.data()));
            sum[i] += entryMix(key.data(), tag.keyLen(), no);
            ++n[i];
        }
    });
    // Each tag's pages as a seek reaches them: from the root down through the branches, every
    // entry under child k of a branch at or after its separator k (k > 0) and before separator
    // k + 1, and within the bounds of the branch itself; the leaves, reached in key order, must
    // be the leaf chain in its order (each pointing back at the one before), each in order
    // within itself. So what the walks read and what the seeks find are both the records'.
    struct Place {
        std::uint32_t page;
        int depth;
        std::string lo, hi;  // bounds as entries (key and record number); empty: none
    };
    std::vector<Place> todo;
    std::string last;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Tag& tag = *tags[i];
        const int kl = tag.keyLen(), es = kl + 4, bes = kl + 8;
        const auto below = [&](const unsigned char* e, const std::string& bound) {
            return !bound.empty() &&
                   compareEntries(e, reinterpret_cast<const unsigned char*>(bound.data()), kl) < 0;
        };
        const auto notBelow = [&](const unsigned char* e, const std::string& bound) {
            return !bound.empty() &&
                   compareEntries(e, reinterpret_cast<const unsigned char*>(bound.data()), kl) >= 0;
        };
        const std::uint32_t root = roots.at(tag.slot());
        std::uint32_t behind = 0, visits = 0;
        last.clear();
        todo.assign(1, Place{root, 0, {}, {}});
        while (!todo.empty()) {
            const Place at = std::move(todo.back());
            todo.pop_back();
            if (++visits > pageCount || at.depth > 64) return false;
            const unsigned char* p = page(at.page);
            if (p[1] != tag.slot()) return false;
            const int entries = count(p);
            if (p[0] == kBranch) {
                for (int k = entries - 1; k >= 0; --k) {
                    const unsigned char* e = p + kPageHead + k * bes;
                    if (k > 0 && (below(e, at.lo) || notBelow(e, at.hi))) return false;
                    Place down{child(p, kl, k), at.depth + 1, at.lo, at.hi};
                    if (k > 0) down.lo.assign(reinterpret_cast<const char*>(e), es);
                    if (k + 1 < entries) down.hi.assign(reinterpret_cast<const char*>(e + bes), es);
                    todo.push_back(std::move(down));
                }
                continue;
            }
            if (p[0] != kLeaf || prevLeaf(p) != behind) return false;
            if (behind != 0 && nextLeaf(page(behind)) != at.page) return false;
            p = page(at.page);
            if (entries == 0 && at.page != root) return false;
            if (entries > 0) {
                const unsigned char* e0 = p + kPageHead;
                if (below(e0, at.lo) || notBelow(e0 + (entries - 1) * es, at.hi)) return false;
                if (!last.empty() &&
                    compareEntries(reinterpret_cast<const unsigned char*>(last.data()), e0, kl) >= 0)
                    return false;
            }
            for (int k = 0; k < entries; ++k) {
                const unsigned char* e = p + kPageHead + k * es;
                if (k > 0 && compareEntries(e - es, e, kl) >= 0) return false;
                const std::uint32_t rec = get32(e + kl);
                if (rec < 1 || rec > t.count || n[i] == 0) return false;
                sum[i] -= entryMix(e, kl, rec);
                --n[i];
            }
            if (entries > 0)
                last.assign(reinterpret_cast<const char*>(p + kPageHead + (entries - 1) * es), es);
            behind = at.page;
        }
        if (behind == 0 || nextLeaf(page(behind)) != 0) return false;
        if (n[i] != 0 || sum[i] != 0) return false;
    }
    return true;
}

void Index::Impl::rebuild(Index& ix, Table::Impl& tab, int recLen, std::size_t memory) {
    // Carry on the generation found in the file, so that no other program's cache survives.
    unsigned char h[kTagDir];
    f.dropCached(0, kTagDir);  // on a share: the generation the server has
    if (f.readAt(0, h, kTagDir) == kTagDir &&
        (std::memcmp(h, kMagic, 4) == 0 || std::memcmp(h, kOldMagic, 4) == 0))
        generation = std::max(generation, get32(h + 12));
    // Mark the file as being rebuilt first: a crash midway leaves it refused and rebuilt on its
    // next use, not trusted. The index is derived from its table, so a save's journal keeps
    // none of its pages (a playback marks it as being rebuilt instead); outside a save the mark
    // is flushed before the rebuild changes the file.
    const bool journaled = journal::rewriteWhole(f);
    onFile.clear();  // the header was read apart from the cache: written whole
    roots.assign(ix.tags_.size(), 0);
    state = 1;
    ++generation;
    writeHeader(ix);
    if (!journaled) f.sync();
    f.truncate(kPage);
    cache.clear();
    dirty.clear();
    ++epoch;
    pageCount = 1;
    freeHead = 0;

    std::vector<unsigned char> out;  // pages waiting to be written, from page outFirst on
    std::uint32_t outFirst = 1;
    auto flush = [&] {
        for (std::size_t at = 0; at < out.size(); at += kPage)
            put32(&out[at + 12], pageSum(&out[at]));
        if (!out.empty()) f.writeAt(std::uint64_t(outFirst) * kPage, out.data(), out.size());
        outFirst = pageCount;
        out.clear();
    };
    auto newPage = [&]() -> unsigned char* {
        if (out.size() >= (1u << 20)) flush();
        out.resize(out.size() + kPage, 0);
        ++pageCount;
        return &out[out.size() - kPage];
    };

    RecordBlocks records(tab.f, tab.hdrLen, tab.count, recLen);
    for (const auto& tp : ix.tags_) {
        const Tag& t = *tp;
        const int kl = t.keyLen(), les = kl + 4, bes = kl + 8;
        SortedEntries sorted(les, memory, tab.count);
        // A key of whole fields is copied in 8-byte words, each word past a field's end written
        // over by what follows it (the next field, the record number, the room after the entry):
        // the record block and the sort have those bytes to spare.
        bool words = true;
        for (const auto& p : t.parts_) words = words && !p.trim && p.off + p.len <= recLen;
        records.each([&](std::uint32_t no, std::string_view rec) {
            if (!t.takes(rec)) return;
            unsigned char* e = sorted.place();
            if (words) {
                unsigned char* d = e;
                for (const auto& p : t.parts_) {
                    const char* s = rec.data() + p.off;
                    for (int i = 0; i < p.len; i += 8) {
                        std::uint64_t w;
                        std::memcpy(&w, s + i, 8);
                        std::memcpy(d + i, &w, 8);
                    }
                    d += p.len;
                }
            } else {
                t.keyInto(rec, reinterpret_cast<char*>(e));
            }
            e[kl] = static_cast<unsigned char>(no >> 24);
            e[kl + 1] = static_cast<unsigned char>(no >> 16);
            e[kl + 2] = static_cast<unsigned char>(no >> 8);
            e[kl + 3] = static_cast<unsigned char>(no);
            sorted.add();
        });
        sorted.finish();
        const auto m = static_cast<std::uint32_t>(sorted.total());
        // Leaves, 90% full, on consecutive pages.
        const int lfill = std::max(1, int(kPage - kPageHead) / les * 9 / 10);
        std::uint32_t leaves = m == 0 ? 1 : (m + lfill - 1) / lfill;
        std::uint32_t base = pageCount;
        std::vector<unsigned char> level;  // (separator entry, page) of the level being built
        std::uint32_t k = 0;
        for (std::uint32_t j = 0; j < leaves; ++j) {
            unsigned char* p = newPage();
            p[0] = kLeaf;
            p[1] = static_cast<unsigned char>(t.slot());
            put32(p + 4, j + 1 < leaves ? base + j + 1 : 0);
            put32(p + 8, j > 0 ? base + j - 1 : 0);
            int n = 0;
            for (; n < lfill && k < m; ++n, ++k) {
                unsigned char* d = p + kPageHead + n * les;
                const unsigned char* s = sorted.next();
                if (!s) throw Fault(eData, "rebuild: entries lost while sorting");
                std::memcpy(d, s, kl);
                put32(d + kl, (std::uint32_t(s[kl]) << 24) | (s[kl + 1] << 16) | (s[kl + 2] << 8) |
                                  s[kl + 3]);
            }
            setCount(p, n);
            std::size_t at = level.size();
            level.resize(at + bes, 0);
            if (n) std::memcpy(&level[at], p + kPageHead, les);
            put32(&level[at + kl + 4], base + j);
        }
        // Branch levels until one page holds the root.
        const int bfill = std::max(2, int(kPage - kPageHead) / bes * 9 / 10);
        std::uint32_t items = leaves, root = base;
        while (items > 1) {
            std::vector<unsigned char> up;
            std::uint32_t pages = (items + bfill - 1) / bfill;
            for (std::uint32_t j = 0; j < pages; ++j) {
                std::uint32_t no = pageCount;
                unsigned char* p = newPage();
                p[0] = kBranch;
                p[1] = static_cast<unsigned char>(t.slot());
                std::uint32_t from = j * bfill, to = std::min<std::uint32_t>(items, from + bfill);
                setCount(p, static_cast<int>(to - from));
                std::memcpy(p + kPageHead, &level[std::size_t(from) * bes],
                            std::size_t(to - from) * bes);
                std::size_t at = up.size();
                up.resize(at + bes);
                std::memcpy(&up[at], &level[std::size_t(from) * bes], kl + 4);
                put32(&up[at + kl + 4], no);
                root = no;
            }
            level.swap(up);
            items = pages;
        }
        roots[t.slot()] = root;
    }
    flush();
    // The pages on disk before the header that makes them valid: a power cut between them
    // leaves the mark of a rebuild cut short, never a header over pages the disk did not keep.
    // Inside a save the journal's commit flushes the pages first (and a playback marks the
    // index as being rebuilt).
    if (!journaled) f.sync();
    state = 0;
    ++generation;
    tabCount = tab.hdrCount;
    tabCounter = tab.counter;
    writeHeader(ix);
    // The header's write dates the index now; the caller then looks whether the table changed
    // while it was read (Table::Impl::rebuildDated).
}

}  // namespace xb
