// The utilities page over a data folder made by newdata: the index rebuild gives every table
// exactly the catalogue's tags under the configuration options, reports missing required tables
// only, leaves the index of a table another program holds open and says how many it left; the
// pack of the tables listed in "\vidi32\index.lst" takes only catalogue names inside the data
// folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>

#include "MaintenanceFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/maintenance/Util.h"
#include "platform/forms/Constants.h"
#include "shared/schema/Tables.h"
#include "tools/indexcheck/IndexCheck.h"
#include "tools/newdata/NewData.h"

namespace {

namespace schema = shared::schema;

class UtilTest : public MaintenanceFixture {
  protected:
    void SetUp() override {
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder({dataDir(), false, "20240814", "secret"}, users, err), 0)
            << err.str();
        MaintenanceFixture::SetUp();
    }
    std::string path(std::string_view table) const { return dataDir() + std::string(table); }
    // The index files of the folder, by name.
    std::map<std::string, std::string> indexBytes() {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(base_ / "data"))
            if (e.path().extension() == ".vdx") out[e.path().filename().string()] = get(e.path());
        return out;
    }
    // Replaces a table's index by one of a single outdated tag.
    void outdatedIndex(const char* table) {
        xb::Engine eng;
        xb::Table* t = eng.open(path(table));
        ASSERT_NE(t, nullptr);
        const schema::Table* s = schema::findTable(table);
        ASSERT_NE(t->createIndex(path(table), {{"OLD", std::string(s->fields[0].name), ""}}), nullptr);
        eng.closeAll();
    }
    // The tags of a table's index as (name, expression, filter).
    static std::vector<std::tuple<std::string, std::string, std::string>> tagsOf(
        const std::string& dbf) {
        std::vector<std::tuple<std::string, std::string, std::string>> out;
        xb::Engine eng;
        xb::Table* t = eng.open(dbf);
        if (!t) return out;
        std::filesystem::path ix(t->path());
        ix.replace_extension();
        if (xb::Index* i = t->openIndex(ix.string()))
            for (const auto& tag : i->tags()) out.emplace_back(tag->name(), tag->expr(), tag->filter());
        return out;
    }
    static std::vector<std::tuple<std::string, std::string, std::string>> listed(
        const schema::Table& t, const schema::Options& o) {
        std::vector<std::tuple<std::string, std::string, std::string>> out;
        for (const xb::TagDef& d : schema::tagDefs(t, o)) out.emplace_back(d.name, d.expr, d.filter);
        return out;
    }
    // Util shown, "Re&build Indexes" clicked with the question answered OK, then Exit; the boxes
    // after the question answered OK.
    void rebuild(int boxes = 0) {
        d.onModal<keldra::Util>("Util", [&, boxes](keldra::Util& f) {
            d.answer(forms::vbOK, "About to Rebuild Files..\rNo other users can be on system!");
            for (int i = 0; i < boxes; ++i) d.answer(forms::vbOK);
            d.click(f.Command3);
            status_ = f.Label2.Caption();
            d.click(f.Command5);
        });
        keldra::Util f(st);
        f.Show(forms::vbModal);
    }
    std::string status_;
};

TEST_F(UtilTest, RebuildGivesEveryTableTheListedTags) {
    struct Case {
        const char* extendedProduct;
        const char* purchCredNew;
        const char* suppnum;  // the key of product's SUPPNUM
        std::size_t purcredTags;
    };
    for (const Case& c : {Case{"1", "0", "SUPPNUM2", 3}, Case{"0", "1", "SUPPNUM", 4}}) {
        SCOPED_TRACE(c.extendedProduct);
        outdatedIndex("customer");
        outdatedIndex("purcred");
        st.Config.Config3.SetExtendedProduct(c.extendedProduct);
        st.Config.Config2.SetPurchCredNew(c.purchCredNew);
        const schema::Options opt =
            schema::optionsFromConfig(st.Config.Config2.Text(), st.Config.Config3.Text());
        const std::size_t was = d.messages().size();
        rebuild();
        EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
        EXPECT_EQ(d.messages().size(), was + 1);  // the question only: every table is there
        for (const schema::Table* t : schema::tables()) {
            EXPECT_EQ(tagsOf(path(t->name)), listed(*t, opt)) << t->name;
            const indexcheck::Verdict v = indexcheck::checkTable(path(t->name) + ".dbf");
            EXPECT_TRUE(v.problems.empty()) << t->name << ": " << v.problems.front();
        }
        const auto product = tagsOf(path("product"));
        ASSERT_EQ(product.size(), 4u);
        EXPECT_EQ(std::get<1>(product[3]), c.suppnum);
        EXPECT_EQ(tagsOf(path("purcred")).size(), c.purcredTags);
    }
}

