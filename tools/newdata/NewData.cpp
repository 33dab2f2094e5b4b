/*
 * Builds a new data folder from the schema's table list and the configuration records, and refuses
 * a folder already in use. Control runs one way through makeDataFolder: check the folder, settle
 * the configuration, create and fill the tables, set the passwords, write the files, then post the
 * demo sales and add the firm. The order counts, since the index tags depend on the configuration
 * and the firm is laid over a finished demo folder. Helpers here either throw or return false with
 * the reason in err, and the public functions turn both into return codes. Filling the exchange
 * folder is a separate job that shares only the file writer and the week start.
 */
#include "tools/newdata/NewData.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Engine.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "tools/newdata/Demo.h"
#include "tools/newdata/DemoNfl.h"
#include "tools/newdata/DemoParmalat.h"
#include "tools/newdata/DemoWcb.h"
#include "tools/newdata/DemoBankDep.h"
#include "tools/newdata/DemoAccounts.h"
#include "tools/newdata/DemoAutoSusp.h"
#include "tools/newdata/DemoCredit.h"
#include "tools/newdata/DemoDockets.h"
#include "tools/newdata/DemoEmailInvoices.h"
#include "tools/newdata/DemoPostings.h"
#include "tools/newdata/DemoYearEnd.h"
#include "tools/newdata/Firm.h"
#include "tools/newdata/Passwords.h"

namespace newdata {

namespace fs = std::filesystem;
namespace schema = shared::schema;

// These names are compared without regard to case when a folder is checked, so week.dat blocks it
// just as Week.dat does.
const std::vector<std::string> kDataFiles = {
    "config1.dat", "Week.dat",     "Monthend.dat", "number.dat",  "Schedule.dat",
    "ctype.txt",   "location.txt", "cartgst.dat",  "levyval.dat", "user.txt"};

namespace {

// Weeks of a new folder begin on Monday.
constexpr int kWeekDay1 = 2;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first file of the folder that is a table or one of the files written here, or "".
std::string occupied(const fs::path& dir) {
    std::error_code ec;
    // A folder that does not exist yet counts as free; makeDataFolder creates it afterwards.
    if (!fs::exists(dir, ec)) return "";
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        std::string l = lower(name);
        // The length test keeps size() - 4 from wrapping round on short names. The name is
        // returned in its own spelling, for the message.
        if (l.size() > 4 && l.substr(l.size() - 4) == ".dbf") return name;
        for (const std::string& f : kDataFiles)
            if (l == lower(f)) return name;
    }
    return "";
}

// Turns an os::Error into a runtime_error that names the file, so the callers' single catch can
// report which write failed.
void writeFile(const fs::path& p, const std::string& bytes) {
    try {
        os::File out(p.string(), os::File::Mode::Truncate);
        out.writeAt(0, bytes.data(), bytes.size());
    } catch (const os::Error& e) {
        throw std::runtime_error("cannot write " + p.string() + " (" + os::errorText(e.err()) +
                                 ")");
    }
}

// Creates one table and its index, and appends the given records through the index.
bool makeTable(xb::Engine& eng, const fs::path& dir, const schema::Table& t,
               const schema::Options& opt, const std::vector<std::string>& records,
               std::ostream& err) {
    // No extension yet: the table adds .dbf itself, while createIndex is given the bare path.
    const std::string path = (dir / std::string(t.name)).string();
    // Reads the engine's error text before closing the tables, and returns false so that each
    // failing step can report and leave in one statement.
    auto fail = [&](const char* what) {
        err << "newdata: " << what << " " << t.name << ": " << eng.errorText() << "\n";
        eng.closeAll();
        return false;
    };
    if (eng.createTable(path + ".dbf", schema::dbfFields(t)) != 0)
        return fail("cannot create table");
    xb::Table* tab = eng.open(path + ".dbf");
    if (!tab) return fail("cannot open table");
    if (!schema::createIndex(*tab, path, t, opt)) return fail("cannot create the index of");
    for (const std::string& rec : records) {
        // Records are raw images of fixed width. A longer one would be copied past the record's
        // end in the buffer, so the width is checked before an append is started.
        if (static_cast<int>(rec.size()) != tab->recWidth()) {
            err << "newdata: a record of " << t.name << " is not " << tab->recWidth() << " long\n";
            eng.closeAll();
            return false;
        }
        if (tab->appendStart() != 0) return fail("cannot append to");
        rec.copy(tab->buffer(), rec.size());
        if (tab->append() != 0) return fail("cannot append to");
    }
    // The close is checked too, so an error that shows only then still makes the run fail.
    if (eng.close(tab) != 0) return fail("cannot close");
    return true;
}

}  // namespace

