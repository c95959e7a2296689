// What one press of the E6B dialog's button puts on screen.
#pragma once

#include <string>

namespace glidex {

struct E6bOutputs {
  std::string x;        // text of output X
  std::string y;        // text of output Y ("" when Y is hidden)
  std::string xLabel;   // new label of output X; "" leaves the label as it is
  bool clearInputs = false;  // true: inputs A and B are cleared for the next entry
};

}  // namespace glidex
