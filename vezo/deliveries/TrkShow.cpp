// The customer deliveries of the truck inventory's selected product: the list of the truck's
// day from the sales lines (invprod by PCODE, customer by CODE) and its print, report 97.
#include "vezo/deliveries/TrkShow.h"

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/TruckInv.h"

namespace vezo {

using namespace forms;
namespace ip = shared::schema::invprod;
namespace cu = shared::schema::customer;

// Collects the customers behind one line of the truck inventory and prints them. Loading copies
// the truck, day and selected line out of the inventory form, then fills the list from the sales
// lines; printing uses those copies and the filled list, and goes back to the inventory form for
// the week text. Both steps depend on tables and tag handles that the inventory form set up, and
// the scan changes the selected tag of slot 4 until it ends.
TrkShow::TrkShow(State& s, TruckInv* inv) : Form(s.core.Rt, "TrkShow"), s_(s), inv_(inv) {
    setCaption("Show  Customer Deliveries");
    setBorderStyle(vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    Move(0, 0, 5790, 5205);
    Label1.Move(120, 120, 5460, 255);
    Label2.Move(120, 420, 5460, 255);
    List1.setFontName("Courier New");
    List1.setFontSize(8);
    List1.Move(120, 720, 5460, 3300);
    Command2.setCaption("&Print");
    Command2.Move(120, 4200, 1335, 420);
    Command1.setCaption("E&xit");
    Command1.Move(4245, 4200, 1335, 420);
    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Unload(); };
}

void TrkShow::Form_Load() {
    if (!inv_ || inv_->List1.ListIndex() < 0) return;
    shared::Core& c = s_.core;
    // The number is padded in the inventory's own box, so that "5" becomes " 5" and equals the
    // two-character TRUCK field compared below.
    inv_->Text2.setText(shared::IntPadLeft(inv_->Text2.Text(), 2));
    truck_ = inv_->Text2.Text();
    day_ = inv_->Day();
    // Padding to 78 keeps the fixed columns in reach: the product code is at offset 0 and the
    // Sales slot at offset 38.
    line_ = shared::PadRight(inv_->List1.List(inv_->List1.ListIndex()), 78);
    const std::string week = shared::DmyToYmd(inv_->Text1.Text());
    const std::string prod = line_.substr(0, 4);
    Label1.setCaption(" Customer Sales on " + s_.DayName[static_cast<std::size_t>(day_)] +
                      " for Truck " + truck_);
    Label2.setCaption(" Product " + line_.substr(0, 30));

    // Tag 13 is the PCODE order, which brings the lines of one product and week together. A seek
    // result of 2 stands just after the key searched for, so the test in the loop decides whether
    // that record still belongs.
    xb::Table* t = c.DbHandle[4];
    xb::d4tagSelect(t, c.TagHandle[13]);
    for (int rc = shared::SeekRecord(c, prod + week, 4); rc == 0 || rc == 2;
         rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, 4);
        if (shared::FieldAt(rec, ip::PRODCODE) != prod || shared::FieldAt(rec, ip::DATE) != week)
            break;
        const std::string qty = shared::FieldAt(rec, ip::QTY(day_));
        // Lines of other trucks share the key range, so they are passed over and not taken as its
        // end.
        if (shared::FieldAt(rec, ip::TRUCK) != truck_ || shared::ToInt(qty) == 0) continue;
        // The customer seek replaces c.RecStr; rec and qty are copies and stay those of the sales
        // line.
        shared::SeekRecord(c, shared::FieldAt(rec, ip::CUSTCODE), 1);
        List1.AddItem(shared::FieldAt(c.RecStr, cu::CODE) + " " +
                      shared::FieldAt(c.RecStr, cu::NAME) + "   " + qty);
    }
    // Puts back the CCODE order the inventory form opened the table with.
    xb::d4tagSelect(t, c.TagHandle[12]);
}

// "&Print": the list under its truck, day and product; the total is the truck inventory's
// Sales figure of the line.
void TrkShow::Command2_Click() {
    if (!inv_) return;
    shared::Core& c = s_.core;
    c.ReportNo = 97;
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, 97) != 0) {
        MsgBox(shared::ReportBusyText(env, "Report is being produced by another user!"));
        return;
    }
    const auto text = [](const std::string& t) { return shared::ReportText(t); };
    os::FileTable& files = c.Files;
    files.print(1, " 10");
    files.print(1, " Sales : Week beginning " + inv_->Text1.Text() + " on " +
                       s_.DayName[static_cast<std::size_t>(day_)] + "  Truck: " + truck_);
    files.print(1, " Product " + text(line_.substr(0, 30)));
    files.print(1, " ");
    for (int i = 0; i < List1.ListCount(); ++i) files.print(1, " " + text(List1.List(i)));
    // Offset 38, width 8, is the line's Sales slot. It is not summed from the rows above, so a
    // count typed over in the inventory prints as typed.
    files.print(1, std::string(23, ' ') + "Total " + line_.substr(38, 8));
    files.close(1);
    s_.Rep.ColReport = 0;
    shared::Printing dialog(env);
    dialog.Show(vbModal);
}

}  // namespace vezo
