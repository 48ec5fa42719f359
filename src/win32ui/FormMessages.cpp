// The window's messages: the notifications its controls send it and the window procedure.
#include "win32ui/FormWindow.h"

#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

// Messages -------------------------------------------------------------------------------------------

bool FormWindow::ChildNotification(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    // Finds the control a message comes from and hands the message to its mirror. False means that
    // Proc goes on with it: for other messages, for windows without a mirror, and where the mirror
    // declines. A menu command has an LParam of 0 and so no child.
    HWND Child = nullptr;
    switch (Msg) {
        case WM_COMMAND:
            Child = reinterpret_cast<HWND>(LParam);
            break;
        case WM_NOTIFY:
            Child = reinterpret_cast<const NMHDR*>(LParam)->hwndFrom;
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            Child = reinterpret_cast<HWND>(LParam);
            break;
        case WM_DRAWITEM:
            Child = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam)->hwndItem;
            break;
        default:
            return false;
    }
    ControlMirror* M = Child ? MirrorOfWindow(Child) : nullptr;
    return M && M->OnNotify(Msg, WParam, LParam, Result);
}

// Ties the window to its FormWindow. The pointer given to CreateWindowExW arrives with WM_NCCREATE
// and is kept in the window's user data. Messages that come earlier, such as the first
// WM_GETMINMAXINFO, find no pointer and get the default handling.
LRESULT CALLBACK FormWindow::StaticProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    FormWindow* View;
    if (Msg == WM_NCCREATE) {
        View = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(View));
        // Set here because further messages arrive before CreateWindowExW returns and the
        // constructor can store the handle.
        View->FHandle = Window;
    } else {
        View = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    }
    if (!View || View->FHandle != Window) return DefWindowProcW(Window, Msg, WParam, LParam);
    // An exception must not travel through the system's code that called this procedure, so it
    // ends here and the message gets the default handling.
    try {
        return View->Proc(Msg, WParam, LParam);
    } catch (...) {
        return DefWindowProcW(Window, Msg, WParam, LParam);
    }
}

LRESULT FormWindow::Proc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    LRESULT Result = 0;
    // Once detached, the window can still receive messages until it is destroyed, but they must no
    // longer reach the model; hence the FDetached tests throughout.
    if (!FDetached && ChildNotification(Msg, WParam, LParam, Result)) return Result;
    switch (Msg) {
        case WM_APP_FLUSH:
            // Cleared before the flush, so that later changes can post a new message.
            FFlushPosted = false;
            Flush();
            return 0;
        case WM_CLOSE:
            // Whether the window goes is the model's decision: the main window's close ends the program.
            if (!FDetached) User([&] { FForm.Close(); });
            // The default handling would destroy the window, so it must not see this message.
            return 0;
        case WM_ENDSESSION:
            // The system ends the session and the process with it, before the message loop could
            // end: the window goes now as at the program's end, so that the configuration file
            // is written and the packages renamed as the player left them.
            if (WParam && !FDetached) {
                User([&] { FForm.Close(); });
                vcl::DispatchUserAction([&] { FForm.DoDestroy(); });
            }
            return 0;
        case WM_ERASEBKGND: {
            RECT R;
            GetClientRect(FHandle, &R);
            FillRect(reinterpret_cast<HDC>(WParam), &R, BrushFor(FForm.Color()));
            // A nonzero result tells the system that the background is done.
            return 1;
        }
        case WM_SIZE:
            // Size changes made by the view itself and those before the first showing are not the
            // user's and stay out of the model.
            if (FDetached || Syncing() || !FShown) break;
            if (WParam == SIZE_MINIMIZED) {
                // FAppliedState is set before the model is told, so the flush at the end of User
                // finds nothing to do. A minimised window has no client area worth reporting, so
                // ClientResized is left out.
                FAppliedState = vcl::TWindowState::wsMinimized;
                if (FForm.WindowState() != FAppliedState) User([&] { FForm.SetWindowState(FAppliedState); });
                break;
            }
            FAppliedState =
                WParam == SIZE_MAXIMIZED ? vcl::TWindowState::wsMaximized : vcl::TWindowState::wsNormal;
            if (FForm.WindowState() != FAppliedState) User([&] { FForm.SetWindowState(FAppliedState); });
            ClientResized(LOWORD(LParam), HIWORD(LParam));
            break;
        case WM_GETMINMAXINFO: {
            if (FDetached) break;
            auto* Info = reinterpret_cast<MINMAXINFO*>(LParam);
            const vcl::TRect Min{0, 0, FForm.Constraints.MinWidth, FForm.Constraints.MinHeight};
            // Each direction is limited on its own: with a MinWidth of 300 and a MinHeight of 0
            // only x is set, and the system's minimum height remains.
            if (Min.Width > 0 || Min.Height > 0) {
                const RECT R = OuterRectOf(Min);
                if (Min.Width > 0) Info->ptMinTrackSize.x = R.right - R.left;
                if (Min.Height > 0) Info->ptMinTrackSize.y = R.bottom - R.top;
            }
            return 0;
        }
        case WM_DPICHANGED:
            if (!FDetached) Rescale(HIWORD(WParam), reinterpret_cast<const RECT*>(LParam));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(WParam) != WA_INACTIVE && !FDetached) {
                if (!Syncing()) RestoreFocus();
                // The default handling would put the focus on the form itself, so it is skipped on
                // activation.
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (!FDetached && !Syncing()) RestoreFocus();
            return 0;
        case WM_TIMER: {
            auto It = FTimers.find(WParam);
            // A tick that falls into a synchronisation is dropped; the timer keeps running and the
            // next one counts.
            if (It == FTimers.end() || FDetached || Syncing()) break;
            vcl::TTimer& T = It->second->Timer;
            User([&] { T.Tick(); });
            return 0;
        }
        case WM_INITMENU:
            // Pending changes are applied before the menu opens, so that it shows current captions
            // and states.
            Flush();
            break;
        case WM_THEMECHANGED:
            // A handle opened under the old theme is of no more use; ButtonTheme opens a new one
            // when next asked.
            if (FButtonTheme) CloseThemeData(FButtonTheme);
            FButtonTheme = nullptr;
            FButtonThemeOpened = false;
            RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            break;
        case WM_INITMENUPOPUP: {
            // The class library clicks an item whose submenu opens.
            if (FDetached || HIWORD(LParam)) break;
            const HMENU Opened = reinterpret_cast<HMENU>(WParam);
            for (auto& [Component, M] : FMirrors) {
                auto* Item = dynamic_cast<MenuItemMirror*>(M.get());
                // Items without a parent are the roots of the menu bar and the popup menus, not
                // entries to be clicked.
                if (Item && Item->Menu() == Opened && Item->Item.Parent()) {
                    vcl::TMenuItem& I = Item->Item;
                    User([&] { I.UserClick(); });
                    // Leaves the loop at once, because the click may have run code that changed
                    // the mirrors being walked.
                    break;
                }
            }
            return 0;
        }
        case WM_COMMAND:
            // Both are zero for a menu choice; a control would send its window in LParam, and an
            // accelerator a 1 in the high word.
            if (LParam == 0 && HIWORD(WParam) == 0 && !FDetached) {
                if (vcl::TMenuItem* Item = ItemOfCommand(LOWORD(WParam))) User([&] { Item->UserClick(); });
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(FHandle, Msg, WParam, LParam);
}

}  // namespace win32ui
