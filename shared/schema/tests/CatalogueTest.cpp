// The schemas against the table catalogue kept beside the source tree (shared/tables/*.md, one
// file per table): every column the catalogue gives is a named column here at the same start and
// width, every field it names for the .dbf is a field at that column, the record widths and the
// tags agree. Skipped when the catalogue is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "shared/schema/Tables.h"

namespace schema = shared::schema;
namespace fs = std::filesystem;

namespace {

// The catalogue sits beside the source tree, so the path climbs one level out of VIDI_SOURCE_DIR,
// which must be defined as a string when this is compiled.
fs::path catalogueDir() {
    return fs::path(VIDI_SOURCE_DIR) / ".." / "shared" / "tables";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts at index 1 to step over the leading bar and stores a cell when its closing bar is
// reached, so text after the last bar, a carriage return included, is dropped. "| 12 | 4 |" gives
// "12" and "4"; a blank cell gives "" and keeps its place, so the later cells hold their index.
std::vector<std::string> splitRow(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            auto b = cell.find_first_not_of(' ');
            auto e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// One row of a table file's Fields table.
struct Row {
    // For an array, element d starts at first + step * (d - 1). A plain column keeps step 0 and
    // count 1, and the tests below take count 1 to mean "not an array".
    int first = 0, step = 0, count = 1, len = 0;
    std::string name, dbf;
    bool filler = false;
};

// Reads table rows from the "## Fields" heading up to the next "## " heading. Of each row it uses
// cell 0 (start), 1 (width), 3 (name) and 6 (.dbf field).
std::vector<Row> fieldRows(const std::string& text) {
    std::vector<Row> rows;
    // "18 + 3(d-1)" gives start 18 and step 3. In "51 + (d-1)" the second group is empty, which is
    // read below as step 1. The number of elements comes from the name cell, where "d = 1..7"
    // gives 7.
    static const std::regex arrayStart(R"re((\d+) \+ (\d*)\(\w-1\))re");
    static const std::regex arrayCount(R"re(\w = 1\.\.(\d+))re");
    std::istringstream in(text);
    std::string line;
    bool inFields = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inFields = line == "## Fields";
        if (!inFields || line.rfind("| ", 0) != 0) continue;
        auto c = splitRow(line);
        // Heading and ruler rows do not start with a digit and fall out here. Seven cells are
        // needed because c[6] is read below.
        if (c.size() < 7 || c[0].empty() || !std::isdigit(static_cast<unsigned char>(c[0][0])))
            continue;
        Row r;
        std::smatch m;
        if (std::regex_search(c[0], m, arrayStart)) {
            r.first = std::stoi(m[1]);
            r.step = m[2].length() ? std::stoi(m[2]) : 1;
            std::smatch n;
            if (std::regex_search(c[3], n, arrayCount)) r.count = std::stoi(n[1]);
        } else {
            r.first = std::stoi(c[0]);
        }
        r.len = std::stoi(c[1]);
        r.name = c[3];
        r.dbf = c[6];
        // Filler rows have no named column to compare, so the column test passes over them.
        r.filler = r.name.rfind("`(", 0) == 0 || r.name == "`deletion flag`";
        rows.push_back(r);
    }
    return rows;
}

// Takes the largest whole number on the record width line, so a line that gives several widths
// yields the widest. Without such a line the result is 0, which fails the width comparison.
int recordWidth(const std::string& text) {
    static const std::regex line(R"re(- Record width \(deletion flag included\): ([^\n]*))re");
    // Skips numbers with a decimal point: in "12.5" the lookahead refuses 12 because ".5" follows,
    // refuses a shortened 1 because a digit follows, and 5 is refused for the point before it.
    static const std::regex number(R"re((^|[^\d.])(\d+)(?!\d|\.\d))re");
    std::smatch m;
    if (!std::regex_search(text, m, line)) return 0;
    std::string s = m[1];
    int best = 0;
    for (std::sregex_iterator it(s.begin(), s.end(), number), end; it != end; ++it)
        best = std::max(best, std::stoi((*it)[2]));
    return best;
}

struct TagLine {
    std::string name, expr, filter;
    bool optional = false;
};

std::vector<TagLine> tagLines(const std::string& text) {
    std::vector<TagLine> out;
    // The groups are the tag name, the key expression, the text between key and filter, and the
    // first word of the filter.
    static const std::regex tag(R"re(^- `(\w+)`: key "([^"]+)"([^\n]*), filter ([^ \n(]+))re");
    std::istringstream in(text);
    std::string line;
    bool inTags = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inTags = line.rfind("## Tags", 0) == 0;
        std::smatch m;
        if (!inTags || !std::regex_search(line, m, tag)) continue;
        // A filter word other than "none" stands for the not-deleted filter, spelled here as the
        // schema spells it.
        TagLine t{m[1], m[2], m[4] == "none" ? "" : ".NOT.DELETED()"};
        t.optional = std::string(m[3]).find("only with") != std::string::npos;
        out.push_back(t);
    }
    return out;
}

// Catalogue files have lower-case names, so "PBarCode" is looked up as "pbarcode.md".
std::string fileFor(const schema::Table& t) {
    std::string s(t.name);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s + ".md";
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running. Once README.md is there, a missing
        // table file reads as empty text and the tests fail instead of being skipped.
        if (!fs::exists(catalogueDir() / "README.md")) GTEST_SKIP() << "no table catalogue";
    }
};

}  // namespace

// Checks in one direction: a catalogue row without a column here fails, while a column that the
// catalogue does not list goes unreported.
TEST_F(Catalogue, EveryColumnIsNamedAtItsStartAndWidth) {
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        auto rows = fieldRows(slurp(catalogueDir() / fileFor(*t)));
        ASSERT_FALSE(rows.empty());
        for (const Row& r : rows) {
            if (r.filler) continue;
            // Matches by position and width, not by name; the catalogue name appears just in the
            // failure message.
            bool found = std::any_of(t->columns.begin(), t->columns.end(), [&](const auto& c) {
                return c.first == r.first && c.len == r.len &&
                       (r.count == 1 ? c.count == 1 : c.step == r.step && c.count == r.count);
            });
            EXPECT_TRUE(found) << r.name << " at " << r.first << " width " << r.len;
        }
    }
}

TEST_F(Catalogue, DbfFieldsSitAtTheirColumns) {
    static const std::regex plain(R"re([A-Z][A-Z0-9_]*)re");
    static const std::regex perElement(R"re(([A-Z]+)d(?: \(cols (\d+)-(\d+)\))?)re");
    static const std::regex inside(R"re(\(in ([A-Z0-9_]+)\))re");
    int checked = 0;
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        for (const Row& r : fieldRows(slurp(catalogueDir() / fileFor(*t)))) {
            if (r.dbf.empty()) continue;
            std::smatch m;
            // Gives the field's start and width, or 0 and 0 when the table has no field of that
            // name.
            auto fieldAt = [&](const std::string& name) {
                int col = schema::fieldColumn(*t, name);
                int len = 0;
                for (const auto& f : t->fields)
                    if (f.name == name) len = f.len;
                return std::pair{col, len};
            };
            if (std::regex_match(r.dbf, plain)) {
                EXPECT_EQ(fieldAt(r.dbf), (std::pair{r.first, r.len})) << r.dbf;
                ++checked;
            } else if (std::regex_match(r.dbf, m, perElement)) {
                // One .dbf field per element d; "(cols a-b)": the element is that part of it.
                int from = m[2].length() ? std::stoi(m[2]) : 1;
                // With "(cols 3-4)" from is 3, so a field that starts at column 20 must have its
                // element at 20 + 3 - 1 = 22 and reach at least to the element's end. Without a
                // cols part the widths must be equal.
                for (int d = 1; d <= r.count; ++d) {
                    auto [col, len] = fieldAt(std::string(m[1]) + std::to_string(d));
                    int at = r.first + r.step * (d - 1);
                    EXPECT_EQ(col + from - 1, at) << r.dbf << " d=" << d;
                    EXPECT_GE(col + len, at + r.len) << r.dbf << " d=" << d;
                    if (!m[2].length()) {
                        EXPECT_EQ(len, r.len) << r.dbf << " d=" << d;
                    }
                    ++checked;
                }
            } else if (std::regex_search(r.dbf, m, inside)) {
                auto [col, len] = fieldAt(m[1]);
                // A missing field gives column 0, which would pass the next check, so it is ruled
                // out first.
                EXPECT_GT(col, 0) << r.dbf;
                EXPECT_LE(col, r.first);
                EXPECT_GE(col + len, r.first + r.len) << r.dbf;
                ++checked;
            } else {
                ADD_FAILURE() << "dbf entry not understood: " << r.dbf;
            }
        }
    }
    // Guards against a parser that finds too little: with no rows read, the loops above would pass
    // without comparing anything.
    EXPECT_GT(checked, 150);
}

