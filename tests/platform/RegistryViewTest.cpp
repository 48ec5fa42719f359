/*
 * Checks how two optional lists of registry values are merged into one. Each case is flattened to
 * a line of text, so a single comparison covers presence, order, names and data. The 32-bit values
 * come first in their own order, followed by the shared values whose names are not there yet,
 * compared without regard to letter case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

using namespace platform;

namespace {

using Values = std::optional<std::vector<RegValue>>;

RegValue Text(const std::string& Name, const std::string& Data) {
    return {Name, RegType::String, Data};
}

// Name=Data pairs, in order; "none" for no key.
std::string Shown(const Values& V) {
    if (!V) return "none";
    std::string S;
    for (const RegValue& R : *V) S += (S.empty() ? "" : " ") + R.Name + "=" + R.Data;
    return S;
}

}  // namespace

TEST(RegistryViews, The32BitKeyWinsAndTheSharedKeyFillsIn) {
    const struct {
        const char* Label;
        Values View32, Shared;
        const char* Expected;
    } Cases[] = {
        {"both missing", std::nullopt, std::nullopt, "none"},
        {"no 32-bit key", std::nullopt, std::vector{Text("ProgramFilesDir", "C:\\Program Files")},
         "ProgramFilesDir=C:\\Program Files"},
        {"no shared key", std::vector{Text("A", "32")}, std::nullopt, "A=32"},
        {"an empty 32-bit key", std::vector<RegValue>{},
         std::vector{Text("ProgramFilesDir", "C:\\Program Files")}, "ProgramFilesDir=C:\\Program Files"},
        {"the same name in other case stays the 32-bit key's",
         std::vector{Text("ProgramFilesDir", "C:\\Program Files (x86)"), Text("B", "32")},
         std::vector{Text("programfilesdir", "C:\\Program Files"), Text("C", "shared"), Text("b", "64")},
         "ProgramFilesDir=C:\\Program Files (x86) B=32 C=shared"},
    };
    // In the last case b=64 is dropped because B is already present, while C has no rival and is
    // appended.
    for (const auto& C : Cases)
        EXPECT_EQ(Shown(MergeRegistryViews(C.View32, C.Shared)), C.Expected) << C.Label;
}
