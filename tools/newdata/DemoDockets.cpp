// The demo's delivery docket settings, BPAY logo and letterhead logo, messages, manual docket
// number and docket flag; an order number linked to a delivery (ordernum) and a kilogram and
// gram product pair (product, prdprice, PBarCode).
#include "tools/newdata/DemoDockets.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace newdata {

namespace {

namespace schema = shared::schema;

// A grey 64 x 24 baseline JPEG: one quantisation table, one-code Huffman tables, flat blocks.
std::string BpayLogo() {
    std::string j = "\xFF\xD8";
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    j += std::string("\xFF\xC0\x00\x0B\x08\x00\x18\x00\x40\x01\x01\x11\x00", 13);
    for (char cls : {'\x00', '\x10'})
        j += std::string("\xFF\xC4\x00\x14", 4) + cls + '\x01' + std::string(15, '\x00') + '\x00';
    j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    j += std::string(6, '\x00');  // 24 blocks: DC difference 0 and end of block, 2 bits each
    j += "\xFF\xD9";
    return j;
}

std::string Put(std::string r, schema::Col c, const std::string& v) {
    shared::PutField(r, c, v);
    return r;
}

}  // namespace

void demoDocketRecords(TableRecords& out, const std::string& today) {
    namespace cm = schema::cmessage;
    const std::string blank(cm::kWidth, ' ');
    const int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(4, 2)),
              d = std::stoi(today.substr(6, 2));
    const std::string dateCode{static_cast<char>(y - 1936), static_cast<char>(64 + m),
                               static_cast<char>(64 + d)};
    out["cmessage"].push_back(
        Put(Put(blank, cm::CODE, "0002"), cm::MSGTEXT, "THANK YOU FOR PAYING ON TIME"));
    out["cmessage"].push_back(Put(Put(Put(blank, cm::CODE, "0002"), cm::MSGTEXT,
                                      "TODAY ONLY: TWO FREE YOGHURTS WITH THIS DELIVERY"),
                                  cm::FILL, dateCode));

    namespace dn = schema::docketno;
    std::string r(dn::kWidth, ' ');
    shared::PutField(r, dn::CODE, "0001");
    shared::PutField(r, dn::DATE, today);
    shared::PutField(r, dn::ROUND, " 1");
    shared::PutField(r, dn::DOCKET, "BK-000417");
    out["docketno"].push_back(r);

    // The cafe's dockets go twice; the corner deli is marked for "Only Marked Customers".
    namespace cu = schema::customer;
    for (std::string& c : out["customer"]) {
        if (shared::FieldAt(c, cu::CODE) == "0008") shared::PutField(c, cu::DOCKETFLAG, "4");
        if (shared::FieldAt(c, cu::CODE) == "0007") shared::PutField(c, cu::PROMOFLAGS, "2");
    }
}

