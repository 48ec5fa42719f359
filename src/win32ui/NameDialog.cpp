// The dialog is laid out in dialog units from a template made in memory, so that it takes the
// dialog font at the monitor's scale and needs no resource.
#include "win32ui/NameDialog.h"

#include <vector>

#include "win32ui/Text.h"

namespace win32ui {

namespace {

class Template {
public:
    void Word(WORD W) { FWords.push_back(W); }
    void Dword(DWORD D) {
        Word(LOWORD(D));
        Word(HIWORD(D));
    }
    void Text(const std::wstring& S) {
        for (wchar_t C : S) Word(static_cast<WORD>(C));
        Word(0);
    }
    void AlignDword() {
        if (FWords.size() % 2) Word(0);
    }
    // One control: a predefined class by its number (0x80 button, 0x81 edit, 0x82 static).
    void Item(DWORD Style, short X, short Y, short W, short H, WORD Id, WORD Class,
              const std::wstring& Title) {
        AlignDword();
        Dword(Style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        for (short V : {X, Y, W, H}) Word(static_cast<WORD>(V));
        Word(Id);
        Word(0xFFFF);
        Word(Class);
        Text(Title);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

private:
    std::vector<WORD> FWords;
};

struct DialogState {
    std::wstring Value;
    bool Accepted = false;
};

INT_PTR CALLBACK DialogProc(HWND Dialog, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(Dialog, DWLP_USER, LParam);
            auto* State = reinterpret_cast<DialogState*>(LParam);
            const HWND Edit = GetDlgItem(Dialog, NameDialogEdit);
            // The limit binds typing; a longer preset value stays whole.
            SendMessageW(Edit, EM_SETLIMITTEXT, 255, 0);
            SetWindowTextW(Edit, State->Value.c_str());
            SendMessageW(Edit, EM_SETSEL, 0, -1);
            SetFocus(Edit);
            return FALSE;
        }
        case WM_COMMAND: {
            auto* State = reinterpret_cast<DialogState*>(GetWindowLongPtrW(Dialog, DWLP_USER));
            if (LOWORD(WParam) == IDOK) {
                State->Value = WideWindowText(GetDlgItem(Dialog, NameDialogEdit));
                State->Accepted = true;
                EndDialog(Dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(WParam) == IDCANCEL) {
                EndDialog(Dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

bool ShowNameDialog(HWND Owner, const std::string& Caption, const std::string& Prompt, std::string& Value) {
    Template T;
    // The class library's dialog: 180 dialog units wide, the prompt above the edit, the buttons
    // centred below it.
    T.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    T.Dword(0);
    T.Word(4);  // controls
    for (short V : {0, 0, 180, 63}) T.Word(static_cast<WORD>(V));
    T.Word(0);  // no menu
    T.Word(0);  // the dialog class
    T.Text(Wide(Caption));
    T.Word(8);
    T.Text(L"MS Shell Dlg");
    T.Item(SS_LEFTNOWORDWRAP, 8, 8, 164, 8, NameDialogPrompt, 0x82, Wide(Prompt));
    T.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 19, 164, 12, NameDialogEdit, 0x81, L"");
    T.Item(WS_TABSTOP | BS_DEFPUSHBUTTON, 38, 41, 50, 14, IDOK, 0x80, L"OK");
    T.Item(WS_TABSTOP | BS_PUSHBUTTON, 92, 41, 50, 14, IDCANCEL, 0x80, L"Cancel");
    DialogState State{Wide(Value)};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), T.Data(), Owner, &DialogProc,
                            reinterpret_cast<LPARAM>(&State));
    if (!State.Accepted) return false;
    Value = Narrow(State.Value);
    return true;
}

}  // namespace win32ui
