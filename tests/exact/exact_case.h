// One exact case: an element's inputs, the bits every exported function must return for it
// and the element's status code. Inputs are bit patterns of the form's element type: one value
// per source (a complex element as re then im), then the constant of a constant form; outputs
// one value per destination (complex as re then im).
#pragma once

#include <cstdint>
#include <vector>

namespace qxexact {

struct ExactCase {
  const char* function;
  std::vector<std::uint64_t> in;
  std::vector<std::uint64_t> out;
  int status;
};

// Every subsystem's rows (tests/exact/rows/*.inc).
const std::vector<ExactCase>& exact_cases();

}  // namespace qxexact
