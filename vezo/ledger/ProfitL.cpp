// The profit and loss account and balance sheet: the form, its period and the two walks of the
// ledger.
#include "vezo/ledger/ProfitL.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {

using namespace forms;
namespace gl = shared::schema::genled;

namespace {
// In calendar order, as Combo1 lists them: list index 0 is January, so the month number is the
// index plus 1.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Two digits a month behind one leading blank, so month m starts at offset 2m - 1: January at 1,
// June at 11. February stands as 28 and is corrected for leap years where it is read.
const std::string kDays = " 312831303130313130313031";
constexpr const char* kLayout = " 9100  637 4812 6012 7412";

std::string M(double v) {
    return shared::FormatMoney(v, 12);
}
// As wide as an amount from M, so an empty column keeps those to its right in place.
const std::string B(12, ' ');

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

ProfitL::ProfitL(State& s) : Form(s.core.Rt, "ProfitL"), Run(s, *this, 34), s_(s) {
    setCaption("Profit & Loss / Balance Sheet");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 8880, 5520);
    Check1.setCaption("Year to Date");
    Check1.Move(240, 240, 1800, 315);
    Label1[0].setCaption("Month");
    Label1[0].Move(240, 720, 900, 255);
    Combo1.setStyle(vbComboDropDownList);
    Combo1.Move(1200, 660, 1800, 315);
    Label1[1].setCaption("Year");
    Label1[1].Move(240, 1200, 900, 255);
    Combo2.setStyle(vbComboDropDownList);
    Combo2.Move(1200, 1140, 1800, 315);
    Frame1.setCaption("Which?");
    Frame1.Move(240, 1680, 2760, 1335);
    OptionButton* which[] = {&Option1, &Option2, &Option5};
    const char* whichCaptions[] = {"Profit + Loss", "Balance Sheet", "All  Ledgers"};
    for (int i = 0; i < 3; ++i) {
        which[i]->setCaption(whichCaptions[i]);
        which[i]->setContainer(&Frame1);
        which[i]->Move(120, 300 + i * 330, 2400, 285);
    }
    // The doubled ampersand shows as one; a single one would mark an access key.
    Label1[2].setCaption("Exclude Highlighted ledgers (Profit && Loss)");
    Label1[2].Move(3240, 240, 5280, 255);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.setFontName("Courier New");
    List1.Move(3240, 600, 5280, 3300);
    Frame2.setCaption("Output");
    Frame2.Move(240, 3120, 2760, 735);
    Option3.setCaption("Screen");
    Option3.setContainer(&Frame2);
    Option3.Move(120, 300, 1200, 285);
    Option4.setCaption("Printer");
    Option4.setContainer(&Frame2);
    Option4.Move(1440, 300, 1200, 285);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 4200, 2055, 495);
    Command2.setCaption("&Display");
    Command2.Move(2520, 4200, 1815, 495);
    Command3.setCaption("E&xit");
    Command3.Move(4560, 4200, 1815, 495);

    Check1.setValue(vbChecked);
    Option1.setValue(true);
    Option3.setValue(true);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Run.Display(Option3.Value()); };
    Command3.Click = [this] { Unload(); };
}

void ProfitL::Form_Load() {
    shared::Core& c = s_.core;
    const int year = std::stoi(s_.Today.substr(0, 4));
    const int month = std::stoi(s_.Today.substr(4, 2));
    for (const char* name : kMonths) Combo1.AddItem(name);
    Combo1.setListIndex(month - 1);
    // The financial year runs from July to June and is named by the year it starts in: in March it
    // began the year before, in September this year. It is offered first, then the one before it.
    const int fy = month <= 6 ? year - 1 : year;
    for (int y : {fy, fy - 1})
        Combo2.AddItem(" " + std::to_string(y) + "/" + std::to_string(y + 1));
    Combo2.setListIndex(0);
    shared::OpenTable(c, "genled", 1, "CODE", 1);
    // The result is not tested, since 3999 itself need not exist: the seek only has to place the
    // table at the first code from there on. At the end of the table the list stays empty.
    shared::SeekRecord(c, "3999", 1);
    xb::Table* t = c.DbHandle[1];
    for (int rc = xb::d4eof(t) ? 3 : 0; rc == 0; rc = xb::d4skip(t, 1)) {
        if (xb::d4eof(t)) break;
        const std::string rec = shared::ReadRecord(c, 1);
        // The code must stay in the first four characters, where Excluded cuts it out again.
        List1.AddItem(shared::FieldAt(rec, gl::CODE) + " " + shared::FieldAt(rec, gl::NAME));
    }
}

void ProfitL::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

