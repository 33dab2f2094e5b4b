// The table schemas of the data folder: for each of the 50 tables its file name, its character
// fields in column order, its record width and the tags of its index. Code reads and writes a
// record string by the named columns of the table's namespace in Tables.h
// (`schema::customer::BALANCE.col`, `schema::invprod::QTY(d)`); newdata and the index rebuild
// walk the runtime list tables(). Include "shared/schema/Tables.h" for both.
//
// Columns are 1-based positions in the record string, counting the deletion flag as column 1, so
// the first field of every table starts at column 2.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/Engine.h"

namespace shared::schema {

// One field of a record string: 1-based column and width (`len`; `width` holds the same number
// for the record-field helpers that name it so).
struct Col {
    int col;
    int len;
    int width;
    constexpr Col(int c, int l) : col(c), len(l), width(l) {}
    // Last column of the field.
    constexpr int end() const { return col + len - 1; }
    constexpr bool operator==(const Col& o) const { return col == o.col && len == o.len; }
};

// A run of equal fields, element d = 1..count at first + step (d - 1); QTY(d) gives element d.
struct ColArray {
    int first;
    int len;
    int step;
    int count;
    constexpr Col operator()(int d) const { return Col(first + step * (d - 1), len); }
    // Last column of the last element.
    constexpr int end() const { return first + step * (count - 1) + len - 1; }
};

// A named column of a table for tools and checks: a single field (step 0, count 1) or an array.
// An overlay shares its columns with another field (the one that applies depends on an option
// or on the kind of record).
struct NamedCol {
    std::string_view name;
    int first;
    int len;
    int step;
    int count;
    bool overlay;
    constexpr NamedCol(std::string_view n, Col c, bool ov = false)
        : name(n), first(c.col), len(c.len), step(0), count(1), overlay(ov) {}
    constexpr NamedCol(std::string_view n, ColArray a, bool ov = false)
        : name(n), first(a.first), len(a.len), step(a.step), count(a.count), overlay(ov) {}
};

// A character field of the .dbf structure.
struct DbfField {
    std::string_view name;
    int len;
};

inline constexpr std::string_view kNotDeleted = ".NOT.DELETED()";

// When a tag belongs to a table's index: always, or only under a configuration option.
enum class TagWhen {
    Always,
    NotExtendedProduct,  // ExtendedProduct (config1 record 3 column 117) is not "1"
    ExtendedProduct,     // ExtendedProduct is "1"
    PurchCredNew,        // PurchCredNew (config1 record 2 column 158) is "1"
};

struct TagSpec {
    std::string_view name;
    std::string_view expr;
    std::string_view filter;  // "" or kNotDeleted
    TagWhen when = TagWhen::Always;
};

// The two configuration options the index definitions depend on.
struct Options {
    bool extendedProduct = false;
    bool purchCredNew = false;
};

struct Table {
    int number;                    // place in the rebuild order, 1..50
    std::string_view name;         // file name as the programs spell it ("Spayment")
    std::string_view rebuildName;  // as the index rebuild shows it ("spayment")
    int width;                     // record width, deletion flag included
    std::span<const DbfField> fields;
    std::span<const TagSpec> tags;
    std::span<const NamedCol> columns;
    // Tables 1-34 are expected in every data folder; 35-50 may be absent.
    constexpr bool required() const { return number <= 34; }
};

// The 50 tables in the rebuild order.
std::span<const Table* const> tables();
// The table of that name (without regard to case), or nullptr.
const Table* findTable(std::string_view name);

// The options as the configuration records hold them (record 2 and record 3 as read, without
// deletion flags; short records read as blanks).
Options optionsFromConfig(std::string_view config2, std::string_view config3);

// The .dbf structure for the engine: every field of type C.
std::vector<xb::Field> dbfFields(const Table& t);
// Empty when the open table has the catalogue's fields (names, without regard to case, and
// widths, in order; fields after them are kept unread), or one of the earlier, narrower layouts
// the programs read (purcred without INVOICENUM, stockman without its credits, truck without
// its extras, the 28-wide Spayment, the 101-wide summary); else the message that refuses it,
// naming the table and its first field that differs or is missing (a table changed by another
// tool would be read at the wrong columns, or its missing fields as blanks).
std::string FieldsDiffer(const xb::Table& tab, const Table& t);
// The tags of the table's index under these options, in the listed order.
std::vector<xb::TagDef> tagDefs(const Table& t, const Options& opt);
// Creates the index file of the open table tab at path (the table's own path without its
// extension) from the table's tags under these options, replacing a file of that name: the one
// way the index of a table is made, by newdata and by the supervisor's rebuild. A tag of an
// option whose key names a field the table's layout lacks is left out (purcred's DOCKET on the
// layout without INVOICENUM), the sentence that says so added to leftOut. nullptr when the
// engine could not create it (its error() tells why).
xb::Index* createIndex(xb::Table& tab, const std::string& path, const Table& t, const Options& opt,
                       std::vector<std::string>* leftOut = nullptr);

// The 1-based column of a .dbf field, 0 when the table has no such field.
int fieldColumn(const Table& t, std::string_view fieldName);

}  // namespace shared::schema
