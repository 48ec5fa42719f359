// Taking the next brace block out of a text: the text loses exactly the lines up to and including
// the block's closing line, and the block is the run of lines between its braces.
#include <string>
#include <string_view>
#include <vector>

#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

std::vector<std::string> LinesOf(std::string_view Text) {
    std::vector<std::string> Lines;
    std::string Line;
    while (SplitFirst(Text, "\n", Line)) Lines.push_back(Line);
    return Lines;
}

void Check(const std::string& Input) {
    std::string_view Rest(Input);
    const std::string Block = ExtractBlock(Rest, "\n");
    const std::string Detail = "input:\n" + Printable(Input) + "\nblock:\n" + Printable(Block) + "\nrest:\n" +
                               Printable(std::string(Rest));

    // What is left is the end of the text, cut at a line end.
    FUZZ_CHECK(
        Rest.size() <= Input.size() && std::string_view(Input).substr(Input.size() - Rest.size()) == Rest,
        "the rest is not the end of the text\n" + Detail);
    const std::string Consumed = Input.substr(0, Input.size() - Rest.size());
    FUZZ_CHECK(Rest.empty() || (!Consumed.empty() && Consumed.back() == '\n'),
               "the text was not cut at a line end\n" + Detail);

    // The consumed lines: lines with no "{" line, the "{" line, the block's lines, the closing line.
    const std::vector<std::string> Lines = LinesOf(Consumed);
    std::size_t Open = 0;
    while (Open < Lines.size() && Lines[Open] != "{") ++Open;
    if (Open == Lines.size()) {
        FUZZ_CHECK(Block.empty() && Rest.empty(), "a block without a \"{\" line\n" + Detail);
        return;
    }
    int Level = 0;
    for (std::size_t I = 0; I < Open; ++I)
        if (Lines[I] == "}") --Level;
    std::string Expected;
    bool Closed = Level < 0;  // a "}" line before the "{" line: the block opens and closes at once
    std::size_t End = Open + 1;
    if (!Closed) {
        Level = 1;
        for (; End < Lines.size(); ++End) {
            if (Lines[End] == "}" && --Level == 0) {
                Closed = true;
                ++End;
                break;
            }
            if (Lines[End] == "{") ++Level;
            Expected += Lines[End] + "\n";
        }
    }
    FUZZ_CHECK(End == Lines.size(), "lines after the closing line were consumed\n" + Detail);
    FUZZ_CHECK(Closed || Rest.empty(), "the block is unclosed but text is left\n" + Detail);
    FUZZ_CHECK(Block == Expected, "the block is not the lines between its braces\n" + Detail);
    // A block of whole lines is a contiguous part of the input.
    FUZZ_CHECK(Block.empty() || Input.find(Block.substr(0, Block.size() - 1)) != std::string::npos,
               "the block is not a part of the input\n" + Detail);

    // Both forms agree.
    std::string Text = Input;
    FUZZ_CHECK(ExtractBlock(Text, "\n") == Block && Text == Rest, "the string form differs\n" + Detail);
    // Another line end only changes the block's line ends.
    std::string_view Again(Input);
    std::string Crlf = Block;
    for (std::size_t At = Crlf.find('\n'); At != std::string::npos; At = Crlf.find('\n', At + 2))
        Crlf.replace(At, 1, "\r\n");
    FUZZ_CHECK(ExtractBlock(Again, "\r\n") == Crlf && Again == Rest, "CR LF gives another block\n" + Detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Input = AsString(Data, Size);
    Check(Input);
    // The readers hand it their re-flowed text.
    Check(FormatBlockText(Input, "\n", ""));
    return 0;
}
