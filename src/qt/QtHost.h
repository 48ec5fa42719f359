// The application's screen on Qt: message box, name dialog, file dialogs, message loop, screen
// size and clipboard for vcl::TApplication.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <string>

#include "vcl/Forms.h"

class QScreen;
class QWidget;

namespace qtfront {

class FormView;

class QtHost : public vcl::IApplicationHost {
public:
    // PersonAtScreen: whether anybody can answer the dialogs (the program asks PlatformShowsWindows).
    explicit QtHost(bool PersonAtScreen = true);
    ~QtHost() override;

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
    bool PersonAtScreen() override { return FPersonAtScreen; }
    void WriteErrorOutput(const std::string& Text) override;

    // The main window while Run is in its loop, else null.
    FormView* MainView() const { return FMainView.get(); }

private:
    QWidget* DialogParent() const;
    // How often message processing brings the window up to date, and when it last did.
    static constexpr qint64 FrameMs = 30;
    QElapsedTimer FLastShown;
    std::unique_ptr<FormView> FMainView;
    bool FQuitRequested = false;
    bool FInLoop = false;
    bool FPersonAtScreen;
};

// How wide a window must be to show its whole caption in the window manager's title bar (at most
// the screen's work area when a screen is given).
int CaptionWidth(const QString& Caption, const QScreen* Screen = nullptr);

// Whether the application's windows reach a screen somebody looks at: not with the platform
// plugins that draw into memory alone ("offscreen", "minimal"). Needs the QApplication.
bool PlatformShowsWindows();

// "Description|*.a;*.b|..." as Qt's "Description (*.a *.b);;...".
QString QtFileFilter(const std::string& Filter);

}  // namespace qtfront
