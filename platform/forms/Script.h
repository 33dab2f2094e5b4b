// Scripted runs: a plain-text file of user actions and expectations, one a line, played at a
// program running on the headless runtime. The syntax is in platform/forms/README.md.
//
// A program started with a script makes a Headless runtime and a Driver, then:
//     forms::Script script = forms::Script::fromFile(driver, path);
//     script.clock = [&](const std::string& when) { state.setClock(when); };
//     return script.run([&] { program.Main(); });
// run() plays the lines before the first "form" line, runs the program (whose modal shows play
// the lines that follow their "form NAME" line, until that form closes), then plays what is
// left. It returns 0 when every line was played and every expectation met and no form is left
// loaded; otherwise it prints the file, line number, line and reason to err and returns 1 at the
// first failure.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"

namespace forms {

class Script {
public:
    // lines: the script; name: shown in failure reports (the file name).
    Script(Driver& driver, std::vector<std::string> lines, std::string name = "script");
    // Reads the file; throws DriverError when it cannot be read.
    static Script fromFile(Driver& driver, const std::string& path);

    // Forms the script may start itself with "show NAME" (the program's forms are shown by the
    // program). The runner owns the form for the rest of the run.
    using Factory = std::function<std::unique_ptr<Form>()>;
    void addForm(const std::string& name, Factory make);
    // Receives the text after "clock" (the program sets its date and time from it).
    std::function<void(const std::string&)> clock;

    int run(const std::function<void()>& program = {});
    int run(const std::function<void()>& program, std::ostream& err);

private:
    struct Failure {
        std::size_t line;  // index into lines_, or lines_.size() for the end
        std::string reason;
    };
    void play(Form* f);
    void execute(const std::vector<std::string>& args);
    bool modalShown(Form& f);
    void skipBlank();
    Failure fail(const std::string& reason) const { return Failure{cur_, reason}; }

    Driver& d_;
    std::vector<std::string> lines_;
    std::string name_;
    std::size_t pos_ = 0, cur_ = 0;
    std::vector<std::pair<std::string, Factory>> factories_;
    std::vector<std::unique_ptr<Form>> owned_;
    Form* starting_ = nullptr;  // a form being started by "show", whose lines follow directly
};

// Splits a script line into words; a word in double quotes may hold blanks and the escapes
// backslash-quote, backslash-backslash, \r, \n and \t. Throws DriverError on an unterminated quote.
std::vector<std::string> splitScriptLine(const std::string& line);

}  // namespace forms
