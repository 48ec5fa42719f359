// The fast ways through block text give what the layout rules give read one character at a time:
// re-flowing in runs, in pieces, and whole lines copied; the block taken out without copying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "utility/Ovra_DungeonSiege.h"

namespace {

// The layout rules as written, one character at a time, looking ahead for the second "/".
std::string ReflowByTheRules(const std::string& Source, const std::string& LineEnd,
                             const std::string& Indent) {
    std::string R;
    int Level = 0;
    bool Quoted = false, Comment = false;
    const auto EndsWith = [&R](const std::string& Unit) {
        // An empty unit counts as absent. With no indentation a "}" then cuts nothing off, and
        // blanks are dropped only right after a line end.
        return !Unit.empty() && R.size() >= Unit.size() &&
               R.compare(R.size() - Unit.size(), Unit.size(), Unit) == 0;
    };
    const auto Indentation = [&] {
        R += LineEnd;
        for (int I = 0; I < Level; ++I) R += Indent;
    };
    for (std::size_t I = 0; I < Source.size(); ++I) {
        const char C = Source[I];
        const bool Literal = Quoted || Comment;
        switch (C) {
            case '\t':
                // Tabs vanish even inside quotes and comments.
                break;
            case '\r':
            case '\n':
                // A source line break yields output only where it ends a comment. Of CR LF the CR
                // does so and the LF then finds no comment open, so one line end is written, not
                // two. Quoted is left alone: a string runs on over the break.
                if (Comment) {
                    Indentation();
                    Comment = false;
                }
                break;
            case ' ':
                // Drops blanks at the start of a line, but judges by the characters alone: with
                // indent "ab" the source "ab c" gives "abc", since the text itself ends like an
                // indent.
                if (Literal || !(EndsWith(LineEnd) || EndsWith(Indent))) R += C;
                break;
            case '"':
                // The state flips inside comments too: the quote in // c "d stays open after the
                // comment has ended and makes the next lines literal.
                Quoted = !Quoted;
                R += C;
                break;
            case '/':
                // Quoted is not asked: a "//" within quotes also begins a comment, and what
                // follows is literal until the line break. The second slash is copied on its own
                // turn.
                if (I + 1 < Source.size() && Source[I + 1] == '/') Comment = true;
                R += C;
                break;
            case ';':
            case ']':
                R += C;
                if (!Literal) Indentation();
                break;
            case '{':
                R += C;
                if (!Literal) {
                    ++Level;
                    Indentation();
                }
                break;
            case '}':
                if (!Literal) {
                    // The line end before this brace was indented for the inner depth; one unit
                    // comes off so that the brace stands at the outer one. With LF and a tab,
                    // "a{b;}" has grown to a{ LF TAB b; LF TAB, loses the last tab and then gets
                    // its "}" and LF.
                    if (EndsWith(Indent)) R.resize(R.size() - Indent.size());
                    // A stray "}" leaves the depth at 0; below that, later blocks would be
                    // indented too little.
                    if (Level > 0) --Level;
                }
                R += C;
                if (!Literal) Indentation();
                break;
            default:
                R += C;
        }
    }
    return R;
}

// The block's body as the rules take it out, line by line; Text keeps what follows.
std::string ExtractByTheRules(std::string& Text, const std::string& LineEnd) {
    std::string Block;
    int Level = 0;
    bool Opened = false;
    while (!Text.empty()) {
        const std::size_t At = Text.find('\n');
        const std::string Line = Text.substr(0, At);
        Text.erase(0, At == std::string::npos ? std::string::npos : At + 1);
        // Closing is counted before the copy and opening after it, so the outer braces stay out
        // and nested ones are kept: the lines { a; { } } c give a; { } and leave c. A "}" ahead of
        // the first "{" brings Level to -1, and that "{" then ends the loop with an empty block.
        if (Line == "}") --Level;
        if (Level > 0) Block += Line + LineEnd;
        if (Line == "{") {
            ++Level;
            Opened = true;
        }
        if (Opened && Level < 1) break;
    }
    return Block;
}

// Every input that a fuzz target once found a fault with.
std::vector<std::string> FuzzFindings() {
    std::vector<std::string> Inputs;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(QUORVEL_FUZZ_FINDINGS)) {
        if (!Entry.is_regular_file()) continue;
        std::ifstream In(Entry.path(), std::ios::binary);
        std::ostringstream Text;
        Text << In.rdbuf();
        Inputs.push_back(Text.str());
    }
    return Inputs;
}

