/*
 * The three question methods work alike: they record the call first, report a failure if nobody is
 * at the screen, then take the front answer from their queue. The failures are non-fatal, so the
 * code under test still gets a reply and runs on.
 */
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

int ScriptedHost::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    MessageBoxes.push_back({Text, Caption, Flags});
    if (!Person) ADD_FAILURE() << "message box \"" << Caption << "\" shown to nobody: " << Text;
    if (MessageBoxAnswers.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << Caption << "\": " << Text;
        // The low four bits of the flags hold the button set, the higher ones icon and default
        // button: 0x24 & 0xF is 4, Yes/No.
        return (Flags & 0xF) == vcl::MB_YESNO ? vcl::IDNO : vcl::IDCANCEL;
    }
    const int Result = MessageBoxAnswers.front();
    MessageBoxAnswers.pop_front();
    return Result;
}

bool ScriptedHost::InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    InputQueries.push_back({Caption, Prompt, Value});
    if (!Person) ADD_FAILURE() << "input query \"" << Caption << "\" shown to nobody";
    if (InputQueryAnswers.empty()) {
        ADD_FAILURE() << "unexpected input query \"" << Caption << "\": " << Prompt;
        return false;
    }
    const std::optional<std::string> Answer = InputQueryAnswers.front();
    InputQueryAnswers.pop_front();
    // The entry is already taken off the queue, so a cancel uses up its answer too and leaves
    // Value as it was.
    if (!Answer) return false;
    Value = *Answer;
    return true;
}

bool ScriptedHost::ExecuteFileDialog(vcl::TFileDialog& Dialog) {
    FileDialogs.push_back({Dialog.ForSaving(), Dialog.Title, Dialog.InitialDir, Dialog.FileName,
                           Dialog.Filter, Dialog.DefaultExt});
    if (!Person) ADD_FAILURE() << "file dialog shown to nobody";
    if (FileDialogAnswers.empty()) {
        ADD_FAILURE() << "unexpected " << (Dialog.ForSaving() ? "save" : "open") << " dialog";
        return false;
    }
    const std::optional<std::string> Answer = FileDialogAnswers.front();
    FileDialogAnswers.pop_front();
    if (!Answer) return false;
    Dialog.FileName = *Answer;
    return true;
}

void ScriptedHost::ProcessMessages() {
    ++ProcessMessagesCount;
    if (OnProcessMessages) OnProcessMessages();
}

void ScriptedHost::Run(vcl::TForm& MainForm) {
    // Returns at once without a message loop; the test drives the form through RunForm.
    ++RunCount;
    RunForm = &MainForm;
}
