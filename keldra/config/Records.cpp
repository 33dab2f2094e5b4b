// The supervisor's seek, write, open and customer search list, on the shared slot procedures.
#include "keldra/config/Records.h"

#include "keldra/config/State.h"
#include "platform/xbase/Calls.h"
#include "shared/forms/CustSearchList.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"

namespace keldra {

std::int16_t SeekRecord(State& st, std::string_view key, int slot) {
    return shared::SeekRecord(st.core(), key, slot, shared::EmptyKey::Seek);
}

std::int16_t WriteRecord(State& st, int slot, std::int32_t recNo) {
    return shared::WriteRecord(st.core(), slot, recNo, shared::AfterAppend::NewRecord);
}

void OpenTable(State& st, std::string_view name, int slot, std::string_view tagName, int tagSlot) {
    shared::OpenTable(st.core(), name, slot, tagName, tagSlot, shared::OpenChecks::None);
}

void LoadCustSearch(State& st, int openFlag) {
    shared::Core& core = st.core();
    if (openFlag != 0) OpenTable(st, "customer", 1, "CODE", 1);
    st.CustSrchList.clear();
    st.CustSrchCount = 0;
    xb::Table* db = core.DbHandle[1];
    if (db) {
        st.CustSrchList.reserve(static_cast<std::size_t>(db->recCount()));
        for (int rc = db->top(); rc == 0; rc = db->skip(1))
            st.CustSrchList.push_back(shared::CustSearchLine(shared::ReadRecord(core, 1)));
        st.CustSrchCount = static_cast<int>(st.CustSrchList.size());
    }
    if (openFlag != 0 && db) {
        xb::d4close(db);
        core.DbHandle[1] = nullptr;
        core.IndexHandle[1] = nullptr;
        core.TagHandle[1] = nullptr;
    }
}

}  // namespace keldra
