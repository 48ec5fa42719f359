// The keyboard as Windows users know it: Tab and Shift+Tab through the window description's
// order, Alt with an underlined letter, Ctrl+Tab between pages, the arrow keys within a group of
// radio buttons, Shift+F10 and the Menu key for a control's popup menu; every other key goes to the
// model's focused control (its menus' shortcuts, Return on a button). A key no control uses moves
// no focus.
#include <algorithm>

#include "win32ui/FormWindow.h"
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

template <class T>
T* As(vcl::TControl* C) {
    return dynamic_cast<T*>(C);
}

bool Reachable(const vcl::TControl* C) {
    return C && C->Showing() && C->EffectivelyEnabled();
}

// The radio buttons sharing a parent form one group; Tab reaches the checked one (or the first).
bool RadioTabStop(vcl::TRadioButton* R, const vcl::TWinControl* Focused) {
    if (R == Focused || R->Checked()) return true;
    bool AnyChecked = false;
    vcl::TRadioButton* First = nullptr;
    for (vcl::TControl* C : R->Parent()->Controls()) {
        auto* Other = As<vcl::TRadioButton>(C);
        if (!Other || !Reachable(Other)) continue;
        if (!First) First = Other;
        AnyChecked = AnyChecked || Other->Checked() || Other == Focused;
    }
    return !AnyChecked && First == R;
}

bool TakesFocus(vcl::TWinControl* W) {
    return As<vcl::TButton>(W) || As<vcl::TCustomCheck>(W) || As<vcl::TCustomEdit>(W) ||
           As<vcl::TCustomListBox>(W) || As<vcl::TComboBox>(W) || As<vcl::TPageControl>(W);
}

void CollectTabStops(vcl::TWinControl& Parent, const vcl::TWinControl* Focused,
                     std::vector<vcl::TWinControl*>& Out) {
    for (vcl::TControl* C : Parent.Controls()) {
        auto* W = As<vcl::TWinControl>(C);
        if (!W || !W->Visible() || !W->Enabled()) continue;
        if (auto* Pages = As<vcl::TPageControl>(W)) {
            Out.push_back(Pages);
            if (vcl::TTabSheet* Page = Pages->ActivePage()) CollectTabStops(*Page, Focused, Out);
            continue;
        }
        if (As<vcl::TTabSheet>(W)) continue;  // only the front page, through its page control
        if (auto* R = As<vcl::TRadioButton>(W)) {
            if (RadioTabStop(R, Focused)) Out.push_back(R);
        } else if (TakesFocus(W)) {
            Out.push_back(W);
        }
        CollectTabStops(*W, Focused, Out);
    }
}

// A character of the model's code page typed as a mnemonic, upper-cased as captions compare.
char KeyOfChar(wchar_t Ch) {
    const std::string S = Narrow(&Ch, 1);
    if (S.size() != 1 || (S[0] == '?' && Ch != L'?')) return 0;
    return vcl::HotKeyOf(std::string("&") + S[0]);
}

void CollectAll(vcl::TWinControl& Parent, std::vector<vcl::TControl*>& Out) {
    for (vcl::TControl* C : Parent.Controls()) {
        Out.push_back(C);
        if (auto* W = As<vcl::TWinControl>(C)) CollectAll(*W, Out);
    }
}

}  // namespace

vcl::TWinControl* FormWindow::FocusedControl() const {
    ControlMirror* M = MirrorOfWindow(GetFocus());
    return M ? As<vcl::TWinControl>(&M->Control) : nullptr;
}

std::vector<vcl::TWinControl*> FormWindow::TabStops() const {
    std::vector<vcl::TWinControl*> Stops;
    CollectTabStops(FForm, FocusedControl(), Stops);
    Stops.erase(std::remove_if(Stops.begin(), Stops.end(),
                               [this](vcl::TWinControl* W) { return !W->CanFocus() || !HandleOf(*W); }),
                Stops.end());
    return Stops;
}