ProfitL::Pair ProfitL::Value(const std::string& rec, bool ytd) const {
    Pair v;
    // Months count from July. For September m_ is 3: year to date adds months 1 to 3, otherwise
    // only month 3 is taken. The same months are summed for this year and the last.
    for (int n = ytd ? 1 : m_; n <= m_; ++n) {
        v.ty += shared::NumVal(shared::FieldAt(rec, gl::MONTHAMT(n)));
        v.ly += shared::NumVal(shared::FieldAt(rec, gl::PREVAMT(n)));
    }
    return v;
}

bool ProfitL::Excluded(const std::string& code) const {
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.Selected(i) && List1.List(i).substr(0, 4) == code) return true;
    return false;
}

void ProfitL::Heading(const std::string& rec) {
    Run.Print("^b     " + shared::FieldAt(rec, gl::NAME));
}

void ProfitL::AccountLine(const std::string& rec, const Pair& v) {
    // Five blanks, the code, a colon, the 32 characters of the name and five blanks make 47, where
    // the first amount column starts. The second starts at 59 and last year's at 71.
    const std::string label = "     " + shared::FieldAt(rec, gl::CODE) + ":" +
                              shared::FieldAt(rec, gl::NAME) + std::string(5, ' ');
    // indent_ chooses the second amount column instead of the first. For the earlier year there is
    // a single figure, taken from last year's amounts.
    if (thisYear_)
        Run.Print(label + (indent_ ? B + M(v.ty) : M(v.ty) + B) + M(v.ly));
    else
        Run.Print(label + (indent_ ? B : "") + M(v.ly));
    section_.ty += v.ty;
    section_.ly += v.ly;
    // The same flag decides the sign: accounts in the indented part add to the result, the others
    // reduce it. The section total takes them all as they are.
    const double sign = indent_ ? 1 : -1;
    result_.ty += sign * v.ty;
    result_.ly += sign * v.ly;
}

void ProfitL::Total(const std::string& label, int width, const Pair& v, bool columnD) {
    // A bold label counts its width after the "^b".
    const bool bold = label.rfind("^b", 0) == 0;
    std::string line =
        bold ? "^b" + shared::PadRight(label.substr(2), width) : shared::PadRight(label, width);
    if (!thisYear_) {
        Run.Print(line + M(v.ly));
        return;
    }
    line += M(v.ty);
    // After a label of 47 a blank column is needed before last year's figure; after one of 59 none
    // is. Both then reach 71, in line with the account lines.
    if (columnD) line += (width == 47 ? B : "") + M(v.ly);
    Run.Print(line);
}

void ProfitL::UnderB() {
    Run.Print(std::string(47, ' ') + std::string(12, '_'));
}

void ProfitL::UnderC() {
    Run.Print(std::string(59, ' ') + std::string(12, '_'));
}

// "&Produce Report".
void ProfitL::Command1_Click() {
    if (!Run.Begin(9)) return;
    const int year = std::stoi(s_.Today.substr(0, 4));
    const int todayMonth = std::stoi(s_.Today.substr(4, 2));
    thisYear_ = Combo2.ListIndex() <= 0;
    // In March with the earlier year chosen, 1 is taken off for the half-year and 1 for the
    // choice. Without a selection the current year is used.
    const int fy = year - (todayMonth <= 6 ? 1 : 0) - (thisYear_ ? 0 : 1);
    const int month = Combo1.ListIndex() + 1;
    // July becomes 1, December 6, January 7 and June 12, the numbering that Value sums by.
    m_ = month >= 7 ? month - 6 : month + 6;
    const int endYear = month >= 7 ? fy : fy + 1;
    int days = std::stoi(kDays.substr(static_cast<std::size_t>(2 * month - 1), 2));
    // February falls in the second calendar year of the financial year, so it is fy + 1 that must
    // be a leap year.
    if (month == 2 && IsLeap(fy + 1)) days = 29;
    const std::string start = "01-07-" + std::to_string(fy);
    const std::string end = shared::IntZeroPad(std::to_string(days), 2) + "-" +
                            shared::IntZeroPad(std::to_string(month), 2) + "-" +
                            std::to_string(endYear);

    // These are kept between runs of the open form; without the reset a second report would add to
    // the first.
    section_ = result_ = stock_ = Pair{};
    indent_ = 1;
    if (Option1.Value()) {
        std::string h1, h2;
        if (Check1.Value() == vbChecked) {
            h1 = "# 2 From " + start + " to " + end;
            h2 = "# 2   For Year to Date.";
        } else {
            h2 = "# 2   For " + std::string(kMonths[month - 1]) + " " + Combo2.Text() + ".";
        }
        if (thisYear_) h2 = shared::PadRight(h2, 72) + "  Last Year";
        Run.Header(kLayout, " Profit & Loss Account", h1, h2);
        Run.Print("");
        ProfitAndLoss();
    } else if (Option2.Value()) {
        Run.Header(kLayout, " Balance Sheet at " + end + ".", "",
                   std::string(72, ' ') + "   Last Year");
        Run.Print("");
        BalanceSheet();
    } else {
        Run.Header(" 9100  637 4812 6012", "", "", "");
    }
    Run.Finish();
    Command2.SetFocus();
}

