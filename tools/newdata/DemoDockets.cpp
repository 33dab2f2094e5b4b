// The demo's delivery docket settings, BPAY logo, messages, manual docket number and docket
// flag.
#include "tools/newdata/DemoDockets.h"

#include "shared/RecordFields.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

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

    namespace cu = schema::customer;
    for (std::string& c : out["customer"])
        if (shared::FieldAt(c, cu::CODE) == "0008") shared::PutField(c, cu::DOCKETFLAG, "4");
}

std::vector<std::pair<std::string, std::string>> demoDocketFiles() {
    // Record 1: no range or date kept yet; "Include Prices", "Include Product Code" and "Show
    // Unit Price" ticked; font item 0 ("9"); 30 lines a docket.
    std::string options(25, '0');
    options[0] = options[4] = options[5] = '1';
    const std::string rec1 =
        std::string(73, ' ') + options + "0" + "30" + "   " + std::string(17, '0') + "       ";
    return {{"config2.dat", rec1}, {"bpay.jpg", BpayLogo()}};
}

}  // namespace newdata
