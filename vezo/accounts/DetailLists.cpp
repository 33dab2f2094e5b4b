// The customer list's detail kinds: "Full Details" (four lines a customer), "Part Details" (one
// line with the balance or the processor's number) and "Round List" (one line a drop in
// capitalised words), built from customer and credit-control record strings.
#include <cctype>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustListKinds.h"

namespace vezo {

using shared::FieldAt;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;

// Builds the heading and the text lines of three customer listings from fixed-column record
// strings. The header functions give the title and column headings, and the line functions cut
// fields out with FieldAt and join them with literal blanks, so a change of spacing in one needs
// the same change in the other. No file is read here: the caller passes the customer record and,
// where wanted, a pointer to the credit-control record, which may be null.
KindHeader FullDetailsHeader() {
    return {7, " Customer List - Full Details", " ", " 7130  177 7850"};
}

// The flags must agree with ShowRefId and ContractNo in the options given to PartDetailsLine. Both
// wordings of each heading have the same length, so the choice shifts no column.
KindHeader PartDetailsHeader(bool showRefId, bool contractNo) {
    return {8, " Customer List - Part Details",
            " Ro Code Name" + std::string(26, ' ') +
                (showRefId ? "Telephone....  RefID  " : "Telephone....  Contact") +
                std::string(15, ' ') + (contractNo ? "Contract#" : "Balance.."),
            " 8 88  2 2  5 4 1025 4014 5520 7710"};
}

KindHeader RoundListHeader() {
    return {7, " Round List",
            " Rnd Pos Code Name" + std::string(25, ' ') + "Delivery Address" +
                std::string(37, ' ') + ".........Comments",
            " 7123  2 2  5 4 10 4 1525 4425 7225 9825"};
}

namespace {

// The schedule's name in 15 characters; schedule 0 is the cost price.
std::string ScheduleName(const std::array<std::string, 10>& tab, int n) {
    // Numbers outside 1 to 9 also get the cost-price text, which keeps the index inside the ten
    // entries; tab[0] is never read.
    if (n <= 0 || n > 9) return "Cost Price     ";
    return shared::PadRight(tab[static_cast<std::size_t>(n)], 15);
}

}  // namespace

// Returns four text lines and a blank separator. Only the fourth depends on category; cred is
// looked at for category 2 alone.
std::vector<std::string> FullDetailsLines(const std::string& rec, const std::string* cred,
                                          int category,
                                          const std::array<std::string, 10>& scheduleTab,
                                          int faxWidth) {
    std::vector<std::string> out;
    out.push_back(" Code:" + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME) + "  Phone:" +
                  FieldAt(rec, cu::PHONE) + "  Fax:" + FieldAt(rec, cu::FAX.col, faxWidth) +
                  " Contact:" + FieldAt(rec, cu::CONTACT));
    out.push_back(" Delivery Address: " + FieldAt(rec, cu::DELIVADDR(1)) + "  " +
                  FieldAt(rec, cu::DELIVADDR(2)) + "  " + FieldAt(rec, cu::DELIVADDR(3)) +
                  "   Cent/l " + FieldAt(rec, cu::CONTRCENTS) + FieldAt(rec, cu::CONTRFRAC));
    out.push_back(" Postal Address  : " + FieldAt(rec, cu::POSTADDR(1)) + "  " +
                  FieldAt(rec, cu::POSTADDR(2)) + "  " + FieldAt(rec, cu::POSTADDR(3)));
    std::string line4;
    // Without a credit record the line is a single blank, not empty, so it is still added and the
    // customer keeps four lines.
    if (category == 2) {
        line4 = cred ? " Supplier Contract # " + FieldAt(*cred, cr::SUPPCONTNO) : " ";
    } else {
        const std::string tax = FieldAt(rec, cu::TAXONSCHED);
        std::string taxText;
        // Compared as text before any conversion: a blank sorts below "1" and a letter above "9",
        // so both come out as exempt.
        if (tax == "0")
            taxText = "Cost Price     ";
        else if (tax > "9" || tax < "1")
            taxText = "Tax Exempt     ";
        else
            taxText = ScheduleName(scheduleTab, shared::ToInt(tax));
        line4 =
            " Schedule:" + ScheduleName(scheduleTab, shared::ToInt(FieldAt(rec, cu::PRICESCHED))) +
            "  Calculate Tax on:" + taxText;
        const std::string type = FieldAt(rec, cu::INVTYPE);
        std::string typeText;
        if (type == "W") typeText = "Wholesale  ";
        if (type == "R") typeText = "Retail     ";
        if (type == "N") typeText = "Don't Print";
        if (type == "S") typeText = "Select Days";
        if (type == "F") typeText = "F'nite ALL ";
        static const char* const periods[] = {"", "Weekly", "Fortnightly", "Monthly (By Week)",
                                              "Month (Calendar)"};
        // Clears the bit worth 8 before the lookup: 10 becomes 2, "Fortnightly", while 8 becomes 0
        // and prints nothing. The range test below keeps the index within the table.
        const int period = shared::ToInt(FieldAt(rec, cu::INVPERIOD)) & ~8;
        line4 += "  Head Office:" + FieldAt(rec, cu::HEADOFFICE) + "  Invoice type:" + typeText +
                 "  Printed:" + (period >= 1 && period <= 4 ? periods[period] : "");
    }
    if (!line4.empty()) out.push_back(line4);
    out.emplace_back();
    return out;
}

// An empty result means that the customer is left out of the list.
std::optional<std::string> PartDetailsLine(const std::string& rec, const std::string* cred,
                                           const std::string& credOrBlanks,
                                           const PartDetailsOptions& o) {
    std::string line = " " + FieldAt(rec, cu::ROUNDNO(1)) + " " + FieldAt(rec, cu::CODE) + " " +
                       FieldAt(rec, cu::NAME) + "     " + FieldAt(rec, cu::PHONE) + " ";
    // Uses credOrBlanks, not cred, so this column needs no null test.
    if (o.ShowRefId)
        line += shared::PadRight(FieldAt(credOrBlanks, cr::REFID.col, o.RefIdWidth), 20);
    else
        line += FieldAt(rec, cu::CONTACT);
    if (!o.ContractNo) return line + "  " + FieldAt(rec, cu::BALANCE);
    if (!cred) {
        if (o.OldNumbers) return std::nullopt;
        return line;
    }
    const std::string number = FieldAt(*cred, cr::SUPPCONTNO);
    // With both options on, only numbers of eight characters after trimming stay: "12345678" is
    // listed, "1234567" is dropped.
    if (o.NflOn && o.OldNumbers && shared::Trim(number).size() != 8) return std::nullopt;
    return line + "  " + number;
}

// The day picks both the round and the drop position, so one customer can give different lines for
// different days.
std::string RoundListLine(const std::string& rec, int day) {
    std::string line = " " + FieldAt(rec, cu::ROUNDNO(day)) + " " + FieldAt(rec, cu::DROPPOS(day)) +
                       " " + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME) + "    " +
                       FieldAt(rec, cu::DELIVADDR(1)) + "   " + FieldAt(rec, cu::DELIVADDR(2)) +
                       " " + FieldAt(rec, cu::COMMENT);
    // Only a blank starts a new word: "SMITH-JONES PTY" becomes "Smith-jones Pty". The cast to
    // unsigned char is needed because toupper and tolower are undefined for negative values.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto ch = static_cast<unsigned char>(line[i]);
        line[i] =
            static_cast<char>(i > 0 && line[i - 1] == ' ' ? std::toupper(ch) : std::tolower(ch));
    }
    return line;
}

}  // namespace vezo
