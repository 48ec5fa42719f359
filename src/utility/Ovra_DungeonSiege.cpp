// Block text and whole-file reading and writing.
#include "utility/Ovra_DungeonSiege.h"

#include <algorithm>

#include "platform/Platform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A zero or negative count gives an empty string; the check also keeps a negative count from
// turning into a huge size in the reserve.
std::string RepeatString(std::int32_t Count, const std::string& Text) {
    std::string Result;
    if (Count <= 0 || Text.empty()) return Result;
    Result.reserve(static_cast<std::size_t>(Count) * Text.size());
    for (std::int32_t I = 0; I < Count; ++I) Result += Text;
    return Result;
}

// Cuts the piece before the first delimiter into Head and leaves the rest in Text, so a loop can
// run until it returns false. "a,b" yields "a", then "b"; "a," yields only "a", as an empty rest
// ends the loop. Head is untouched on false, and must not own the bytes that Text views.
bool SplitFirst(std::string_view& Text, std::string_view Delimiter, std::string& Head) {
    if (Text.empty() || Delimiter.empty()) return false;
    const std::size_t At = Text.find(Delimiter);
    if (At == std::string_view::npos) {
        Head.assign(Text);
        Text = {};
    } else {
        Head.assign(Text.substr(0, At));
        Text.remove_prefix(At + Delimiter.size());
    }
    return true;
}

// Same contract on an owned string. Each cut shifts the remainder to the front, so the view
// overload suits long texts better.
bool SplitFirst(std::string& Text, const std::string& Delimiter, std::string& Head) {
    if (Text.empty() || Delimiter.empty()) return false;
    const std::size_t At = Text.find(Delimiter);
    if (At == std::string::npos) {
        Head = std::move(Text);
        Text.clear();
    } else {
        Head.assign(Text, 0, At);
        Text.erase(0, At + Delimiter.size());
    }
    return true;
}

// An empty suffix counts as no match, unlike the usual convention; FormatBlockText relies on this
// to keep spaces when its line end or indent unit is empty.
bool EndsWith(const std::string& Text, const std::string& Suffix) {
    if (Text.empty() || Suffix.empty() || Suffix.size() > Text.size()) return false;
    return Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

bool NextLine(std::string_view& Text, std::string_view& Line) {
    if (Text.empty()) return false;
    const std::size_t At = Text.find('\n');
    if (At == std::string_view::npos) {
        Line = Text;
        Text = {};
    } else {
        Line = Text.substr(0, At);
        Text.remove_prefix(At + 1);
    }
    return true;
}

namespace {

// What a character means to the layout; most mean nothing and are copied in runs, which keeps
// long texts fast.
enum CharClass : unsigned char { Plain, Space, Quote, Slash, LineEnd, Opening, Closing, Dropped };
struct ClassTable {
    CharClass T[256];
    constexpr ClassTable() : T() {
        for (int B = 0; B < 256; ++B) T[B] = Plain;
        T[static_cast<unsigned char>(' ')] = Space;
        T[static_cast<unsigned char>('"')] = Quote;
        T[static_cast<unsigned char>('/')] = Slash;
        T[static_cast<unsigned char>(';')] = LineEnd;
        T[static_cast<unsigned char>(']')] = LineEnd;
        T[static_cast<unsigned char>('{')] = Opening;
        T[static_cast<unsigned char>('}')] = Closing;
        T[static_cast<unsigned char>('\t')] = Dropped;
        T[static_cast<unsigned char>('\r')] = Dropped;
        T[static_cast<unsigned char>('\n')] = Dropped;
    }
    constexpr CharClass operator[](char C) const { return T[static_cast<unsigned char>(C)]; }
};
constexpr ClassTable Classes;

// The first character from P on that means something to the layout other than a space; End when
// there is none. Sixteen characters at a time where the processor can compare so many at once.
const char* SkipPlain(const char* P, const char* End) {
#if defined(__SSE2__)
    const __m128i Special[] = {_mm_set1_epi8('\t'), _mm_set1_epi8('\n'), _mm_set1_epi8('\r'),
                               _mm_set1_epi8('"'),  _mm_set1_epi8('/'),  _mm_set1_epi8(';'),
                               _mm_set1_epi8(']'),  _mm_set1_epi8('{'),  _mm_set1_epi8('}')};
    for (; End - P >= 16; P += 16) {
        const __m128i Chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
        __m128i Found = _mm_cmpeq_epi8(Chars, Special[0]);
        for (int I = 1; I < 9; ++I) Found = _mm_or_si128(Found, _mm_cmpeq_epi8(Chars, Special[I]));
        const unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(Found));
        if (Mask != 0) return P + __builtin_ctz(Mask);
    }
#endif
    while (P < End && Classes[*P] <= Space) ++P;
    return P;
}

bool OfLineChars(const std::string& Unit) {
    return Unit.find_first_not_of("\t\r\n") == std::string::npos;
}

// Reads the line that begins at P up to its LF or to End, as StandsAlone judges it: the end of
// the line when it stands alone, with whether it ends at a character outside quotes and comments
// (else in a comment); null when it does not.
const char* StandingLineEnd(const char* P, const char* End, bool& Terminated) {
    Terminated = false;
    if (P == End || *P == ' ' || *P == '\n') return nullptr;
    bool Quoted = false, Comment = false;
    for (;;) {
        P = SkipPlain(P, End);
        if (P == End || *P == '\n') return !Quoted && Comment ? P : nullptr;
        const CharClass Class = Classes[*P];
        ++P;
        if (Class == Quote) {
            Quoted = !Quoted;
        } else if (Class == Slash) {
            if (P < End && *P == '/') Comment = true;
        } else if (Class == Dropped) {
            return nullptr;
        } else if (!Quoted && !Comment) {
            if (P < End && *P != '\n') return nullptr;
            Terminated = true;
            return P;
        }
    }
}

}  // namespace