TEST_F(UtilTest, MissingTablesAndNamesInAnotherCase) {
    for (const char* gone : {"driver", "leftover", "contract", "Webin"}) {
        std::filesystem::remove(base_ / "data" / (std::string(gone) + ".dbf"));
        std::filesystem::remove(base_ / "data" / (std::string(gone) + ".vdx"));
    }
    // "Prelim" of the rebuild is the folder's prelim.dbf.
    ASSERT_TRUE(std::filesystem::exists(base_ / "data" / "prelim.dbf"));
    outdatedIndex("prelim");
    rebuild(1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].prompt, "driver is missing!");
    EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
    EXPECT_EQ(tagsOf(path("prelim")), listed(*schema::findTable("prelim"), {}));
    EXPECT_FALSE(std::filesystem::exists(base_ / "data" / "Prelim.vdx"));
    EXPECT_EQ(tagsOf(path("creditor")), listed(*schema::findTable("creditor"), {}));
}

TEST_F(UtilTest, TableHeldByAnotherProgramKeepsItsIndex) {
    outdatedIndex("customer");
    outdatedIndex("invprod");
    const std::string before = get(base_ / "data" / "customer.vdx");
    {
        // Another PC has the customer table open.
        forms::Headless rt2;
        os::Clock clock2{os::DateTime{2024, 8, 14, 9, 30, 0, 0}};
        shared::Core other(dataDir(), clock2, rt2, shared::kKeldraTagSlots);
        shared::OpenTable(other, "customer", 1, "OLD", 1, shared::OpenChecks::None);
        shared::OpenTable(other, "product", 2, "CODE", 2, shared::OpenChecks::None);
        ASSERT_NE(other.DbHandle[1], nullptr);
        ASSERT_NE(other.DbHandle[2], nullptr);
        rebuild(2);
        ASSERT_EQ(d.messages().size(), 3u);
        EXPECT_EQ(d.messages()[1].prompt.rfind("Error -90: ", 0), 0u) << d.messages()[1].prompt;
        EXPECT_EQ(d.messages()[2].prompt.rfind("Error -90: ", 0), 0u) << d.messages()[2].prompt;
    }
    EXPECT_EQ(get(base_ / "data" / "customer.vdx"), before);
    EXPECT_EQ(tagsOf(path("invprod")), listed(*schema::findTable("invprod"), {true, true}));
    EXPECT_EQ(status_, "Status:   \r Rebuild not complete: 2 tables were not rebuilt!");
}

