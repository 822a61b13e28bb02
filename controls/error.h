// An error that a handler raises: the loop shows its text in the error box.
#pragma once

#include <stdexcept>

namespace bk {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace bk
