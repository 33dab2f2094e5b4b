// "Print" of the transfer screens: report 98, the contract customers of the last contra file
// made on the screen (List2), printed or viewed with the column engine; with "To File" the same
// lines in the data folder's text file yyyymmdd + "Contras" + letter + ".txt" (the first free
// letter of the date).
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/Upload.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr int kSentReport = 98;

// Claims the first free name of the date by renaming the written file to it; the name, or
// empty when "A" to "Z" are all taken (the written file is then removed).
std::string ClaimContrasName(const std::string& dataDir, const std::string& ymd,
                             const std::string& temp) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = ymd + "Contras" + letter + ".txt";
        if (os::renameNew(temp, os::resolve(dataDir, name))) return name;
    }
    os::removeFile(temp);
    return "";
}

}  // namespace

void SentReport(State& s, forms::Form& form, UploadStyle style, const std::string& dateText,
                forms::ListBox& list2, bool toFile) {
    shared::Core& c = s.core;
    c.ReportNo = kSentReport;
    shared::ReportEnv env = s.MakeReportEnv();
    if (shared::OpenReportFile(env, kSentReport) != 0) {
        form.MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return;
    }
    const bool nfl = style == UploadStyle::Nfl;
    const bool parm = style == UploadStyle::Parmalat;
    const std::string to = nfl ? "NFL" : parm ? "Parmalat" : "WCB";
    const os::DateTime now = c.Clock.now();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    const std::string sent = " Sent on " + shared::YmdToDmy(s.Today) + " at " + time + ".";
    const std::string heading = " Code Customer" + std::string(18, ' ') + (nfl ? "NFL Code" : "");

    std::string text;  // the text file's lines
    if (toFile) {
        s.PeriodFrom = shared::DmyToYmd(dateText);
        const std::string firm = shared::PadRight(shared::UCase(s.cfg.Config1.FirmName()), 32);
        text = " " + shared::ReportText(firm) + "\r\n" + " Contract Customer Information to " + to +
               "  Report\r\n" + " For Date " + dateText + sent + "\r\n" + heading + "\r\n";
    }
    s.Rep.FontCode = 8;
    c.Files.print(1, " 8 60  2 4  725 33 8");
    c.Files.print(1, " Sent to " + to + (parm ? " Report" : "  Report"));
    c.Files.print(1, "# 5 For Date " + dateText + sent);
    c.Files.print(1, heading);
    namespace cr = shared::schema::creditor;
    for (int i = 0; i < list2.ListCount(); ++i) {
        const std::string entry = shared::ReportText(list2.List(i));
        std::string line = " " + entry;
        if (nfl) {
            std::string number(8, ' ');
            if (shared::SeekRecord(c, entry.substr(0, 4), kNflCrSlot) == 0)
                number = shared::ReportText(shared::FieldAt(c.RecStr, cr::SUPPCONTNO));
            line += " " + number;
        }
        c.Files.print(1, line);
        if (toFile) text += line + "\r\n";
    }
    c.Files.close(1);

    if (toFile) {
        const std::string temp =
            os::resolve(c.DataDir, "Contras" + s.PeriodFrom + s.UserName + ".tmp");
        bool written = false;
        std::string why;
        try {
            os::writeWholeFile(temp, text);
            written = true;
        } catch (const os::Error& x) {
            if (x.err() == ELOOP) why = x.what();
        }
        std::string name;
        try {
            if (written) name = ClaimContrasName(c.DataDir, s.PeriodFrom, temp);
        } catch (const os::Error&) {
            name.clear();
        }
        if (!written) {
            form.MsgBox(!why.empty() ? why : "The Contras file could not be written in " + c.DataDir + "!");
        } else if (name.empty() && parm) {
            form.MsgBox("All 26 file names for this date are used!");
        } else if (name.empty()) {
            form.MsgBox("Contras file names A-Z are all used for " + dateText);
        }
    }

    s.Rep.ColReport = 1;
    Printing dialog(s);
    dialog.Show(forms::vbModal);
    s.Rep.ColReport = 0;
}

}  // namespace pellmar