// A table cut off inside its last record (a copy or a write cut short, another tool cutting it
// while the rebuild runs): the rebuild names it and leaves it as it is, its header counting
// every record; put back whole, the next rebuild gives it its index and every record is found.
TEST_F(UtilTest, AShortTableIsNamedAndLeftAsItIsUntilPutBack) {
    const std::string dbf = path("customer") + ".dbf";
    int width = 0;
    {
        xb::Engine eng;
        xb::Table* t = eng.open(path("customer"));
        ASSERT_NE(t, nullptr);
        width = t->recWidth();
        for (const char* code : {"0001", "0002", "0003"}) {
            t->appendStart();
            std::memset(t->buffer(), ' ', t->recWidth());
            std::memcpy(t->buffer() + 1, code, 4);
            ASSERT_EQ(t->append(), 0);
        }
    }
    const std::string whole = get(dbf);
    const auto cut = whole.size() - 1 - width + 40;  // 40 bytes of the last record left
    std::filesystem::resize_file(dbf, cut);
    rebuild(1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].prompt,
              "customer.dbf is shorter than its header says (3 records, 2 whole in the file and "
              "40 bytes of a cut-off one): its index is not rebuilt, so that no record is lost. "
              "Put the whole file back and rebuild again.");
    EXPECT_EQ(status_, "Status:   \r Rebuild not complete: 1 table was not rebuilt!");
    EXPECT_EQ(get(dbf), whole.substr(0, cut));
    {
        std::ofstream(dbf, std::ios::binary | std::ios::trunc) << whole;
    }
    rebuild();
    EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
    xb::Engine eng;
    xb::Table* t = eng.open(path("customer"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->recCount(), 3);
    t->select(t->tag("CODE"));
    EXPECT_EQ(t->seek("0003"), 0) << eng.errorText();
    EXPECT_TRUE(indexcheck::checkTable(dbf).problems.empty());
}

// Records holding zero bytes are named and mended as far as is safe: a record's zero bytes
// become blanks, a record of nothing but zero bytes is marked deleted; the index then serves.
TEST_F(UtilTest, DamagedRecordsAreNamedAndMended) {
    const std::string dbf = path("customer") + ".dbf";
    int width = 0, hdr = 0;
    {
        xb::Engine eng;
        xb::Table* t = eng.open(path("customer"));
        ASSERT_NE(t, nullptr);
        width = t->recWidth();
        hdr = static_cast<int>(std::filesystem::file_size(dbf)) - 1 - width * t->recCount();
        for (const char* code : {"0001", "0002", "0003"}) {
            t->appendStart();
            std::memset(t->buffer(), ' ', t->recWidth());
            std::memcpy(t->buffer() + 1, code, 4);
            std::memcpy(t->buffer() + 5, "SHOP", 4);
            ASSERT_EQ(t->append(), 0);
        }
    }
    {
        std::fstream f(dbf, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(hdr + width + 6);  // record 2, inside its name
        f.put('\0');
        f.seekp(hdr + 2 * width);  // record 3, whole
        f.write(std::string(static_cast<std::size_t>(width), '\0').data(), width);
    }
    EXPECT_EQ(
        indexcheck::checkTable(dbf).problems.front(),
        "2 records (first 2) are damaged (zero bytes): rebuild the indexes to mend what can be");
    rebuild(1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].prompt,
              "customer.dbf: record 2 held zero bytes, which are blanks now: look it over. "
              "Record 3 held nothing but zero bytes: it is marked deleted.");
    EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
    xb::Engine eng;
    xb::Table* t = eng.open(path("customer"));
    ASSERT_NE(t, nullptr);
    t->select(t->tag("CODE"));
    ASSERT_EQ(t->seek("0002"), 0) << eng.errorText();
    EXPECT_EQ(t->record().substr(0, 10), " 0002S OP ");
    EXPECT_NE(t->seek("0003"), 0);
    ASSERT_EQ(t->go(3), 0);
    EXPECT_EQ(t->record(), "*" + std::string(static_cast<std::size_t>(width - 1), ' '));
    EXPECT_TRUE(indexcheck::checkTable(dbf).problems.empty());
}

// A table dated in the future (a PC whose clock runs ahead) is mended by the rebuild: its index
// is in step with it afterwards, and the table no longer dated after it. Before, the check finds
// the index whole by comparing its entries with the records: only the times were out of order.
TEST_F(UtilTest, ATableDatedInTheFutureIsMended) {
    const std::string dbf = path("customer") + ".dbf";
    std::filesystem::last_write_time(
        dbf, std::filesystem::last_write_time(dbf) + std::chrono::hours(24 * 365 * 70));
    EXPECT_TRUE(indexcheck::checkTable(dbf).problems.empty());
    rebuild();
    EXPECT_LE(std::filesystem::last_write_time(dbf),
              std::filesystem::last_write_time(path("customer") + ".vdx"));
    EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
    EXPECT_TRUE(indexcheck::checkTable(dbf).problems.empty())
        << indexcheck::checkTable(dbf).problems.front();
}

