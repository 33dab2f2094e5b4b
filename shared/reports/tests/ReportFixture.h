// A report run over a test folder: program core, configuration records, report state, and
// installed printers that record what they print; with a report file writer and an operation
// log of what was printed, for exact comparison.
#pragma once

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/Printer.h"
#include "shared/records/tests/TestFolder.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportState.h"

struct ReportFixture {
    TestCore tc;
    shared::ConfigRecords config;
    shared::ReportState rep;
    print::Printers printers;
    shared::ReportEnv env{tc.core, config, "AB", rep, printers};

    // Printers in list order; the first is the default.
    print::RecordingPrinter& AddPrinter(const std::string& name, double w = 11000,
                                        double h = 16000) {
        auto p = std::make_unique<print::RecordingPrinter>(name, w, h);
        auto& ref = *p;
        printers.Add(std::move(p), printers.Count() == 0);
        return ref;
    }
    print::RecordingPrinter& Rec(int i = -1) {
        return dynamic_cast<print::RecordingPrinter&>(
            printers.At(i < 0 ? printers.CurrentIndex() : i));
    }
    // Writes report number no of user AB: the lines joined by CR LF.
    void Write(int no, const std::vector<std::string>& lines, const std::string& name = "") {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        tc.folder.put(name.empty() ? "report" + std::to_string(no) + "AB.fil" : name, text);
        tc.core.ReportNo = static_cast<std::int16_t>(no);
    }
};

// One line per operation of a page: "x,y size[b][i][u] font|text" for texts (sizes and positions
// rounded to whole twips), "pic x,y wxh file-name" for pictures.
inline std::string OpLog(const print::RecordingPrinter& p, int page, int job = 1,
                         bool withFont = false) {
    std::ostringstream out;
    for (const auto& op : p.Ops()) {
        if (op.job != job || op.page != page) continue;
        if (op.kind == print::Op::Kind::Picture) {
            const std::string file = op.text.substr(op.text.find_last_of('/') + 1);
            out << "pic " << std::lround(op.x) << "," << std::lround(op.y) << " "
                << std::lround(op.x2 - op.x) << "x" << std::lround(op.y2 - op.y) << " " << file
                << "\n";
            continue;
        }
        if (op.kind != print::Op::Kind::Text) continue;
        out << std::lround(op.x) << "," << std::lround(op.y) << " " << op.font.size
            << (op.font.bold ? "b" : "") << (op.font.italic ? "i" : "")
            << (op.font.underline ? "u" : "");
        if (withFont) out << " " << op.font.name;
        out << "|" << op.text << "\n";
    }
    return out.str();
}
