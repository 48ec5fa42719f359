/*
 * Carries text between the model's bytes and the UTF-16 of the Windows calls, and evens out line
 * ends. Window text is read wide first and narrowed after, while line ends are settled on the
 * bytes before widening. Nothing is kept between calls.
 */
#include "win32ui/Text.h"

#include "platform/Cp1252.h"
#include "win32ui/Win32Api.h"

namespace win32ui {

std::wstring Wide(const std::string& Text) {
    const std::u16string U = platform::Cp1252ToUtf16(Text);
    return std::wstring(U.begin(), U.end());
}

std::string Narrow(const wchar_t* Text, std::size_t Length) {
    return platform::Utf16ToCp1252(std::u16string(Text, Text + Length));
}

std::string Narrow(const std::wstring& Text) {
    return Narrow(Text.data(), Text.size());
}

std::wstring WideWindowText(void* Window) {
    const HWND W = static_cast<HWND>(Window);
    const int N = GetWindowTextLengthW(W);
    // One more than the length, since GetWindowTextW counts the terminating null in its limit; the
    // resize then cuts to what was really copied, empty on failure.
    std::wstring Text(static_cast<std::size_t>(N) + 1, L'\0');
    const int Got = GetWindowTextW(W, Text.data(), N + 1);
    Text.resize(static_cast<std::size_t>(Got > 0 ? Got : 0));
    return Text;
}

std::string WindowText(void* Window) {
    return Narrow(WideWindowText(Window));
}

std::wstring WideLines(const std::string& Text) {
    std::string Lines;
    Lines.reserve(Text.size() + 16);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        // A CR LF pair counts as one break, so "a\r\n\rb" gives two breaks, not three.
        if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') {
            Lines += "\r\n";
            ++I;
        } else if (C == '\r' || C == '\n') {
            Lines += "\r\n";
        } else {
            Lines += C;
        }
    }
    return Wide(Lines);
}

bool ModelChar(wchar_t Typed, char& Ch) {
    const std::string S = Narrow(&Typed, 1);
    // A "?" that was not typed as one marks a character without a Windows-1252 byte.
    const bool Unmapped = S == "?" && Typed != L'?';
    if (S.size() != 1 || Unmapped || static_cast<unsigned char>(S[0]) < 0x20 || S[0] == 0x7F) return false;
    Ch = S[0];
    return true;
}

std::string WithCrLf(const std::string& Text) {
    std::string Out;
    Out.reserve(Text.size() + 16);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // Looks back in the input, not the output; a lone CR stays as it is, unlike in WideLines.
        if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) Out += '\r';
        Out += Text[I];
    }
    return Out;
}

}  // namespace win32ui
