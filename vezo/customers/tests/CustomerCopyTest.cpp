// Customer Details' save on a data folder copied or restored as offices do (cp -a: new files with
// the old times), beside another tool that rewrites a customer's code in place: made before the
// copy, or at once after the restore. The form finds the customer under its new code and its save
// leaves one customer of that code, never a second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "vezo/customers/tests/CustFixture.h"

namespace {

namespace fs = std::filesystem;
using custfix::Cust;
using namespace shared::schema::customer;
using forms::vbOK;

class CustomerCopy : public custfix::CustForm {
  protected:
    // Another tool's change in place: customer 0002's code written over with 0099, the table's
    // header and times left as the write leaves them, the index untouched.
    void EditCodeInPlace() {
        std::fstream f(dir() + "customer.dbf", std::ios::in | std::ios::out | std::ios::binary);
        unsigned char h[12];
        f.read(reinterpret_cast<char*>(h), 12);
        const std::streamoff second = (h[8] | h[9] << 8) + (h[10] | h[11] << 8);
        std::string r(kWidth, ' ');
        f.seekg(second);
        f.read(r.data(), static_cast<std::streamsize>(r.size()));
        ASSERT_EQ(shared::FieldAt(r, CODE), "0002");
        shared::PutField(r, CODE, "0099");
        f.seekp(second);
        f.write(r.data(), static_cast<std::streamsize>(r.size()));
    }
    // The data folder copied away with cp -a, emptied, and copied back with cp -a: every file
    // made anew, its times the old ones.
    void CopyAwayAndBack() {
        const fs::path folder = fs::path(dir()).parent_path(), copy = folder.string() + "-copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        ASSERT_EQ(
            std::system(("cp -a '" + folder.string() + "/.' '" + copy.string() + "/'").c_str()), 0);
        for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
        ASSERT_EQ(
            std::system(("cp -a '" + copy.string() + "/.' '" + folder.string() + "/'").c_str()), 0);
        fs::remove_all(copy);
    }
    // New, code 99: the form shows the customer the tool renamed; saved, one customer 0099.
    void SaveCode99() {
        Run([&](vezo::Customer& f) {
            d.click(f.Command2);
            Show(f, "99");
            EXPECT_EQ(f.Cname.Text().substr(0, 3), "TWO");
            d.answer(vbOK, "Information Saved!");
            d.click(f.Command3);
            d.click(f.Cexit);
        });
        EXPECT_EQ(d.runtime().pendingAnswers(), 0u);
        int found = 0;
        for (const auto& r : Records("customer", "CODE"))
            found += shared::FieldAt(r, CODE) == "0099";
        EXPECT_EQ(found, 1);
        const auto recs = RecordsByNumber("customer", "CODE");
        ASSERT_EQ(recs.size(), 3u);
        EXPECT_EQ(shared::FieldAt(recs[1], CODE), "0099");
        EXPECT_EQ(shared::FieldAt(recs[1], NAME).substr(0, 3), "TWO");
    }
};

// The code rewritten in place, then the folder copied with its times before any program opened it.
TEST_F(CustomerCopy, AnEditMadeBeforeACopyIsFoundAndNotSavedTwice) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO"), Cust("0003", "THREE")});
    EditCodeInPlace();
    CopyAwayAndBack();
    SaveCode99();
}

// The folder restored with its times, then the code rewritten in place at once.
TEST_F(CustomerCopy, AnEditMadeAtOnceAfterARestoreIsFoundAndNotSavedTwice) {
    Customers({Cust("0001", "ONE"), Cust("0002", "TWO"), Cust("0003", "THREE")});
    CopyAwayAndBack();
    EditCodeInPlace();
    SaveCode99();
}

}  // namespace
