// A card or bank file left waiting by a run whose save the notes of runs say was put back: the
// start-up keeps it only while the tables hold that run's own payments (its type and letter, its
// date, each of its charges), and tells exactly which of its charges are paid; otherwise it goes.
#include <filesystem>
#include <fstream>

#include "pellmar/core/Main.h"
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/credit/AbaFile.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/credit/PaymentFile.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/UpdateLock.h"
#include "shared/text/TextHelpers.h"

namespace {

using fixture::Rec;

// A payment as a run enters it: customer, date, amount, type and letter.
std::string Payment(const std::string& code, const std::string& date, double amount, char type,
                    char ref, int number) {
    return Rec(36, {{2, code},
                    {6, date},
                    {14, shared::FormatMoney(amount, 8)},
                    {22, std::string(1, type)},
                    {23, shared::PadLeft(std::to_string(number), 7)},
                    {30, std::string(1, ref)}});
}

std::string CardLine(const std::string& code, long cents) {
    return "\"CARD HOLDER\"," + code + "20240912,MERCH1,P," + std::to_string(cents) +
           ",4111111111111111,0927,\r\n";
}

std::string BankFile(const std::vector<std::pair<std::string, double>>& debits) {
    pellmar::AbaFirm firm;
    firm.userNo = "123456";
    firm.firmBsb = "062000";
    firm.firmAccount = "123456789";
    firm.remitter = "VIDI DEMO DAIRY";
    firm.bank = "NAB";
    firm.totalBsb = "999999";
    std::vector<std::string> lines;
    double total = 0;
    for (const auto& [code, amount] : debits) {
        lines.push_back("062001 987654321 " + shared::PadRight("A ADAMS", 32) + " " +
                        shared::FormatMoney(amount, 11) + " " + code + " " +
                        shared::PadRight("A. ADAMS", 20));
        total += amount;
    }
    return pellmar::AbaFileText(firm, lines, total, "12-09-2024");
}

class WaitingFile : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().Today = "20240913";
        pellmar::RegisterCreditForms(s());
    }
    std::string Private() const { return dir() + "private"; }
    // A run of date into the private folder whose save was put back after its file was written
    // under its new name, the program stopped before it could remove it: the file waits, and the
    // notes of runs say the run was put back. Its path.
    std::string PutBackRun(const std::string& name, const std::string& date,
                           const std::string& bytes) {
        std::string waiting;
        {
            shared::UpdateLock lock(dir());
            EXPECT_TRUE(lock.Held());
            shared::RunFile file(dir(), Private() + "/" + name, shared::RunFile::Access::OwnerOnly,
                                 date);
            EXPECT_TRUE(file.Open());
            EXPECT_TRUE(file.Write(bytes));
            EXPECT_TRUE(file.Flush());
            waiting = file.NewPath();
            lock.Rollback();
        }
        std::ofstream(waiting, std::ios::binary) << bytes;
        return waiting;
    }
};

// Each waiting file beside the payments the tables hold: the run's own (of its date and letter,
// one for each charge) keep it as "its payments are entered"; a month-old debit of the same
// customer and amount, a card payment of another day, or a cheque do not; another PC's card run
// of the same day that paid one of its two charges keeps it, told which charge is paid.
TEST_F(WaitingFile, IsKeptOnlyWhileThatRunsOwnPaymentsStand) {
    const std::string card = "Cardfast.csv", bank = "CBA.ABA";
    const std::string twoCharges = CardLine("0011", 4560) + CardLine("0016", 5000);
    const struct {
        const char* what;
        std::string name, bytes;
        std::vector<std::string> payments;
        const char* told;  // "" when the file goes
    } cases[] = {
        {"the card run's own payments",
         card,
         twoCharges,
         {Payment("0011", "20240913", 45.60, '3', 'C', 1),
          Payment("0016", "20240913", 50.00, '3', 'C', 2)},
         "its payments are entered"},
        {"another PC's card run of the day paid one of the charges",
         card,
         twoCharges,
         {Payment("0011", "20240913", 45.60, '3', 'C', 1),
          Payment("0017", "20240913", 12.00, '3', 'C', 2)},
         "the payments of its charges to 0011 are entered, of its charges to 0016 not"},
        {"the same customer and amount paid by card the day before",
         card,
         twoCharges,
         {Payment("0011", "20240912", 45.60, '3', 'C', 1),
          Payment("0016", "20240912", 50.00, '3', 'C', 2)},
         ""},
        {"one payment for a charge made twice",
         card,
         CardLine("0011", 4560) + CardLine("0011", 4560),
         {Payment("0011", "20240913", 45.60, '3', 'C', 1)},
         "the payments of its charges to 0011 are entered, of its charges to 0011 not"},
        {"a cheque of the charge's amount",
         card,
         twoCharges,
         {Payment("0011", "20240913", 45.60, '1', 'C', 1),
          Payment("0016", "20240913", 50.00, '1', ' ', 2)},
         ""},
        {"the direct debit's own payment",
         bank,
         BankFile({{"0002", 40.00}}),
         {Payment("0002", "20240913", 40.00, '2', 'D', 1)},
         "its payments are entered"},
        {"a month-old debit of the same customer and amount",
         bank,
         BankFile({{"0002", 40.00}}),
         {Payment("0002", "20240813", 40.00, '2', 'D', 1)},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Private());
        Remove("runfile.dat");
        Remove("runsaved.dat");
        Table("cpayment");
        const std::string waiting = PutBackRun(c.name, "20240913", c.bytes);
        Table("cpayment", c.payments);
        shared::SettledRuns settled;
        {
            shared::UpdateLock lock(dir());
            settled = shared::SettleRunFiles(dir(), {Private()}, s().RunPaymentsStand);
        }
        EXPECT_TRUE(settled.waiting.empty());
        EXPECT_EQ(std::filesystem::exists(waiting), *c.told != '\0');
        const std::vector<std::string> text =
            pellmar::SettledText(settled, "", s().RunPaymentsTold);
        if (*c.told == '\0') {
            EXPECT_TRUE(text.empty());
            continue;
        }
        const std::filesystem::path p(waiting);
        const std::string file = c.name == card ? "card file Cardfast.csv of the card run"
                                                : "bank file CBA.ABA of the direct debit";
        EXPECT_EQ(text,
                  std::vector<std::string>{"The " + file + " of 13-09-2024 waits in " + Private() +
                                           " as " + p.filename().string() + ": " + c.told +
                                           ", though the notes of runs say that run was "
                                           "put back, so the file was kept. See to it "
                                           "before it is sent as " +
                                           c.name + " or removed."});
    }
}

}  // namespace