void demoOrderNoRecords(TableRecords& out, const std::string& today, const std::string& weekStart) {
    // C. Davis's last delivery before today (Monday, Wednesday or Friday, with sales on file):
    // two units of the 1-litre milk at its price of that week with 0.11 levy each.
    std::string day;
    for (int back = 1; back <= 7 && day.empty(); ++back) {
        const std::string d = shared::AddDays(today, -back);
        const int weekDay = ((shared::DayNumber(d) - shared::DayNumber(weekStart)) % 7 + 7) % 7;
        if (weekDay % 2 == 0 && weekDay <= 4) day = d;
    }
    const bool risen = day >= weekStart && weekStart > financialYearStart(today);
    namespace on = schema::ordernum;
    std::string o(on::kWidth, ' ');
    shared::PutField(o, on::ORDERNO, "PO-4471");
    shared::PutField(o, on::CODE, "0002");
    shared::PutField(o, on::ROUND, " 1");
    shared::PutField(o, on::DATE, day);
    shared::PutField(o, on::ORDERAMT, money(2 * (risen ? 200 : 190) + 22, on::ORDERAMT.len));
    out["ordernum"].push_back(o);

    // Prices per kilogram and per gram, from the financial year's start.
    struct Linked {
        const char* code;
        const char* desc;
        int crate;
        long cost, retail, wholesale;  // ten-thousandths of a dollar
        const char* mark;
        const char* partner;
    };
    const Linked pair[] = {
        {"0021", "TASTY CHEESE PER KG", 10, 80000, 160000, 120000, "#G ", "0022"},
        {"0022", "TASTY CHEESE PER GRAM", 1, 80, 160, 120, "#K ", ""},
    };
    const std::string from = financialYearStart(today);
    for (const Linked& l : pair) {
        namespace pr = schema::product;
        std::string p(pr::kWidth, ' ');
        shared::PutField(p, pr::CODE, l.code);
        shared::PutField(p, pr::GROUP, "0002");
        shared::PutField(p, pr::DESCRIPTN, l.desc);
        shared::PutField(p, pr::UNITSCRATE, shared::PadLeft(std::to_string(l.crate), 2));
        shared::PutField(p, pr::LITRES, "0.00");
        shared::PutField(p, pr::STOCK, shared::PadLeft("0", 6));
        shared::PutField(p, pr::SUPPNUM, shared::PadLeft("999999", 6));
        shared::PutField(p, pr::PRODFLAGS, "0");
        shared::PutField(p, pr::DISCONTIN, "0");
        out["product"].push_back(p);

        namespace pp = schema::prdprice;
        std::string q(pp::kWidth, ' ');
        shared::PutField(q, pp::CODE, l.code);
        shared::PutField(q, pp::FROMDATE, from);
        shared::PutField(q, pp::TAXPCT, money(0, pp::TAXPCT.len));
        shared::PutField(q, pp::COSTPRICE, dec4(l.cost, pp::COSTPRICE.len));
        shared::PutField(q, pp::PRICE(1), dec4(l.retail, pp::PRICE(1).len));
        shared::PutField(q, pp::PRICE(2), dec4(l.wholesale, pp::PRICE(2).len));
        out["prdprice"].push_back(q);

        namespace bc = schema::pbarcode;
        std::string b(bc::kWidth, ' ');
        shared::PutField(b, bc::PRODCODE, l.code);
        shared::PutField(b, bc::LINKMARK, l.mark);
        shared::PutField(b, bc::LINKEDPROD, l.partner);
        // Bought from any supplier (four blanks): no supplier's order takes the cheese.
        out["PBarCode"].push_back(b);
    }

    // BPAY references of A. Brown, the corner deli and the cafe ("10" and the code) on their
    // creditor records.
    namespace cr = schema::creditor;
    for (const char* code : {"0001", "0007", "0008"}) {
        std::string* rec = nullptr;
        for (std::string& c : out["creditor"])
            if (shared::FieldAt(c, cr::CODE) == code) rec = &c;
        if (!rec) {
            std::string r(cr::kWidth, ' ');
            shared::PutField(r, cr::CODE, code);
            shared::PutField(r, cr::PIRCUST, "0");
            out["creditor"].push_back(r);
            rec = &out["creditor"].back();
        }
        shared::PutField(*rec, cr::BPAYREF, std::string("10") + code);
    }

    // The cafe takes 2 kg and 250 g of the cheese on Saturdays.
    namespace co = schema::corder;
    for (const auto& [prod, qty] : {std::pair{"0021", "  2"}, std::pair{"0022", "250"}}) {
        std::string r(co::kWidth, ' ');
        shared::PutField(r, co::CUSTCODE, "0008");
        shared::PutField(r, co::PRODCODE, prod);
        shared::PutField(r, co::STDQTY(6), qty);
        shared::PutField(r, co::ORDEROFF, "0");
        shared::PutField(r, co::WEEKCODE, "0");
        shared::PutField(r, co::HOLIDAYMK, "0");
        out["corder"].push_back(r);
    }
}

void demoDocketConfig(ConfigRecords& c) {
    c.r1.SetOrderNoLink("1");
    c.r3.SetLinkedProducts("1");
    c.r3.SetBpayBiller("7654321");
}

std::vector<std::pair<std::string, std::string>> demoDocketFiles() {
    // Record 1: no range or date kept yet; "Include Prices", "Include Product Code" and "Show
    // Unit Price" ticked; font item 0 ("9"); 30 lines a docket.
    std::string options(25, '0');
    options[0] = options[4] = options[5] = '1';
    const std::string rec1 =
        std::string(73, ' ') + options + "0" + "30" + "   " + std::string(17, '0') + "       ";
    // The invoices' letterhead logo: the same small picture.
    return {{"config2.dat", rec1}, {"bpay.jpg", BpayLogo()}, {"logo.jpg", BpayLogo()}};
}

}  // namespace newdata
