/*
 * Swaps an environment variable for the object's lifetime, remembering an unset variable apart
 * from one set to empty.
 */
#include "platform/desktop/WithoutComposeTable.hpp"

#include <cstdlib>

namespace desktop {

WithoutComposeTable::WithoutComposeTable() {
  if (const char* set = std::getenv(kVariable)) was_ = set;
  setenv(kVariable, "/dev/null", 1);
}

WithoutComposeTable::~WithoutComposeTable() {
  if (was_) {
    setenv(kVariable, was_->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace desktop