bool StandsAlone(std::string_view Line) {
    bool Terminated = false;
    return StandingLineEnd(Line.data(), Line.data() + Line.size(), Terminated) == Line.data() + Line.size();
}

bool EachLineStandsAlone(std::string_view Text) {
    const char* P = Text.data();
    const char* const End = P + Text.size();
    bool Terminated = false;
    while (P < End) {
        P = StandingLineEnd(P, End, Terminated);
        if (!P) return false;
        if (P < End) ++P;
    }
    return true;
}

BlockTextFormatter::BlockTextFormatter(std::string LineEnd, std::string IndentUnit)
    : FLineEnd(std::move(LineEnd)),
      FIndentUnit(std::move(IndentUnit)),
      FLineCharUnits(!FLineEnd.empty() && OfLineChars(FLineEnd) && OfLineChars(FIndentUnit)) {}

bool BlockTextFormatter::EndsWithUnit(const std::string& Unit) const {
    // An empty result never ends with anything, and an empty unit is never an ending.
    return !Unit.empty() && !FResult.empty() && FResult.size() >= Unit.size() &&
           FResult.compare(FResult.size() - Unit.size(), Unit.size(), Unit) == 0;
}

void BlockTextFormatter::AppendLevelIndentation() {
    // Written once a line: kept for the level at hand.
    if (FIndentationLevel != FLevel) {
        FIndentation = FLineEnd;
        for (int I = 0; I < FLevel; ++I) FIndentation += FIndentUnit;
        FIndentationLevel = FLevel;
    }
    FResult += FIndentation;
}

BlockTextFormatter::Mark BlockTextFormatter::Position() const {
    const std::size_t Kept = std::min(FResult.size(), FIndentUnit.size());
    return {FResult.size(), FResult.substr(FResult.size() - Kept), FLevel, FInQuotes, FInComment,
            FAfterSlash};
}

void BlockTextFormatter::Restore(const Mark& At) {
    FResult.resize(At.Size - At.Tail.size());
    FResult += At.Tail;
    FLevel = At.Level;
    FInQuotes = At.InQuotes;
    FInComment = At.InComment;
    FAfterSlash = At.AfterSlash;
}

void BlockTextFormatter::Append(std::string_view Source) {
    const std::size_t N = Source.size();
    const char* const Begin = Source.data();
    bool LineStart = true;  // of the source
    for (std::size_t I = 0; I < N; ++I) {
        // Most lines, once their indentation is dropped, stand alone: they are copied whole.
        if (LineStart && FLineCharUnits && !FInQuotes && !FInComment && !FAfterSlash) {
            std::size_t Text = I;
            while (Text < N && Source[Text] == '\t') ++Text;
            if (const char* Next = CopyStandingLine(Begin + Text, Begin + N, false, nullptr)) {
                I = static_cast<std::size_t>(Next - Begin) - 1;
                continue;
            }
        }
        LineStart = false;
        const char C = Source[I];
        const bool Literal = FInQuotes || FInComment;
        const bool AfterSlash = FAfterSlash;
        FAfterSlash = false;
        switch (Classes[C]) {
            case Dropped:
                // TABs go everywhere; a line break ends a comment, and nothing else.
                if (C != '\t' && FInComment) {
                    AppendLevelIndentation();
                    FInComment = false;
                }
                LineStart = C == '\n';
                break;
            case Space:
                // Spaces at the start of a line are indentation of the source, not content.
                if (Literal || !(EndsWithUnit(FLineEnd) || EndsWithUnit(FIndentUnit))) FResult += C;
                break;
            case Quote:
                FInQuotes = !FInQuotes;
                FResult += C;
                break;
            case Slash:
                // Quotes do not protect "//": a comment opens wherever two slashes meet.
                if (AfterSlash) FInComment = true;
                FAfterSlash = true;
                FResult += C;
                break;
            case LineEnd:
                FResult += C;
                if (!Literal) AppendLevelIndentation();
                break;
            case Opening:
                FResult += C;
                if (!Literal) {
                    ++FLevel;
                    AppendLevelIndentation();
                }
                break;
            case Closing:
                if (!Literal) {
                    // The indentation written after the previous line was for the level inside.
                    if (EndsWithUnit(FIndentUnit)) FResult.resize(FResult.size() - FIndentUnit.size());
                    if (FLevel > 0) --FLevel;
                }
                FResult += C;
                if (!Literal) AppendLevelIndentation();
                break;
            case Plain: {
                // After a character of the text no unit of line characters can end the result, so
                // the spaces among the run stay too.
                std::size_t End = I + 1;
                if (FLineCharUnits) {
                    End = static_cast<std::size_t>(SkipPlain(Source.data() + End, Source.data() + N) -
                                                   Source.data());
                } else {
                    while (End < N && Classes[Source[End]] == Plain) ++End;
                }
                FResult.append(Source, I, End - I);
                I = End - 1;
                break;
            }
        }
    }
}

