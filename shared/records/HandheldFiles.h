// The files exchanged with the drivers' hand-held terminals: the exchange folder (XferDir), the
// OPL database container the terminals read and write (OdbFile and the checking reader), the
// names of returned files (kind, truck, date in the letter or the month-letter form) and the
// record builders of every returned kind. Reads and writes files in the exchange folder only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/File.h"

namespace shared {

// ---- The container -------------------------------------------------------------------------
//
// | offset | width | content                                                  |
// |--------|-------|----------------------------------------------------------|
// | 0      | 15    | "OPLDatabaseFile"                                        |
// | 15     | 1     | 0x00                                                     |
// | 16     | 2     | version word 1F 11                                       |
// | 18     | 2     | header length 16 00 (22)                                 |
// | 20     | 2     | second version word 0F 11                                |
// | 22     | 2+n   | field information: n, 0x20, then n bytes 0x03 (text)     |
// | 24+n   | ...   | data records: length low byte, 0x10, then per field a    |
// |        |       | length byte and its characters                           |
//
// Nothing follows the last record. A file of length 0 holds no records.

// The 22-byte file header and the field-information record of a file of n text fields.
std::string OdbHeader(int fields);
// One data record: its 2-byte header and each field as its length byte and its characters.
// The fields are written as given (already padded to their widths).
std::string OdbRecord(const std::vector<std::string>& fields);

// The writer of the container. Create truncates any file of that name; a file with no records
// is the header and the field information alone. Failures are os::Error.
class OdbFile {
  public:
    void Create(const std::string& path, int fields);
    void WriteRecord(const std::vector<std::string>& fields);
    void Close();

  private:
    os::File file_;
};

// ---- Returned kinds and their checking reader ----------------------------------------------

// The record layout of one kind of returned file: its field widths and which fields are
// numbers (digits and blanks only).
struct HhLayout {
    std::vector<int> widths;
    std::vector<bool> numeric;
    // The length of one record with its header.
    int RecordLength() const;
};

// The layouts by kind letter: S and C (customer, product, quantity 4,4,3), C with credit types
// (4,4,3,1), R, O, E, Q (truck, product, quantity 2,4,4), P (4,8,1,6), k (truck, product,
// count 2,4,5), d (driver 2). Nothing for another letter.
std::optional<HhLayout> LayoutOfKind(char kind, int fields = 0);

// A returned file read whole and checked: its records (blocks whose second byte is NUL left
// out), or the first fault and the record (1 = first block, 0 = the header) where it was found.
struct HhFileRead {
    bool ok = false;
    std::vector<std::vector<std::string>> records;
    int record = 0;
    std::string fault;
    // "record 3: field 2 is not a number" or "the header: ..." (record -1: the file itself, the
    // fault alone); empty when ok.
    std::string Describe() const;
};

// Checks the bytes against the layout: the header, the field count and widths, whole blocks
// with the kind's record header and length bytes, digits and blanks in number fields.
HhFileRead CheckHhBytes(std::string_view bytes, const HhLayout& layout);
// The same for a file of the kind named by its first letter (C with or without types, as the
// file's field count says). A file that cannot be read is a fault.
HhFileRead ReadHhFile(const std::string& path, char kind);
// A returned file's bytes, read whole within the bound of such a file: false, with the fault of
// the file itself in r (record -1), when it cannot be read.
bool ReadHhBytes(const std::string& path, std::string& bytes, HhFileRead& r);

// The names of folder matching pattern that are no file to read (a folder, a pipe, a link to
// none), which a listing of files leaves out, each with why ("a folder, not a file"): an
// import names them rather than passing them over unsaid.
std::vector<std::pair<std::string, std::string>> NotFileNames(const std::string& folder,
                                                              const std::string& pattern);

// ---- Names of returned files ---------------------------------------------------------------

// Where a two-digit year is widened: YY above the pivot is 19YY, else 20YY (the import run 80,
// the deletion of used files and the check list 90). The confirmation of the import compares
// as text: YY below "95" is 20YY.
enum class YearPivot { Run, Delete, CheckList, Confirm };
std::string WidenYear(std::string_view yy, YearPivot pivot);

// The truck character of the letter form: trucks 1-26 "A"-"Z", 27-36 "0"-"9"; 0 for others.
char TruckChar(int truck);
// The truck of a character of the letter form: "A"-"Z" 1-26, digits 27-36 (as the run reads
// it: a code below 65 is code + 43 - 64).
int TruckOfChar(char c);

// What a returned file's name says.
struct HhName {
    char kind = 0;           // the first letter, upper-cased
    int truck = 0;           // 1-36 in the letter form, 0-99 in the month-letter form
    char truckChar = 0;      // the letter form's truck character; 0 in the month-letter form
    std::string date;        // yyyymmdd
    bool letterForm = true;  // character 6 a digit
};

// True when the name is 8 letters or digits, a dot and the extension (any letter case).
bool IsHhName(std::string_view name, std::string_view ext);
// Decodes a name of 8 letters or digits and an extension; nothing when it is not one, or its
// month letter is not "A"-"L".
std::optional<HhName> DecodeHhName(std::string_view name, YearPivot pivot);
// The name of a returned file: kind + truck character + yymmdd (letter form), or kind + two
// truck digits + yy + month letter + dd (month-letter form), + ext.
std::string HhFileName(char kind, int truck, std::string_view ymd, bool monthLetter,
                       std::string_view ext = ".odb");

// ---- The exchange folder -------------------------------------------------------------------

// XferDir: the variable HH (trimmed), else the first line of "c:\vidi32\hhenv.dat" (trimmed),
// else "c:\vidi32\xfer\"; a separator is added when the value has none at its end.
std::string XferDir();

// ---- Record builders of the returned kinds -------------------------------------------------
// Codes and numbers right-justified in blanks to the kind's widths; too long a value keeps its
// last characters.

std::vector<std::string> SalesFields(int cust, int prod, int qty);
std::vector<std::string> CreditFields(int cust, int prod, int qty, int creditType = -1);
std::vector<std::string> MovementFields(int truck, int prod, int qty);  // R, O, E, Q
std::vector<std::string> PaymentFields(int cust, std::string_view amount, std::string_view type,
                                       std::string_view number);
std::vector<std::string> StockCountFields(int truck, int prod, int count);
std::vector<std::string> DriverFields(int driver);

// A whole returned file in bytes: the header of the fields' count and each record.
std::string HhFileBytes(const std::vector<std::vector<std::string>>& records, int fields);

}  // namespace shared
