// The program as main() runs it (ProgramMain on the Qt host) over a temporary prefix: the tool sits
// in a folder of the prefix, a script of user actions runs once the window is up, and every dialog
// that comes up is recorded and answered as the test planned.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "app/Quorvel.h"
#include "platform/Platform.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "support/TempPrefix.h"

namespace qttest {

// The tool's program file in a folder of the prefix, started without arguments; the test program's
// own folder lies outside every temporary folder.
class ToolInFolder : public platform::ISystem {
public:
    ToolInFolder(std::shared_ptr<platform::ISystem> Host, std::string ProgramPath)
        : FHost(std::move(Host)), FProgramPath(std::move(ProgramPath)) {}
    std::uint32_t GetLogicalDrives() override { return FHost->GetLogicalDrives(); }
    unsigned GetDriveType(const std::string& RootPath) override { return FHost->GetDriveType(RootPath); }
    std::string ProgramPath() override { return FProgramPath; }
    std::string UserDataFolder() override { return FHost->UserDataFolder(); }
    std::vector<std::string> CommandLineArgs() override { return {}; }

private:
    std::shared_ptr<platform::ISystem> FHost;
    std::string FProgramPath;
};

struct ShellCall {
    std::string Verb, File, Parameters, Directory;
    int ShowCmd = 0;
    int Result = 0;
};

// The host's own shell, every call recorded; OnCall sees the moment just before the shell acts.
class RecordingShell : public platform::IShell {
public:
    explicit RecordingShell(std::shared_ptr<platform::IShell> Host) : FHost(std::move(Host)) {}
    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override {
        if (OnCall) OnCall();
        const int Result = FHost->ShellExecute(Verb, File, Parameters, Directory, ShowCmd);
        Calls.push_back({Verb, File, Parameters, Directory, ShowCmd, Result});
        return Result;
    }
    std::vector<ShellCall> Calls;
    std::function<void()> OnCall;

private:
    std::shared_ptr<platform::IShell> FHost;
};

// A dialog as it came up: a message box's caption, text and buttons.
struct AskedDialog {
    QString Title;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
    std::size_t ShellCallsBefore = 0;
};

inline std::string ReadHostFile(const std::string& HostPath) {
    std::ifstream In(HostPath, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

class ProgramSession {
public:
    // The prefix's services are taken as they are now: write its registry files and Install() first.
    ProgramSession(const TempPrefix& Prefix, const std::string& ToolFolder) {
        Prefix.MakeDir(ToolFolder);
        platform::Services S = platform::Current();
        S.System = std::make_shared<ToolInFolder>(S.System, ToolFolder + "Quorvel.exe");
        FShell = std::make_shared<RecordingShell>(S.Shell);
        S.Shell = FShell;
        platform::SetServices(S);

        FAnswerer.setInterval(5);
        QObject::connect(&FAnswerer, &QTimer::timeout, [this] { AnswerDialog(); });
        FWindowUp.setInterval(5);
        QObject::connect(&FWindowUp, &QTimer::timeout, [this] { RunScriptOnce(); });
        // Not a measure of speed: a dialog nobody answers would otherwise hang the test program.
        FWatchdog.setInterval(60000);
        QObject::connect(&FWatchdog, &QTimer::timeout, [this] { GiveUp(); });
    }

    // The buttons to click, one per dialog in the order they come; a dialog beyond them is escaped.
    void Answer(std::vector<QMessageBox::StandardButton> Buttons) {
        FAnswers.assign(Buttons.begin(), Buttons.end());
    }

    // ProgramMain's result. Script runs once, from the message loop, when the main window shows.
    int Run(std::function<void(qtfront::FormView&)> Script) {
        FScript = std::move(Script);
        FAnswerer.start();
        FWindowUp.start();
        FWatchdog.start();
        const int Result = ProgramMain(Host);
        FAnswerer.stop();
        FWindowUp.stop();
        FWatchdog.stop();
        EXPECT_TRUE(FScriptRan) << "the main window never showed";
        EXPECT_FALSE(FGaveUp) << "the program did not end by itself";
        return Result;
    }

    const std::vector<AskedDialog>& Asked() const { return FAsked; }
    const std::vector<ShellCall>& ShellCalls() const { return FShell->Calls; }
    void OnShellCall(std::function<void()> Action) { FShell->OnCall = std::move(Action); }
    // The script left the program running (a failed assertion stopped it) and the window was closed
    // for it.
    bool ClosedForScript() const { return FClosedForScript; }

    qtfront::QtHost Host;

private:
    void RunScriptOnce() {
        qtfront::FormView* View = Host.MainView();
        if (FScriptRan || !View || !View->isVisible()) return;
        FScriptRan = true;
        FWindowUp.stop();
        FScript(*View);
        if (vcl::Application && !vcl::Application->Terminated() && Host.MainView()) {
            FClosedForScript = true;
            Host.MainView()->close();
        }
    }

    void AnswerDialog() {
        auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!Dialog || !Dialog->isVisible() || Dialog->property("answered").toBool()) return;
        Dialog->setProperty("answered", true);
        AskedDialog Asked;
        Asked.Title = Dialog->windowTitle();
        Asked.ShellCallsBefore = FShell->Calls.size();
        auto* Box = qobject_cast<QMessageBox*>(Dialog);
        if (Box) {
            Asked.Text = Box->text();
            Asked.Buttons = Box->standardButtons();
            Asked.Default = Box->standardButton(Box->defaultButton());
        }
        FAsked.push_back(Asked);
        QAbstractButton* Button = nullptr;
        if (Box && !FAnswers.empty() && !FGaveUp) Button = Box->button(FAnswers.front());
        if (!FAnswers.empty()) FAnswers.pop_front();
        if (Button)
            Click(Button, Button->rect().center());
        else
            Key(Dialog, Qt::Key_Escape);
    }

    void GiveUp() {
        FGaveUp = true;
        FWatchdog.setInterval(100);
        if (QWidget* Modal = QApplication::activeModalWidget()) Key(Modal, Qt::Key_Escape);
        QCoreApplication::exit(1);
    }

    std::shared_ptr<RecordingShell> FShell;
    std::deque<QMessageBox::StandardButton> FAnswers;
    std::vector<AskedDialog> FAsked;
    std::function<void(qtfront::FormView&)> FScript;
    QTimer FAnswerer, FWindowUp, FWatchdog;
    bool FScriptRan = false;
    bool FGaveUp = false;
    bool FClosedForScript = false;
};

}  // namespace qttest
