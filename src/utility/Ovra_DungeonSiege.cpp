// Block text and whole-file reading and writing.
#include "utility/Ovra_DungeonSiege.h"

#include "platform/Platform.h"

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

namespace {

// Characters with no meaning to the layout; they are copied in runs, which keeps long texts fast.
struct PlainTable {
    bool T[256];
    constexpr PlainTable() : T() {
        for (int B = 0; B < 256; ++B) T[B] = true;
        // Must hold every character that has its own case in FormatBlockText; one left out would
        // be swallowed by a plain run and lose its effect.
        for (unsigned char C : {'\t', '\r', '\n', ' ', '"', '/', ';', ']', '{', '}'}) T[C] = false;
    }
    constexpr bool operator[](unsigned char C) const { return T[C]; }
};
constexpr PlainTable Plain;

}  // namespace

// Drops the source's own layout and rebuilds it from the structure. With LF and a tab as units,
// "a{b;}" becomes "a{", a tabbed "b;" and "}", each ended by LF.
std::string FormatBlockText(const std::string& Source, const std::string& LineEnd,
                            const std::string& IndentUnit) {
    std::string Result;
    Result.reserve(Source.size() + Source.size() / 4);
    int Level = 0;
    bool InQuotes = false;
    bool InComment = false;

    const auto AppendLevelIndentation = [&] {
        Result += LineEnd;
        for (int I = 0; I < Level; ++I) Result += IndentUnit;
    };

    for (std::size_t I = 0; I < Source.size(); ++I) {
        const char C = Source[I];
        const bool Literal = InQuotes || InComment;
        switch (C) {
            case '\t':
                break;
            case '\r':
            case '\n':
                // Only a break that ends a comment is kept, since the text after it would
                // otherwise join the comment. For CR LF the CR writes the break and the LF,
                // finding the comment closed, adds none.
                if (InComment) {
                    AppendLevelIndentation();
                    InComment = false;
                }
                break;
            case ' ':
                // Spaces at the start of a line are indentation of the source, not content.
                if (Literal || !(EndsWith(Result, LineEnd) || EndsWith(Result, IndentUnit))) Result += C;
                break;
            case '"':
                InQuotes = !InQuotes;
                Result += C;
                break;
            case '/':
                // Quotes do not protect "//": a comment opens wherever two slashes meet.
                if (I + 1 < Source.size() && Source[I + 1] == '/') InComment = true;
                Result += C;
                break;
            case ';':
            case ']':
                Result += C;
                if (!Literal) AppendLevelIndentation();
                break;
            case '{':
                if (Literal) {
                    Result += C;
                } else {
                    // Raised before the break is written, so the next line is already indented for
                    // the inside.
                    ++Level;
                    Result += C;
                    AppendLevelIndentation();
                }
                break;
            case '}':
                if (Literal) {
                    Result += C;
                } else {
                    // The indentation written after the previous line was for the level inside.
                    if (!IndentUnit.empty() && EndsWith(Result, IndentUnit))
                        Result.resize(Result.size() - IndentUnit.size());
                    // A surplus closing brace leaves the level at 0 rather than below it.
                    if (Level > 0) --Level;
                    Result += C;
                    AppendLevelIndentation();
                }
                break;
            default: {
                std::size_t End = I + 1;
                while (End < Source.size() && Plain[static_cast<unsigned char>(Source[End])]) ++End;
                Result.append(Source, I, End - I);
                // Stops on the run's last character because the loop's own increment steps past
                // it.
                I = End - 1;
                break;
            }
        }
    }
    return Result;
}

// Returns the lines between the first "{" and its matching "}", and moves Text past the block.
// Braces count only when alone on their line, without indentation or a CR; others are copied as
// content. Lines before the opening are consumed and discarded, and without a closing brace the
// whole rest is taken.
std::string ExtractBlock(std::string_view& Text, const std::string& LineEnd) {
    std::string Block;
    int Level = 0;
    bool Opened = false;
    std::string Line;
    while (SplitFirst(Text, "\n", Line)) {
        // Closing is counted before the copy and opening after it, which leaves out the outer pair
        // but keeps nested ones.
        if (Line == "}") --Level;
        if (Level > 0) {
            Block += Line;
            Block += LineEnd;
        }
        if (Line == "{") {
            ++Level;
            Opened = true;
        }
        // Without Opened, the first line ahead of the block would already end the search at level
        // 0.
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
