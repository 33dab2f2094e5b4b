// A data folder with the tables an invoice run opens, in the run's slots and tag slots, report 1
// open for writing as file 1, and a run whose bodies record what they were asked to write.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/invoices/InvoiceOptions.h"
#include "vezo/invoices/tests/LineFixture.h"

namespace invfix {

namespace ct = shared::schema::customer;

// A weekly customer of round 1 with the fields given.
inline std::string Cust(
    const std::string& code, const std::string& name,
    std::initializer_list<std::pair<shared::schema::Col, std::string>> fields = {}) {
    // The record starts as blanks over the full table width, so a field that is not put below
    // reads as blank.
    std::string r(ct::kWidth, ' ');
    shared::PutField(r, ct::CODE, code);
    shared::PutField(r, ct::NAME, name);
    shared::PutField(r, ct::ROUNDNO(1), " 1");
    // The drop position is the code without its first two characters, right after two blanks:
    // "0042" gives "  42". The code needs at least two characters, since substr throws beyond the
    // end.
    shared::PutField(r, ct::DROPPOS(1), "  " + code.substr(2));
    shared::PutField(r, ct::INVTYPE, "W");
    shared::PutField(r, ct::INVPERIOD, "1");
    shared::PutField(r, ct::BALANCE, "      0.00");
    // The caller's fields go in last and so replace the defaults, as when INVPERIOD "4" overwrites
    // the "1" above.
    for (auto& [col, v] : fields) shared::PutField(r, col, v);
    return r;
}

// A test adjusts cfg, run or the tables after SetUp, then calls Open, then Load for a customer,
// runs the invoice code and reads the outcome from calls or Report.
class InvFolder : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // The user name and the report number below match report1SM.fil, the name that Open writes
        // and Report reads.
        s().UserName = "SM";
        s().UserLevel = 1;
        s().Today = "20240913";
        s().ClosedDate = "20240905";
        core().ReportNo = 1;
        // The week runs from Friday 6 to Thursday 12 September 2024, and Today is the day after it
        // ends. The invoice periods below start on this Friday and on the one seven days before.
        core().WeekRec.WeekStartDate = "20240906";
        core().WeekRec.WeekEndDate = "20240912";
        core().WeekRec.WeekDay1 = "6";
        s().DayName = linefix::DayNames();
        cfg.Config1.SetUseInvoiceForms("0");
        cfg.Config1.SetFirmName("Vezo Dairy");
        cfg.Config1.SetFirmAddress1("12 Mill Road");
        cfg.Config1.SetFirmAddress2("Eastfield 3000");
        // The customer table is not among these, because Open writes it from the records it is
        // given. A derived fixture can write one of these tables again with rows before it calls
        // Open.
        for (const char* t : {"product", "prdprice", "invprod", "cpayment", "credit", "adjust",
                              "weekend", "cmessage", "creditor"})
            Table(t);
        run.PeriodKind = 1;
        run.InvPeriods[1] = "20240906";
        run.InvPeriods[2] = "20240830";
        for (auto* b : {&run.Bodies.InvoiceP, &run.Bodies.InvoiceWk, &run.Bodies.InvoiceP2,
                        &run.Bodies.InvoiceP3})
            *b = nullptr;
        Record(run.Bodies.InvoiceP, "InvoiceP");
        Record(run.Bodies.InvoiceWk, "InvoiceWk");
        Record(run.Bodies.InvoiceP2, "InvoiceP2");
        Record(run.Bodies.InvoiceP3, "InvoiceP3");
        // This body takes a number as well, so Record cannot wrap it. It notes the number and the
        // period, and writes no line to the report.
        run.Bodies.InvoiceContract = [this](vezo::State& st, vezo::InvoiceRun&, int n) {
            calls.push_back("InvoiceContract " + std::to_string(n) + " " + st.PeriodFrom + "-" +
                            st.PeriodTo);
        };
    }
    // A body that notes its call (name, customer, period, page) and writes one line.
    void Record(vezo::InvoiceBodies::Body& body, const std::string& name) {
        // The name is captured by value because the body is called long after Record has returned.
        // A noted call reads like "InvoiceP 0042 20240906-20240912 p1".
        body = [this, name](vezo::State& st, vezo::InvoiceRun& r) {
            const std::string call = name + " " + shared::FieldAt(st.CustRec, ct::CODE) + " " +
                                     st.PeriodFrom + "-" + st.PeriodTo + " p" +
                                     std::to_string(r.PageNo);
            calls.push_back(call);
            // File 1 must be open by now, so Open has to come before any run that reaches a body.
            st.core.Files.print(1, "BODY " + call);
        };
    }
    // Writes the configuration, opens the tables as form Invoice does and report 1 as file 1.
    void Open(const std::vector<std::string>& customers) {
        // The state gets its copy of the settings here; a change to cfg after Open does not reach
        // it.
        s().cfg = cfg;
        Table("customer", customers);
        shared::Core& c = core();
        shared::OpenTable(c, "customer", 1, "ROUND1", 4);
        Tag(1, "CODE", 1);
        Tag(1, "HEADOFFICE", 3);
        // ROUND1, held in tag slot 4, is left as the selected order once the other two customer
        // tags have been looked up.
        xb::d4tagSelect(c.DbHandle[1], c.TagHandle[4]);
        shared::OpenTable(c, "product", 2, "CODE", 10);
        shared::OpenTable(c, "prdprice", 3, "CODE", 11);
        shared::OpenTable(c, "invprod", 4, "CCODE", 12);
        Tag(4, "INVCON", 21);
        shared::OpenTable(c, "cpayment", 6, "CUST", 16);
        shared::OpenTable(c, "credit", 8, "CUST", 18);
        shared::OpenTable(c, "adjust", 9, "CUST", 19);
        shared::OpenTable(c, "weekend", 12, "CUST", 23);
        shared::OpenTable(c, "cmessage", 15, "CODE", 24);
        shared::OpenTable(c, "creditor", 13, "CODE", 25);
        c.Files.open(1, dir() + "report1SM.fil", os::OpenFor::Output);
    }
    // The table must already be open in its slot. A failed assertion leaves only this helper, not
    // the test that called it.
    void Tag(int slot, const char* name, int tagSlot) {
        shared::Core& c = core();
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
        ASSERT_NE(c.TagHandle[static_cast<std::size_t>(tagSlot)], nullptr) << name;
    }
    // Makes CustRec the customer of that code.
    void Load(const std::string& code) {
        // The seek is by customer code, so the CODE tag is selected for it and ROUND1 is put back
        // afterwards for code that walks the round.
        xb::d4tagSelect(core().DbHandle[1], core().TagHandle[1]);
        ASSERT_EQ(shared::SeekRecord(core(), code, 1), 0) << code;
        s().CustRec = core().RecStr;
        xb::d4tagSelect(core().DbHandle[1], core().TagHandle[4]);
    }
    // The lines of report 1 so far (file 1 closed).
    std::vector<std::string> Report() {
        // Closing first puts the written lines on disk before they are read. Nothing more can be
        // printed to file 1 unless it is opened again.
        core().Files.close(1);
        std::vector<std::string> out;
        std::istringstream in(Get("report1SM.fil"));
        for (std::string l; std::getline(in, l);) {
            // The carriage return left by getline is dropped, so tests compare plain text.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }

    vezo::InvoiceRun run;
    std::vector<std::string> calls;
};

}  // namespace invfix
