/*
 * Builds in memory the bytes of the files a data folder starts with; nothing here opens or writes
 * a file. defaultConfig fills three records by field name, a caller may then change them, and
 * configBytes joins them. The dated files work from a yyyymmdd string by way of the week's first
 * day or the financial year's 1 July, and the others are fixed-width text, user lines or
 * little-endian integers.
 */
#include "tools/newdata/DataFiles.h"

#include <stdexcept>

#include "platform/xbase/Engine.h"
#include "shared/forms/Passwords.h"

namespace newdata {

namespace {

// Column and width come from the record type's own field table. A misspelt name throws, so it
// can't leave a setting unnoticed at its blank default.
template <class Rec>
void setField(Rec& r, std::string_view name, std::string_view value) {
    for (const shared::ConfigField& f : Rec::kFields)
        if (name == f.name) return r.Set(f.col, f.width, value);
    throw std::logic_error("no configuration field " + std::string(name));
}

// Every one-character field is a flag or a digit: "0" unless named otherwise. The spare
// one-character fields no program reads stay blank.
template <class Rec>
void zeroFlags(Rec& r) {
    for (const shared::ConfigField& f : Rec::kFields)
        if (f.width == 1 && std::string_view(f.name).rfind("Spare", 0) != 0) r.Set(f.col, 1, "0");
}

int year(const std::string& ymd) {
    return std::stoi(ymd.substr(0, 4));
}
int month(const std::string& ymd) {
    return std::stoi(ymd.substr(4, 2));
}

}  // namespace

ConfigRecords defaultConfig() {
    ConfigRecords c;
    // The flags are zeroed before the named values are set; run later, this would turn
    // one-character settings made below back to "0".
    zeroFlags(c.r1);
    zeroFlags(c.r2);
    zeroFlags(c.r3);
    // Record 1.
    for (int i = 0; i < 4; ++i) c.r1.Bytes()[182 + i] = '\0';  // reserved: integer 0
    setField(c.r1, "InvoiceNoStyle", "4");
    setField(c.r1, "ShowUnitPrice", "1");
    setField(c.r1, "MatchLetters", "1");
    setField(c.r1, "MaxSched", "9");
    setField(c.r1, "ProductsPerPage", "20");
    setField(c.r1, "BankUserNo", "000000");
    for (const char* f :
         {"ContraAcct1", "ContraAcct2", "ContraAcct3", "ContraAcct4", "ContraAcct5", "HhSupplier"})
        setField(c.r1, f, "0000");
    setField(c.r1, "VendorCode", "     0");
    setField(c.r1, "PirRate", "13.2");
    setField(c.r1, "ContraEdi1", "       0");
    // Record 2: letterhead items 1-11 shown on lines 1-11, left-aligned, not shown.
    setField(c.r2, "InvHeadShow", "00000000000");
    setField(c.r2, "InvHeadAlign", "00000000000");
    setField(c.r2, "InvHeadLine", " 1 2 3 4 5 6 7 8 91011");
    setField(c.r2, "FirmBsb", "000000");
    setField(c.r2, "PurchCredNew", "1");
    // Record 3.
    setField(c.r3, "InvoiceBodyTop", "2000");
    for (const char* f : {"ContraEdi2", "ContraEdi3", "ContraEdi4", "ContraEdi5"})
        setField(c.r3, f, "       0");
    setField(c.r3, "SuppCodeCheck", "0000");
    return c;
}

std::string configBytes(const ConfigRecords& c) {
    std::string s = c.r1.Text() + c.r2.Text() + c.r3.Text();
    // The records follow one another without separators, so a change in one record's width would
    // shift the records after it.
    if (s.size() != 767) throw std::logic_error("configuration records are not 767 bytes");
    return s;
}

std::string weekStartOf(int weekDay1, const std::string& today) {
    long day = xb::dayNumber(today);
    int wd = xb::weekday(today);
    if (day <= 0 || wd == 0) throw std::invalid_argument("not a date: " + today);
    // With weeks from Monday (2) and today a Sunday (1), (1 - 2 + 7) % 7 goes 6 days back. The 7
    // added keeps the remainder from turning negative.
    return xb::dateText(day - ((wd - weekDay1 + 7) % 7));
}

std::string weekBytes(int weekDay1, const std::string& today) {
    std::string start = weekStartOf(weekDay1, today);
    std::string end = xb::dateText(xb::dayNumber(start) + 6);
    return std::to_string(weekDay1) + start + end + std::string(7, ' ');
}

std::string financialYearStart(const std::string& today) {
    int y = year(today);
    // 20240315 gives 20230701, and 20240701 gives itself.
    if (month(today) < 7) --y;
    return std::to_string(y) + "0701";
}

std::string int32Bytes(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

std::string monthendBytes(const std::string& today) {
    std::string fy = financialYearStart(today);
    // Months are counted as year * 12 + month: for 20240315 that is 24291 for the month and 24283
    // for the July before, followed by July's day number and the 1.
    return int32Bytes(year(today) * 12 + month(today)) + int32Bytes(year(fy) * 12 + 7) +
           int32Bytes(static_cast<std::int32_t>(xb::dayNumber(fy))) + int32Bytes(1);
}

std::string numberBytes() {
    return std::string(12 * 4, '\0');
}

std::string fixedRecords(const std::vector<std::string>& names, int width) {
    std::string s;
    for (const std::string& n : names) {
        // A long name is cut and a short one padded, so record n always starts at (n - 1) * width.
        std::string r = n.substr(0, static_cast<std::size_t>(width));
        r.resize(static_cast<std::size_t>(width), ' ');
        s += r;
    }
    return s;
}

std::string userFileBytes(const std::vector<User>& users) {
    std::string s;
    for (const User& u : users) {
        std::string name = u.name.substr(0, 2);
        name.resize(2, ' ');
        std::string level = std::to_string(u.level);
        if (level.size() < 2) level = " " + level;
        s += name + ":" + shared::HashPassword(u.password) + ":" + level + "\r\n";
    }
    return s;
}

}  // namespace newdata
