// The re-flow of block text in its three layouts: what it keeps, where it breaks lines, how it
// indents, and that a text without "/" is re-flowed once and for all.
#include <string>
#include <string_view>

#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

// Chars is a set of single bytes, not a sequence: "a = 1;\n" without space, TAB, CR and LF is
// "a=1;". Comparing two texts this way ignores their layout.
std::string Without(const std::string& Text, const std::string& Chars) {
    std::string Out;
    for (char C : Text)
        if (Chars.find(C) == std::string::npos) Out += C;
    return Out;
}

// Drops a CR only when an LF follows. A lone CR stays in the result, so it still shows as a
// difference from a text with LF line ends.
std::string ReplaceCrLf(const std::string& Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') continue;
        Out += Text[I];
    }
    return Out;
}

// Each line (cut at LF) is indentation, then text without TABs; the first line has no indentation.
void CheckIndentation(const std::string& Result) {
    // The loop runs while Start is at most the size, so the piece after a final LF is looked at
    // too. The last piece sets End to the size, which moves Start past it and ends the loop.
    std::size_t Start = 0;
    bool First = true;
    while (Start <= Result.size()) {
        std::size_t End = Result.find('\n', Start);
        if (End == std::string::npos) End = Result.size();
        const std::string Line = Result.substr(Start, End - Start);
        const std::size_t Text = Line.find_first_not_of('\t');
        // A first line of nothing but TABs fails as well: Text is then npos, not 0, and the line
        // is not empty.
        FUZZ_CHECK(!First || Text == 0 || Line.empty(), "the first line is indented:\n" + Printable(Result));
        FUZZ_CHECK(Text == std::string::npos || Line.find('\t', Text) == std::string::npos,
                   "a TAB that is not indentation:\n" + Printable(Result));
        First = false;
        Start = End + 1;
    }
}

// Without comments a line ends only after ";", "]", "{" or "}".
void CheckLineEnds(const std::string& Result, const std::string& LineEnd) {
    for (std::size_t At = Result.find(LineEnd); At != std::string::npos; At = Result.find(LineEnd, At + 1)) {
        // TABs before the line end are stepped over to find the last real character. A blank line
        // fails, since that character is then the LF before it, and so does a line end at the very
        // start, where Before is 0.
        std::size_t Before = At;
        while (Before > 0 && Result[Before - 1] == '\t') --Before;
        FUZZ_CHECK(Before > 0 && std::string(";]{}").find(Result[Before - 1]) != std::string::npos,
                   "a line that does not end after ; ] { or }:\n" + Printable(Result));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Source = AsString(Data, Size);
    const std::string Normal = FormatBlockText(Source, "\n", "");
    const std::string File = FormatBlockText(Source, "\n", "\t");
    const std::string Clipboard = FormatBlockText(Source, "\r\n", "\t");

    // Only layout characters are dropped or added.
    const std::string Content = Without(Source, " \t\r\n");
    FUZZ_CHECK(Without(Normal, " \t\r\n") == Content,
               "the normal form changed the text:\n" + Printable(Normal));
    FUZZ_CHECK(Without(File, " \t\r\n") == Content, "the file layout changed the text:\n" + Printable(File));
    FUZZ_CHECK(Without(Clipboard, " \t\r\n") == Content,
               "the clipboard layout changed the text:\n" + Printable(Clipboard));

    // The three layouts differ in their line ends and indentation only.
    FUZZ_CHECK(Normal.find_first_of("\t\r") == std::string::npos, "TAB or CR in the normal form");
    FUZZ_CHECK(File.find('\r') == std::string::npos, "CR in the file layout");
    FUZZ_CHECK(Without(File, "\t") == Normal, "the file layout without its TABs is not the normal form:\n" +
                                                  Printable(File) + "\n---\n" + Printable(Normal));
    FUZZ_CHECK(ReplaceCrLf(Clipboard) == File,
               "the clipboard layout with LF line ends is not the file layout");
    FUZZ_CHECK(Without(ReplaceCrLf(Clipboard), "\t") == Normal,
               "the clipboard layout differs in more than layout");
    for (std::size_t I = 0; I < Clipboard.size(); ++I) {
        if (Clipboard[I] == '\r')
            FUZZ_CHECK(I + 1 < Clipboard.size() && Clipboard[I + 1] == '\n', "a lone CR");
        if (Clipboard[I] == '\n') FUZZ_CHECK(I > 0 && Clipboard[I - 1] == '\r', "a lone LF");
    }
    CheckIndentation(File);

    // Fed in two pieces, cut where the input says ("//" and CR LF may be split), the re-flow gives
    // the whole; and lines copied whole where they stand alone give what re-flowing them gives.
    if (!Source.empty()) {
        const std::size_t Cut = static_cast<unsigned char>(Source[0]) % (Source.size() + 1);
        const std::string_view Before = std::string_view(Source).substr(0, Cut);
        const std::string Rest = Source.substr(Cut);
        BlockTextFormatter Pieces("\n", "\t");
        Pieces.Append(Before);
        Pieces.Append(Rest);
        FUZZ_CHECK(Pieces.Result() == File, "re-flowed in two pieces at " + std::to_string(Cut) + ":\n" +
                                                Printable(Pieces.Result()) + "\n---\n" + Printable(File));
        BlockTextFormatter Fast("\n", "\t"), Plain("\n", "\t");
        Fast.Append(Before);
        Plain.Append(Before);
        const std::string Was = Fast.Result();
        if (!Fast.AppendStandingLines(Rest, Cut % 2 == 1)) {
            FUZZ_CHECK(Fast.Result() == Was, "refused standing lines changed the text");
            Fast.Append(Rest + "\n");
        }
        Plain.Append(Rest + "\n");
        FUZZ_CHECK(Fast.Result() == Plain.Result(), "standing lines copied at " + std::to_string(Cut) +
                                                        ":\n" + Printable(Fast.Result()) + "\n---\n" +
                                                        Printable(Plain.Result()));
    }

    if (Source.find('/') == std::string::npos) {
        CheckLineEnds(Normal, "\n");
        CheckLineEnds(File, "\n");
        FUZZ_CHECK(FormatBlockText(Normal, "\n", "") == Normal,
                   "the normal form re-flowed again changes:\n" + Printable(Normal));
        FUZZ_CHECK(FormatBlockText(File, "\n", "\t") == File,
                   "the file layout re-flowed again changes:\n" + Printable(File));
        FUZZ_CHECK(FormatBlockText(Clipboard, "\r\n", "\t") == Clipboard,
                   "the clipboard layout re-flowed again changes:\n" + Printable(Clipboard));
    }
    return 0;
}
