// The weights behind the sorted lists' order (see AnsiCompareText), for the list's own speed-ups.
#pragma once

#include <cstdint>
#include <string>

namespace vcl::sortorder {

// The first sixteen primary weights of S as two numbers, zero where S has no more. When the numbers
// of two texts differ, they order the texts as AnsiCompareText does; when they are equal, only
// AnsiCompareText can tell.
void PrimaryPrefix(const std::string& S, std::uint64_t& High, std::uint64_t& Low);

}  // namespace vcl::sortorder
