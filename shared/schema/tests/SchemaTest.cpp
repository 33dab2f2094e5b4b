// The table schemas: the list, the columns and arrays, the option-dependent tags, and the
// structure rules every table keeps (fields fill the record, key fields exist, names are valid).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "shared/schema/Tables.h"

namespace schema = shared::schema;

namespace {

// The field names a key expression reads ("TRIM(SUBSTR(OTHER,178,8))" reads OTHER).
std::vector<std::string> exprFields(std::string_view expr) {
    // Splits the expression at "+" and takes one name from each part, so
    // "TRIM(SUBSTR(OTHER,178,8))+CODE" gives OTHER and CODE. TRIM( and SUBSTR( are the two
    // wrappers it steps over; the name of another function would itself be taken as a field.
    std::vector<std::string> out;
    static const std::regex part(R"((?:TRIM\()?(?:SUBSTR\()?([A-Z0-9_]+))");
    std::string e(expr);
    std::size_t start = 0;
    // The bound includes e.size() so that an expression ending in "+" still gets a last, empty
    // part, which matches nothing and ends the loop.
    while (start <= e.size()) {
        std::size_t plus = e.find('+', start);
        std::string p =
            e.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        std::smatch m;
        if (std::regex_search(p, m, part)) out.push_back(m[1]);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return out;
}

}  // namespace

// The order of the list is part of what is checked, so a table inserted or moved shifts the
// positions tested here. Index 33 counts from 0 and is the 34th table, the last of the required
// ones.
TEST(SchemaList, FiftyTablesInRebuildOrderWithFirst34Required) {
    auto all = schema::tables();
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all.front()->name, "adjust");
    EXPECT_EQ(all[6]->name, "customer");
    EXPECT_EQ(all[33]->name, "order");
    EXPECT_EQ(all.back()->name, "Parmalat");
    for (const schema::Table* t : all) EXPECT_EQ(t->required(), t->number <= 34) << t->name;
}

// The result carries the table's own spelling, whatever was asked: "WebIn" finds "Webin". The
// whole name must match, so "customers" finds nothing, and neither does an empty name.
TEST(SchemaList, FindsNamesWithoutRegardToCaseAndByTheRebuildSpelling) {
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {{"customer", "customer"}, {"CUSTOMER", "customer"}, {"spayment", "Spayment"},
                 {"Prelim", "prelim"},     {"WebIn", "Webin"},       {"Orderffs", "OrderFFS"},
                 {"suppmore", "SuppMore"}, {"pbarcode", "PBarCode"}};
    for (const Case& c : cases) {
        const schema::Table* t = schema::findTable(c.asked);
        ASSERT_NE(t, nullptr) << c.asked;
        EXPECT_EQ(t->name, c.found);
    }
    EXPECT_EQ(schema::findTable("customers"), nullptr);
    EXPECT_EQ(schema::findTable(""), nullptr);
}

// The comparison is exact as to case, so a rebuild name that differs just in its capitals counts
// as different. Collecting into a set makes the order of the tables irrelevant.
TEST(SchemaList, RebuildSpellsSixNamesItsOwnWay) {
    std::set<std::string> differ;
    for (const schema::Table* t : schema::tables())
        if (t->rebuildName != t->name) differ.insert(std::string(t->rebuildName));
    EXPECT_EQ(differ, (std::set<std::string>{"spayment", "Prelim", "DateAdd", "CustDet", "Orderffs",
                                             "WebIn"}));
}

