// The contract viewer.
#include "pellmar/credit/ShwContract.h"

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

ShwContract::ShwContract(State& s) : Form(s.core.Rt, "ShwContract"), s_(s) {
    setCaption("Contract ");
    Move(0, 0, 8040, 10260);
    setBorderStyle(vbFixedSingle);
    setBackColor(vbBlack);
    Image1.setStretch(true);
    Image1.Move(120, 120, 7680, 9000);
    Command1[1].setCaption("Page &1");
    Command1[1].Move(120, 9300, 1215, 375);
    Command1[2].setCaption("Page &2");
    Command1[2].Move(1455, 9300, 1215, 375);
    Command1[0].setCaption("&Close");
    Command1[0].Move(6585, 9300, 1215, 375);
    // One handler serves the whole control array, so the order of indexes matters: 0 closes the
    // form and the others choose a page.
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
}

// Code 0123 with page 'a' gives DataDir followed by 0123a.jpg. No separator is added, so DataDir
// must already end with one.
std::string ShwContract::PageFile(char page) const {
    // The code names a file of the data folder only when it is a plain code.
    if (!shared::SafeNamePart(code_)) return {};
    return s_.core.DataDir + code_ + page + ".jpg";
}

void ShwContract::Form_Load() {
    // The code is taken from CustRec once, at load, and the page buttons go on using that copy.
    code_ = shared::PadCode(s_.CustRec, 4);
    const std::string page1 = PageFile('a');
    // A missing first page gives no message here; only the buttons report it.
    if (!page1.empty() && os::exists(page1)) Image1.setPicture(page1);
}

void ShwContract::Command1_Click(int Index) {
    if (Index == 0) {
        Unload();
        return;
    }
    const std::string file = PageFile(Index == 1 ? 'a' : 'b');
    // Returning before setPicture leaves the page already shown in place.
    if (file.empty() || !os::exists(file)) {
        MsgBox(Index == 1 ? "Contract not in folder!" : "No page 2  present!");
        return;
    }
    Image1.setPicture(file);
}

}  // namespace pellmar
