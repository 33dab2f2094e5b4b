// The supervisor's seek, write, open and customer search list, on the shared slot procedures.
#include "keldra/config/Records.h"

#include "keldra/config/State.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"

namespace keldra {

// An empty key goes to the table's seek too, so the status returned comes from a real search.
std::int16_t SeekRecord(State& st, std::string_view key, int slot) {
    return shared::SeekRecord(st.core(), key, slot, shared::EmptyKey::Seek);
}

// Staying on the appended record lets the caller go on working with it without seeking it again.
std::int16_t WriteRecord(State& st, int slot, std::int32_t recNo) {
    return shared::WriteRecord(st.core(), slot, recNo, shared::AfterAppend::NewRecord);
}

// With no checks made, a failed open shows only in the slot's handle.
void OpenTable(State& st, std::string_view name, int slot, std::string_view tagName, int tagSlot) {
    shared::OpenTable(st.core(), name, slot, tagName, tagSlot, shared::OpenChecks::None);
}

// Fills the list and count held in State; with openFlag 0, slot 1 must already be open.
void LoadCustSearch(State& st, int openFlag) {
    shared::LoadCustSearch(st.core(), st.CustSrchList, st.CustSrchCount, openFlag,
                           shared::OpenChecks::None);
}

}  // namespace keldra