// Random texts from a fixed seed, so a failing text comes back on the next run. Both generators
// and the tests themselves draw from the one Rng; an added draw changes the texts after it.
class Texts {
public:
    // Characters that block text gives a meaning to, among a few that it does not.
    std::string Random(std::size_t MaxLength) {
        static const std::string Alphabet = "ab XY;][{}\"//\t\r\n \t=.\\\xB7\xFF";
        std::string S;
        for (std::size_t N = Rng() % (MaxLength + 1); N > 0; --N) S += Alphabet[Rng() % Alphabet.size()];
        return S;
    }
    // Lines of the kinds stored texts hold, most of which stand alone, LF between them.
    std::string OfLines(std::size_t MaxLines) {
        static const std::vector<std::string> Lines = {
            "flags = 0001;", "Logic.dsres;", "[maps]", "[x y]", "{", "}", "{", "}", "a{", "b }", "// note",
            "// \"odd\" { ;", "x = \"a; b\";", "p = a/b;", "a//b;", "\"q\"", "\"//\"", "=", ";", "]",
            // and some that do not
            " lead;", "a; b;", "\"open;", "tab\t;", "x", "", "a/", "cr\r;"};
        std::string S;
        for (std::size_t N = Rng() % (MaxLines + 1); N > 0; --N) {
            S += Lines[Rng() % Lines.size()];
            // Only the last line draws for its LF, so texts with and without a final line break
            // come out.
            if (N > 1 || Rng() % 2) S += '\n';
        }
        return S;
    }
    std::mt19937 Rng{17};
};

struct Layout {
    std::string LineEnd, Indent;
};
// The order matters: the test of standing lines takes only the first three. The last pair is made
// of characters that also occur in the texts, so that source text can pass for a line end or an
// indent.
const std::vector<Layout> Layouts = {{"\n", ""}, {"\n", "\t"}, {"\r\n", "\t"}, {"\n", "  "}, {";", "ab"}};

TEST(BlockTextFormatter, ReflowsAsTheRulesReadOneCharacterAtATime) {
    Texts Gen;
    std::vector<std::string> Sources = FuzzFindings();
    // Without this an empty findings folder would go unnoticed.
    ASSERT_GE(Sources.size(), 2u);
    for (int I = 0; I < 3000; ++I) Sources.push_back(I % 2 ? Gen.Random(60) : Gen.OfLines(12));
    for (const std::string& Source : Sources) {
        for (const Layout& L : Layouts) {
            SCOPED_TRACE("source: " + Source + "\nline end: " + L.LineEnd + ", indent: " + L.Indent);
            const std::string Expected = ReflowByTheRules(Source, L.LineEnd, L.Indent);
            ASSERT_EQ(FormatBlockText(Source, L.LineEnd, L.Indent), Expected);
            // In pieces, cut anywhere, "//" and CR LF included.
            BlockTextFormatter Pieces(L.LineEnd, L.Indent);
            for (std::size_t At = 0; At < Source.size();) {
                // 0 to 5 characters; a length of 0 appends an empty piece and tries again from the
                // same place.
                const std::size_t Length = std::min<std::size_t>(Source.size() - At, Gen.Rng() % 6);
                Pieces.Append(std::string_view(Source).substr(At, Length));
                At += Length;
            }
            ASSERT_EQ(Pieces.Result(), Expected);
        }
    }
}

// Whatever stands before them, lines copied whole give what re-flowing them would, and leave the
// text where re-flowing them would leave it; a text they cannot be copied from leaves it as it was.
TEST(BlockTextFormatter, StandingLinesGiveWhatReflowingThemGives) {
    Texts Gen;
    int Copied = 0, Refused = 0;
    for (int I = 0; I < 20000; ++I) {
        const std::string Before = I % 3 ? "[entries]\n{\n" + Gen.OfLines(3) : Gen.Random(12);
        const std::string Text = Gen.OfLines(10), After = Gen.Random(8);
        const bool Paired = I % 2;
        const Layout& L = Layouts[static_cast<std::size_t>(I) % 3];
        SCOPED_TRACE("before: " + Before + "\ntext: " + Text + "\nafter: " + After);
        BlockTextFormatter Fast(L.LineEnd, L.Indent), Plain(L.LineEnd, L.Indent);
        Fast.Append(Before);
        Plain.Append(Before);
        const std::string Was = Fast.Result();
        if (Fast.AppendStandingLines(Text, Paired)) {
            ++Copied;
            int Open = 0;
            bool StandAlone = true;
            std::string Rest = Text;
            while (!Rest.empty()) {
                const std::size_t At = Rest.find('\n');
                const std::string Line = Rest.substr(0, At);
                Rest.erase(0, At == std::string::npos ? std::string::npos : At + 1);
                StandAlone = StandAlone && StandsAlone(Line);
                Open += Line == "{" ? 1 : Line == "}" ? -1 : 0;
                if (Paired) {
                    // With Paired, a copied text may not close a block that it did not open, nor
                    // leave one open at its end. Only lines that are a lone brace count.
                    ASSERT_GE(Open, 0);
                }
            }
            EXPECT_TRUE(StandAlone);
            if (Paired) {
                EXPECT_EQ(Open, 0);
            }
        } else {
            ++Refused;
            ASSERT_EQ(Fast.Result(), Was);
            Fast.Append(Text + "\n");
        }
        // The added LF ends a comment in the last line; outside a comment a further line break
        // writes nothing.
        Plain.Append(Text + "\n");
        ASSERT_EQ(Fast.Result(), Plain.Result());
        // Equal results can hide a different state, such as the depth or an open quote. Further
        // text brings it out.
        Fast.Append(After);
        Plain.Append(After);
        ASSERT_EQ(Fast.Result(), Plain.Result());
    }
    // Both branches must have been met often, or the loop would prove little.
    EXPECT_GT(Copied, 2000);
    EXPECT_GT(Refused, 2000);
}