TEST(SchemaColumns, ArraysGiveEachElement) {
    using namespace schema;
    // Elements count from 1: QTY starts at 18 with step 3, so QTY(7) is at 18 + 3 * 6 = 36, and
    // end() is its last column, 36 + 3 - 1 = 38, not the one after it.
    EXPECT_EQ(invprod::QTY(1), Col(18, 3));
    EXPECT_EQ(invprod::QTY(7), Col(36, 3));
    EXPECT_EQ(invprod::QTY.end(), 38);
    EXPECT_EQ(invprod::DAYPAID(3), Col(51, 1));
    // Element 2 of ROUNDNO takes columns 37 and 38, and element 2 of DROPPOS follows directly at
    // 39.
    EXPECT_EQ(customer::ROUNDNO(2), Col(37, 2));
    EXPECT_EQ(customer::DROPPOS(2), Col(39, 4));
    EXPECT_EQ(customer::ROUND(7), Col(67, 6));
    EXPECT_EQ(customer::AGEDBAL(9).end(), 444);
    EXPECT_EQ(genled::PREVAMT(12).end(), 325);
    // TOTAL is a second way to reach columns that also have names of their own, so its ends must
    // stay on SALESTOTAL and PCREDTOTAL.
    EXPECT_EQ(summary::TOTAL(1), summary::SALESTOTAL);
    EXPECT_EQ(summary::TOTAL(9), summary::PCREDTOTAL);
    EXPECT_EQ(customer::BALANCE.col, 363);
    EXPECT_EQ(customer::BALANCE.len, 10);
    EXPECT_EQ(customer::BALANCE.width, 10);
}

TEST(SchemaColumns, DbfFieldsStartWhereTheirColumnsDo) {
    using namespace schema;
    struct Case {
        const Table& t;
        const char* field;
        Col col;
    } cases[] = {
        {customer::kTable, "CODE", customer::CODE},
        {customer::kTable, "ROUND3", customer::ROUND(3)},
        {customer::kTable, "DRAWER", customer::DRAWER},
        {customer::kTable, "BALANCE", customer::BALANCE},
        {invprod::kTable, "INVOICE_CO", invprod::INVOICE_CO},
        {invprod::kTable, "QTY7", invprod::QTY(7)},
        {creditor::kTable, "OTHER", creditor::OTHER},
        {purcred::kTable, "INVOICENUM", purcred::INVOICENUM},
        {truck::kTable, "PREVEXTRA7", truck::PREVEXTRA(7)},
        {contract::kTable, "RATEC18", contract::RATEC(18)},
    };
    // The field's start and the column constant are stated separately in the schema, and this
    // holds the two together for a sample of plain fields and array elements.
    for (const Case& c : cases) {
        EXPECT_EQ(fieldColumn(c.t, c.field), c.col.col) << c.t.name << " " << c.field;
    }
    // Field lookup ignores case, and 0 is the answer for an unknown field, which cannot be
    // mistaken for a real start because column 1 is the deletion flag.
    EXPECT_EQ(fieldColumn(customer::kTable, "round3"), customer::ROUND(3).col);
    EXPECT_EQ(fieldColumn(customer::kTable, "NOSUCH"), 0);
    // SUBSTR(OTHER,178,8) of the NFLCODE tag is the processor's customer number.
    EXPECT_EQ(creditor::OTHER.col + 178 - 1, creditor::SUPPCONTNO.col);
    EXPECT_EQ(creditor::OTHER.end(), creditor::SUPPCONTNO.end());
}

TEST(SchemaStructure, EveryTableIsAValidDbfStructure) {
    // A .dbf field name has at most 10 characters: here a capital letter and then up to nine
    // capitals, digits or underscores.
    static const std::regex name("[A-Z][A-Z0-9_]{0,9}");
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        std::set<std::string_view> seen;
        // Starts at 1 for the deletion flag, which takes the first byte of each record. The field
        // lengths added to it must come to exactly the table's width, so changing a field's length
        // means changing the width too.
        int width = 1;
        for (const schema::DbfField& f : t->fields) {
            EXPECT_TRUE(std::regex_match(std::string(f.name), name)) << f.name;
            EXPECT_TRUE(seen.insert(f.name).second) << "duplicate " << f.name;
            EXPECT_GE(f.len, 1);
            EXPECT_LE(f.len, 254);
            width += f.len;
        }
        EXPECT_EQ(width, t->width);
        // Every named column lies within the record.
        for (const schema::NamedCol& c : t->columns) {
            // Column 1 holds the deletion flag, so named columns begin at 2 or later.
            EXPECT_GE(c.first, 2) << c.name;
            // This is the last column of the last element: for start 18, step 3, count 7 and
            // length 3 it is 18 + 18 + 3 - 1 = 38. With count 1 the step drops out.
            EXPECT_LE(c.first + c.step * (c.count - 1) + c.len - 1, t->width) << c.name;
        }
    }
}

