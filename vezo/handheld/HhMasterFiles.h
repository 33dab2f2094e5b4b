// The download's master files for a round and day in the exchange folder: the customer file
// "hcust" with the order-number lines of the "Z" file, the product file "hprod" with current and
// coming prices, the customer-product file "horder" and the discount file "hdisc". Reads
// customer (slot 1), product (2), prdprice (3), hhorder (4), discount (9) and ordernum (15).
// Failures to write are os::Error.
#pragma once

#include <string>

#include "platform/os/File.h"
#include "vezo/handheld/DownloadParams.h"

namespace shared {
class Core;
}

namespace vezo {

// The order-number file, a text file of 26-byte lines.
class OrderNumFile {
  public:
    // Creates the file with its first line of zeros.
    void Create(const std::string& path);
    // A line for a customer: code as a number in 4, the round text, the order number of 16.
    void Line(const std::string& cust, const std::string& roundText, const std::string& orderNo);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

  private:
    void Put(const std::string& body);
    os::File file_;
};

// Whether the customer goes to the round's customer and discount files: in the round (or all
// rounds), not suspended, a drop position on the day.
bool HhCustomerTaken(const std::string& custRec, const DownloadParams& p);

// The customer pass over slot 1 in its selected tag order; order-number lines into z when it
// is open (ordernum on slot 15).
void WriteHhCustomers(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                      OrderNumFile& z);
// A product's price records for the sales date (98 characters from column 1): current is the
// latest on or before the date (or, when the latest is later, the one before it), coming the
// latest when it is later (columns 6-98, 93 characters; blanks when none is later); zero prices
// where the product has none.
struct HhPrices {
    std::string current, coming;
};
HhPrices HhPriceRecords(shared::Core& c, const std::string& code, const std::string& salesDate);

// The product file over slot 2 in its selected tag order, prices from slot 3 (tag CODE).
void WriteHhProducts(shared::Core& c, const std::string& xferDir, const DownloadParams& p);
// The customer-product file over slot 4 (tag GROUP); selects tag CODE on customer and product
// (tag slots 8 and 9).
void WriteHhCustProds(shared::Core& c, const std::string& xferDir, const DownloadParams& p);
// The discount file: empty (length 0) unless fill; else the discounts (slot 9, tag CUST) of the
// customers taken and of all customers that cover the whole week weekFrom-weekTo.
void WriteHhDiscounts(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                      bool fill, const std::string& weekFrom, const std::string& weekTo);

}  // namespace vezo
