// The application's screen on Windows: message box, name dialog, file dialogs, message loop,
// screen size and clipboard for vcl::TApplication.
#pragma once

#include <memory>
#include <string>

#include "vcl/Forms.h"
#include "win32ui/Win32Api.h"

namespace win32ui {

class FormWindow;

class Win32Host : public vcl::IApplicationHost {
public:
    Win32Host();
    ~Win32Host() override;

    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;
    bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) override;
    bool ExecuteFileDialog(vcl::TFileDialog& Dialog) override;
    void ProcessMessages() override;
    void Run(vcl::TForm& MainForm) override;
    void Quit() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& Text) override;

    // The main window while Run is in its loop, else null.
    FormWindow* MainView() const { return FMainView.get(); }
    bool QuitRequested() const { return FQuitRequested; }

    // One message of the thread's queue, as the message loop handles it; false when none waited.
    static bool HandleOneMessage();

private:
    HWND DialogOwner() const;
    std::unique_ptr<FormWindow> FMainView;
    bool FQuitRequested = false;
    bool FInLoop = false;
};

// "Description|*.a;*.b|..." as the file dialogs' list of NUL-separated pairs, ended by two NULs.
std::wstring DialogFilter(const std::string& Filter);

}  // namespace win32ui
