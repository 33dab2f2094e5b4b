// The three configuration records of "Config1.dat" (firm details, options, invoice layout) and
// the per-PC printer file "printer.cfg". Each record is held as its exact bytes with a named
// accessor per field, so a read followed by a write gives the file back byte for byte.
// Record 1 and 2 are 256 bytes, record 3 is 255: a complete file is 767 bytes, and byte 768
// is never written. Columns are 1-based within a record; records carry no deletion flag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/File.h"

namespace shared {

class Core;

// One field of a configuration record: its name, 1-based column and width.
struct ConfigField {
    const char* name;
    int col;
    int width;
};

// A configuration record: N bytes of single-byte text. A new record is all blanks.
template <std::size_t N>
class ConfigRecord {
  public:
    static constexpr std::size_t kSize = N;

    ConfigRecord() { bytes_.fill(' '); }

    // The field at col (1-based) of width characters, as stored.
    std::string Get(int col, int width) const {
        return std::string(bytes_.data() + col - 1, static_cast<std::size_t>(width));
    }
    // Puts text at col: filled with blanks on the right, or cut, to the width.
    void Set(int col, int width, std::string_view text) {
        for (int i = 0; i < width; ++i)
            bytes_[static_cast<std::size_t>(col - 1 + i)] =
                i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
    }

    const std::array<char, N>& Bytes() const { return bytes_; }
    std::array<char, N>& Bytes() { return bytes_; }
    std::string Text() const { return std::string(bytes_.data(), N); }

    bool operator==(const ConfigRecord&) const = default;

