// The maintenance forms over a started supervisor on a temporary data folder: tables made from
// records by named columns, the week and configuration files, and the tables read back in file
// order.
#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "keldra/config/tests/ConfigFixture.h"
#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "shared/postings/UpdateLock.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/DateHelpers.h"

class MaintenanceFixture : public ConfigFixture {
  protected:
    // A record of the table's width with the named fields put in (texts cut or blank-padded).
    static std::string row(int width, std::initializer_list<std::pair<shared::schema::Col, std::string>> fields) {
        std::string r(static_cast<std::size_t>(width), ' ');
        for (const auto& [c, v] : fields) shared::PutField(r, c, v);
        return r;
    }
    // Week.dat with weeks from Monday, the current one starting on start.
    void week(const std::string& start) {
        shared::WeekRecord w;
        w.WeekDay1 = "2";
        w.WeekStartDate = start;
        w.WeekEndDate = shared::AddDays(start, 6);
        shared::WriteWeekFile(st.core(), w);
    }
    // The records of a table in file order, deletion flag first.
    std::vector<std::string> records(const std::string& table) {
        xb::Table* t = xb::d4open(st.core().CbHandle, dataDir() + table);
        std::vector<std::string> out;
        if (!t) return out;
        for (long i = 1; i <= xb::d4recCountDo(t); ++i) {
            xb::d4goLow(t, i, 0);
            out.emplace_back(xb::d4recordLow(t), static_cast<std::size_t>(xb::d4recWidth_v(t)));
        }
        xb::d4close(t);
        return out;
    }
    // The record whose columns 2.. begin with key, or "" when none does.
    std::string find(const std::string& table, const std::string& key) {
        for (const std::string& r : records(table))
            if (r.compare(1, key.size(), key) == 0) return r;
        return "";
    }
    // The whole folder's tables, to show that a refused run wrote nothing.
    std::map<std::string, std::string> tableBytes() {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(base_ / "data"))
            if (e.path().extension() == ".dbf") out[e.path().filename().string()] = get(e.path());
        return out;
    }
    // Another program that holds the update lock (other) appends rec to table while a run waits
    // for the lock, then releases it; the run has asked asked by then.
    void savedWhileTheRunWaits(shared::UpdateLock& other, const char* table, const char* tag,
                               const std::string& rec, const std::string& asked) {
        d.atDoEvents(1, [this, &other, table, tag, rec, asked] {
            EXPECT_EQ(d.messages().back().prompt, asked);
            forms::Headless rt2;
            os::Clock clock2{os::DateTime{2024, 9, 13, 9, 30, 0, 0}};
            shared::Core pc2(dataDir(), clock2, rt2, shared::kKeldraTagSlots);
            shared::OpenTable(pc2, table, 1, tag, 1, shared::OpenChecks::None);
            pc2.RecStr = rec;
            EXPECT_EQ(shared::WriteRecord(pc2, 1, 0), 0);
            shared::CloseTables(pc2);
            other.Release();
        });
    }
    // Ledger month amount of this financial year's month m (1 = July).
    double month(const std::string& account, int m) {
        namespace gl = shared::schema::genled;
        return shared::NumVal(shared::FieldAt(find("genled", account), gl::MONTHAMT(m)));
    }
};

// The first change of one table's file fails, as a full disk would.
struct FailFirstChange {
    static inline const char* table = nullptr;
    static inline bool failed = false;
    static void Hook(const std::string& path) {
        const std::string file = path.substr(path.find_last_of('/') + 1);
        if (table && !failed && file.rfind(table, 0) == 0) {
            failed = true;
            throw os::Error("write", path, EIO);
        }
    }
    explicit FailFirstChange(const char* t) {
        table = t;
        failed = false;
        os::File::setChangeHook(&Hook);
    }
    ~FailFirstChange() { os::File::setChangeHook(nullptr); }
};
