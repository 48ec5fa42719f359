/*
 * Pins down how FormatBlockText lays out bracketed block text and how ExtractBlock reads it back.
 * The formatter puts a line end after braces, closing square brackets, semicolons and comments,
 * indents by depth, and drops other line breaks. The extractor takes one brace block off the front
 * of a text that it shortens in place, so repeated calls walk through a formatted source. Tables
 * of small inputs cover the edge cases, and a random run checks that formatting twice equals
 * formatting once.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "utility/Ovra_DungeonSiege.h"

namespace {

const std::string LF = "\n";
const std::string CRLF = "\r\n";
const std::string TAB = "\t";
const std::string NoIndent;

}  // namespace

TEST(FormatBlockText, NestedBlocksInEveryLayout) {
    // The semicolon between q and r is quoted and causes no break; the one after the closing quote
    // does.
    const std::string Source = "[a]{x = 1;[b]{\"q; r\";}}";
    EXPECT_EQ("[a]\n{\n\tx = 1;\n\t[b]\n\t{\n\t\t\"q; r\";\n\t}\n}\n", FormatBlockText(Source, LF, TAB));
    EXPECT_EQ("[a]\n{\nx = 1;\n[b]\n{\n\"q; r\";\n}\n}\n", FormatBlockText(Source, LF, NoIndent));
    EXPECT_EQ("[a]\r\n{\r\n\tx = 1;\r\n\t[b]\r\n\t{\r\n\t\t\"q; r\";\r\n\t}\r\n}\r\n",
              FormatBlockText(Source, CRLF, TAB));
}

TEST(FormatBlockText, SurplusClosingBracesStayAtLevelZero) {
    // The level does not drop below zero: after two unmatched closing braces, a; still stands
    // without a tab.
    EXPECT_EQ("}\n}\na;\n", FormatBlockText("}}a;", LF, TAB));
    EXPECT_EQ("}\n}\na;\n", FormatBlockText("}}a;", LF, NoIndent));
}

TEST(FormatBlockText, EmptyBlockTakesBackItsIndentation) {
    // After "{" the line end and one tab are already written, so the "}" that follows has to
    // remove that tab again. The "{x;" case in the table below shows the same tab left at the end
    // when no brace comes.
    EXPECT_EQ("[e]\n{\n}\n", FormatBlockText("[e]{}", LF, TAB));
}

TEST(FormatBlockText, LeadingSpacesStayCommentsEndAtLineBreaks) {
    // The two spaces before [config] survive because they start the text, while those after "{"
    // and ";" are dropped. The space before the semicolon stays as well. The carriage return that
    // ends the comment does not reach the output.
    const std::string Source = "  [config] {  selected = Custom ;  // note\r\n flags = 1;}";
    EXPECT_EQ("  [config]\n{\n\tselected = Custom ;\n\t// note\n\tflags = 1;\n}\n",
              FormatBlockText(Source, LF, TAB));
}

TEST(FormatBlockText, QuoteInsideCommentKeepsTheRestQuoted) {
    // The quote after c still counts although it stands in a comment. The comment ends at its line
    // break, but x;y; is then taken as quoted, so neither semicolon breaks the line and no line
    // end follows.
    const std::string Source = "name = \"a; b\" ; // c \"d\nx;y;";
    EXPECT_EQ("name = \"a; b\" ;\n// c \"d\nx;y;", FormatBlockText(Source, LF, NoIndent));
    EXPECT_EQ("name = \"a; b\" ;\n// c \"d\nx;y;", FormatBlockText(Source, LF, TAB));
    EXPECT_EQ("name = \"a; b\" ;\r\n// c \"d\r\nx;y;", FormatBlockText(Source, CRLF, TAB));
}

TEST(FormatBlockText, EdgeCases) {
    const std::tuple<std::string, std::string, std::string, std::string> Cases[] = {
        // source, line end, indent unit, result
        {"", LF, TAB, ""},
        {"\t\r\n\n\t\r", LF, TAB, ""},
        {"key = two words;", LF, NoIndent, "key = two words;\n"},
        {"a; b;", LF, NoIndent, "a;\nb;\n"},
        {"v = \"a  b\";", LF, NoIndent, "v = \"a  b\";\n"},
        {"//  a  b\nc;", LF, NoIndent, "//  a  b\nc;\n"},
        {"p = a/b;", LF, NoIndent, "p = a/b;\n"},            // a single slash starts no comment
        {"p = \"//x;\";y", LF, NoIndent, "p = \"//x;\";y"},  // "//" opens a comment inside quotes too
        {"a\r\n//c\r\nb;", LF, NoIndent, "a//c\nb;\n"},
        {"a\r\n//c\r\nb;", CRLF, TAB, "a//c\r\nb;\r\n"},
        {"x = 1\n;", LF, NoIndent, "x = 1;\n"},           // a split statement is joined
        {"v = a;b;", LF, NoIndent, "v = a;\nb;\n"},       // an unquoted ";" breaks the value
        {"v = 'a; b';", LF, NoIndent, "v = 'a;\nb';\n"},  // single quotes are ordinary characters
        {"a{b;}", LF, TAB, "a{\n\tb;\n}\n"},
        {"{{x;}}", LF, TAB, "{\n\t{\n\t\tx;\n\t}\n}\n"},
        {"{x;", LF, TAB, "{\n\tx;\n\t"},
        {"\"a\nb{c}\"", LF, TAB, "\"ab{c}\""},  // line breaks between quotes go, braces stay
        {"\"x\" ;", LF, NoIndent, "\"x\" ;\n"},
        {"\"unterminated ; }", LF, TAB, "\"unterminated ; }"},
        {"a]b", LF, NoIndent, "a]\nb"},
        {"{ \t a;}", LF, TAB, "{\n\ta;\n}\n"},
        {" ", LF, TAB, " "},
        {"{ ", LF, NoIndent, "{\n"},
        {"a  b", CRLF, NoIndent, "a  b"},
        {"a;\n b", CRLF, NoIndent, "a;\r\nb"},
    };
    for (const auto& [Source, LineEnd, Indent, Want] : Cases)
        EXPECT_EQ(Want, FormatBlockText(Source, LineEnd, Indent)) << "source: " << Source;
}

TEST(FormatBlockText, SecondPassChangesNothingForSourcesWithoutSlash) {
    // The space is listed twice, which doubles its share. Braces around single characters add no
    // terminator, so sizeof is 14 and the inclusive upper index is 13.
    const char Alphabet[] = {'{', '}', '[', ']', ';', '"', ' ', ' ', '\t', '\n', '\r', 'a', 'b', '='};
    const std::pair<std::string, std::string> Layouts[] = {{LF, NoIndent}, {LF, TAB}, {CRLF, TAB}};
    // The fixed seed repeats the same sources on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 Random(20240611);
    std::uniform_int_distribution<int> Pick(0, sizeof Alphabet - 1);
    std::uniform_int_distribution<int> Length(0, 40);
    for (int Case = 0; Case < 5000; ++Case) {
        std::string Source;
        for (int I = Length(Random); I > 0; --I) Source += Alphabet[Pick(Random)];
        for (const auto& [LineEnd, Indent] : Layouts) {
            const std::string Once = FormatBlockText(Source, LineEnd, Indent);
            ASSERT_EQ(Once, FormatBlockText(Once, LineEnd, Indent))
                << "source: " << testing::PrintToString(Source);
        }
    }
}

TEST(ExtractBlock, TakesTheBodyAndLeavesTheRest) {
    // ExtractBlock changes its argument: both brace lines are consumed but are not part of the
    // result, and the text then begins at [maps].
    std::string Text = "{\nLogic.dsres;\nObjects.dsres;\n}\n[maps]\n{\nWorld.dsmap;\n}\n";
    EXPECT_EQ("Logic.dsres;\nObjects.dsres;\n", ExtractBlock(Text, LF));
    EXPECT_EQ("[maps]\n{\nWorld.dsmap;\n}\n", Text);
}

TEST(ExtractBlock, Cases) {
    // The block is rebuilt with the line end passed in: the LF line a; comes back with CRLF, and a
    // last line without a line end gains one. An indented brace line is content, so in the "\t{"
    // row the first bare "}" closes the block.
    const std::tuple<std::string, std::string, std::string, std::string> Cases[] = {
        // text, line end, block, text left
        {"a;\nb;\n", LF, "", ""},           // no "{" line: everything consumed
        {"{\na;\nb;", LF, "a;\nb;\n", ""},  // no closing line
        {"{\n}\nz;", LF, "", "z;"},
        {"}\n{\na;\n}\nz;\n", LF, "", "a;\n}\nz;\n"},  // a "}" before the "{" closes it at once
        {"skip;\n{\n[b]\n{\nc;\n}\n}\nz;\n", LF, "[b]\n{\nc;\n}\n", "z;\n"},
        {"{\na;\n}\n", CRLF, "a;\r\n", ""},
        {" {\n{ \n{\nx;\n}\n", LF, "x;\n", ""},  // only exact brace lines count
        {"{\n\t{\nq;\n}\nr;\n", LF, "\t{\nq;\n", "r;\n"},
        {"", LF, "", ""},
    };
    for (const auto& [Text, LineEnd, Block, Rest] : Cases) {
        // Each call eats its input, so the string and the view form start from their own copy or
        // view of the same text and must agree.
        std::string Str = Text;
        EXPECT_EQ(Block, ExtractBlock(Str, LineEnd)) << Text;
        EXPECT_EQ(Rest, Str) << Text;
        std::string_view View = Text;
        EXPECT_EQ(Block, ExtractBlock(View, LineEnd)) << Text;
        EXPECT_EQ(Rest, View) << Text;
    }
}

TEST(ExtractBlock, ReadsFormattedTextBlockByBlock) {
    // Without indentation the inner braces stand bare on their lines and are counted, so the "}"
    // of [inner] does not end [resources].
    const std::string Normal =
        FormatBlockText("[resources]{Logic.dsres;[inner]{a;}}[maps]{World.dsmap;}", LF, NoIndent);
    // The view points into Normal, which must outlive it.
    std::string_view Text = Normal;
    std::string Line;
    // Each round takes the header line with SplitFirst and then the body with ExtractBlock, which
    // leaves the next header in front. The loop ends when no line is left.
    std::vector<std::pair<std::string, std::string>> Blocks;
    while (SplitFirst(Text, "\n", Line)) Blocks.emplace_back(Line, ExtractBlock(Text, LF));
    const std::vector<std::pair<std::string, std::string>> Want = {
        {"[resources]", "Logic.dsres;\n[inner]\n{\na;\n}\n"}, {"[maps]", "World.dsmap;\n"}};
    EXPECT_EQ(Want, Blocks);
}
