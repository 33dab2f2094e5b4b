// The demo's delivery docket settings and records: record 1 of "config2.dat" with prices,
// product codes and unit prices ticked, the BPAY logo "bpay.jpg", a permanent and a daily
// customer message, a manual docket number for today's delivery to customer 0001 and one
// customer whose dockets go by docket flag 4, and one marked customer (PromoFlags 2). Adds to the
// demo's cmessage, docketno and customer.
// Order numbers linked to deliveries (OrderNoLink) with one order number on file, and linked
// products (LinkedProducts) with a kilogram product and its gram partner.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// today: yyyymmdd. After the customers are in out.
void demoDocketRecords(TableRecords& out, const std::string& today);

// The order number of C. Davis's last delivery before today (round 1), and the cheese sold
// by the kilogram (0021, "#G") and by the gram (0022, "#K"), not inventory items, with their
// prices and PBarCode records, and the cafe's (0008) Saturday standing orders of both; BPAY
// references of 0001, 0007 and 0008 in creditor. After demoSalesAnalysis and the creditor
// records of the other blocks. weekStart: yyyymmdd of a Monday.
void demoOrderNoRecords(TableRecords& out, const std::string& today, const std::string& weekStart);

// OrderNoLink and LinkedProducts on, and the firm's BPAY biller code.
void demoDocketConfig(ConfigRecords& c);

// The files of the docket screen (name, bytes): "config2.dat" and "bpay.jpg"; and the invoices'
// letterhead logo "logo.jpg".
std::vector<std::pair<std::string, std::string>> demoDocketFiles();

}  // namespace newdata
