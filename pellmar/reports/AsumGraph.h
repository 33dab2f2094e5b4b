// AsumGraph: the graph window of the accounts summary graphs. One figure of "Reportg1.fil" (the
// one chosen in "Report Type") as a bar chart, a bar per record with its value above it and
// under it the period's start date, the round or the customer type; the figure's name is its
// title. Reads the file when it loads; writes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class AsumGraph : public forms::Form {
  public:
    explicit AsumGraph(State& s);

    forms::Label Label1{this, "Label1"};          // the figure's name
    forms::PictureBox Picture1{this, "Picture1"};  // the bars
    forms::CommandButton Command1{this, "Command1"};  // "E&xit"

  private:
    struct Bar {
        std::string Label;
        double Value = 0;
    };

    void Form_Load() override;
    void Draw();

    State& s_;
    std::vector<Bar> bars_;
};

}  // namespace pellmar
