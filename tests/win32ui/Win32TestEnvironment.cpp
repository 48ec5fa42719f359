// The test program's process as quorvel.exe's: aware of each monitor's scale, with the common
// controls of version 6 (from the same manifest) registered.
#include <gtest/gtest.h>

#include "win32ui/Dpi.h"
#include "win32ui/Win32Api.h"

namespace {

class Win32Environment : public ::testing::Environment {
public:
    void SetUp() override {
        win32ui::DeclareDpiAwareness();
        INITCOMMONCONTROLSEX Init{sizeof Init, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&Init);
    }
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new Win32Environment);

}  // namespace
