/*
 * Line ends are converted on the single-byte text, before ToQt or after FromQt, so the character
 * mapping stays in those two functions alone.
 */
#include "qt/QtText.h"

#include "platform/Cp1252.h"

namespace qtfront {

QString ToQt(const std::string& Text) {
    const std::u16string U = platform::Cp1252ToUtf16(Text);
    return QString::fromUtf16(U.data(), static_cast<qsizetype>(U.size()));
}

std::string FromQt(const QString& Text) {
    return platform::Utf16ToCp1252(std::u16string(reinterpret_cast<const char16_t*>(Text.utf16()),
                                                  static_cast<std::size_t>(Text.size())));
}

QString ToQtLines(const std::string& Text, bool BareCrBreaks) {
    std::string S;
    S.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const bool CrLf = I + 1 < Text.size() && Text[I + 1] == '\n';
        // With BareCrBreaks off, "a\rb\r\n" becomes "a\rb\n": the lone CR is copied, while the
        // pair shrinks to one LF.
        if (Text[I] == '\r' && (CrLf || BareCrBreaks)) {
            S += '\n';
            if (CrLf) ++I;
        } else {
            S += Text[I];
        }
    }
    return ToQt(S);
}

std::string FromQtLines(const QString& Text) {
    return WithCrLf(FromQt(Text));
}

std::string WithCrLf(const std::string& Text) {
    std::string S;
    S.reserve(Text.size() + Text.size() / 16);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // Looking back at the source leaves existing pairs alone, so a second pass changes
        // nothing: "a\nb\r\n" gives "a\r\nb\r\n".
        if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) S += '\r';
        S += Text[I];
    }
    return S;
}

}  // namespace qtfront
