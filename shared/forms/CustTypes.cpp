// The customer-type list from "ctype.txt".
#include "shared/forms/CustTypes.h"

#include <cstdint>
#include <string>

#include "platform/forms/Controls.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// Fills a list control with numbered customer types read by record number from a fixed-length
// file; type 3 starts with " 3 ".
void FillCustTypes(Core& core, int withAll, forms::ListControl& list, int fileNo) {
    list.Clear();
    std::string name = "ctype.txt";
    const std::int32_t n = OpenFixedFile(core, name, fileNo, 20);
    if (withAll != 0) list.AddItem("** All Customer Types");
    for (std::int32_t i = 1; i <= n; ++i)
        list.AddItem(IntPadLeft(std::to_string(i), 2) + " " + core.Files.getRecord(fileNo, i));
    core.Files.close(fileNo);
    // With no types and no "all" line there is nothing to select, and index 0 would not exist.
    if (list.ListCount() == 0) return;
    auto* box = dynamic_cast<forms::ListBox*>(&list);
    // A list box called with -1 gets its first line marked as selected instead of made current.
    if (withAll == -1 && box)
        box->setSelected(0, true);
    else
        list.setListIndex(0);
}

}  // namespace shared