TEST(SchemaStructure, EveryTagReadsFieldsOfItsTable) {
    static const std::regex name("[A-Z][A-Z0-9_]{0,9}");
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        EXPECT_FALSE(t->tags.empty());
        EXPECT_LE(t->tags.size(), 15u);
        for (const schema::TagSpec& tag : t->tags) {
            EXPECT_TRUE(std::regex_match(std::string(tag.name), name)) << tag.name;
            // A tag has either no filter or the not-deleted one; a new kind of filter would fail
            // here.
            EXPECT_TRUE(tag.filter.empty() || tag.filter == schema::kNotDeleted);
            for (const std::string& f : exprFields(tag.expr))
                EXPECT_NE(schema::fieldColumn(*t, f), 0) << tag.name << " reads " << f;
        }
        // Under any options the tag names of one index are unique.
        for (bool ext : {false, true})
            for (bool pcn : {false, true}) {
                std::set<std::string> names;
                for (const xb::TagDef& d : schema::tagDefs(*t, {ext, pcn}))
                    EXPECT_TRUE(names.insert(d.name).second) << d.name;
            }
    }
}

TEST(SchemaTags, ProductSuppnumFollowsExtendedProduct) {
    // Returns a pointer into the vector it is given, so plain and ext are kept as locals while
    // their entries are read.
    auto find = [](const std::vector<xb::TagDef>& v, const std::string& n) -> const xb::TagDef* {
        for (const auto& d : v)
            if (d.name == n) return &d;
        return nullptr;
    };
    auto plain = schema::tagDefs(schema::product::kTable, {false, false});
    auto ext = schema::tagDefs(schema::product::kTable, {true, false});
    // The sizes are asserted because index 3 is read below. The option changes the key of SUPPNUM
    // and leaves the number of tags and the tag's name alone.
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(ext.size(), 4u);
    EXPECT_EQ(find(plain, "SUPPNUM")->expr, "SUPPNUM");
    EXPECT_EQ(find(ext, "SUPPNUM")->expr, "SUPPNUM2");
    EXPECT_EQ(plain[3].name, "SUPPNUM");
    EXPECT_EQ(ext[3].filter, ".NOT.DELETED()");
}

// DOCKET comes after the three fixed tags, and the exact vectors make the order part of the check.
TEST(SchemaTags, PurcredHasDocketOnlyWhenRestructured) {
    auto names = [](bool pcn) {
        std::vector<std::string> v;
        for (const auto& d : schema::tagDefs(schema::purcred::kTable, {false, pcn}))
            v.push_back(d.name);
        return v;
    };
    EXPECT_EQ(names(false), (std::vector<std::string>{"CODE", "CODEDATE", "PROD"}));
    EXPECT_EQ(names(true), (std::vector<std::string>{"CODE", "CODEDATE", "PROD", "DOCKET"}));
    // No other table changes with the options.
    for (const schema::Table* t : schema::tables()) {
        if (t == &schema::product::kTable || t == &schema::purcred::kTable) continue;
        EXPECT_EQ(schema::tagDefs(*t, {}).size(), schema::tagDefs(*t, {true, true}).size())
            << t->name;
    }
}

