// The date added report: its form and report 117. The customers are walked in code order; one of
// a type or round not chosen is left out, the others are listed when their added date lies in
// the period, both dates included.
#include "pellmar/reports/DateAdd.h"

#include <array>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/reports/ReportRun.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustTypes.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace cu = shared::schema::customer;
namespace da = shared::schema::dateadd;

namespace {
// Builds the form, fills its two choice lists on load and, on "Produce Report", turns the boxes
// and lists into filters for one pass over the customers. Form_Load has to come first, since the
// pass walks the customer table in slot 1 and seeks each code that gets through the type and round
// filters in slot 8. The period is kept in the shared State, and the rows go out through a
// ReportRun.
constexpr int kReportNo = 117;
constexpr int kCustSlot = 1;
constexpr int kAddedSlot = 8;
constexpr int kTypeWidth = 23;  // a type list entry: number, blank, 20-character name
}  // namespace

DateAdd::DateAdd(State& s) : Form(s.core.Rt, "DateAdd"), s_(s) {
    setCaption("Date Added Report");
    Move(0, 0, 6900, 4620);
    setBorderStyle(forms::vbFixedSingle);

    const struct {
        const char* caption;
        int left, top, width;
    } labels[] = {{"From", 120, 270, 615},
                  {"to", 2280, 270, 375},
                  {"Customer Types", 120, 780, 3255},
                  {"Round(s)", 3600, 780, 1335}};
    for (int i = 0; i < 4; ++i) {
        Label1[i].setCaption(labels[i].caption);
        Label1[i].Move(labels[i].left, labels[i].top, labels[i].width, 255);
    }
    for (int i = 0; i < 2; ++i) {
        Text1[i].Move(840 + 1860 * i, 240, 1335, 315);
        Text1[i].setMaxLength(10);
    }
    List1.setMultiSelect(forms::vbMultiSelectSimple);
    List1.Move(120, 1080, 3255, 2010);
    List2.setMultiSelect(forms::vbMultiSelectSimple);
    List2.Move(3600, 1080, 1335, 2010);

    Frame1.Move(120, 3300, 2535, 675);
    Option1[0].setCaption("Screen");
    Option1[1].setCaption("Printer");
    for (int i = 0; i < 2; ++i) {
        // The frame becomes the container before the Move, so 120 and 1320 count from the frame's
        // left edge, not the form's.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + 1200 * i, 300, 1095, 255);
    }
    Option1[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(5100, 1080, 1575, 375);
    Command2.setCaption("&Display Report");
    Command2.Move(5100, 1620, 1575, 375);
    Command3.setCaption("E&xit");
    Command3.Move(5100, 3420, 1575, 375);

    Text1.on(&forms::TextBox::GotFocus, [this](int Index) {
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    });
    // Enter acts as a step to the next control; setting KeyAscii to 0 swallows the key so that the
    // box does not process it as well.
    Text1.on(&forms::TextBox::KeyPress, [this](int Index, int& KeyAscii) {
        if (KeyAscii != forms::vbKeyReturn) return;
        KeyAscii = 0;
        if (Index == 0)
            Text1[1].SetFocus();
        else
            Command1.SetFocus();
    });
    Text1.on(&forms::TextBox::LostFocus,
             [this](int Index) { Text1[Index].setText(CheckDate(s_, Text1[Index].Text())); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { DisplayReport(s_, Option1[0].Value()); };
    Command3.Click = [this] { Unload(); };
}

void DateAdd::Form_Load() {
    shared::Core& c = s_.core;
    shared::OpenTable(c, "customer", kCustSlot, "CODE", 1, shared::OpenChecks::None);
    shared::OpenTable(c, "dateadd", kAddedSlot, "CODE", 8, shared::OpenChecks::None);
    List2.AddItem("All Rounds");
    // Entry r stands for round r, because "All Rounds" takes index 0; Command1_Click relies on
    // this and uses the index as the round number.
    for (int r = 1; r <= 99; ++r) List2.AddItem("R:" + shared::PadLeft(std::to_string(r), 2));
    List2.setSelected(0, true);
    shared::FillCustTypes(c, -1, List1);
}

void DateAdd::Form_Unload(int&) {
    shared::CloseTables(s_.core);
}

void DateAdd::Command1_Click() {
    if (!ReportRun::Idle(s_)) return;
    shared::Core& c = s_.core;
    c.ReportNo = kReportNo;
    // Both dates are required, and the check comes before the ReportRun is made, so a refusal
    // leaves no run begun.
    if (shared::RTrim(Text1[0].Text()).empty() || shared::RTrim(Text1[1].Text()).empty()) {
        MsgBox("Need Date!");
        return;
    }
    ReportRun run(s_, *this, kReportNo);
    if (!run.Open()) return;
    // Year-first text sorts in date order, which lets the loop compare dates as plain strings:
    // 05-03-2024 becomes 20240305.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text(), shared::BlankDate::ByPosition);
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text(), shared::BlankDate::ByPosition);

    std::array<bool, 100> types{};
    bool typeFilter = false;
    // The type filter stays off when the list is empty, when its first entry is selected or when
    // nothing is selected; customers of every type then pass.
    if (List1.ListCount() > 0 && !List1.Selected(0)) {
        for (int i = 1; i < List1.ListCount(); ++i) {
            if (!List1.Selected(i)) continue;
            // The number is the first two characters of the entry, and the range check keeps it
            // inside the 100 flags.
            const int n = shared::ToInt(List1.List(i).substr(0, 2));
            if (n < 0 || n > 99) continue;
            types[static_cast<std::size_t>(n)] = true;
            typeFilter = true;
        }
    }
    std::array<bool, 100> rounds{};
    // Flag 0 means all rounds and flags 1 to 99 the single rounds. With nothing selected in List2
    // all flags stay false and no customer is listed, unlike the type list.
    for (int i = 0; i < 100 && i < List2.ListCount(); ++i)
        rounds[static_cast<std::size_t>(i)] = List2.Selected(i);

    // The blanks place the heading words over the columns of the rows below: with a 10-character
    // date and a 4-character code, "Customer" starts at offset 17, "Group" at 43 and "Rn" at 67.
    run.Start(
        9, {" 9 78  210 13 4 1825 4423 68 2",
            " Date Added Report from " + Text1[0].Text() + " to " + Text1[1].Text() + ".", "# 4 ",
            " Date       Code Customer" + std::string(18, ' ') + "Group" + std::string(19, ' ') +
                "Rn"});
    int count = 0;
    xb::Table* customers = c.DbHandle[kCustSlot];
    // Without a customer table rc starts at 3, so the loop is skipped and the report still ends
    // with a count of 0.
    for (int rc = customers ? xb::d4top(customers) : 3; rc == 0 && !xb::d4eof(customers);
         rc = xb::d4skip(customers, 1)) {
        const std::string rec = shared::ReadRecord(c, kCustSlot);
        // The type is one character counted from '0', so types past 9 use the characters after
        // '9': '3' gives 3, ':' gives 10, and a blank gives -16, which a type filter leaves out.
        const int type = static_cast<unsigned char>(shared::FieldAt(rec, cu::CUSTTYPE)[0]) - '0';
        if (typeFilter && (type < 1 || type > 99 || !types[static_cast<std::size_t>(type)]))
            continue;
        const int round = shared::ToInt(shared::FieldAt(rec, cu::ROUNDNO(1)));
        // A customer with round 0, or one outside 0 to 99, is listed only under "All Rounds"; the
        // range test also guards the array index.
        if (!rounds[0] && (round < 0 || round > 99 || !rounds[static_cast<std::size_t>(round)]))
            continue;
        const std::string code = shared::FieldAt(rec, cu::CODE);
        // The seek leaves the dateadd record in c.RecStr, which is why the customer's fields come
        // from the separate string rec. A customer without a dateadd record is left out.
        if (shared::SeekRecord(c, code, kAddedSlot, shared::EmptyKey::Seek) != 0) continue;
        const std::string added = shared::FieldAt(c.RecStr, da::ADDEDDATE);
        if (added < s_.PeriodFrom || added > s_.PeriodTo) continue;
        // A type without an entry in the list (blank, 0, or past "ctype.txt") shows blanks.
        const std::string typeName =
            type >= 1 && type < List1.ListCount() ? shared::ReportText(List1.List(type)) : "";
        run.Line(" " + shared::YmdToDmy(added) + " " + code + " " +
                 shared::PadRight(shared::ReportText(shared::FieldAt(rec, cu::NAME)), 25) + " " +
                 shared::PadRight(typeName, kTypeWidth) + " " +
                 shared::FieldAt(rec, cu::ROUNDNO(1)));
        ++count;
    }
    run.Line("# 1" + std::string(100, '_'));
    // Counts the rows written, not the customers walked.
    run.Line("# 1Number =" + std::to_string(count));
    run.Close();
    DoEvents();
    run.Finish(Command2);
}

}  // namespace pellmar
