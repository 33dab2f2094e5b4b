// The group pass of a delivery docket copy: the lines gathered in the sorted work list List3
// (group code first) written in its order, a kilogram product ("#G") joined with its gram
// partner ("#K") later in the list into one line when LinkedProducts is "1". Reads product
// (slot 2) and pbarcode (19, tag PRODCODE); writes report file 43 through the docket writers.
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"

namespace vezo {

namespace {

constexpr int kProdSlot = 2, kLinkSlot = 19;

// A work-list line of source: its quantity, product code and the line handed to the writers
// (standing orders lose their leading quantity).
struct Item {
    long Qty = 0;
    std::string Prod, Line;
};

Item ItemOf(const State& s, const std::string& text, int source) {
    Item it;
    const std::string line = shared::PadRight(text.size() > 4 ? text.substr(4) : "", 72);
    if (source == 1) {
        it.Qty =
            shared::ToInt(line.substr(static_cast<std::size_t>(17 + 3 * (s.core.DayNo - 1)), 3));
        it.Prod = line.substr(13, 4);
        it.Line = text.substr(4);
    } else if (source == 2) {
        it.Qty = shared::ToInt(line.substr(0, 3));
        it.Line = text.substr(7);
        it.Prod = line.substr(8, 4);
    } else {
        it.Qty = shared::ToInt(line.substr(23, 3));
        it.Prod = line.substr(19, 4);
        it.Line = text.substr(4);
    }
    return it;
}

void UseProduct(State& s, const std::string& code) {
    shared::Core& c = s.core;
    if (shared::SeekRecord(c, code, kProdSlot) == 0 && DocketField(c.RecStr, 2, 4) == code)
        s.ProdRec = c.RecStr;
    else
        s.ProdRec = std::string(c.RecStr.size(), ' ');
}

// A "#G" product met in the list and the position of its "#K" partner once found.
struct Pair {
    std::string Main, Partner;
    int Pos = -1;
};

}  // namespace

void DocketGroupPass(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                     DocketCopy& d, int source) {
    shared::Core& c = s.core;
    const int n = list3.ListCount();
    std::vector<Pair> pairs;
    xb::Table* links = c.DbHandle[kLinkSlot];
    if (s.cfg.Config3.LinkedProducts() == "1" && links) {
        xb::d4tagSelect(links, xb::d4tag(links, "PRODCODE"));
        for (int i = 0; i < n; ++i) {
            UseProduct(s, ItemOf(s, list3.List(i), source).Prod);
            const std::string code = DocketField(s.ProdRec, 2, 4);
            if (shared::SeekRecord(c, code, kLinkSlot) != 0 || DocketField(c.RecStr, 2, 4) != code)
                continue;
            const std::string mark = DocketField(c.RecStr, 6, 2);
            if (mark == "#G") {
                pairs.push_back({code, DocketField(c.RecStr, 9, 4), -1});
            } else if (mark == "#K") {
                // The first main product waiting for this one; a second "#K" stays on its own.
                for (Pair& p : pairs)
                    if (p.Pos < 0 && p.Partner == code) {
                        p.Pos = i;
                        break;
                    }
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        Item it = ItemOf(s, list3.List(i), source);
        UseProduct(s, it.Prod);
        DocketHeadStep(s, o, v, d);
        int state = 1, partner = -1;
        for (const Pair& p : pairs) {
            if (p.Pos < 0) continue;
            if (p.Main == it.Prod) {
                state = 2;
                partner = p.Pos;
                break;
            }
            if (p.Partner == it.Prod && p.Pos == i) state = 0;
        }
        if (state == 0) continue;
        if (state == 1) {
            PrintDkt(s, o, v, it.Qty, it.Line, d.Cust, source);
        } else {
            const std::string text = list3.List(partner);
            const std::string partnerLine = text.size() > 4 ? text.substr(4) : "";
            const std::string padded = shared::PadRight(partnerLine, 72);
            const long q2 =
                source == 1
                    ? shared::ToInt(padded.substr(static_cast<std::size_t>(14 + 3 * c.DayNo), 3))
                : source == 2 ? shared::ToInt(padded.substr(0, 3))
                              : shared::ToInt(padded.substr(23, 3));
            PrintDkt2(s, o, v, it.Qty, it.Line, d.Cust, source, q2, partnerLine);
        }
        DocketSaleTotals(s, o, d);
    }
}

}  // namespace vezo