TEST_F(Catalogue, RecordWidthsAreTheNewestGiven) {
    for (const schema::Table* t : schema::tables()) {
        int w = recordWidth(slurp(catalogueDir() / fileFor(*t)));
        EXPECT_EQ(t->width, w) << t->name;
    }
}

TEST_F(Catalogue, TagsAgreeUnderBothOptions) {
    for (bool on : {false, true}) {
        for (const schema::Table* t : schema::tables()) {
            SCOPED_TRACE(std::string(t->name) + (on ? " options on" : " options off"));
            auto defs = schema::tagDefs(*t, {on, on});
            std::vector<TagLine> want;
            // Tags are compared by index below, so the catalogue must list them in the order
            // tagDefs gives them. Lines marked "only with" count just when the options are on.
            for (const TagLine& l : tagLines(slurp(catalogueDir() / fileFor(*t))))
                if (!l.optional || on) want.push_back(l);
            ASSERT_EQ(defs.size(), want.size());
            for (std::size_t i = 0; i < defs.size(); ++i) {
                EXPECT_EQ(defs[i].name, want[i].name);
                // The catalogue gives the plain product key first; the extended key with options
                // on.
                if (!(on && t == &schema::product::kTable && want[i].name == "SUPPNUM")) {
                    EXPECT_EQ(defs[i].expr, want[i].expr) << want[i].name;
                }
                EXPECT_EQ(defs[i].filter, want[i].filter) << want[i].name;
            }
        }
    }
}
