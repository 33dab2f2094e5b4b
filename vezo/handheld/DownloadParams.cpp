// The download run's parameters, its refusals, the levy file and the saved screen settings.
#include "vezo/handheld/DownloadParams.h"

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/records/HandheldFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace vezo {

// The offsets stand in the order of the screen's week buttons. An option outside 0 to 5 counts as
// the current week.
int WeekOffsetOf(int option) {
    static constexpr int kOffsets[] = {0, 7, -7, -14, -21, -28};
    return option >= 0 && option < 6 ? kOffsets[option] : 0;
}

// Both forms come to 7 characters: 1 + 6, or 2 + 2 + 1 + 2. Adding 64 turns months 1 to 12 into A
// to L, so month 3 gives 67, the letter C. The date must be a full yyyymmdd, since it is cut by
// position.
std::string DayFileTag(int round, const std::string& salesDate, bool multiRound) {
    if (!multiRound) return std::string(1, shared::TruckChar(round)) + salesDate.substr(2, 6);
    const int month = std::stoi(salesDate.substr(4, 2));
    return shared::IntZeroPad(std::to_string(round), 2) + salesDate.substr(2, 2) +
           static_cast<char>(month + 64) + salesDate.substr(6, 2);
}

DownloadParams MakeDownloadParams(const std::string& weekStart, int option, int dayIndex,
                                  const std::string& roundEntry, bool multiRound, int levy) {
    DownloadParams p;
    p.WeekOffset = WeekOffsetOf(option);
    p.DownloadDay = dayIndex >= 0 && dayIndex < 7 ? dayIndex + 1 : 1;
    // Day 1 is the week start itself, hence the -1. Next week's third day is 7 + 3 - 1 = 9 days
    // after the week start.
    p.SalesDate = shared::AddDays(weekStart, p.WeekOffset + p.DownloadDay - 1);
    p.RoundText = shared::IntPadLeft(roundEntry, 2);
    p.DownloadRound = shared::ToInt(p.RoundText);
    p.MultiRound = multiRound;
    if (multiRound) p.MultiRoundSuffix = shared::IntZeroPad(std::to_string(p.DownloadRound), 2);
    p.DayFileTag = DayFileTag(p.DownloadRound, p.SalesDate, multiRound);
    p.LevyNow = levy;
    return p;
}

// In multi-round mode the round goes into file names as two digits, so 0 is refused whatever files
// are asked for. The order of the tests decides which message is shown.
std::string DownloadRefusal(const DownloadParams& p, bool ordersAsked) {
    if (p.MultiRound && p.DownloadRound == 0)
        return "You must specify a Truck/Round in Multi Round Mode!";
    if (p.DownloadRound == 0 && ordersAsked)
        return "To create a Sales/Order Number file a Round MUST be specified!";
    // One character names a round's day files: rounds above 36 need the two-digit names.
    if (!p.MultiRound && (p.DownloadRound > 36 || p.DownloadRound < 0))
        return "Rounds above 36 can only be prepared in Multi Round Mode!";
    return "";
}

std::string WriteLevyFile(const std::string& xferDir, int levy) {
    // The rate is part of the name, so an old Levy05.txt would otherwise stay beside a new
    // Levy06.txt. With rate 0 no levy file remains.
    for (const std::string& name : os::listFiles(xferDir, "Levy*.txt")) {
        try {
            os::removeFile(xferDir + name);
        } catch (const os::Error&) {
            return xferDir + name;
        }
    }
    if (levy == 0) return "";
    const std::string nn = shared::IntZeroPad(std::to_string(levy), 2);
    const std::string path = xferDir + "Levy" + nn + ".txt";
    try {
        os::File f(os::resolve(path), os::File::Mode::Truncate);
        const std::string line = "Levy = " + nn + "\r\n";
        f.writeAt(0, line.data(), line.size());
    } catch (const os::Error&) {
        return path;
    }
    return "";
}

std::string DownloadSettingsRecord(const std::string& roundEntry,
                                   const std::array<int, 10>& boxes) {
    std::string rec(128, '\0');
    rec.replace(0, 2, shared::IntPadLeft(roundEntry, 2));
    // One byte per box holds because a check box value is 0, 1 or 2. Box 9 lands in byte 11.
    for (int i = 0; i < 10; ++i)
        rec[static_cast<std::size_t>(2 + i)] =
            static_cast<char>('0' + boxes[static_cast<std::size_t>(i)]);
    return rec;
}

std::array<int, 10> DownloadSettingsBoxes(const std::string& record, bool orderNumTable) {
    std::array<int, 10> boxes{};
    // A byte past the end of a short record reads as 0, where substr could throw.
    auto digit = [&](int i) {
        const std::size_t at = static_cast<std::size_t>(2 + i);
        return at < record.size() ? static_cast<int>(shared::ToInt(record.substr(at, 1))) : 0;
    };
    for (int i : {0, 1, 2, 3}) boxes[static_cast<std::size_t>(i)] = digit(i);
    if (orderNumTable) boxes[9] = digit(9);
    return boxes;
}

}  // namespace vezo
