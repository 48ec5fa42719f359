// The start panel's two pictures, drawn with GDI rather than loaded, so that the program carries
// no image files: a sword laid across a shield for the game, a wrench and a hammer crossed for the
// tool kit. Each is a 32 x 32 drawing; it is drawn four times larger and averaged down to the size
// asked for, which gives smooth edges at any scale.
#include "win32ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vcl/FrontEnd.h"

namespace win32ui {

namespace {

constexpr int Oversampling = 4;
constexpr double Pi = 3.14159265358979323846;

struct Point {
    double X, Y;
};
using Shape = std::vector<Point>;

// Drawing coordinates (the 32 x 32 square, moved and turned) onto the oversampled bitmap.
class Painter {
public:
    // A drawing of 32 x 32 onto Width x Height pixels, stretched where the two differ in shape, as
    // the class library stretches a picture.
    Painter(HDC Dc, int Width, int Height) : FDc(Dc), FScaleX(Width / 32.0), FScaleY(Height / 32.0) {}

    // Later shapes are turned by Degrees around the drawing's point (X, Y), as a pen is turned.
    void Place(double X, double Y, double Degrees) {
        FOriginX = X;
        FOriginY = Y;
        FCos = std::cos(Degrees * Pi / 180);
        FSin = std::sin(Degrees * Pi / 180);
    }
    void Reset() { Place(0, 0, 0); }

    // A filled shape with an outline of Width drawing pixels (none for 0).
    void Fill(const Shape& S, COLORREF Color, COLORREF Outline = 0, double Width = 0) {
        std::vector<POINT> P = Map(S);
        const HBRUSH Brush = CreateSolidBrush(Color);
        const HPEN Pen = Width > 0 ? MakePen(Outline, Width) : static_cast<HPEN>(GetStockObject(NULL_PEN));
        const HGDIOBJ OldBrush = SelectObject(FDc, Brush);
        const HGDIOBJ OldPen = SelectObject(FDc, Pen);
        Polygon(FDc, P.data(), static_cast<int>(P.size()));
        SelectObject(FDc, OldPen);
        SelectObject(FDc, OldBrush);
        DeleteObject(Brush);
        if (Width > 0) DeleteObject(Pen);
    }

