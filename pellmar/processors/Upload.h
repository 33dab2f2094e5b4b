// The upload of the transfer screens ("&Send" of NFLtran and WCBtran) and their contract-customer
// sent report ("Print"). The own-layout files go by FTP through the transfer layer: the outbox
// listing with its name check, the questions, one result per file from the transfer, logged in
// this machine's "Upload.log" (private folder), sent files moved to the sent folder. The National
// Foods data component files go through this machine's transfer program
// (VIDI_NFL_TRANSFER_PROGRAM), which is waited for; "Natfoods.cfg" names only the settings file
// that gives its folder. Reads "National.cfg" / "WCB.cfg", "Natfoods.cfg" and its settings file;
// writes "Upload.log", the sent folder, report 98 and the data folder's "Contras" text files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pellmar/processors/ProcessorCfg.h"
#include "platform/transfer/Transfer.h"

namespace forms {
class Form;
class ListBox;
}  // namespace forms
namespace shared {
struct MachineSettings;
}  // namespace shared

namespace pellmar {

class State;

// Which screen sends: the log form and the names differ.
enum class UploadStyle { Nfl, Wcb, Parmalat };

inline constexpr int kMaxUploadFiles = 50;

// The wait per file in seconds: the number of the wait box; 0, blank, no digits or below 0
// mean 10.
int WaitSeconds(const std::string& text);

// True when the name is one this system writes into the outbox: the EDI code + "." + three
// digits (National Foods), "CONORD_" + fourteen digits + ".XML" (WCB), letters, digits and "_"
// + ".XML" (Parmalat); never a name with a
// separator or control character or beginning "!" or "-".
bool SendableName(UploadStyle style, const std::string& ediCode, const std::string& name);

// Whether the results hold the named file as sent (not there: not sent).
bool SentResult(const std::vector<transfer::FileResult>& results, const std::string& name);

// The "&Send" by FTP. cfg is the screen's configuration, ediCode the EDI code of the chosen
// contra account (Nfl), waitText the wait box, outbox the list "Files to be sent" (List3(0)).
void UploadByFtp(State& s, forms::Form& form, UploadStyle style, const ProcessorCfg& cfg,
                 const std::string& ediCode, const std::string& waitText, forms::ListBox& outbox);

// The "&Send" of NFLtran through this machine's National Foods transfer program, for the folder
// of the settings file that line 2 of "Natfoods.cfg" names (line 1 is not run).
void UploadByProgram(State& s, forms::Form& form);

// A command line split as a Windows program splits its own: blanks and tabs separate; double
// quotes group (the program name ends at its closing quote); 2n backslashes before a quote give
// n and the quote groups, 2n+1 give n and a literal quote; other backslashes are kept.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The login of a send: set.password becomes this machine's password of the processor, else
// cfgPassword (line 6 of its configuration), and set.allowPlain this machine's choice for that
// server. This machine's password goes only to the server stored with it (set.host, letter case
// aside); with another server, or a settings file refused for its mode, the message names
// them and false comes back: nothing may be sent.
bool FtpLogin(forms::Form& form, UploadStyle style, const shared::MachineSettings& machine,
              transfer::Settings& set, const std::string& cfgPassword);

// Sends the named files of localFolder (a host folder) with the settings given, through the
// state's transfer when one is set, else by FTP. One result per name.
std::vector<transfer::FileResult> SendByFtp(State& s, const transfer::Settings& set,
                                            const std::string& localFolder,
                                            const std::vector<std::string>& names);

// The outbox's files of the pattern that keep passes (all when keep is empty), listed in list
// (cleared first); nothing, after the message, when there are none or more than kMaxUploadFiles.
std::optional<std::vector<std::string>> ListOutbox(
    forms::Form& form, forms::ListBox& list, const std::string& outboxDir,
    const std::string& pattern, const std::function<bool(const std::string&)>& keep = {});

// The end of a send: the files left (not sent or not moved) listed again, and the message.
void ShowNotSent(forms::Form& form, forms::ListBox& list, const std::vector<std::string>& left);

// The lines of a text file (a configuration: a few KB at most), line ends removed; none when it
// cannot be read.
std::vector<std::string> ReadTextLines(const std::string& hostPath);

// At the screen's close: a password still in line 6 of the configuration file, on a machine that
// keeps none, is stored as this machine's setting with the server of line 4 as its one server
// when the user confirms, and line 6 is then emptied, its remark after " ;" and every other byte
// of the file kept. On a machine that keeps a password, line 6 is emptied only when it holds that
// password for that server. A password not stored (no confirmation, a refused settings file, a
// failed write, another password kept here) is left where it is.
void MovePasswordToMachine(State& s, UploadStyle style);

// "Print": report 98 from the screen's List2 and, with toFile, the data folder's text file
// date + "Contras" + letter + ".txt".
void SentReport(State& s, forms::Form& form, UploadStyle style, const std::string& dateText,
                forms::ListBox& list2, bool toFile);

}  // namespace pellmar