// Such a text is its own normal form, so a reader may take it as it is.
TEST(BlockTextFormatter, ATextOfStandingLinesIsItsOwnNormalForm) {
    Texts Gen;
    int Standing = 0;
    for (int I = 0; I < 20000; ++I) {
        std::string Text = Gen.OfLines(10);
        // The normal form ends its last line as well: "a;" becomes "a;" and LF.
        if (!Text.empty() && Text.back() != '\n') Text += '\n';
        if (!EachLineStandsAlone(Text)) continue;
        ++Standing;
        ASSERT_EQ(FormatBlockText(Text, "\n", ""), Text) << Text;
    }
    EXPECT_GT(Standing, 1000);
    // A line stands alone when re-flowing gives back just that line and its line end, with no
    // state carried over. After a line end " a;" loses its blank, "a; b;" becomes two lines, "a"
    // gets no line end, and // c "d leaves its quote open.
    const std::tuple<std::string, bool> Lines[] = {
        {"a;", true},
        {"{", true},
        {"x = \"a; b\";", true},
        {"// c \"d\" {", true},
        {"a//b;", true},
        {"b }", true},
        {"", false},
        {" a;", false},
        {"a; b;", false},
        {"a", false},
        {"\"a;", false},
        {"// c \"d", false},
        {"a\t;", false},
        {"a\r;", false},
        {"a;\n", false},
        {"a/", false},
    };
    for (const auto& [Line, Alone] : Lines) EXPECT_EQ(StandsAlone(Line), Alone) << Line;
}

TEST(ExtractBlockView, TakesTheBlockTheLineByLineReadingTakes) {
    std::mt19937 Rng(5);
    static const std::vector<std::string> Lines = {"{", "}", "{", "}", "a;", "[h]", "", "b"};
    for (int I = 0; I < 20000; ++I) {
        std::string Text;
        for (std::size_t N = Rng() % 10; N > 0; --N) {
            Text += Lines[Rng() % Lines.size()];
            if (N > 1 || Rng() % 2) Text += '\n';
        }
        SCOPED_TRACE(Text);
        for (const std::string LineEnd : {"\n", "\r\n"}) {
            std::string Rest = Text;
            const std::string Expected = ExtractByTheRules(Rest, LineEnd);
            std::string_view View(Text);
            ASSERT_EQ(ExtractBlock(View, LineEnd), Expected);
            ASSERT_EQ(View, Rest);
        }
        // Only LF from here on: a view into Text cannot show a line end that Text does not hold.
        std::string Rest = Text;
        const std::string Expected = ExtractByTheRules(Rest, "\n");
        std::string_view View(Text);
        // Starts true so that a call that leaves it unset is caught: an empty block must bring it
        // back false. For "{", LF, "a;" the body is "a;" and Missing is true, since the rules add
        // the LF.
        bool Missing = true;
        const std::string_view Body = ExtractBlockView(View, Missing);
        ASSERT_EQ(std::string(Body) + (Missing ? "\n" : ""), Expected);
        ASSERT_EQ(View, Rest);
        // The body must lie inside Text itself; an empty one may point elsewhere.
        EXPECT_TRUE(Body.empty() ||
                    (Body.data() >= Text.data() && Body.data() + Body.size() <= Text.data() + Text.size()));
    }
}

}  // namespace