void FormWindow::FocusControl(vcl::TWinControl* Control, bool SelectAll) {
    if (!Control) return;
    User([&] { Control->UserFocus(); });
    const HWND W = HandleOf(*Control);
    if (W && !HoldsFocus(*Control, GetFocus())) SetFocus(W);
    // Entering an edit from the keyboard selects its whole text, as in the platform's dialogs.
    if (SelectAll && As<vcl::TCustomEdit>(Control)) SendMessageW(W, EM_SETSEL, 0, -1);
    if (SelectAll && As<vcl::TComboBox>(Control)) SendMessageW(W, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

bool FormWindow::TabKey(bool Backward) {
    const std::vector<vcl::TWinControl*> Stops = TabStops();
    if (Stops.empty()) return true;
    const auto It = std::find(Stops.begin(), Stops.end(), FocusedControl());
    const int N = static_cast<int>(Stops.size());
    int I = It == Stops.end() ? (Backward ? 0 : -1) : static_cast<int>(It - Stops.begin());
    I = ((Backward ? I - 1 : I + 1) % N + N) % N;
    FocusControl(Stops[static_cast<std::size_t>(I)], true);
    return true;
}

bool FormWindow::CtrlTabKey(bool Backward) {
    vcl::TWinControl* Focused = FocusedControl();
    vcl::TPageControl* Pages = nullptr;
    for (vcl::TControl* C = Focused; C && !Pages; C = C->Parent()) Pages = As<vcl::TPageControl>(C);
    if (!Pages || Pages->PageCount() < 2 || !Reachable(Pages)) return true;
    const bool InPage = Focused != Pages;
    const int N = Pages->PageCount();
    const int Old = Pages->ActivePageIndex();
    const int Next = ((Backward ? Old - 1 : Old + 1) % N + N) % N;
    User([&] { Pages->UserSelectPage(Next); });
    // The focus was on a page that went behind: the page control takes it.
    if (InPage && Pages->ActivePageIndex() != Old) FocusControl(Pages, false);
    return true;
}

bool FormWindow::PopupKey() {
    vcl::TWinControl* C = FocusedControl();
    if (!Reachable(C) || !C->PopupMenu()) return false;
    auto* M = dynamic_cast<ControlMirror*>(MirrorOf(C));
    if (!M) return false;
    ShowPopup(*C->PopupMenu(), M->PopupPoint());
    return true;
}

bool FormWindow::ArrowOnRadio(UINT Vk) {
    auto* Radio = As<vcl::TRadioButton>(FocusedControl());
    if (!Radio || !Radio->Parent()) return false;
    std::vector<vcl::TRadioButton*> Group;
    for (vcl::TControl* C : Radio->Parent()->Controls())
        if (auto* R = As<vcl::TRadioButton>(C); R && Reachable(R)) Group.push_back(R);
    const auto It = std::find(Group.begin(), Group.end(), Radio);
    if (It == Group.end() || Group.size() < 2) return true;
    const int N = static_cast<int>(Group.size());
    const int Step = Vk == VK_UP || Vk == VK_LEFT ? -1 : 1;
    vcl::TRadioButton* Next = Group[static_cast<std::size_t>(((It - Group.begin()) + Step + N) % N)];
    FocusControl(Next, false);
    User([&] { Next->UserClick(); });
    return true;
}

// Alt and an underlined letter: a button is clicked, a check box or radio button takes the focus
// and is clicked, a group box or panel gives the focus to its first control, a page comes to
// the front. Letters no control claims go on to the menu bar.
bool FormWindow::Mnemonic(wchar_t Ch) {
    const char Key = KeyOfChar(Ch);
    if (!Key) return false;
    std::vector<vcl::TControl*> All;
    CollectAll(FForm, All);
    const auto From = std::find(All.begin(), All.end(), FocusedControl());
    std::rotate(All.begin(), From == All.end() ? All.begin() : From + 1, All.end());
    for (vcl::TControl* C : All) {
        if (!Reachable(C) || vcl::HotKeyOf(C->Caption()) != Key) continue;
        if (auto* Sheet = As<vcl::TTabSheet>(C)) {
            vcl::TPageControl* Pages = Sheet->PageControl();
            if (!Pages || !Reachable(Pages)) continue;
            const int Index = Sheet->PageIndex();
            User([&] { Pages->UserSelectPage(Index); });
            FocusControl(Pages, false);
        } else if (auto* Button = As<vcl::TButton>(C)) {
            User([&] { Button->UserClick(); });
        } else if (auto* Check = As<vcl::TCustomCheck>(C)) {
            FocusControl(Check, false);
            User([&] { Check->UserClick(); });
        } else if (auto* Container = As<vcl::TWinControl>(C);
                   Container && (As<vcl::TGroupBox>(C) || As<vcl::TPanel>(C))) {
            std::vector<vcl::TWinControl*> Inside;
            CollectTabStops(*Container, FocusedControl(), Inside);
            if (Inside.empty()) continue;
            FocusControl(Inside.front(), true);
        } else {
            continue;  // a label leads nowhere: the class library's has no control to focus here
        }
        ShowKeyboardCues(true);
        return true;
    }
    return false;
}

bool FormWindow::PreTranslate(MSG& M) {
    if (FDetached || !FHandle || !M.hwnd || (M.hwnd != FHandle && !IsChild(FHandle, M.hwnd))) return false;
    switch (M.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const UINT Vk = static_cast<UINT>(M.wParam);
            const bool Shift = GetKeyState(VK_SHIFT) < 0;
            const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
            const bool Alt = (M.lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0;
            bool Taken = false;
            if (Vk == VK_MENU) {
                ShowKeyboardCues(true);
                return false;
            }
            if (Vk == VK_TAB && !Alt) {
                Taken = Ctrl ? CtrlTabKey(Shift) : TabKey(Shift);
                if (Taken) ShowKeyboardCues(false);
            } else if (Vk != VK_SHIFT && Vk != VK_CONTROL) {
                const vcl::TShortCut Short =
                    Vk | (Shift ? vcl::scShift : 0) | (Ctrl ? vcl::scCtrl : 0) | (Alt ? vcl::scAlt : 0);
                // Only the focused control takes keys: the menus' shortcuts first, then its own
                // reaction (Return on a button).
                ControlMirror* Target = MirrorOfWindow(M.hwnd);
                if (auto* Control = Target ? As<vcl::TWinControl>(&Target->Control) : nullptr)
                    User([&] { Taken = FForm.UserKeyDown(*Control, Short); });
                if (!Taken && vcl::IsContextMenuKey(Short)) Taken = PopupKey();
                // Its release would ask for the popup once more.
                if (Vk == VK_APPS) Taken = true;
                const bool Arrow = Vk == VK_UP || Vk == VK_DOWN || Vk == VK_LEFT || Vk == VK_RIGHT;
                if (!Taken && !Alt && !Ctrl && Arrow) Taken = ArrowOnRadio(Vk);
                if (Taken && Arrow) ShowKeyboardCues(false);
            }
            if (Taken) FSwallowKeyUp = Vk;
            return Taken;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (FSwallowKeyUp && M.wParam == FSwallowKeyUp) {
                FSwallowKeyUp = 0;
                return true;
            }
            return M.wParam == VK_APPS;
        case WM_SYSCHAR:
            return Mnemonic(static_cast<wchar_t>(M.wParam));
        default:
            return false;
    }
}

}  // namespace win32ui