TEST(SchemaTags, OptionsComeFromTheConfigurationRecords) {
    // Blank records leave both options off. Index 157 counts from 0 and so is the 158th character
    // of the first record; index 116 is the 117th of the second.
    std::string rec2(256, ' '), rec3(255, ' ');
    EXPECT_FALSE(schema::optionsFromConfig(rec2, rec3).purchCredNew);
    EXPECT_FALSE(schema::optionsFromConfig(rec2, rec3).extendedProduct);
    rec2[157] = '1';
    rec3[116] = '1';
    EXPECT_TRUE(schema::optionsFromConfig(rec2, rec3).purchCredNew);
    EXPECT_TRUE(schema::optionsFromConfig(rec2, rec3).extendedProduct);
    // Only "1" turns an option on; short records read as blanks.
    rec2[157] = '2';
    rec3[116] = 'Y';
    EXPECT_FALSE(schema::optionsFromConfig(rec2, rec3).purchCredNew);
    EXPECT_FALSE(schema::optionsFromConfig(rec2, rec3).extendedProduct);
    // Empty records end before the option's position, and the result must be "off", not a read
    // past the end.
    EXPECT_FALSE(schema::optionsFromConfig("", "").purchCredNew);
}

TEST(SchemaTags, FiltersLeaveDeletedRecordsOutWhereTheListSaysSo) {
    // A few tags that other statements give without a filter: the index keeps deleted records
    // out of them.
    auto filterOf = [](const schema::Table& t, std::string_view tag) {
        for (const auto& s : t.tags)
            if (s.name == tag) return std::string(s.filter);
        return std::string("?");
    };
    EXPECT_EQ(filterOf(schema::customer::kTable, "DRAWER"), ".NOT.DELETED()");
    EXPECT_EQ(filterOf(schema::town2::kTable, "PCODE"), ".NOT.DELETED()");
    EXPECT_EQ(filterOf(schema::cpayment::kTable, "PAYNUM"), "");
    EXPECT_EQ(filterOf(schema::credit::kTable, "PROD"), "");
    EXPECT_EQ(filterOf(schema::holdret::kTable, "TRUCK"), "");
    EXPECT_EQ(filterOf(schema::holdret::kTable, "PROD"), ".NOT.DELETED()");
}

TEST(SchemaEngine, FieldsAndTagsConvertForTheEngine) {
    auto f = schema::dbfFields(schema::customer::kTable);
    ASSERT_EQ(f.size(), schema::customer::kTable.fields.size());
    // Fields reach the engine as character fields without decimals, whatever they hold.
    for (const auto& x : f) {
        EXPECT_EQ(x.type, 'C');
        EXPECT_EQ(x.dec, 0);
    }
    EXPECT_EQ(f[0].name, "CODE");
    EXPECT_EQ(f[0].len, 4);
    auto tags = schema::tagDefs(schema::creditor::kTable, {});
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[1].expr, "TRIM(SUBSTR(OTHER,178,8))");
}

TEST(SchemaStructure, NamedColumnsThatAreDbfFieldsMatchThem) {
    // A column named as a .dbf field (or an array whose elements NAME1..NAMEn are) starts where
    // that field does and has its width.
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        // Gives 0 for an unknown name, but it is called just after fieldColumn has found the
        // field, so a width of 0 does not arise from a missing one.
        auto widthOf = [&](std::string_view n) {
            for (const auto& f : t->fields)
                if (f.name == n) return f.len;
            return 0;
        };
        for (const schema::NamedCol& c : t->columns) {
            if (c.count == 1) {
                int col = schema::fieldColumn(*t, c.name);
                // A column may be part of a larger field, as SUPPCONTNO lies within OTHER, and
                // then has no field of its own to compare with.
                if (col == 0) continue;
                EXPECT_EQ(col, c.first) << c.name;
                EXPECT_EQ(widthOf(c.name), c.len) << c.name;
            } else {
                for (int d = 1; d <= c.count; ++d) {
                    // Array elements are looked up as the name with the number added, so QTY with
                    // d = 7 is QTY7, expected at 18 + 3 * 6 = 36. Elements without a field are
                    // passed over one by one.
                    std::string n = std::string(c.name) + std::to_string(d);
                    int col = schema::fieldColumn(*t, n);
                    if (col == 0) continue;
                    EXPECT_EQ(col, c.first + c.step * (d - 1)) << n;
                    EXPECT_EQ(widthOf(n), c.len) << n;
                }
            }
        }
    }
}