void ProfitL::ProfitAndLoss() {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[1];
    const bool ytd = Check1.Value() == vbChecked;
    Pair expenditure;
    // Starts at the first code from 4000 on. A result of 3 means that there is none; any other
    // still leaves a record to read.
    for (int rc = xb::d4seek(t, "4000"); rc != 3 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        const std::string code = shared::FieldAt(rec, gl::CODE);
        if (Excluded(code)) continue;
        // Closing stock is held back from TOTAL INCOME but counts towards the result. With sales
        // of 1000, stock of 200 and purchases of 700, the cost of sales is 500 and the gross
        // profit 1000 + 200 - 700 = 500.
        if (code == "4910") {
            stock_ = Value(rec, true);
            result_.ty += stock_.ty;
            result_.ly += stock_.ly;
            continue;
        }
        // The sections turn when the walk meets the accounts 5000 and 6000 themselves, both of
        // which IsDeleteProtected guards. From here on amounts reduce the result.
        if (code == "5000") {
            indent_ = 0;
            UnderC();
            Total("^b     TOTAL INCOME", 59, section_);
            Run.Print("");
            section_ = Pair{};
        } else if (code == "6000") {
            Run.Print("# 5less");
            Total("     4910:Closing Stock", 47, stock_);
            UnderB();
            Total("^b     COST OF SALES", 47, {section_.ty - stock_.ty, section_.ly - stock_.ly});
            UnderC();
            Total("^b     GROSS PROFIT", 59, result_);
            Run.Print("");
            // Only the section starts again. The result runs on, so that the expenses are taken
            // from the gross profit.
            section_ = Pair{};
        }
        // Headings print their name only. Of the accounts, 5010 is taken for the year to date even
        // when a single month is asked for, as the stock of 4910 is.
        if (code.substr(2) == "00")
            Heading(rec);
        else
            AccountLine(rec, Value(rec, ytd || code == "5010"));
    }
    UnderB();
    Total("^b     TOTAL EXPENDITURE", 47, section_);
    Run.Print("");
    UnderC();
    Total("^b     NETT PROFIT / LOSS", 59, result_);
}

void ProfitL::BalanceSheet() {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[1];
    for (int rc = xb::d4top(t); rc == 0 && !xb::d4eof(t); rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        const std::string code = shared::FieldAt(rec, gl::CODE);
        // Everything above belongs to profit and loss and enters this sheet only through the
        // current profit.
        if (code > "3999") break;
        if (code == "2000") {
            // The current profit: income and closing stock less everything from 5000 on.
            Pair profit;
            for (int r = xb::d4seek(t, "4000"); r != 3 && !xb::d4eof(t); r = xb::d4skip(t, 1)) {
                const std::string p = shared::ReadRecord(c, 1);
                const Pair v = Value(p, true);
                // Closing stock at 4910 lies below 5000 and so counts as a plus: income 1000,
                // stock 200 and costs 900 give a profit of 300. The accounts highlighted in the
                // list are not left out here.
                const double sign = shared::FieldAt(p, gl::CODE) < "5000" ? 1 : -1;
                profit.ty += sign * v.ty;
                profit.ly += sign * v.ly;
            }
            // The inner walk moved the same table to its end. Going back to 2000 lets the outer
            // loop skip on to the assets instead of stopping.
            xb::d4seek(t, "2000");
            UnderC();
            Run.Print(shared::PadRight("       Current Profit", 59) +
                      M(thisYear_ ? profit.ty : profit.ly));
            Total("^b     TOTAL EQUITY", 59, {result_.ty + profit.ty, result_.ly + profit.ly});
            Run.Print("");
            // Equity is complete, so the result starts again from zero for the assets.
            section_ = result_ = Pair{};
        } else if (code == "3000") {
            // From here amounts are subtracted. The result is not reset, so at the end it holds
            // assets less liabilities, the nett assets printed last.
            indent_ = 0;
            UnderC();
            Total("^b     is TOTAL ASSETS", 59, section_);
            Run.Print("");
            section_ = Pair{};
        }
        if (code.substr(2) == "00")
            Heading(rec);
        else
            AccountLine(rec, Value(rec, true));
    }
    UnderB();
    Total("^b     less TOTAL LIABILITIES", 47, section_);
    Run.Print("");
    UnderC();
    Total("^b     equals NETT ASSETS", 59, result_);
}

}  // namespace vezo
