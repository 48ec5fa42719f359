/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and compares texts by the code page's own
 * case folding. The conversions work one code point at a time: ToUnicode or DecodeUtf8 yields it,
 * and AppendUtf8, FromUnicode or a cast to UTF-16 writes it. Both directions of the code page
 * share HighTable, so a byte turned into Unicode comes back as the same byte. Malformed or
 * unmappable input does not stop a conversion; a substitute character takes its place and the loop
 * goes on.
 */
#include "platform/Cp1252.h"

#include <cstdint>

namespace platform {

namespace {

// Code points of the bytes 0x80-0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same value, as the Windows conversion functions do.
constexpr char16_t HighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80-0x9F a byte equals its code point, so 0xE9 stays 0xE9 while 0x80 reads entry 0,
// 0x20AC. The parameter is unsigned because a negative char would miss the range test.
char32_t ToUnicode(unsigned char B) {
    return B >= 0x80 && B <= 0x9F ? HighTable[B - 0x80] : B;
}

// The byte for a code point, or '?' when the code page has none.
char FromUnicode(char32_t C) {
    // 0x80-0x9F must go through the table: 0x81 is found at index 1 and keeps its value, but 0x80
    // is in no entry and ends as '?'.
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<char>(C);
    for (int I = 0; I < 32; ++I)
        if (HighTable[I] == C) return static_cast<char>(0x80 + I);
    return '?';
}

// Continuation bytes carry six bits each and the lead byte the rest: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// Decodes one well-formed sequence at Pos (no overlong forms, no surrogates, nothing above
// U+10FFFF); returns its length, or 0 when the byte at Pos does not start one.
std::size_t DecodeUtf8(const std::string& S, std::size_t Pos, char32_t& C) {
    const auto B0 = static_cast<unsigned char>(S[Pos]);
    if (B0 < 0x80) {
        C = B0;
        return 1;
    }
    std::size_t Len;
    char32_t Min;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, and leads above
    // 0xF4 would exceed U+10FFFF.
    if (B0 >= 0xC2 && B0 <= 0xDF) {
        Len = 2, Min = 0x80, C = B0 & 0x1F;
    } else if (B0 >= 0xE0 && B0 <= 0xEF) {
        Len = 3, Min = 0x800, C = B0 & 0x0F;
    } else if (B0 >= 0xF0 && B0 <= 0xF4) {
        Len = 4, Min = 0x10000, C = B0 & 0x07;
    } else {
        return 0;
    }
    // Must precede the loop, which reads up to S[Pos + Len - 1].
    if (Pos + Len > S.size()) return 0;
    for (std::size_t I = 1; I < Len; ++I) {
        const auto B = static_cast<unsigned char>(S[Pos + I]);
        if ((B & 0xC0) != 0x80) return 0;
        C = (C << 6) | (B & 0x3F);
    }
    // Min catches the overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800.
    if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return 0;
    return Len;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (char Ch : Text) AppendUtf8(Out, ToUnicode(static_cast<unsigned char>(Ch)));
    return Out;
}

std::string Utf8ToCp1252(const std::string& Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t Pos = 0; Pos < Text.size();) {
        char32_t C;
        const std::size_t Len = DecodeUtf8(Text, Pos, C);
        if (Len == 0) {
            Out += '?';
            ++Pos;
        } else {
            Out += FromUnicode(C);
            Pos += Len;
        }
    }
    return Out;
}

std::u16string Utf8ToUtf16(const std::string& Text) {
    std::u16string Out;
    Out.reserve(Text.size());
    for (std::size_t Pos = 0; Pos < Text.size();) {
        char32_t C;
        const std::size_t Len = DecodeUtf8(Text, Pos, C);
        if (Len == 0) {
            Out += u'\uFFFD';
            ++Pos;
            continue;
        }
        Pos += Len;
        if (C >= 0x10000) {
            // The subtraction leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, then
            // D83D DE00.
            C -= 0x10000;
            Out += static_cast<char16_t>(0xD800 + (C >> 10));
            Out += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
        } else {
            Out += static_cast<char16_t>(C);
        }
    }
    return Out;
}

std::u16string Cp1252ToUtf16(const std::string& Text) {
    std::u16string Out;
    Out.reserve(Text.size());
    for (char Ch : Text) Out += static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(Ch)));
    return Out;
}

std::string Utf16ToCp1252(const std::u16string& Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char16_t C = Text[I];
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
            Text[I + 1] <= 0xDFFF)
            ++I;  // a character beyond the BMP is never in the code page: one '?' for the pair
        // After a skipped pair C still holds the high surrogate, which is not in the table and so
        // gives the '?'.
        Out += FromUnicode(C);
    }
    return Out;
}

char Cp1252Upper(char Ch) {
    const auto B = static_cast<unsigned char>(Ch);
    if (B >= 'a' && B <= 'z') return static_cast<char>(B - 0x20);
    // 0xF7 is the division sign; shifted like a letter it would become 0xD7, the multiplication
    // sign.
    if (B >= 0xE0 && B <= 0xFE && B != 0xF7) return static_cast<char>(B - 0x20);
    switch (B) {
        case 0x9A:
            return '\x8A';
        case 0x9C:
            return '\x8C';
        case 0x9E:
            return '\x8E';
        case 0xFF:
            return '\x9F';
        default:
            return Ch;
    }
}

bool SameText(const std::string& A, const std::string& B) {
    // Folding maps one byte to one byte, so texts of different length cannot match.
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Cp1252Upper(A[I]) != Cp1252Upper(B[I])) return false;
    return true;
}

}  // namespace platform
