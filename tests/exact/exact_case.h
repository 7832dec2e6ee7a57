// One exact case: an element's inputs, the bits every exported function must return for it
// and the element's status code. Inputs are bit patterns of the form's element type: one value
// per source (a complex element as re then im), then the constant of a constant form; outputs
// one value per destination (complex as re then im).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace qxexact {

// The lists are initializer lists, so that the thousands of rows are constant data the compiler
// emits as they are (a table of vectors takes minutes to compile).
struct ExactCase {
  const char* function;
  std::initializer_list<std::uint64_t> in;
  std::initializer_list<std::uint64_t> out;
  int status;
};

// Every subsystem's rows (tests/exact/rows/*.inc).
std::span<const ExactCase> exact_cases();

}  // namespace qxexact
