// Shell link (".lnk") files in the Shell Link Binary File Format, bytes to fields and back, and
// the shell-link service built on them. No host calls here: the service reads and writes through
// the current file system, so every host (and a test's file system) gets the same files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace platform {

// The longest text a field reads back as, the shell-link object's MAX_PATH buffers less the NUL.
constexpr std::size_t ShellLinkFieldLimit = 260;

// The bytes of a link file: header, LinkInfo (volume and local base path) for a non-empty target,
// the texts in UTF-16 and the terminal block. Nothing when a text is too long for its count field
// (65535 UTF-16 units).
std::optional<std::string> EncodeShellLink(const ShellLinkFields& Fields);

// The fields of a link file's bytes, as written by us or by Windows: an ID list and extra-data
// blocks are stepped over, LinkInfo and the texts read in their Unicode or ANSI form. Every text is
// cut at its first NUL and at ShellLinkFieldLimit characters. False, with Fields reset, for
// anything that is not a whole, well-formed link; never reads outside Data.
bool DecodeShellLink(std::string_view Data, ShellLinkFields& Fields);

// The shell-link service over the current file system (platform::FileSystem() at each call).
std::shared_ptr<IShellLinks> MakeShellLinkFiles();

}  // namespace platform
