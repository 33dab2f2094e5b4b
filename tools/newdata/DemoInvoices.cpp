// The demo's invoice run records: a fortnightly customer, the monthly customers' month of sales
// before the four recorded weeks, and a monthly customer whose balance equals the threshold.
#include "tools/newdata/DemoInvoices.h"

#include <algorithm>

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "tools/newdata/DataFiles.h"

namespace newdata {

namespace {

namespace schema = shared::schema;
namespace cu = schema::customer;
namespace ip = schema::invprod;

// The first day of the month before today's.
std::string MonthBefore(const std::string& today) {
    int y = std::stoi(today.substr(0, 4)), m = std::stoi(today.substr(4, 2)) - 1;
    if (m < 1) {
        m = 12;
        --y;
    }
    return std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m) + "01";
}

std::string Week(long day) {
    return shared::YmdOfDay(static_cast<std::int32_t>(day));
}

}  // namespace

std::string demoFirstSalesWeek(const std::string& today, const std::string& weekStart) {
    const long thisWeek = shared::DayNumber(weekStart);
    const long first = shared::DayNumber(MonthBefore(today));
    const long holding = thisWeek - (thisWeek - first + 6) / 7 * 7;
    return Week(std::min(holding, thisWeek - 7L * (kSalesWeeks - 1)));
}

void demoInvoiceRecords(TableRecords& out, const std::string& today, const std::string& weekStart,
                        int firstAdjNum) {
    // P. MARTIN is invoiced fortnightly; his sales lines carry the period as a sale writes it.
    for (std::string& r : out["customer"])
        if (shared::FieldAt(r, cu::CODE) == "0006") shared::PutField(r, cu::INVPERIOD, "2");
    for (std::string& r : out["invprod"])
        if (shared::FieldAt(r, ip::CUSTCODE) == "0006") shared::PutField(r, ip::INVOICE_CO, "2");

    // The monthly customers' deliveries from the first day of the month before up to the four
    // recorded weeks: each line of the oldest recorded week repeated in the weeks before it,
    // the days before the month's first left out.
    const long thisWeek = shared::DayNumber(weekStart);
    const long oldest = thisWeek - 7L * (kSalesWeeks - 1);
    const std::string monthFirst = MonthBefore(today);
    std::vector<std::string> earlier;
    for (const std::string& line : out["invprod"]) {
        if (shared::FieldAt(line, ip::INVOICE_CO) != "4" ||
            shared::FieldAt(line, ip::DATE) != Week(oldest))
            continue;
        for (long w = shared::DayNumber(demoFirstSalesWeek(today, weekStart)); w < oldest; w += 7) {
            std::string r = line;
            shared::PutField(r, ip::DATE, Week(w));
            bool any = false;
            for (int d = 1; d <= 7; ++d) {
                if (Week(w + d - 1) < monthFirst) shared::PutField(r, ip::QTY(d), "   ");
                any = any || shared::ToInt(shared::FieldAt(r, ip::QTY(d))) != 0;
            }
            if (any) earlier.push_back(r);
        }
    }
    out["invprod"].insert(out["invprod"].end(), earlier.begin(), earlier.end());

    // The bowling club: monthly, on round 2 on the first delivery day, with no deliveries; its
    // account fee of 1.00 on the month before's 15th is its balance, equal to the threshold.
    {
        std::string& r = addMonthlyAccount(out, today, "0014", "LAKESIDE BOWLING CLUB",
                                           "2 SHORE ROAD", "WESTVALE");
        shared::PutField(r, cu::ROUNDNO(1), " 2");
        shared::PutField(r, cu::DROPPOS(1), shared::PadLeft("60", cu::DROPPOS(1).len));
        namespace ad = schema::adjust;
        std::string fee(ad::kWidth, ' ');
        shared::PutField(fee, ad::CUSTCODE, "0014");
        shared::PutField(fee, ad::DATE, monthFirst.substr(0, 6) + "15");
        shared::PutField(fee, ad::ADJTOTAL, money(100, ad::ADJTOTAL.len));
        shared::PutField(fee, ad::ADJREASON, "ACCOUNT FEE");
        shared::PutField(fee, ad::ADJTYPE, "I");
        shared::PutField(fee, ad::NUM, shared::PadLeft(std::to_string(firstAdjNum), ad::NUM.len));
        shared::PutField(fee, ad::ADJGST, money(0, ad::ADJGST.len));
        out["adjust"].push_back(fee);
    }
}

}  // namespace newdata
