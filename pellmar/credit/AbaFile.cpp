// The records of the bank direct-entry file.
#include "pellmar/credit/AbaFile.h"

#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Columns of a text, 1-based, padded when the text is short.
std::string Cols(std::string_view text, int col, int width) {
    return shared::PadRight(text.size() >= static_cast<std::size_t>(col)
                                ? text.substr(static_cast<std::size_t>(col - 1))
                                : std::string_view{},
                            width);
}

std::string ZeroFill(std::string_view digits, int width) {
    std::string d = shared::Trim(digits);
    if (static_cast<int>(d.size()) < width)
        d.insert(0, static_cast<std::size_t>(width) - d.size(), '0');
    return d;
}

std::string Record(std::string r) {
    return shared::PadRight(r, 120);
}

}  // namespace

std::string AbaBsb(std::string_view bsb) {
    return Cols(bsb, 1, 3) + "-" + Cols(bsb, 4, 3);
}

std::string AbaCents(double amount) {
    const std::string m = shared::FormatMoney(amount, 11);
    return ZeroFill(m.substr(0, 8) + m.substr(9, 2), 10);
}

std::string AbaDescriptive(const AbaFirm& firm, std::string_view dateDmy) {
    const std::string d = Cols(dateDmy, 1, 10);
    return Record("0" + Blanks(17) + "01" + shared::PadRight(firm.bank, 3) + Blanks(7) +
                  shared::PadRight(firm.remitter, 26) + shared::PadRight(firm.userNo, 6) +
                  "ACCOUNTS DUE" + d.substr(0, 2) + d.substr(3, 2) + d.substr(8, 2));
}

std::string AbaDetail(const AbaFirm& firm, std::string_view listLine, std::string_view dateDmy) {
    const std::string d = Cols(dateDmy, 1, 10);
    const std::string cents = ZeroFill(Cols(listLine, 51, 8) + Cols(listLine, 60, 2), 10);
    return Record("1" + AbaBsb(listLine) + Cols(listLine, 8, 9) +
                  " 13" + cents + Cols(listLine, 18, 32) + "Refer.# " + Cols(listLine, 63, 4) +
                  d.substr(8, 2) + d.substr(3, 2) + d.substr(0, 2) + AbaBsb(firm.firmBsb) +
                  shared::PadRight(firm.firmAccount, 9) + shared::PadRight(firm.remitter, 16) +
                  "00000000");
}

std::string AbaBalancing(const AbaFirm& firm, double total) {
    return Record("1" + AbaBsb(firm.firmBsb) + shared::PadRight(firm.firmAccount, 9) + " 50" +
                  AbaCents(total) + shared::PadRight(firm.firmTitle, 32) + "Invoice Credits   " +
                  AbaBsb(firm.firmBsb) + shared::PadRight(firm.firmAccount, 9) +
                  shared::PadRight(firm.remitter, 16) + "00000000");
}

std::string AbaTotal(const AbaFirm& firm, double total, int count) {
    const std::string cents = AbaCents(total);
    return Record("7" + AbaBsb(firm.totalBsb) + Blanks(12) + "0000000000" + cents + cents +
                  Blanks(24) + ZeroFill(std::to_string(count), 6));
}

std::string AbaFileText(const AbaFirm& firm, const std::vector<std::string>& lines, double total,
                        std::string_view dateDmy) {
    std::string out = AbaDescriptive(firm, dateDmy) + "\r\n";
    for (const std::string& l : lines) out += AbaDetail(firm, l, dateDmy) + "\r\n";
    out += AbaBalancing(firm, total) + "\r\n";
    out += AbaTotal(firm, total, static_cast<int>(lines.size()) + 1) + "\r\n";
    return out;
}

}  // namespace pellmar
