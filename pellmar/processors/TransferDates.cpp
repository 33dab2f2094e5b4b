// The date files of the transfer screens and the date rules of their runs.
#include "pellmar/processors/TransferDates.h"

#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
// Keeps one fixed-length date record per transfer kind and decides whether a run's date may follow
// the last one. Reading and writing share one file number, which is closed on failure too before
// the exception goes on.
constexpr int kDateLen = 8;
}

std::vector<std::string> ReadTransferDates(State& s, std::string name, int kinds) {
    auto& f = s.core.Files;
    const std::int32_t n = OpenFixedFile(s, name, kDatesFile, kDateLen);
    std::vector<std::string> out;
    try {
        // A file holding one record yields one date even when two kinds are asked for, so the
        // result can be shorter than kinds.
        for (int k = 1; k <= kinds && k <= n; ++k) out.push_back(f.getRecord(kDatesFile, k));
    } catch (...) {
        f.close(kDatesFile);
        throw;
    }
    f.close(kDatesFile);
    return out;
}

void WriteTransferDate(State& s, std::string name, int kind, std::string_view ymd) {
    auto& f = s.core.Files;
    OpenFixedFile(s, name, kDatesFile, kDateLen);
    try {
        f.putRecord(kDatesFile, kind, shared::PadRight(ymd, kDateLen));
    } catch (...) {
        f.close(kDatesFile);
        throw;
    }
    f.close(kDatesFile);
}

DateRule CheckTransferDate(std::string_view last, std::string_view ymd, bool allowResend) {
    if (allowResend) return DateRule::Process;
    // A blank record trims to empty, which sorts before any date, so a kind's first run passes.
    const std::string l = shared::RTrim(last);
    const std::string d = shared::RTrim(ymd);
    if (l == d) return DateRule::SameDate;
    // Year-first text sorts in date order: last "20240105" against "20231231" gives EarlierDate.
    if (l > d) return DateRule::EarlierDate;
    return DateRule::Process;
}

std::string DateRuleMessage(DateRule rule, const std::string& kindWord) {
    switch (rule) {
        case DateRule::SameDate:
            return kindWord + " have been processed on this date!";
        case DateRule::EarlierDate:
            return kindWord + " must be processed in Date order!";
        case DateRule::Process:
            break;
    }
    return "";
}

}  // namespace pellmar