    // A straight stroke with flat ends.
    void Line(Point A, Point B, COLORREF Color, double Width) {
        const double DX = B.X - A.X, DY = B.Y - A.Y;
        const double L = std::hypot(DX, DY);
        if (L <= 0) return;
        const double NX = -DY / L * Width / 2, NY = DX / L * Width / 2;
        Fill({{A.X + NX, A.Y + NY}, {B.X + NX, B.Y + NY}, {B.X - NX, B.Y - NY}, {A.X - NX, A.Y - NY}}, Color);
    }

private:
    HPEN MakePen(COLORREF Color, double Width) const {
        LOGBRUSH B{BS_SOLID, Color, 0};
        const DWORD W = static_cast<DWORD>(std::max(1.0, std::round(Width * (FScaleX + FScaleY) / 2)));
        return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, W, &B, 0, nullptr);
    }
    std::vector<POINT> Map(const Shape& S) const {
        std::vector<POINT> Out;
        Out.reserve(S.size());
        for (const Point& P : S) {
            const double X = FOriginX + P.X * FCos - P.Y * FSin;
            const double Y = FOriginY + P.X * FSin + P.Y * FCos;
            Out.push_back(
                {static_cast<LONG>(std::lround(X * FScaleX)), static_cast<LONG>(std::lround(Y * FScaleY))});
        }
        return Out;
    }
    HDC FDc;
    double FScaleX, FScaleY;
    double FOriginX = 0, FOriginY = 0, FCos = 1, FSin = 0;
};

Shape Rect(double X, double Y, double W, double H) {
    return {{X, Y}, {X + W, Y}, {X + W, Y + H}, {X, Y + H}};
}

Shape Arc(double CX, double CY, double R, double From, double To, int Steps) {
    Shape S;
    for (int I = 0; I <= Steps; ++I) {
        const double A = (From + (To - From) * I / Steps) * Pi / 180;
        S.push_back({CX + R * std::cos(A), CY + R * std::sin(A)});
    }
    return S;
}

Shape Circle(double CX, double CY, double R) {
    Shape S = Arc(CX, CY, R, 0, 360, 32);
    S.pop_back();
    return S;
}

Shape RoundedRect(double X, double Y, double W, double H, double R) {
    Shape S;
    const auto Corner = [&](double CX, double CY, double From) {
        const Shape A = Arc(CX, CY, R, From, From + 90, 6);
        S.insert(S.end(), A.begin(), A.end());
    };
    Corner(X + W - R, Y + R, -90);
    Corner(X + W - R, Y + H - R, 0);
    Corner(X + R, Y + H - R, 90);
    Corner(X + R, Y + R, 180);
    return S;
}

void Curve(Shape& S, Point A, Point B, Point C, Point D) {
    for (int I = 1; I <= 10; ++I) {
        const double T = I / 10.0, U = 1 - T;
        S.push_back({U * U * U * A.X + 3 * U * U * T * B.X + 3 * U * T * T * C.X + T * T * T * D.X,
                     U * U * U * A.Y + 3 * U * U * T * B.Y + 3 * U * T * T * C.Y + T * T * T * D.Y});
    }
}

void DrawSwordAndShield(Painter& G) {
    // The sword, point to the top right.
    G.Place(16, 16, 45);
    const COLORREF Edge = RGB(60, 60, 70);
    G.Fill({{0, -19}, {2.2, -15}, {2.2, 8}, {-2.2, 8}, {-2.2, -15}}, RGB(210, 215, 225), Edge, 1);
    G.Fill(Rect(-6.5, 8, 13, 2.5), RGB(170, 120, 40), Edge, 1);  // cross guard
    G.Fill(Rect(-1.4, 10.5, 2.8, 5), RGB(95, 60, 25), Edge, 1);  // grip
    G.Fill(Circle(0, 16.6, 1.8), RGB(220, 180, 60), Edge, 1);    // pommel

    // A heater shield with a cross, over the sword.
    G.Reset();
    Shape Shield{{9, 8}, {23, 8}, {23, 15}};
    Curve(Shield, {23, 15}, {23, 20}, {20, 23}, {16, 25});
    Curve(Shield, {16, 25}, {12, 23}, {9, 20}, {9, 15});
    G.Fill(Shield, RGB(165, 25, 30), RGB(110, 80, 20), 1.4);
    const COLORREF Gold = RGB(240, 200, 70);
    G.Line({16, 9.5}, {16, 23}, Gold, 2.2);
    G.Line({10.2, 14}, {21.8, 14}, Gold, 2.2);
}

void DrawWrenchAndHammer(Painter& G, COLORREF Background) {
    // The hammer: handle from the bottom left to the top right, its head across the top.
    G.Place(16, 16, 45);
    G.Fill(RoundedRect(-1.8, -9, 3.6, 23, 1.2), RGB(170, 115, 55), RGB(80, 50, 20), 1);
    G.Fill(Rect(-7.5, -14, 15, 6), RGB(120, 125, 140), RGB(40, 40, 50), 1);
    G.Fill(Rect(-9.5, -13, 2, 4), RGB(90, 95, 110), RGB(40, 40, 50), 1);

    // The wrench: shaft from the bottom right to the top left, an open jaw at its top. The outline
    // is drawn under both parts and the parts filled over it, so that only the outer edge shows.
    G.Place(16, 16, -45);
    const COLORREF Steel = RGB(185, 195, 210), Edge = RGB(40, 45, 60);
    const Shape Shaft = RoundedRect(-2.2, -8, 4.4, 22, 2);
    const Shape Head = Circle(0, -10, 6);
    G.Fill(Shaft, Steel, Edge, 2);
    G.Fill(Head, Steel, Edge, 2);
    G.Fill(Shaft, Steel);
    G.Fill(Head, Steel);
    const double JawTop = -10 - std::sqrt(36 - 2.3 * 2.3);
    G.Fill(Rect(-2.3, -17, 4.6, 7.5), Background);
    G.Line({-2.3, JawTop}, {-2.3, -9.5}, Edge, 1);
    G.Line({2.3, JawTop}, {2.3, -9.5}, Edge, 1);
    G.Line({-2.8, -9.5}, {2.8, -9.5}, Edge, 1);
    G.Fill(Circle(0, 11, 1.2), Edge);
}

HBITMAP MakeDib(HDC Dc, int W, int H, std::uint32_t** Bits) {
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = -H;  // top down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* P = nullptr;
    const HBITMAP B = CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &P, nullptr, 0);
    *Bits = static_cast<std::uint32_t*>(P);
    return B;
}

}  // namespace

HBITMAP RenderPicture(const std::string& Name, int Width, int Height, COLORREF Background) {
    if (Width <= 0 || Height <= 0) return nullptr;
    const int BigW = Width * Oversampling, BigH = Height * Oversampling;
    HDC Screen = GetDC(nullptr);
    HDC Dc = CreateCompatibleDC(Screen);
    ReleaseDC(nullptr, Screen);
    std::uint32_t* Big = nullptr;
    const HBITMAP BigBitmap = MakeDib(Dc, BigW, BigH, &Big);
    if (!BigBitmap) {
        DeleteDC(Dc);
        return nullptr;
    }
    const HGDIOBJ Old = SelectObject(Dc, BigBitmap);
    const HBRUSH Back = CreateSolidBrush(Background);
    const RECT All{0, 0, BigW, BigH};
    FillRect(Dc, &All, Back);
    DeleteObject(Back);
    SetPolyFillMode(Dc, WINDING);
    Painter G(Dc, BigW, BigH);
    if (vcl::PictureKindOf(Name) == vcl::TPictureKind::pkStartToolKit)
        DrawWrenchAndHammer(G, Background);
    else
        DrawSwordAndShield(G);
    GdiFlush();
    SelectObject(Dc, Old);

    std::uint32_t* Small = nullptr;
    const HBITMAP Picture = MakeDib(Dc, Width, Height, &Small);
    if (Picture) {
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) {
                unsigned R = 0, Gr = 0, B = 0;
                for (int SY = 0; SY < Oversampling; ++SY)
                    for (int SX = 0; SX < Oversampling; ++SX) {
                        const std::uint32_t P = Big[(Y * Oversampling + SY) * BigW + X * Oversampling + SX];
                        B += P & 0xFF;
                        Gr += (P >> 8) & 0xFF;
                        R += (P >> 16) & 0xFF;
                    }
                constexpr unsigned N = Oversampling * Oversampling;
                Small[Y * Width + X] = ((R + N / 2) / N) << 16 | ((Gr + N / 2) / N) << 8 | ((B + N / 2) / N);
            }
    }
    DeleteObject(BigBitmap);
    DeleteDC(Dc);
    return Picture;
}

}  // namespace win32ui