  protected:
    std::array<char, N> bytes_;
};

// Field lists: name, column, width. Fields marked Spare are shown by no page and read by no
// program; they are kept as read.
#define VIDI_CONFIG1_FIELDS(F) \
    F(FirmName, 1, 32)         \
    F(FirmAcn, 33, 20)         \
    F(FirmAddress1, 53, 36)    \
    F(FirmAddress2, 89, 36)    \
    F(FirmPhone, 125, 14)      \
    F(FirmMobile, 139, 14)     \
    F(FirmFax, 153, 14)        \
    F(SalesTaxNo, 167, 8)      \
    F(InvoicePrinter, 175, 1)  \
    F(ReportPrinter, 176, 1)   \
    F(ShowAgeAnalysis, 177, 1) \
    F(UseInvoiceForms, 178, 1) \
    F(ShowSubTotal, 179, 1)    \
    F(PrintNoActivity, 180, 1) \
    F(ShowDayNo, 181, 1)       \
    F(InvoiceNoStyle, 182, 1)  \
    F(ReservedBytes, 183, 4)   \
    F(PrintNoBalance, 187, 1)  \
    F(ProductsPerPage, 188, 2) \
    F(BankUserNo, 190, 6)      \
    F(SkipUnpaidCheck, 196, 1) \
    F(MaxReportAccess, 197, 1) \
    F(Spare198, 198, 1)        \
    F(ContraAcct2, 199, 4)     \
    F(ContraAcct3, 203, 4)     \
    F(ContraAcct4, 207, 4)     \
    F(ContraAcct5, 211, 4)     \
    F(UniqueRoundPos, 215, 1)  \
    F(HhToPurchases, 216, 1)   \
    F(HhSupplier, 217, 4)      \
    F(PurchToTruck, 221, 1)    \
    F(ContraAcct1, 222, 4)     \
    F(ContractCost, 226, 1)    \
    F(CodeSearchFirst, 227, 1) \
    F(MatchLetters, 228, 1)    \
    F(ShowUnitPrice, 229, 1)   \
    F(HhToTruck, 230, 1)       \
    F(MaxSched, 231, 1)        \
    F(HhPayOldest, 232, 1)     \
    F(VendorCode, 233, 6)      \
    F(HhPurchCredits, 239, 1)  \
    F(PirRate, 240, 4)         \
    F(LedgerOn, 244, 1)        \
    F(SummaryOn, 245, 1)       \
    F(HhDirectDisc, 246, 1)    \
    F(ContraEdi1, 247, 8)      \
    F(OrderNoLink, 255, 1)     \
    F(TaxInvoiceHeading, 256, 1)

#define VIDI_CONFIG2_FIELDS(F)  \
    F(ReportFont, 1, 40)        \
    F(FirmEmail, 41, 40)        \
    F(FirmAbn, 81, 14)          \
    F(GstMode, 95, 1)           \
    F(ShowEmail, 96, 1)         \
    F(PrimaryTitle, 97, 50)     \
    F(ShowPrimaryTitle, 147, 1) \
    F(KeepEntryOrder, 148, 1)   \
    F(AgeAtInvoiceDate, 149, 1) \
    F(NflOn, 150, 1)            \
    F(PrintQuality, 151, 1)     \
    F(AbnPreGst, 152, 1)        \
    F(LevyOn, 153, 1)           \
    F(FixedUnitPrice, 154, 1)   \
    F(ZeroGstMsg, 155, 1)       \
    F(ShowLevyTotal, 156, 1)    \
    F(PurchByDocket, 157, 1)    \
    F(PurchCredNew, 158, 1)     \
    F(PurchSameDay, 159, 1)     \
    F(InvHeadShow, 160, 12)     \
    F(InvHeadAlign, 172, 12)    \
    F(InvHeadLine, 184, 24)     \
    F(NewInvoiceFormat, 208, 1) \
    F(DirectDebitOn, 209, 1)    \
    F(FirmBsb, 210, 6)          \
    F(FirmAccount, 216, 9)      \
    F(FirmAccTitle, 225, 32)

#define VIDI_CONFIG3_FIELDS(F)   \
    F(BpayBiller, 1, 7)          \
    F(BpayOn, 8, 1)              \
    F(ContractLevel, 9, 1)       \
    F(DebitFileName, 10, 12)     \
    F(CardDetailsOn, 22, 1)      \
    F(ChargeBackOn, 23, 1)       \
    F(ChargeBackStart, 24, 8)    \
    F(ContractSched0, 32, 1)     \
    F(ConsolidateCost, 33, 1)    \
    F(DocketNoEntry, 34, 1)      \
    F(Spare35, 35, 1)            \
    F(StopOverLimit, 36, 1)      \
    F(SuspendAdminFee, 37, 3)    \
    F(CreditApplication, 40, 1)  \
    F(SuppPayDetails, 41, 1)     \
    F(InvoiceBodyTop, 42, 4)     \
    F(ContraEdi2, 46, 8)         \
    F(ContraEdi3, 54, 8)         \
    F(ContraEdi4, 62, 8)         \
    F(ContraEdi5, 70, 8)         \
    F(CheckContractProd, 78, 1)  \
    F(HhMultiRound, 79, 1)       \
    F(UnpaidMonthly, 80, 1)      \
    F(PromoFirst, 81, 1)         \
    F(NormalAsContract, 82, 1)   \
    F(HhCreditTypes, 83, 1)      \
    F(BarcodeFile, 84, 1)        \
    F(EmailPrelim, 85, 1)        \
    F(AutoCreate3Months, 86, 1)  \
    F(HhNoReturns, 87, 1)        \
    F(TitleForDeposit, 88, 1)    \
    F(LevySeparate, 89, 1)       \
    F(RoundTo5c, 90, 1)          \
    F(MarginPercent, 91, 1)      \
    F(LinkedProducts, 92, 1)     \
    F(ShowZeroProds, 93, 1)      \
    F(ShowResetQty, 94, 1)       \
    F(StockByGroup, 95, 1)       \
    F(SuspendBy, 96, 1)          \
    F(SuspendWarn, 97, 1)        \
    F(NflNoObjects, 98, 1)       \
    F(PrelimDateWarn, 99, 1)     \
    F(LocationsOn, 100, 1)       \
    F(ShowDeleteAllDisc, 101, 1) \
    F(Categories4, 102, 1)       \
    F(SuppCodeCheck, 103, 4)     \
    F(PrinterDialog, 107, 1)     \
    F(SuspendDiscount, 108, 1)   \
    F(OrdersAnyDate, 109, 1)     \
    F(HideIncorpDisc, 110, 1)    \
    F(RoundSuffixOn, 111, 1)     \
    F(CategoryPercent, 112, 1)   \
    F(PrelimNoConfirm, 113, 1)   \
    F(WebOrders, 114, 1)         \
    F(WebNoPrelim, 115, 1)       \
    F(Categories18, 116, 1)      \
    F(ExtendedProduct, 117, 1)   \
    F(WcbOn, 118, 1)             \
    F(ParmalatOn, 119, 1)        \
    F(CsdOptions, 120, 1)        \
    F(RemitBankTitle, 121, 1)    \
    F(Spare122, 122, 134)

// Name() gives the field's text as stored; SetName(text) stores text padded or cut to width.
#define VIDI_CONFIG_ACCESSOR(name, col, width) \
    std::string name() const {                 \
        return Get(col, width);                \
    }                                          \
    void Set##name(std::string_view text) {    \
        Set(col, width, text);                 \
    }
#define VIDI_CONFIG_SPEC(name, col, width) ConfigField{#name, col, width},

// Record 1: firm details, printers, invoice options, hand-held and purchasing options, the
// ledger and summary switches, the five "Contract Sales to" accounts.
class Config1Rec : public ConfigRecord<256> {
  public:
    VIDI_CONFIG1_FIELDS(VIDI_CONFIG_ACCESSOR)
    // The four reserved bytes at column 183 as a 32-bit integer, least significant byte first.
    std::int32_t Reserved() const;
    void SetReserved(std::int32_t v);
    // ContraCodes(1..5): the "Contract Sales to" customers in their order (n out of range: "").
    std::string ContraAcct(int n) const;

    static constexpr ConfigField kFields[] = {VIDI_CONFIG1_FIELDS(VIDI_CONFIG_SPEC)};
};

// Record 2: report font, e-mail, ABN, the letterhead of graphic invoices, bank details.
class Config2Rec : public ConfigRecord<256> {
  public:
    VIDI_CONFIG2_FIELDS(VIDI_CONFIG_ACCESSOR)
    static constexpr ConfigField kFields[] = {VIDI_CONFIG2_FIELDS(VIDI_CONFIG_SPEC)};
};

