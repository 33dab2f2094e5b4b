// The auxiliary program's column report viewer: the main program's RepShow2 with the program's
// own two previews. ShowColHeader draws nothing for a report file shorter than 2 bytes, and the
// title, headings and page lines stay bold. ShowColPage shows a "^" line's rest always in
// columns, grave-accent font-code lines and "~" mark lines as plain text, zeros always blank,
// and any failure as "Report Error!" with the viewer left open.
#pragma once

#include "shared/reports/RepShow2.h"
#include "shared/reports/ReportState.h"

namespace pellmar {

class State;

// The report environment the viewer works in, made before the viewer itself.
struct ViewerEnv {
    explicit ViewerEnv(State& s);
    shared::ReportEnv env;
};

class RepShow2 : private ViewerEnv, public shared::RepShow2 {
  public:
    explicit RepShow2(State& s);

    void ShowColHeader() override;
    void ShowColPage() override;

  private:
    // One body line of the page, ended by a blank and a line feed.
    void ShowLine(const std::string& line, const shared::ReportLayout& layout, int cw);
};

}  // namespace pellmar
