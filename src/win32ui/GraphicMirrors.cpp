// The controls the class library draws on their parent: the splitter, the pictures and the gauge.
// Here each is a small window of our own, painted as the class library paints it.
#include <algorithm>

#include "win32ui/Mirrors.h"
#include "win32ui/Pictures.h"
#include "win32ui/Text.h"

namespace win32ui {

// Splitter -----------------------------------------------------------------------------------------

SplitterMirror::SplitterMirror(FormWindow& View, vcl::TSplitter& Splitter) : ControlMirror(View, Splitter) {}

SplitterMirror::~SplitterMirror() = default;

HWND SplitterMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, 0);
}

void SplitterMirror::Paint(HDC Dc, const RECT& Client) {
    RECT R = Client;
    DrawEdge(Dc, &R, BDR_RAISEDINNER, BF_RECT);
}

// FDrag doubles as the drag state: it is set by the button press and cleared by the release or by
// loss of the capture. Vertical refers to the direction of the drag, so a splitter aligned to the
// top or bottom measures y and one aligned otherwise measures x.
bool SplitterMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    const vcl::TAlign A = Control.Align();
    const bool Vertical = A == vcl::TAlign::alTop || A == vcl::TAlign::alBottom;
    switch (Msg) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, Vertical ? IDC_SIZENS : IDC_SIZEWE));
            // TRUE ends the cursor handling here; default processing would put the window class's
            // cursor back.
            Result = TRUE;
            return true;
        case WM_LBUTTONDOWN: {
            if (!FromUser() || !Control.EffectivelyEnabled()) break;
            FDrag = std::make_unique<vcl::TSplitterDrag>(static_cast<vcl::TSplitter&>(Control));
            POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            // Screen coordinates keep the start point fixed even if the splitter's own window
            // moves during the drag.
            ClientToScreen(Window, &P);
            FStartPos = Vertical ? P.y : P.x;
            SetCapture(Window);
            Result = 0;
            return true;
        }
        case WM_MOUSEMOVE:
            if (FDrag && GetCapture() == Window) {
                ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
                POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
                ClientToScreen(Window, &P);
                // The distance counts from the press, not from the previous move, so rounding
                // doesn't add up. It is converted to model pixels: at 144 dots per inch, 30 screen
                // pixels give 20.
                const int Delta = View.Scaling().Model((Vertical ? P.y : P.x) - FStartPos);
                vcl::TSplitterDrag* Drag = FDrag.get();
                View.User([&] { Drag->MoveTo(Delta); });
                Result = 0;
                return true;
            }
            break;
        case WM_LBUTTONUP:
            if (FDrag) {
                // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns;
                // that handler then finds no drag left to end.
                FDrag.reset();
                ReleaseCapture();
                Result = 0;
                return true;
            }
            break;
        case WM_CAPTURECHANGED:
            FDrag.reset();
            break;
        default:
            break;
    }
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

// Picture ------------------------------------------------------------------------------------------

ImageMirror::~ImageMirror() {
    if (FPicture) DeleteObject(FPicture);
}

HWND ImageMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, 0);
}

void ImageMirror::Rescaled() {
    ControlMirror::Rescaled();
    InvalidateRect(FHandle, nullptr, TRUE);
}

void ImageMirror::SyncContent() {
    // An image without a picture name is looked up by its component name. FPictureName is left
    // alone here, since Paint compares it to decide whether to render again.
    const std::string& Name = Image.Picture.empty() ? Image.Name : Image.Picture;
    if (Name != FPictureName) InvalidateRect(FHandle, nullptr, TRUE);
}

