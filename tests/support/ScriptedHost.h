// An application host for tests: it answers questions from queues and records what was asked.
// A question without a queued answer fails the test and is answered with Cancel (No for a
// Yes/No box), so that no test can pass by a silent default.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Forms.h"

class ScriptedHost : public vcl::IApplicationHost {
public:
    struct MessageBoxCall {
        std::string Text, Caption;
        unsigned Flags;
    };
    struct InputQueryCall {
        std::string Caption, Prompt, Value;  // Value: the preset text
    };
    struct FileDialogCall {
        bool ForSaving;
        std::string Title, InitialDir, FileName, Filter, DefaultExt;
    };

    // Answers, taken front first. An empty optional is Cancel.
    std::deque<int> MessageBoxAnswers;
    std::deque<std::optional<std::string>> InputQueryAnswers;
    std::deque<std::optional<std::string>> FileDialogAnswers;  // the file name chosen

    void AnswerMessageBox(int Result) { MessageBoxAnswers.push_back(Result); }
    void AnswerInputQuery(const std::string& Text) { InputQueryAnswers.emplace_back(Text); }
    void CancelInputQuery() { InputQueryAnswers.emplace_back(); }
    void ChooseFile(const std::string& FileName) { FileDialogAnswers.emplace_back(FileName); }
    void CancelFileDialog() { FileDialogAnswers.emplace_back(); }
    bool AllAnswersUsed() const {
        return MessageBoxAnswers.empty() && InputQueryAnswers.empty() && FileDialogAnswers.empty();
    }

    // What was asked, in order.
    std::vector<MessageBoxCall> MessageBoxes;
    std::vector<InputQueryCall> InputQueries;
    std::vector<FileDialogCall> FileDialogs;

    std::string Clipboard;
    int ScreenW = 1024, ScreenH = 768;
    int ProcessMessagesCount = 0;
    std::function<void()> OnProcessMessages;  // runs on each ProcessMessages, after counting
    int RunCount = 0, QuitCount = 0;
    vcl::TForm* RunForm = nullptr;
    // False: nobody at the screen, so the application must ask for no dialog at all.
    bool Person = true;
    std::string ErrorOutput;  // all the application wrote there

    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;
    bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) override;
    bool ExecuteFileDialog(vcl::TFileDialog& Dialog) override;
    void ProcessMessages() override;
    void Run(vcl::TForm& MainForm) override;
    void Quit() override { ++QuitCount; }
    int ScreenWidth() override { return ScreenW; }
    int ScreenHeight() override { return ScreenH; }
    std::string ClipboardText() override { return Clipboard; }
    void SetClipboardText(const std::string& Text) override { Clipboard = Text; }
    bool PersonAtScreen() override { return Person; }
    void WriteErrorOutput(const std::string& Text) override { ErrorOutput += Text; }
};
