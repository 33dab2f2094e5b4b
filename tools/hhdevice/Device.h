// hhdevice: a stand-in for a driver's hand-held terminal and its transfer program, over a
// device folder. "load DEVICE" moves the download files from the exchange folder (XferDir) into
// DEVICE, checking each; "round DEVICE SCRIPT [--multiround | --csv]" writes a truck's day of
// returned files into DEVICE from a script (--csv: the sales as the comma-separated terminal's
// file); "send DEVICE" copies them into the exchange folder, never
// over a name. The bytes are those of shared/records/HandheldFiles.h.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace hhdevice {

// Runs one command; the exit status: 0 done, 1 some file refused or the script faulty, 64 usage.
// load checks the comma-separated terminal's "customer", "product" and "orders" files of a round
// for their heading, one line end and the heading's count of values on every line.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The returned files a script makes, by name, as bytes. The script has one event a line:
//   truck N | date yyyymmdd | date dd-mm-yyyy | driver N
//   sale CUST PROD QTY | credit CUST PROD QTY [TYPE] | return PROD QTY | load PROD QTY
//   damaged PROD QTY | purchcredit PROD QTY | payment CUST AMOUNT KIND CHEQUE | count PROD QTY
//   order CUST NUMBER (the customer's order number of the truck's day, a Z file)
// Blank lines and lines starting with "#" are passed over. Each event goes to the file of its
// kind, truck and date (the letter form of the name, or the month-letter form); with csv the
// sales go into the text file date + "HHSALES." + the truck in 3 digits, a line
// "CUST,PROD,QTY,0800" each.
struct RoundFile {
    std::string name, bytes;
};
bool makeRound(const std::string& script, bool monthLetter, std::vector<RoundFile>& files,
               std::string& fault, bool csv = false);

// True when the bytes are a whole hand-held database file: the header, its field information
// and data records whose lengths add up (a file of length 0 counts as one).
bool isWholeOdb(const std::string& bytes);

}  // namespace hhdevice