// Record 3: BPAY, direct debit, contract and charge-back settings, the contra EDI accounts and
// the later options.
class Config3Rec : public ConfigRecord<255> {
  public:
    VIDI_CONFIG3_FIELDS(VIDI_CONFIG_ACCESSOR)
    static constexpr ConfigField kFields[] = {VIDI_CONFIG3_FIELDS(VIDI_CONFIG_SPEC)};
};

#undef VIDI_CONFIG_ACCESSOR
#undef VIDI_CONFIG_SPEC

// The three records as a program holds them in memory.
struct ConfigRecords {
    Config1Rec Config1;
    Config2Rec Config2;
    Config3Rec Config3;
    // The printer positions whole, as "printer.cfg" gives them (or page 1 saved them in this
    // run): the record holds only their first character, so 10 and more need these.
    std::optional<int> InvoicePrinterPos, ReportPrinterPos;
    // The whole position where one is known, else the record's character read by ToInt.
    int InvoicePrinterPosition() const;
    int ReportPrinterPosition() const;
};

// "Config1.dat" of a data folder, opened shared for reading and writing records by number
// (record n at byte (n - 1) x 256). Opening creates the file empty when it is missing, as every
// fixed-record file does. A record is read only from a file of exactly its three records
// (767 bytes): any other size is refused with os::Error (FileUnreadText names it), never read
// as blanks where it ends or shifted.
class ConfigFile {
  public:
    static constexpr int kRecLen = 256;
    static constexpr std::size_t kFileSize = 767;

    // dataDir ends with the folder separator. Throws os::Error when the file cannot be opened.
    explicit ConfigFile(const std::string& dataDir);

    void Read(Config1Rec& r) const;
    void Read(Config2Rec& r) const;
    void Read(Config3Rec& r) const;
    void Write(const Config1Rec& r);
    void Write(const Config2Rec& r);
    void Write(const Config3Rec& r);

    // (length + 1) / 256: 3 for a complete file, 0 for an empty one.
    std::int32_t RecordCount() const;
    // Of no byte: never written (made empty by its open).
    bool Empty() const { return file_.size() == 0; }
    const std::string& Path() const { return file_.path(); }

  private:
    void ReadAt(int recNo, char* buf, std::size_t n) const;
    void WriteAt(int recNo, const char* buf, std::size_t n);
    os::File file_;
};

// The host path of "Config1.dat" in the data folder (the name found there in any letter case).
std::string ConfigFilePath(const std::string& dataDir);
// Whether the data folder holds "config1.dat" (in any letter case).
bool ConfigFileExists(const std::string& dataDir);

// What a program's start-up finds of "config1.dat": none there (the program ends without a
// word, as a folder that is no data folder does), or the words that say why it cannot be read
// as its three records (FileUnreadText): not a regular file, a link, not exactly the size of
// the three records (an empty or cut file is never read as blank settings, a longer one never
// read shifted). Empty when it can be read.
struct ConfigCheck {
    bool missing = false;
    bool empty = false;  // there, of no byte (refused too)
    std::string refused;
};
ConfigCheck CheckConfigFile(const std::string& dataDir);
// At a start-up: no "config1.dat" ends the program silently (ProgramEnd("")); one that cannot be
// read shows its words in a box and ends it with them.
void EndUnlessConfigReadable(Core& core);

// Reads all three records (the start-up of every program); os::Error when the file cannot be
// read as them.
void ReadConfig(const std::string& dataDir, Config1Rec& r1, Config2Rec& r2, Config3Rec& r3);

// "printer.cfg" of the program folder: two lines, the list positions of the invoice printer and
// of the report printer as decimal text. Named as the programs name it ("c:\vidi32\printer.cfg",
// mapped to the host by os::resolve); tests pass a file of their own.
inline constexpr const char* kPrinterCfgName = "c:\\vidi32\\printer.cfg";

// The two positions of the file, each whole: a line the file does not have, or one that is not
// a whole number (an empty line), gives none. Nothing when the file does not exist.
struct PrinterPositions {
    std::optional<int> invoice, report;
};
std::optional<PrinterPositions> ReadPrinterPositions(const std::string& name = kPrinterCfgName);

// When the file exists: line 1, trimmed, gives its first character to InvoicePrinter and line 2
// the same to ReportPrinter (an empty line leaves a blank; a line the file does not have keeps
// the setting as it was), and the whole positions go into InvoicePrinterPos and
// ReportPrinterPos (a line without a whole number clears its position, so the character is
// used). The file is only read. Without the file the whole positions are cleared, so the
// record's characters rule. Returns whether the file was there.
bool ReadPrinterCfg(ConfigRecords& cfg, const std::string& name = kPrinterCfgName);

// Rewrites the file with the two positions ("0" the first printer, "-1" none), each line
// ended by CR LF, only when the file already exists; it is never created. Returns whether it
// was written.
bool WritePrinterCfg(int invoicePos, int reportPos, const std::string& name = kPrinterCfgName);

}  // namespace shared