const char* BlockTextFormatter::CopyStandingLine(const char* P, const char* End, bool LineEndAfter,
                                                 int* OpenBraceLines) {
    const char* const First = P;
    bool Terminated = false;
    P = StandingLineEnd(P, End, Terminated);
    // A comment at the end of the source is left open: no LF of it has come yet.
    if (!P || (!Terminated && P == End && !LineEndAfter)) return nullptr;
    const std::string_view Line(First, static_cast<std::size_t>(P - First));
    if (OpenBraceLines && Line.size() == 1) {
        if (Line[0] == '{') ++*OpenBraceLines;
        if (Line[0] == '}' && --*OpenBraceLines < 0) return nullptr;
    }
    // A comment ends at the LF after it; a line of the text holds no unit of line characters,
    // so only a closing brace alone on its line stands where the indentation can be taken back.
    if (Terminated && Line.back() == '}') {
        FResult.append(Line.data(), Line.size() - 1);
        if (EndsWithUnit(FIndentUnit)) FResult.resize(FResult.size() - FIndentUnit.size());
        if (FLevel > 0) --FLevel;
        FResult += '}';
    } else {
        FResult.append(Line);
        if (Terminated && Line.back() == '{') ++FLevel;
    }
    AppendLevelIndentation();
    return P < End ? P + 1 : P;
}

bool BlockTextFormatter::AppendStandingLines(std::string_view Text, bool BracesPaired) {
    if (FInQuotes || FInComment || FAfterSlash || !FLineCharUnits) return false;
    const Mark Start = Position();
    const char* P = Text.data();
    const char* const End = P + Text.size();
    int Open = 0;  // "{" lines not yet paired with a "}" line
    while (P < End) {
        P = CopyStandingLine(P, End, true, BracesPaired ? &Open : nullptr);
        if (!P) {
            Restore(Start);
            return false;
        }
    }
    if (Open == 0) return true;
    Restore(Start);
    return false;
}

std::string FormatBlockText(const std::string& Source, const std::string& LineEnd,
                            const std::string& IndentUnit) {
    BlockTextFormatter Formatter(LineEnd, IndentUnit);
    Formatter.Reserve(Source.size() + Source.size() / 4);
    Formatter.Append(Source);
    return Formatter.Take();
}

std::string_view ExtractBlockView(std::string_view& Text, bool& LastLineEndMissing) {
    // The body's lines follow each other: from the line after the opening one up to the closing
    // one, or to the end of the text.
    LastLineEndMissing = false;
    int Level = 0;
    bool Opened = false;
    const char* Begin = nullptr;
    const char* End = nullptr;
    std::string_view Line;
    for (std::string_view Before = Text; NextLine(Text, Line); Before = Text) {
        if (Line == "}") --Level;
        if (Level > 0) {
            if (!Begin) Begin = Line.data();
            // Only the text's last line can lack its LF.
            LastLineEndMissing = Line.size() == Before.size();
            End = Line.data() + Line.size() + (LastLineEndMissing ? 0 : 1);
        }
        if (Line == "{") {
            ++Level;
            Opened = true;
        }
        if (Opened && Level < 1) break;
    }
    if (!Begin) return {};
    return std::string_view(Begin, static_cast<std::size_t>(End - Begin));
}

std::string ExtractBlock(std::string_view& Text, const std::string& LineEnd) {
    if (LineEnd == "\n") {
        bool Missing = false;
        std::string Block(ExtractBlockView(Text, Missing));
        if (Missing) Block += '\n';
        return Block;
    }
    std::string Block;
    int Level = 0;
    bool Opened = false;
    std::string Line;
    while (SplitFirst(Text, "\n", Line)) {
        if (Line == "}") --Level;
        if (Level > 0) {
            Block += Line;
            Block += LineEnd;
        }
        if (Line == "{") {
            ++Level;
            Opened = true;
        }
        if (Opened && Level < 1) break;
    }
    return Block;
}

std::string ExtractBlock(std::string& Text, const std::string& LineEnd) {
    std::string_view Rest(Text);
    std::string Block = ExtractBlock(Rest, LineEnd);
    // Rest views Text's own buffer, so the remainder is copied into a new string before Text is
    // replaced.
    Text = std::string(Rest);
    return Block;
}

std::string LoadStringFromFile(const std::string& FileName) {
    return platform::FileSystem().ReadFile(FileName);
}

// The platform writes a new file and renames it over the old one, so a failed save never leaves
// a half-written configuration behind.
void SaveStringToFile(const std::string& Text, const std::string& FileName) {
    platform::FileSystem().WriteFile(FileName, Text);
}
