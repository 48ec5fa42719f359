// The argv that main() handed to SetCommandLine, for the host implementations.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program itself first, then its arguments, as the host gave them.
const std::vector<std::string>& GivenArguments();

}  // namespace platform
