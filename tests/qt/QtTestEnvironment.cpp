// One QApplication for the whole test program, on the headless platform, styled as the program
// styles itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt/Style.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int Argc = 1;
        static char Name[] = "qt_tests";
        static char* Argv[] = {Name, nullptr};
        App = std::make_unique<QApplication>(Argc, Argv);
        QApplication::setStyle(qtfront::CreateStyle());
        QApplication::setFont(qtfront::DefaultFont());
    }
    void TearDown() override { App.reset(); }

private:
    std::unique_ptr<QApplication> App;
};

[[maybe_unused]] ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