// The purchase credit table of the layout before docket numbers (without INVOICENUM) on a
// folder whose docket option is on: its index is built without the DOCKET tag, and said so.
TEST_F(UtilTest, ANarrowerPurchaseCreditTableGetsItsIndexWithoutTheDocketTag) {
    const schema::Table* pc = schema::findTable("purcred");
    std::vector<xb::Field> fields = schema::dbfFields(*pc);
    fields.pop_back();
    ASSERT_EQ(fields.size(), 5u);
    {
        xb::Engine eng;
        ASSERT_EQ(eng.createTable(path("purcred"), fields, true), 0) << eng.errorText();
    }
    st.Config.Config2.SetPurchCredNew("1");
    rebuild(1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(
        d.messages()[1].prompt,
        "purcred has no field INVOICENUM (an earlier layout): its index was built without the "
        "tag DOCKET.");
    EXPECT_EQ(status_, "Status:   \r Rebuild Complete.");
    EXPECT_EQ(tagsOf(path("purcred")), listed(*pc, {}));
    EXPECT_TRUE(indexcheck::checkTable(path("purcred") + ".dbf").problems.empty());
}

// An index file planted as a link to a file of the user: the rebuild does not write through it,
// says so by name, and counts the table as not rebuilt.
TEST_F(UtilTest, AnIndexThatIsALinkIsNotWrittenThrough) {
    const auto vdx = base_ / "data" / "customer.vdx";
    const auto mine = base_ / "mine.txt";
    std::ofstream(mine) << "the user's own";
    std::filesystem::remove(vdx);
    std::filesystem::create_symlink(mine, vdx);
    rebuild(1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_NE(d.messages()[1].prompt.find("customer.vdx: a link to another file, which is not followed"),
              std::string::npos)
        << d.messages()[1].prompt;
    EXPECT_EQ(status_, "Status:   \r Rebuild not complete: 1 table was not rebuilt!");
    EXPECT_EQ(get(mine), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(vdx));
}

// "Rebuild.run" planted as a FIFO or a folder: the rebuild, which holds the update lock of every
// PC, neither waits on it nor runs; it is named, and no index changes.
TEST_F(UtilTest, ARebuildMarkThatIsNotAFileIsRefusedAtOnce) {
    const auto mark = base_ / "data" / keldra::kRebuildMark;
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        std::filesystem::remove_all(mark);
        if (fifo)
            ASSERT_EQ(::mkfifo(mark.c_str(), 0666), 0);
        else
            std::filesystem::create_directories(mark);
        outdatedIndex("customer");
        const auto before = indexBytes();
        rebuild(1);
        EXPECT_EQ(
            d.messages().back().prompt,
            mark.string() + ": " +
                (fifo ? "not a regular file (a pipe, a device or a socket), which is not opened"
                      : "a folder, not a file") +
                ".  The indexes were not rebuilt.");
        EXPECT_EQ(indexBytes(), before);
    }
}

TEST_F(UtilTest, CancelledRebuildChangesNothing) {
    outdatedIndex("customer");
    const auto before = indexBytes();
    d.onModal<keldra::Util>("Util", [&](keldra::Util& f) {
        d.answer(forms::vbCancel);
        d.click(f.Command3);
        EXPECT_EQ(f.Label2.Caption(), "Status:   No option Selected.");
        EXPECT_FALSE(f.Command2.Enabled());
        d.click(f.Command5);
    });
    keldra::Util f(st);
    f.Show(forms::vbModal);
    EXPECT_EQ(indexBytes(), before);
    EXPECT_EQ(d.messages().at(0).title, "Re Index");
}

TEST_F(UtilTest, FormCannotCloseWhileBusy) {
    d.onModal<keldra::Util>("Util", [&](keldra::Util& f) {
        d.answer(forms::vbOK);
        d.atDoEvents(3, [&] {
            d.close(f);
            d.click(f.Command1);  // no form opens meanwhile
            EXPECT_NE(rt.form("Util"), nullptr);
        });
        d.click(f.Command3);
        d.click(f.Command5);
    });
    keldra::Util f(st);
    f.Show(forms::vbModal);
    EXPECT_EQ(st.Busy, 0);
}

// The pack of the listed tables.
class PackTest : public UtilTest {
  protected:
    void SetUp() override {
        UtilTest::SetUp();
        namespace cp = schema::cpayment;
        // Three payments, the second marked deleted.
        shared::Core& core = st.core();
        keldra::OpenTable(st, "cpayment", 20, "PAYNUM", 20);
        for (const char* num : {"      1", "      2", "      3"}) {
            core.RecStr = row(cp::kWidth, {{cp::CUSTCODE, "0001"}, {cp::DATE, "20240812"},
                                           {cp::PAYNUM, num}});
            if (num[6] == '2') core.RecStr[0] = '*';
            ASSERT_EQ(keldra::WriteRecord(st, 20, 0), 0);
        }
        keldra::CloseAllTables(st);
    }
    void list(const std::string& text) { put(root() / "vidi32" / "index.lst", text); }
    void perform(int mode, const std::vector<std::string>& boxes, int answer = forms::vbOK) {
        d.onModal<keldra::Util>("Util", [&](keldra::Util& f) {
            d.answer(answer);
            for (const std::string& b : boxes) d.answer(forms::vbOK, b);
            d.atDoEvents(1, [&] { firstStatus_ = f.Label2.Caption(); });
            f.Perform(static_cast<std::int16_t>(mode));
            status_ = f.Label2.Caption();
            d.click(f.Command5);
        });
        keldra::Util f(st);
        f.Show(forms::vbModal);
    }
    std::string firstStatus_;
};

TEST_F(PackTest, ListedTablesPackedOthersRefused) {
    list("  cpayment  \r\n\r\nnosuch\r\n..\\cpayment\r\na/b\r\n   \r\ncredit\r\n");
    perform(2, {"Could not find " + dataDir() + "nosuch",
                "Could not find " + dataDir() + "..\\cpayment",
                "Could not find " + dataDir() + "a/b"});
    EXPECT_EQ(firstStatus_, "...  cpayment  ");
    EXPECT_EQ(status_, "Status:  Pack Complete.");
    const auto pays = records("cpayment");
    ASSERT_EQ(pays.size(), 2u);
    EXPECT_EQ(pays[1].substr(22, 7), "      3");
    EXPECT_TRUE(indexcheck::checkTable(path("cpayment") + ".dbf").problems.empty());
    EXPECT_EQ(d.messages().at(0).prompt, "About to Pack Data Files..");
    EXPECT_EQ(d.messages().at(0).title, "Re Index");
}

TEST_F(PackTest, ReIndexKeepsTheRecords) {
    list("cpayment\r\n");
    perform(1, {});
    EXPECT_EQ(status_, "Status:  Re Index Complete.");
    EXPECT_EQ(records("cpayment").size(), 3u);
    EXPECT_EQ(d.messages().at(0).prompt, "About to Re Index Data Files..");
}

TEST_F(PackTest, NoListAndCancel) {
    perform(2, {"Could not find the file 'INDEX.LST' !"});
    EXPECT_EQ(d.messages().back().title, "Attention!");
    EXPECT_EQ(status_, "Status:   No option Selected.");
    EXPECT_EQ(records("cpayment").size(), 3u);
    const std::size_t was = d.messages().size();
    list("cpayment\r\n");
    perform(2, {}, forms::vbCancel);
    EXPECT_EQ(d.messages().size(), was + 1);
    EXPECT_EQ(records("cpayment").size(), 3u);
}

}  // namespace
