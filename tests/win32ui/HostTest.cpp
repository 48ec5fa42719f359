// The application's host on Win32: the real message boxes and name dialog, answered while they
// are up; the clipboard; the file dialogs' filter; the screen in the model's pixels.
#include <gtest/gtest.h>

#include "Win32TestSupport.h"
#include "win32ui/NameDialog.h"
#include "win32ui/Text.h"

namespace {

using wintest::DialogAnswerer;

// MessageBox blocks until its box closes, but the box's own modal loop keeps dispatching timer
// messages on this thread. That is how a DialogAnswerer created before the call can inspect the
// box and press C.Pressed.
TEST(Host, MessageBoxesHaveTheButtonsAndTheDefaultButtonAskedForAndNoIcon) {
    win32ui::Win32Host Host;
    const struct {
        unsigned Flags;
        std::vector<int> Buttons;
        int Default, Pressed;
    } Cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO},
    };
    for (const auto& C : Cases) {
        // A fresh answerer for each case starts with an empty record, so exactly one asked dialog
        // is expected and index 0 belongs to this case.
        DialogAnswerer Answers;
        Answers.Plan(C.Pressed);
        // The model's text is one byte per character: the byte E9 must reach the box as U+00E9,
        // and CR LF must arrive unchanged.
        EXPECT_EQ(Host.MessageBox("Delete \"Caf\xE9\"?\r\nReally.", "Delete configuration", C.Flags),
                  C.Pressed);
        ASSERT_EQ(Answers.Asked().size(), 1u);
        const wintest::AskedDialog& A = Answers.Asked()[0];
        EXPECT_EQ(A.Caption, L"Delete configuration");
        EXPECT_EQ(A.Text, L"Delete \"Caf\u00E9\"?\r\nReally.");
        EXPECT_EQ(A.Buttons, C.Buttons) << C.Flags;
        EXPECT_EQ(A.Default, C.Default) << C.Flags;
        EXPECT_FALSE(A.HasIcon);
    }
}

TEST(Host, TheNameDialogIsPresetWhollySelectedAndTakesAtMost255Characters) {
    win32ui::Win32Host Host;
    {
        DialogAnswerer Answers;
        Answers.PlanText(L"Beta \u00E9");
        std::string Value = "Alpha";
        EXPECT_TRUE(Host.InputQuery("Rename configuration", "New name:", Value));
        EXPECT_EQ(Value, "Beta \xE9");
        ASSERT_EQ(Answers.Asked().size(), 1u);
        const wintest::AskedDialog& A = Answers.Asked()[0];
        EXPECT_EQ(A.Caption, L"Rename configuration");
        EXPECT_EQ(A.Text, L"New name:");
        EXPECT_EQ(A.EditText, L"Alpha");
        // The selection packs its start in the low word and its end in the high word, so 0 and 5
        // cover all five letters of "Alpha".
        EXPECT_EQ(A.EditSelection, static_cast<DWORD>(MAKELONG(0, 5)));
        EXPECT_EQ(A.EditLimit, 255);
        EXPECT_EQ(A.Buttons, (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_EQ(A.Default, IDOK);
    }
    {
        DialogAnswerer Answers;
        // The text is typed before Cancel is pressed, so an unchanged Value shows that a cancelled
        // dialog does not write back.
        Answers.PlanText(L"Gamma", IDCANCEL);
        std::string Value = "Alpha";
        EXPECT_FALSE(Host.InputQuery("Add configuration", "Name:", Value));
        EXPECT_EQ(Value, "Alpha");
    }
}

TEST(Host, TheClipboardHoldsUnicodeTextWithCrLf) {
    win32ui::Win32Host Host;
    // The input mixes both line endings: a lone LF must gain a CR, while the existing CR LF must
    // not become CR CR LF.
    Host.SetClipboardText("[Caf\xE9]\n{\r\nflags = 1;\n}");
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE Data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(Data, nullptr);
    const std::wstring Held(static_cast<const wchar_t*>(GlobalLock(Data)));
    GlobalUnlock(Data);
    CloseClipboard();
    EXPECT_EQ(Held, L"[Caf\u00E9]\r\n{\r\nflags = 1;\r\n}");

    // Text another program left with LF alone reaches the model with CR LF.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::wstring Other = L"x\ny\u0394";
    // The extra element holds the terminating null. The clipboard needs movable memory, and a
    // successful SetClipboardData passes its ownership to the system, so Copy is not freed here.
    const HGLOBAL Copy = GlobalAlloc(GMEM_MOVEABLE, (Other.size() + 1) * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(GlobalLock(Copy)), Other.c_str());
    GlobalUnlock(Copy);
    SetClipboardData(CF_UNICODETEXT, Copy);
    CloseClipboard();
    // The Greek delta has no counterpart in the model's byte text and comes back as a question
    // mark.
    EXPECT_EQ(Host.ClipboardText(), "x\r\ny?");
}

TEST(Host, FileDialogsTakeTheFilterAsPairsAndAppendTheDefaultExtension) {
    // The length is given because a wstring built from the pointer alone would stop at the first
    // null: 19 characters, a null, 8 characters and two closing nulls make 30.
    EXPECT_EQ(win32ui::DialogFilter("Quorvel config file|*.qvlcfg"),
              std::wstring(L"Quorvel config file\0*.qvlcfg\0\0", 30));
    win32ui::Win32Host Host;
    vcl::TApplication App(Host);
    wchar_t Temp[MAX_PATH];
    GetTempPathW(MAX_PATH, Temp);
    vcl::TOpenDialog Dialog(nullptr);
    Dialog.Filter = "Quorvel config file|*.qvlcfg";
    Dialog.DefaultExt = "qvlcfg";
    Dialog.InitialDir = win32ui::Narrow(Temp);
    DialogAnswerer Answers;
    Answers.PlanText(std::wstring(Temp) + L"quorvel-dialog-test");
    ASSERT_TRUE(Dialog.Execute());
    // The dialog appends the default extension to a name typed without one; the file need not exist.
    EXPECT_EQ(Dialog.FileName, win32ui::Narrow(Temp) + "quorvel-dialog-test.qvlcfg");
    ASSERT_EQ(Answers.Asked().size(), 1u);
}

TEST(Host, TheScreenIsMeasuredInTheModelsPixels) {
    win32ui::Win32Host Host;
    const int Dpi = wintest::SystemDpi();
    // At 144 DPI, for example, a screen 1920 device pixels wide measures 1920 * 96 / 144 = 1280.
    EXPECT_EQ(Host.ScreenWidth(), MulDiv(GetSystemMetrics(SM_CXSCREEN), 96, Dpi));
    EXPECT_EQ(Host.ScreenHeight(), MulDiv(GetSystemMetrics(SM_CYSCREEN), 96, Dpi));
}

TEST(Host, ProcessMessagesHandlesWhatWaits) {
    win32ui::Win32Host Host;
    // A lambda can only serve as a timer callback if it captures nothing, so the counter is
    // static. It is reset on each run because a static outlives the test.
    static int Ticks = 0;
    Ticks = 0;
    const UINT_PTR Timer = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++Ticks; });
    // Sleep dispatches no messages, so the elapsed timer stays pending until ProcessMessages.
    // Pending ticks merge into one message, hence at least one tick is expected and not a number
    // near 30.
    Sleep(30);
    Host.ProcessMessages();
    KillTimer(nullptr, Timer);
    EXPECT_GE(Ticks, 1);
}

}  // namespace
