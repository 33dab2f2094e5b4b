// The runtime table list and the conversions to the engine's field and tag definitions.
#include <algorithm>
#include <array>
#include <cctype>

#include "shared/schema/Tables.h"

namespace shared::schema {

namespace {

// The lookups and the compile-time check all work from this one list: tables() hands out a view of
// it and findTable searches it in order. Position carries meaning, since the entry at index i must
// hold the table numbered i + 1. Adding a table means placing it in its numbered slot and raising
// the array size with it.
constexpr std::array<const Table*, 50> kAll = {
    &adjust::kTable,   &cmessage::kTable, &corder::kTable,   &comments::kTable, &cpayment::kTable,
    &credit::kTable,   &customer::kTable, &discount::kTable, &genled::kTable,   &invprod::kTable,
    &prdprice::kTable, &prodgrp::kTable,  &product::kTable,  &payinv::kTable,   &paydet::kTable,
    &supplier::kTable, &purchase::kTable, &purcred::kTable,  &sadjust::kTable,  &spayment::kTable,
    &truck::kTable,    &hhorder::kTable,  &expense::kTable,  &posting::kTable,  &weekend::kTable,
    &driver::kTable,   &creditor::kTable, &dateprep::kTable, &summary::kTable,  &stockman::kTable,
    &daystock::kTable, &sinvoice::kTable, &prelim::kTable,   &order::kTable,    &leftover::kTable,
    &ordernum::kTable, &contract::kTable, &docketno::kTable, &autosusp::kTable, &spdetail::kTable,
    &complain::kTable, &town2::kTable,    &holdret::kTable,  &pbarcode::kTable, &dateadd::kTable,
    &custdet::kTable,  &orderffs::kTable, &webin::kTable,    &suppmore::kTable, &parmalat::kTable,
};

// Each table's fields fill its record exactly, and the list is in the rebuild order.
constexpr bool fieldsFillRecords() {
    for (std::size_t i = 0; i < kAll.size(); ++i) {
        const Table& t = *kAll[i];
        if (t.number != static_cast<int>(i) + 1) return false;
        // The count starts at 1 for the deletion flag, which fills column 1 but is not among the
        // fields. Two fields of 10 and 5 therefore need a width of 16.
        int sum = 1;
        for (const DbfField& f : t.fields) {
            // A .dbf character field is at most 254 wide and its name at most 10 characters long.
            if (f.len < 1 || f.len > 254 || f.name.empty() || f.name.size() > 10) return false;
            sum += f.len;
        }
        if (sum != t.width) return false;
    }
    return true;
}
// A wrong width, number or field name stops the build here, before any record could be read at
// shifted columns.
static_assert(fieldsFillRecords());

bool sameName(std::string_view a, std::string_view b) {
    // Equal lengths are settled first, so the loop can index b by a's length.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool flagOn(std::string_view rec, std::size_t col) {
    // The column is 1-based, so column 158 reads rec[157]. The length test must come first: a
    // record of 157 characters gives false instead of being read past its end.
    return rec.size() >= col && rec[col - 1] == '1';
}

}  // namespace

std::span<const Table* const> tables() {
    return kAll;
}

const Table* findTable(std::string_view name) {
    for (const Table* t : kAll)
        if (sameName(t->name, name) || sameName(t->rebuildName, name)) return t;
    return nullptr;
}

Options optionsFromConfig(std::string_view config2, std::string_view config3) {
    Options o;
    o.purchCredNew = flagOn(config2, 158);
    o.extendedProduct = flagOn(config3, 117);
    return o;
}

std::vector<xb::Field> dbfFields(const Table& t) {
    std::vector<xb::Field> out;
    out.reserve(t.fields.size());
    for (const DbfField& f : t.fields) out.push_back(xb::Field{std::string(f.name), 'C', f.len, 0});
    return out;
}

namespace {

// The earlier, narrower layouts the programs still read (their missing columns blank): the
// last field each keeps, by table.
struct Narrower {
    std::string_view table;
    // Only the last field needs naming, because FieldsDiffer has already matched the ones before
    // it. A table may have several rows, one for each layout accepted.
    std::string_view lastField;
};
constexpr Narrower kNarrower[] = {
    {"purcred", "TRUCK"},        // without INVOICENUM (purchase credits before dockets)
    {"stockman", "STOCKCOUNT"},  // without the stock credits
    {"stockman", "FILLER1"},    {"truck", "PREVDAM7"},  // without the extras
    {"Spayment", "CHEQNUM"},                            // the 28-wide table, without PAYAMT10
    {"summary", "PCREDTOTAL"},                          // 101 wide: the fields end there
};

}  // namespace

std::string FieldsDiffer(const xb::Table& tab, const Table& t) {
    const std::vector<xb::Field>& have = tab.fields();
    const auto said = [](std::string_view name, int len) {
        return std::string(name) + " (" + std::to_string(len) + " wide)";
    };
    const std::string head =
        "The table " + std::string(t.name) + " does not have the fields this system reads: ";
    // Compares only the positions both lists have. The first difference in name or width returns
    // at once, and i + 1 gives the field's number counted from 1.
    for (std::size_t i = 0; i < std::min(have.size(), t.fields.size()); ++i) {
        if (have[i].len == t.fields[i].len && sameName(have[i].name, t.fields[i].name)) continue;
        return head + "its field " + std::to_string(i + 1) + " is " +
               said(have[i].name, have[i].len) + " where " +
               said(t.fields[i].name, t.fields[i].len) + " is expected.";
    }
    // The shared positions all match by now. Extra fields at the end are accepted because they do
    // not move the columns before them.
    if (have.size() >= t.fields.size()) return "";
    // Fewer fields: only a layout the programs know, else its last fields would read as blanks.
    if (!have.empty())
        for (const Narrower& n : kNarrower)
            if (sameName(n.table, t.name) && sameName(n.lastField, have.back().name)) return "";
    // The table has fewer fields here, so its field count is the index of the first one missing:
    // with 10 of 12 present, fields[10] is the eleventh. A table with no fields also arrives here
    // and is told its first.
    const DbfField& missing = t.fields[have.size()];
    return head + "it has " + std::to_string(have.size()) + " of its " +
           std::to_string(t.fields.size()) + " fields, without " + said(missing.name, missing.len) +
           " and those after it. Restore the table from a backup, or put back its missing fields, "
           "before it is used.";
}

std::vector<xb::TagDef> tagDefs(const Table& t, const Options& opt) {
    std::vector<xb::TagDef> out;
    for (const TagSpec& s : t.tags) {
        // Stays true for Always; each option case overwrites it.
        bool on = true;
        switch (s.when) {
            case TagWhen::Always:
                break;
            case TagWhen::NotExtendedProduct:
                on = !opt.extendedProduct;
                break;
            case TagWhen::ExtendedProduct:
                on = opt.extendedProduct;
                break;
            case TagWhen::PurchCredNew:
                on = opt.purchCredNew;
                break;
        }
        if (on)
            out.push_back(
                xb::TagDef{std::string(s.name), std::string(s.expr), std::string(s.filter)});
    }
    return out;
}

xb::Index* createIndex(xb::Table& tab, const std::string& path, const Table& t, const Options& opt,
                       std::vector<std::string>* leftOut) {
    std::vector<xb::TagDef> defs;
    for (const xb::TagDef& def : tagDefs(t, opt)) {
        // A TagDef does not carry its condition, so it is looked up again by name. Tags marked
        // Always skip the field check and reach the engine unchanged.
        bool optional = false;
        for (const TagSpec& s : t.tags)
            if (sameName(s.name, def.name)) optional = s.when != TagWhen::Always;
        // A tag of an option over a field the table's layout lacks (the purchase credit table
        // of the layout before docket numbers, without INVOICENUM): left out, not failed.
        std::string missing;
        // Splits the key at each plus sign and stops at the first field not found. For "A+B", at
        // goes 0, 2, 4: A and B are looked up, then 4 exceeds the length 3. Each part is looked up
        // whole, so an optional tag's key must be plain field names joined by plus signs.
        for (std::size_t at = 0; optional && missing.empty() && at <= def.expr.size();) {
            std::size_t plus = def.expr.find('+', at);
            if (plus == std::string::npos) plus = def.expr.size();
            const std::string field = def.expr.substr(at, plus - at);
            if (tab.column(field) == 0) missing = field;
            at = plus + 1;
        }
        if (missing.empty()) {
            // The listed order of the tags is kept. When leftOut is null, a tag with a missing
            // field is dropped without a message.
            defs.push_back(def);
        } else if (leftOut) {
            leftOut->push_back(std::string(t.name) + " has no field " + missing +
                               " (an earlier layout): its index was built without the tag " +
                               def.name + ".");
        }
    }
    return tab.createIndex(path, defs);
}

int fieldColumn(const Table& t, std::string_view fieldName) {
    // Starts after the deletion flag and adds each width passed, so after fields of 10 and 5 the
    // third begins at column 17. No field can begin at 0, which leaves that value free to mean not
    // found.
    int col = 2;
    for (const DbfField& f : t.fields) {
        if (sameName(f.name, fieldName)) return col;
        col += f.len;
    }
    return 0;
}

}  // namespace shared::schema