// Nothing is rolled back. After a return of 2 the tables and files made so far stay, and a second
// run on a folder that holds one of those tables is refused with 1.
int makeDataFolder(const Settings& s, std::vector<User>& users, std::ostream& err) {
    const fs::path dir(s.folder);
    if (std::string f = occupied(dir); !f.empty()) {
        err << "newdata: " << s.folder << " already holds " << f
            << "; a data folder is made only where there is none\n";
        return 1;
    }
    try {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec)
            throw std::runtime_error("cannot make the folder " + s.folder + ": " + ec.message());

        ConfigRecords cfg = defaultConfig();
        // The demo's settings must be in place before the options are taken from r2 and r3,
        // because the indexes are created from those options.
        if (s.demo) demoConfig(cfg);
        // For 20240913, a Friday, this is Monday 20240909.
        const std::string weekStart = weekStartOf(kWeekDay1, s.today);

        // Tables first: a folder that holds config1.dat but lacks tables is no data folder.
        const schema::Options opt = schema::optionsFromConfig(cfg.r2.Text(), cfg.r3.Text());
        TableRecords records;
        if (s.demo) records = demoRecords(s.today, weekStart);
        xb::Engine eng;
        for (const schema::Table* t : schema::tables()) {
            // Tables without demo records are still created, just empty; without the demo that is
            // each of them. The static empty vector lets both outcomes bind by reference without a
            // copy.
            auto it = records.find(std::string(t->name));
            static const std::vector<std::string> none;
            // makeTable has already written the reason to err.
            if (!makeTable(eng, dir, *t, opt, it == records.end() ? none : it->second, err))
                return 2;
        }

        if (s.demo) {
            users = demoUsers();
        } else {
            users = {{"SM", "", 1}};
        }
        // A password given in the settings wins, even over the demo users' own. Otherwise a user's
        // own password stays, and an empty one, such as that of SM above, is replaced by a random
        // one. This must be done before user.txt is written.
        for (User& u : users) {
            if (!s.password.empty())
                u.password = s.password;
            else if (u.password.empty())
                u.password = randomPassword();
        }

        writeFile(dir / "config1.dat", configBytes(cfg));
        writeFile(dir / "Week.dat", weekBytes(kWeekDay1, s.today));
        writeFile(dir / "Monthend.dat", s.demo ? demoMonthendBytes(s.today) : monthendBytes(s.today));
        writeFile(dir / "number.dat", s.demo ? demoNumberBytes() : numberBytes());
        writeFile(dir / "Schedule.dat",
                  fixedRecords(s.demo ? demoScheduleNames() : std::vector<std::string>(9), 15));
        writeFile(dir / "ctype.txt", s.demo ? fixedRecords(demoCustomerTypes(), 20) : "");
        writeFile(dir / "location.txt", s.demo ? fixedRecords(demoLocations(), 20) : "");
        writeFile(dir / "cartgst.dat", s.demo ? demoRateFile(10, s.today) : "");
        writeFile(dir / "levyval.dat", s.demo ? demoRateFile(11, s.today) : "");
        writeFile(dir / "user.txt", userFileBytes(users));
        if (s.demo) writeFile(dir / "0001.txt", demoNote());
        // Audit files of three days, two older than eight weeks, for the housekeeping's purge.
        if (s.demo)
            for (int back : {70, 63, 1}) {
                // With today at 20240913 the days are 20240705, 20240712 and 20240912; eight weeks
                // are 56 days, so the first two are past the limit.
                const std::string day = shared::AddDays(s.today, -back);
                writeFile(dir / (day + ".aud"), "SM08:000003Log In         " + day + "\r\n");
            }
        if (s.demo) writeFile(dir / "bankdep.dat", demoBankDep());
        // Joining an empty name makes the folder path end in a separator. The tables were closed
        // by makeTable before this point.
        if (s.demo) postDemoSales((dir / "").string(), s.today, weekStart);
        if (s.demo)
            for (const auto& [name, bytes] : demoRunSheetNotes()) writeFile(dir / name, bytes);
        if (s.demo)
            for (const auto& [name, bytes] : demoDocketFiles()) writeFile(dir / name, bytes);
        if (s.demo)
            for (const auto& [name, bytes] : demoCreditFiles()) writeFile(dir / name, bytes);
        if (s.demo)
            for (const auto& [name, bytes] : demoAutoSuspFiles()) writeFile(dir / name, bytes);
        if (s.demo)
            for (const auto& [name, bytes] : demoEmailInvoiceFiles()) writeFile(dir / name, bytes);
        if (s.demo) {
            // An absolute path keeps the configuration texts independent of the directory newdata
            // was started in.
            const std::string abs = (fs::absolute(dir) / "").string();
            writeFile(dir / "National.cfg", demoNationalCfg(abs));
            fs::create_directories(dir / kDemoNflOutbox);
            fs::create_directories(dir / kDemoNflSent);
            for (const auto& [name, bytes] : demoNatfoodsFiles(abs)) writeFile(dir / name, bytes);
            // Has to follow the loop that writes the files, since setting permissions on a missing
            // file throws. The add option keeps the read and write bits.
            fs::permissions(dir / "NflSend.sh", fs::perms::owner_exec | fs::perms::group_exec,
                            fs::perm_options::add);
            fs::create_directories(dir / "NFLobj");
            writeFile(dir / "WCB.cfg", demoWcbCfg(abs));
            fs::create_directories(dir / kDemoWcbOutbox);
            fs::create_directories(dir / kDemoWcbSent);
            writeFile(dir / "Parm.cfg", demoParmCfg(abs));
            fs::create_directories(dir / kDemoParmOutbox);
            fs::create_directories(dir / kDemoParmSent);
        }
        // Comes last because it builds on the demo's tables and files. The caller must have set
        // demo along with firm; that is not checked here.
        if (s.firm > 0 && addFirm((dir / "").string(), s.firm, s.today, weekStart, err) != 0)
            return 2;
    } catch (const std::exception& e) {
        err << "newdata: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

int writeDemoXfer(const std::string& xferDir, const std::string& today, std::ostream& err) {
    try {
        const fs::path x = os::hostPath(xferDir);
        fs::create_directories(x);
        // The files are made for the start of the week, not for today: any day from 20240909 to
        // 20240915 passes 20240909.
        for (const auto& [name, bytes] : demoXferFiles(weekStartOf(kWeekDay1, today)))
            if (!fs::exists(x / name)) writeFile(x / name, bytes);
    } catch (const std::exception& e) {
        err << "newdata: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace newdata
