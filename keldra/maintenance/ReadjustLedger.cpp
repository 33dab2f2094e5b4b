// The general ledger and daily summary segments of the readjustment. Not rebuilt yet: the run
// passes over them.
#include "keldra/maintenance/Readjust.h"

namespace keldra {

void Readjust::AdjustGenLed() {}

void Readjust::AdjustGLGST() {}

void Readjust::AdjustSummary() {}

}  // namespace keldra
