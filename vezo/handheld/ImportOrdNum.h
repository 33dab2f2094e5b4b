// The hand-held order number import (Z files): each customer's order number of a date and
// round written into ordernum with the value of that day's deliveries on the round from invprod,
// the payment details already held kept.
#pragma once

#include <string>
#include <vector>

#include "shared/records/HandheldFiles.h"

namespace vezo {

class State;
struct HhRun;

// Reads a Z file (text lines ending in LF or CR LF) and checks it whole: every line but the
// first of zeros gives its customer (a code of letters and digits) and round, the order number
// padded to 16. Each record is the one line, padded to 23.
shared::HhFileRead ReadOrdNumFile(const std::string& path);

// The routine of Z files: one record per line as ReadOrdNumFile gives them, date yyyymmdd.
void ImportOrdNum(State& s, HhRun& run, const std::string& name, const std::string& date,
                  const std::vector<std::vector<std::string>>& records);

}  // namespace vezo
