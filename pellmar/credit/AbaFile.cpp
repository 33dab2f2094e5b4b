// The records of the bank direct-entry file.
#include "pellmar/credit/AbaFile.h"

#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// Builds the text of a bank direct-entry file: a descriptive record, one detail record for each
// list line, a balancing record against the firm's own account, and a total. AbaFileText sets the
// order and the line ends, and each builder joins fixed-width pieces and hands them to Record,
// which brings them to 120 plain characters. No state is kept between calls; the firm's details,
// the list lines and the total all come from the caller.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Columns of a text, 1-based, padded when the text is short.
std::string Cols(std::string_view text, int col, int width) {
    // The size test keeps substr from throwing on a text that ends before col; such a column comes
    // back as blanks.
    return shared::PadRight(text.size() >= static_cast<std::size_t>(col)
                                ? text.substr(static_cast<std::size_t>(col - 1))
                                : std::string_view{},
                            width);
}

std::string ZeroFill(std::string_view digits, int width) {
    std::string d = shared::Trim(digits);
    // Only pads: digits longer than width are kept whole, and a blank text becomes all zeros.
    if (static_cast<int>(d.size()) < width)
        d.insert(0, static_cast<std::size_t>(width) - d.size(), '0');
    return d;
}

// The direct-entry file holds ASCII alone, byte for byte as the record's columns: an accented
// letter of the system's code page (Windows-1252) becomes its plain letter, any other byte
// outside printable ASCII a blank.
char AbaChar(unsigned char b) {
    if (b >= 0x20 && b < 0x7f) return static_cast<char>(b);
    // From 0xC0: the plain letter of each byte, blank for the bytes that are not accented letters.
    static const char kHigh[] = "AAAAAA CEEEEIIII NOOOOO OUUUUY  aaaaaa ceeeeiiii nooooo ouuuuy y";
    // The table has 64 places for 0xC0 to 0xFF, so 0xE9 takes place 41, an "e". The byte must be
    // unsigned for this index to hold.
    if (b >= 0xc0) return kHigh[b - 0xc0];
    switch (b) {
        case 0x8a:
            return 'S';
        case 0x8e:
            return 'Z';
        case 0x9a:
            return 's';
        case 0x9e:
            return 'z';
        case 0x9f:
            return 'Y';
        default:
            return ' ';
    }
}

std::string Record(std::string r) {
    r = shared::PadRight(r, 120);
    // One byte in, one byte out, so the columns stay put. Line ends must be added after this step,
    // as it would blank them.
    for (char& ch : r) ch = AbaChar(static_cast<unsigned char>(ch));
    return r;
}

}  // namespace

std::string AbaBsb(std::string_view bsb) {
    return Cols(bsb, 1, 3) + "-" + Cols(bsb, 4, 3);
}

std::string AbaCents(double amount) {
    const std::string m = shared::FormatMoney(amount, 11);
    // In 11 characters the point is the ninth and is skipped: 1234.5 gives "    1234" and "50",
    // hence "0000123450". This holds up to 99999999.99.
    return ZeroFill(m.substr(0, 8) + m.substr(9, 2), 10);
}

std::string AbaDescriptive(const AbaFirm& firm, std::string_view dateDmy) {
    // Padded to 10 so that the substr calls below stay in range; 13-09-2024 becomes 130924.
    const std::string d = Cols(dateDmy, 1, 10);
    return Record("0" + Blanks(17) + "01" + shared::PadRight(firm.bank, 3) + Blanks(7) +
                  shared::PadRight(firm.remitter, 26) + shared::PadRight(firm.userNo, 6) +
                  "ACCOUNTS DUE" + d.substr(0, 2) + d.substr(3, 2) + d.substr(8, 2));
}

std::string AbaDetail(const AbaFirm& firm, std::string_view listLine, std::string_view dateDmy) {
    const std::string d = Cols(dateDmy, 1, 10);
    // Column 59 of the list line holds the decimal point and is left out.
    const std::string cents = ZeroFill(Cols(listLine, 51, 8) + Cols(listLine, 60, 2), 10);
    // The date inside the reference runs year first, 240913, unlike the descriptive record's.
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
    // The total appears twice because the balancing record offsets the details, leaving the zero
    // in front. It is not added up here, so the caller's total must match the lines.
    return Record("7" + AbaBsb(firm.totalBsb) + Blanks(12) + "0000000000" + cents + cents +
                  Blanks(24) + ZeroFill(std::to_string(count), 6));
}

std::string AbaFileText(const AbaFirm& firm, const std::vector<std::string>& lines, double total,
                        std::string_view dateDmy) {
    std::string out = AbaDescriptive(firm, dateDmy) + "\r\n";
    for (const std::string& l : lines) out += AbaDetail(firm, l, dateDmy) + "\r\n";
    out += AbaBalancing(firm, total) + "\r\n";
    // The extra one is the balancing record: three list lines give "000004".
    out += AbaTotal(firm, total, static_cast<int>(lines.size()) + 1) + "\r\n";
    return out;
}

}  // namespace pellmar