void ImageMirror::Paint(HDC Dc, const RECT& Client) {
    const std::string& Name = Image.Picture.empty() ? Image.Name : Image.Picture;
    // Unstretched, the drawing keeps its own 32 x 32 at the top left.
    const int Own = View.Scaling().Px(32);
    const SIZE Size = Image.Stretch ? SIZE{Client.right, Client.bottom} : SIZE{Own, Own};
    const COLORREF Back = View.ColorRef(Control.Parent() ? Control.Parent()->Color() : Control.Color());
    // The bitmap is kept between paints and rendered again when name, size or background differs.
    // The background counts because it is passed into the rendering, so a new parent colour needs
    // a new bitmap. After a failed rendering the null handle makes the next paint try again.
    if (!FPicture || Name != FPictureName || Size.cx != FPictureSize.cx || Size.cy != FPictureSize.cy ||
        Back != FPictureBack) {
        if (FPicture) DeleteObject(FPicture);
        FPicture = RenderPicture(Name, Size.cx, Size.cy, Back);
        FPictureName = Name;
        FPictureSize = Size;
        FPictureBack = Back;
    }
    if (!FPicture) return;
    HDC Source = CreateCompatibleDC(Dc);
    const HGDIOBJ Old = SelectObject(Source, FPicture);
    BitBlt(Dc, 0, 0, Size.cx, Size.cy, Source, 0, 0, SRCCOPY);
    // The bitmap must leave the device context, as DeleteObject fails on one that is still
    // selected.
    SelectObject(Source, Old);
    DeleteDC(Source);
}

// Gauge --------------------------------------------------------------------------------------------

HWND GaugeMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, 0);
}

// The done part in thousandths: 100 in a range of 0 to 300 gives 333. An empty or reversed range
// gives 0, which also avoids dividing by zero. The product is widened because a difference above
// about 2.1 million times 1000 would overflow an int.
int GaugeMirror::Filled() const {
    const int Range = Gauge.MaxValue() - Gauge.MinValue();
    if (Range <= 0) return 0;
    return static_cast<int>(static_cast<long long>(Gauge.Progress() - Gauge.MinValue()) * 1000 / Range);
}

// The class library's gauge shows the whole percent done, cut, not rounded.
std::wstring GaugeMirror::PercentText() const {
    // 299 of 300 gives 996 thousandths and shows 99%, so 100% appears only once the maximum is
    // reached.
    return std::to_wstring(Filled() / 10) + L"%";
}

void GaugeMirror::SyncContent() {
    const auto Now = std::make_tuple(Gauge.MinValue(), Gauge.MaxValue(), Gauge.Progress(), Gauge.ShowText,
                                     Gauge.ForeColor);
    // Repaints only when a value that affects the drawing has changed.
    if (Now == FApplied) return;
    FApplied = Now;
    InvalidateRect(FHandle, nullptr, TRUE);
}

// A sunken frame, the done part in the fore colour and the rest white; the percentage stands in
// the middle, white over the done part and in the fore colour over the rest.
void GaugeMirror::Paint(HDC Dc, const RECT& Client) {
    RECT R = Client;
    // BF_ADJUST shrinks R to the inside of the frame, so the fills and the text below leave the
    // edge intact.
    DrawEdge(Dc, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    const COLORREF Fore = View.ColorRef(Gauge.ForeColor), White = RGB(255, 255, 255);
    RECT Done = R, Rest = R;
    // MulDiv rounds: 333 thousandths of 200 pixels is 67. Rest starts at that same edge, so the
    // parts neither overlap nor leave a gap.
    Done.right = R.left + MulDiv(R.right - R.left, Filled(), 1000);
    Rest.left = Done.right;
    const HBRUSH ForeBrush = CreateSolidBrush(Fore);
    FillRect(Dc, &Done, ForeBrush);
    FillRect(Dc, &Rest, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(ForeBrush);
    if (!Gauge.ShowText) return;
    const std::wstring Text = PercentText();
    const HGDIOBJ Old = SelectObject(Dc, View.FontFor(Control.Font()));
    SetBkMode(Dc, TRANSPARENT);
    // The same text is drawn twice at the same place, clipped to one part each time, so a digit
    // lying across the boundary changes colour within itself.
    for (const auto& [Part, Color] : {std::pair{Done, White}, std::pair{Rest, Fore}}) {
        const int Save = SaveDC(Dc);
        IntersectClipRect(Dc, Part.left, Part.top, Part.right, Part.bottom);
        SetTextColor(Dc, Color);
        // Centred in the whole interior, not in the part, or the two halves would not line up.
        RECT T = R;
        DrawTextW(Dc, Text.c_str(), -1, &T, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Lifts the clipping; otherwise the second part would be intersected with the first and
        // nothing of it would show.
        RestoreDC(Dc, Save);
    }
    SelectObject(Dc, Old);
}

}  // namespace win32ui
