// A data folder for the truck inventory: a week of Friday 6 to Thursday 12 September 2024, five
// products (two not kept on trucks), truck records of trucks 1 and 2 and a free record, sales
// lines of one product on both trucks, customers and cost prices; the deliveries forms
// registered and a helper that plays TruckInv.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/RecordFields.h"
#include "shared/records/TruckRecords.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/deliveries/Forms.h"
#include "vezo/deliveries/TruckInv.h"

namespace trucks {

using forms::vbNo;
using forms::vbOK;
using forms::vbYes;
using shared::TruckCount;
using shared::TruckWeek;

inline constexpr const char* kWeekMessage = "Date Must be Current week or Previous week only!";

struct Count {
    TruckCount kind;
    TruckWeek week;
    int day;
    int value;
};

// A 292-character truck record with the counts given.
inline std::string Truck(const std::string& truck, const std::string& prod,
                         std::initializer_list<Count> counts = {}) {
    std::string r = shared::NewTruckRecord(truck, prod);
    r.resize(shared::kTruckWidth, ' ');
    for (const Count& c : counts)
        shared::PutTruckCount(r, c.kind, c.week, c.day, shared::TruckCountOf(c.value));
    return r;
}

inline std::string Product(const std::string& code, const std::string& desc,
                           const std::string& flags, const std::string& discontinued = "0",
                           const std::string& perCrate = " 9") {
    namespace p = shared::schema::product;
    std::string r(p::kWidth, ' ');
    shared::PutField(r, p::CODE, code);
    shared::PutField(r, p::DESCRIPTN, desc);
    shared::PutField(r, p::UNITSCRATE, perCrate);
    shared::PutField(r, p::PRODFLAGS, flags);
    shared::PutField(r, p::DISCONTIN, discontinued);
    return r;
}

// A sales line of a week with qty on day d.
inline std::string Sale(const std::string& cust, const std::string& week, const std::string& prod,
                        const std::string& truck, int d, int qty) {
    namespace i = shared::schema::invprod;
    std::string r(i::kWidth, ' ');
    shared::PutField(r, i::CUSTCODE, cust);
    shared::PutField(r, i::DATE, week);
    shared::PutField(r, i::PRODCODE, prod);
    shared::PutField(r, i::TRUCK, truck);
    shared::PutField(r, i::QTY(d), shared::IntPadLeft(std::to_string(qty), 3));
    return r;
}

inline std::string Customer(const std::string& code, const std::string& name) {
    namespace c = shared::schema::customer;
    std::string r(c::kWidth, ' ');
    shared::PutField(r, c::CODE, code);
    shared::PutField(r, c::NAME, name);
    return r;
}

inline std::string Price(const std::string& code, const std::string& from,
                         const std::string& cost) {
    namespace p = shared::schema::prdprice;
    std::string r(p::kWidth, ' ');
    shared::PutField(r, p::CODE, code);
    shared::PutField(r, p::FROMDATE, from);
    shared::PutField(r, p::COSTPRICE, shared::FormatDec4(cost, 8));
    return r;
}

// A list line: code, description, the five counts (blank for none) and Missing.
inline std::string Line(const std::string& code, const std::string& desc,
                        std::vector<std::string> counts, int missing) {
    std::string l = code + " " + shared::PadRight(desc, 25);
    for (const std::string& c : counts) l += "    " + shared::PadLeft(c, 4);
    l += missing == 0 ? std::string(8, ' ') : shared::IntPadLeft(std::to_string(missing), 8);
    return l;
}

// A stand-in for the daily sales form with the boxes the docket form reads.
class SalesStub : public forms::Form {
  public:
    explicit SalesStub(forms::Runtime& rt) : Form(rt, "Sales") { Move(0, 0, 4000, 3000); }
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Scust{this, "Scust"};
    forms::TextBox Struck{this, "Struck"};
};

class Folder : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = "20240910";
        shared::Core& c = core();
        c.WeekRec.WeekDay1 = "6";
        c.WeekRec.WeekStartDate = "20240906";
        c.WeekRec.WeekEndDate = "20240912";
        c.WEPeriod = 2024 * 12 + 9;
        c.FuncCode = 44;
        const char* days[] = {"", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Thu"};
        for (int d = 1; d <= 7; ++d) s().DayName[static_cast<std::size_t>(d)] = days[d];
        Table("customer", {Customer("0001", "CORNER STORE"), Customer("0002", "HILL CAFE"),
                           Customer("0003", "RIVER DELI")});
        Table("product",
              {Product("0100", "FULL CREAM 2L", "5"), Product("0200", "LOW FAT 1L", "1"),
               Product("0300", "OLD LINE", "1", "1"), Product("0400", "DELIVERY FEE", "0"),
               Product("0500", "WHITE BREAD", "2", "0", "12")});
        Table("prdprice", {Price("0100", "20240101", "1.20"), Price("0200", "20240101", "0.80")});
        Table("invprod", {Sale("0001", "20240906", "0200", " 1", 1, 5),
                          Sale("0002", "20240906", "0200", " 1", 1, 7),
                          Sale("0003", "20240906", "0200", " 2", 1, 4),
                          Sale("0001", "20240830", "0100", " 1", 7, 9)});
        Table("truck", Trucks());
        vezo::RegisterDeliveriesForms(s());
    }
    // Truck 1's 0100 with a whole day 1 (Missing 5) and last week's day 3, its discontinued and
    // not-on-truck products, truck 2's 0100, and a free record.
    static std::vector<std::string> Trucks() {
        return {Truck(" 1", "0100",
                      {{TruckCount::Loaded, TruckWeek::Current, 1, 40},
                       {TruckCount::Sold, TruckWeek::Current, 1, 30},
                       {TruckCount::Returned, TruckWeek::Current, 1, 6},
                       {TruckCount::Damaged, TruckWeek::Current, 1, 1},
                       {TruckCount::Extras, TruckWeek::Current, 1, 2},
                       {TruckCount::Loaded, TruckWeek::Previous, 3, 20},
                       {TruckCount::Sold, TruckWeek::Previous, 3, 15},
                       {TruckCount::Loaded, TruckWeek::Previous, 7, 11},
                       {TruckCount::Extras, TruckWeek::Previous, 7, 3}}),
                Truck(" 1", "0300", {{TruckCount::Loaded, TruckWeek::Current, 1, 8}}),
                Truck(" 1", "0400", {{TruckCount::Loaded, TruckWeek::Current, 1, 4}}),
                Truck(" 2", "0100", {{TruckCount::Loaded, TruckWeek::Current, 1, 15}}),
                Truck("00", "0000", {{TruckCount::Loaded, TruckWeek::Current, 1, 99}})};
    }

    // Plays TruckInv, which the play must close.
    void Run(std::function<void(vezo::TruckInv&)> play) {
        d.onModal<vezo::TruckInv>("TruckInv", std::move(play));
        ASSERT_TRUE(s().OpenForm("TruckInv"));
    }
    // Week box, truck box and day chosen, then "&Get Information for  Truck  and   Day".
    void Collect(vezo::TruckInv& f, const std::string& week, const std::string& truck, int day) {
        d.type(f.Text1, week);
        d.type(f.Text2, truck);
        d.select(f.Combo1, day - 1);
        d.click(f.Command5);
    }
    std::string Record(const std::string& key) {
        for (const auto& r : Records("truck", "TRUCK"))
            if (r.substr(1, 6) == key) return r;
        return "";
    }
    int CountOf(const std::string& key, TruckCount k, TruckWeek w, int day) {
        return shared::TruckCountValue(Record(key), k, w, day);
    }
    print::RecordingPrinter& Printer(int i) {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(i));
    }
};

}  // namespace trucks
