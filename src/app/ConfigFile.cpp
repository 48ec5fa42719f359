// The configuration file: the Setup values, the selected name, the Shortcuts page and every
// configuration of the store, written and read whole.
#include "QuorvelUnit1.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

namespace {

struct SetupKey {
    const char* Key;
    vcl::TEdit* TForm1::*Edit;
};
constexpr std::array<SetupKey, 6> SetupKeys = {{{"dungeon_siege_path", &TForm1::DSPath},
                                                {"dungeon_siege_exe", &TForm1::DSExe},
                                                {"legends_of_aranna_exe", &TForm1::DSLOAExe},
                                                {"tool_kit_path", &TForm1::ToolkitPath},
                                                {"tool_kit_ds_exe", &TForm1::ToolkitDSExe},
                                                {"tool_kit_loa_exe", &TForm1::ToolkitDSLOAExe}}};

struct ShortcutText {
    const char* Key;
    vcl::TEdit* TForm1::*Edit;
};
constexpr std::array<ShortcutText, 3> ShortcutTexts = {{{"lococation_here", &TForm1::LnkLocPath},
                                                        {"into_folders", &TForm1::LnkIntoFolders},
                                                        {"name_prefix", &TForm1::LnkNamePrefix}}};

// The shortcut flags by position; radio buttons and check boxes mixed.
std::array<vcl::TCustomCheck*, 13> ShortcutControls(TForm1& F) {
    return {
        F.LnkAll,          F.LnkSelectedOnly,   F.LnkNone,           F.LnkForManager,    F.LnkLocDsktop,
        F.LnkLocStartMenu, F.LnkLocHere,        F.LnkIntoNoFolders,  F.LnkIntoFollowing, F.LnkIntoDeleteOld,
        F.LnkLocDsktopAll, F.LnkLocQuickLaunch, F.LnkLocStartMenuAll};
}

void SetShortcutControl(vcl::TCustomCheck* Control, bool Checked) {
    if (auto* Radio = dynamic_cast<vcl::TRadioButton*>(Control))
        Radio->SetChecked(Checked);
    else
        static_cast<vcl::TCheckBox*>(Control)->SetChecked(Checked);
}

// A name as the file carries it: a header cannot be quoted, so what would break it goes.
std::string FileName(const std::string& Name) {
    return BarBlockText(RemoveSyntaxChars(Name));
}

std::string Statement(const std::string& Key, const std::string& Value) {
    return Key + " = " + Value + ";\n";
}

class ConfigReader {
public:
    explicit ConfigReader(TForm1& F) : F(F) {}

    void Parse(const std::string& Section, std::string_view& Text) {
        std::string Line;
        while (SplitFirst(Text, "\n", Line)) {
            const std::size_t Comment = Line.find("//");
            if (Comment != std::string::npos) Line = StripChar(1, ' ', Line.substr(0, Comment));
            const bool Header = !Line.empty() && Line.front() == '[' && Line.back() == ']';
            if (Section.empty()) {
                if (Line == "[config]" || Line == "[entries]") {
                    ParseBlock(Line == "[config]" ? "config" : "entries", Text);
                } else {
                    LineTrace(Section, Line);
                }
            } else if (Section == "config") {
                if (Line == "[shortcuts]") {
                    ParseBlock("config\\shortcuts", Text);
                } else if (Header || Line.find('=') == std::string::npos) {
                    LineTrace(Section, Line);
                } else {
                    std::string Key, Value;
                    ReadStatement(Line, false, Key, Value);
                    ApplyConfig(Key, Value);
                    StatementTrace(Section, Key, Value);
                }
            } else if (Section == "config\\shortcuts") {
                if (Header || Line.find('=') == std::string::npos) {
                    LineTrace(Section, Line);
                } else {
                    std::string Key, Value;
                    ReadStatement(Line, true, Key, Value);
                    if (!ApplyShortcut(Key, Value)) StatementTrace(Section, Key, Value);
                }
            } else if (Header) {
                const std::string Body = ExtractBlock(Text, "\n");
                AddConfigRow(Line.substr(1, Line.size() - 2), FormatBlockText(Body, "\n", ""));
            } else {
                LineTrace(Section, Line);
            }
        }
    }

    std::string Trace;

private:
    void ParseBlock(const std::string& Section, std::string_view& Text) {
        const std::string Body = ExtractBlock(Text, "\n");
        std::string_view Inner(Body);
        Parse(Section, Inner);
    }

    // The [shortcuts] block keeps trailing spaces, so that a name prefix can end in a blank.
    static void ReadStatement(const std::string& Line, bool KeepTrailingSpaces, std::string& Key,
                              std::string& Value) {
        const std::size_t Equals = Line.find('=');
        Key = StripChar(2, ' ', Line.substr(0, Equals));
        Value = StripChar(KeepTrailingSpaces ? 0 : 2, ' ', Line.substr(Equals + 1));
        Value = StripChar(1, ';', std::move(Value));
        Value = StripChar(2, '"', std::move(Value));
    }

    void ApplyConfig(const std::string& Key, const std::string& Value) {
        if (Key == "selected") {
            CurrentConfigName = Value;
        } else if (Key == "flags") {
            F.AskAreYouSure->SetChecked(!Value.empty() && Value[0] == '1');
        } else {
            for (const SetupKey& Setup : SetupKeys)
                if (Key == Setup.Key && !KeepSetupPaths) (F.*Setup.Edit)->SetText(Value);
        }
    }

    bool ApplyShortcut(const std::string& Key, const std::string& Value) {
        if (Key == "flags") {
            const auto Controls = ShortcutControls(F);
            for (std::size_t I = 0; I < Controls.size(); ++I)
                SetShortcutControl(Controls[I], I < Value.size() && Value[I] == '1');
            return true;
        }
        for (const ShortcutText& Text : ShortcutTexts) {
            if (Key != Text.Key) continue;
            (F.*Text.Edit)->SetText(Value);
            return true;
        }
        return false;
    }

    void LineTrace(const std::string& Section, const std::string& Line) {
        Trace += Section + "\t" + Line + "\r\n";
    }
    void StatementTrace(const std::string& Section, const std::string& Key, const std::string& Value) {
        Trace += Section + "\t" + Key + "\t" + Value + "\r\n";
    }

    TForm1& F;
};

}  // namespace

void SaveConfigFile() {
    TForm1& F = *Form1;
    // Values go through BlockValue: one that the layout would cut or the reader trim is quoted, and
    // what block text cannot carry at all is dropped here, when written.
    std::string Text = "[config]\n{\n";
    Text += Statement("selected", BlockValue(FileName(CurrentConfigName)));
    for (const SetupKey& Setup : SetupKeys) Text += Statement(Setup.Key, BlockValue((F.*Setup.Edit)->Text()));
    Text += Statement("flags", std::string(1, BoolToFlagChar(F.AskAreYouSure->Checked())));
    Text += "[shortcuts]\n{\n";
    std::string Flags;
    for (vcl::TCustomCheck* Control : ShortcutControls(F)) Flags += BoolToFlagChar(Control->Checked());
    Text += Statement("flags", Flags);
    for (const ShortcutText& Shortcut : ShortcutTexts)
        Text += Statement(Shortcut.Key, BlockValue(RemoveSyntaxChars((F.*Shortcut.Edit)->Text())));
    Text += "}\n}\n[entries]\n{\n";

    if (ConfigCount > 0) {
        RefreshConfigList();
        SelectConfiguration(SelectedConfigListIndex(), true);
        vcl::TStringGrid& Grid = *F.CfgStringGrid;
        for (std::int32_t Position = 0; static_cast<std::uint32_t>(Position) < ConfigCount; ++Position) {
            const std::uint32_t Row = ConfigRowOfListIndex(Position);
            if (Row >= ConfigCount) continue;
            const int R = static_cast<int>(Row);
            // No entry text, whatever was pasted or hand-edited into it, may unbalance the braces or
            // quotes of the file and swallow the configurations after it.
            Text += WrapEntryBlock(FileName(Grid.Cell(0, R)), EntryTextForFile(Grid.Cell(1, R)));
        }
    }
    Text += "}\n";
    SaveStringToFile(FormatBlockText(Text, "\n", "\t"), ConfigFileName);
}

std::vector<SourceLine> NormalFormLines(const std::string& Text) {
    // FormatBlockText with LF and no indentation, one line at a time.
    std::vector<SourceLine> Lines;
    SourceLine Line;
    bool Quoted = false, Comment = false;
    const auto Append = [&Line](char C, std::size_t At) {
        if (Line.Text.empty()) Line.First = At;
        Line.Text += C;
    };
    const auto EndLine = [&](std::size_t End) {
        Line.End = End;
        Line.EndsQuoted = Quoted;
        Lines.push_back(std::move(Line));
        Line = SourceLine{};
        Line.StartsQuoted = Quoted;
    };
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        const bool Literal = Quoted || Comment;
        switch (C) {
            case '\t':
                break;
            case '\r':
            case '\n':
                if (Comment) {
                    Comment = false;
                    EndLine(I + 1);
                }
                break;
            case ' ':
                if (Literal || !Line.Text.empty() || Lines.empty()) Append(C, I);
                break;
            case '"':
                Quoted = !Quoted;
                Append(C, I);
                break;
            case '/':
                if (I + 1 < Text.size() && Text[I + 1] == '/') Comment = true;
                Append(C, I);
                break;
            case ';':
            case ']':
            case '{':
            case '}':
                Append(C, I);
                if (!Literal) EndLine(I + 1);
                break;
            default:
                Append(C, I);
                break;
        }
    }
    if (!Line.Text.empty()) {
        Line.End = Text.size();
        Line.EndsQuoted = Quoted;
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

namespace {

// The Setup statements that the reader applies from a text in normal form, in reading order, and
// the "{" line of the first [config] block before [entries] that opens a body.
struct SetupStatements {
    std::vector<std::pair<std::size_t, std::size_t>> Applied;  // line, SetupKeys index
    std::size_t ConfigOpen = 0;
    bool HasConfig = false;
};

SetupStatements FindSetupStatements(const std::vector<std::string_view>& Lines) {
    SetupStatements Found;
    const auto CutLine = [&Lines](std::size_t At) {
        std::string Line(Lines[At]);
        const std::size_t Comment = Line.find("//");
        if (Comment != std::string::npos) Line = StripChar(1, ' ', Line.substr(0, Comment));
        return Line;
    };
    bool EntriesSeen = false;
    for (std::size_t I = 0; I < Lines.size();) {
        const std::string Line = CutLine(I);
        if (Line != "[config]" && Line != "[entries]") {
            ++I;
            continue;
        }
        const BlockLines Block = LocateBlock(Lines, I + 1, Lines.size());
        if (Line == "[entries]") EntriesSeen = true;
        if (Line == "[config]") {
            if (!EntriesSeen && !Found.HasConfig && Block.HasBody) {
                Found.HasConfig = true;
                Found.ConfigOpen = Block.OpenAt;
            }
            for (std::size_t J = Block.BodyBegin; J < Block.BodyEnd;) {
                const std::string Statement = CutLine(J);
                if (Statement == "[shortcuts]") {
                    J = LocateBlock(Lines, J + 1, Block.BodyEnd).Next;
                    continue;
                }
                const std::size_t Equals = Statement.find('=');
                const bool Header = !Statement.empty() && Statement.front() == '[' && Statement.back() == ']';
                if (!Header && Equals != std::string::npos) {
                    const std::string Key = StripChar(2, ' ', Statement.substr(0, Equals));
                    for (std::size_t K = 0; K < SetupKeys.size(); ++K)
                        if (Key == SetupKeys[K].Key) Found.Applied.emplace_back(J, K);
                }
                ++J;
            }
        }
        I = Block.Next;
    }
    return Found;
}

std::vector<std::string_view> LineTexts(const std::vector<SourceLine>& Lines) {
    std::vector<std::string_view> Texts;
    for (const SourceLine& Line : Lines) Texts.push_back(Line.Text);
    return Texts;
}

}  // namespace

// The store was never filled from the file (the game home was not valid when it was read), so the
// file is not written whole. The reader is followed through it: each Setup statement that it
// applies takes the value on screen in its place; those it lacks open the first [config] block
// before [entries], or a new one before everything else. Every other byte stays, and nothing is
// written unless the result reads so, whatever double quotes or layout stand around.
void SaveSetupValues() {
    TForm1& F = *Form1;
    const std::string Old = LoadStringFromFile(ConfigFileName);
    const std::vector<SourceLine> Lines = NormalFormLines(Old);
    const SetupStatements Found = FindSetupStatements(LineTexts(Lines));
    std::array<std::string, SetupKeys.size()> Statements;
    for (std::size_t K = 0; K < SetupKeys.size(); ++K)
        Statements[K] =
            std::string(SetupKeys[K].Key) + " = " + BlockValue((F.*SetupKeys[K].Edit)->Text()) + ";";

    struct Change {
        std::size_t Line;  // the line replaced, or the one inserted after (before the first line: size)
        bool Insert;
        std::string Text;
    };
    std::vector<Change> Changes;
    std::array<bool, SetupKeys.size()> Applied{};
    for (const auto& [Line, Key] : Found.Applied) {
        Changes.push_back({Line, false, Statements[Key]});
        Applied[Key] = true;
    }
    const std::string LineEnd = Old.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string Missing;
    for (std::size_t K = 0; K < SetupKeys.size(); ++K)
        if (!Applied[K]) Missing += LineEnd + "\t" + Statements[K];
    if (!Found.HasConfig)
        Changes.push_back(
            {Lines.size(), true, "[config]" + LineEnd + "{" + Missing + LineEnd + "}" + LineEnd});
    else if (!Missing.empty())
        Changes.push_back({Found.ConfigOpen, true, Missing});
    // In text order: a new block first, a line replaced before what is inserted after it.
    const auto Order = [&Lines](const Change& C) {
        return C.Line == Lines.size() ? 0 : 2 * C.Line + (C.Insert ? 2 : 1);
    };
    std::stable_sort(Changes.begin(), Changes.end(),
                     [&Order](const Change& A, const Change& B) { return Order(A) < Order(B); });

    std::string New;
    std::vector<std::string> Expected;  // the lines the new text must come to
    std::size_t Copied = 0, Next = 0;
    for (const Change& C : Changes) {
        const bool First = C.Line == Lines.size();
        const std::size_t Upto = First ? 0 : C.Insert ? C.Line + 1 : C.Line;
        for (; Next < Upto; ++Next) Expected.push_back(Lines[Next].Text);
        // A line that begins or ends between double quotes gives no place to write at.
        if (!First && !C.Insert && (Lines[C.Line].StartsQuoted || Lines[C.Line].EndsQuoted)) return;
        const std::size_t From = First ? 0 : C.Insert ? Lines[C.Line].End : Lines[C.Line].First;
        New.append(Old, Copied, From - Copied);
        New += C.Text;
        Copied = C.Insert ? From : Lines[C.Line].End;
        for (SourceLine& Added : NormalFormLines(C.Text)) Expected.push_back(std::move(Added.Text));
        if (!C.Insert) ++Next;
    }
    for (; Next < Lines.size(); ++Next) Expected.push_back(Lines[Next].Text);
    New.append(Old, Copied, std::string::npos);
    if (New == Old) return;

    const std::vector<SourceLine> NewLines = NormalFormLines(New);
    std::vector<std::string> Got;
    for (const SourceLine& Line : NewLines) Got.push_back(Line.Text);
    if (Got != Expected) return;
    const SetupStatements Now = FindSetupStatements(LineTexts(NewLines));
    std::array<bool, SetupKeys.size()> Read{};
    for (const auto& [Line, Key] : Now.Applied) {
        if (NewLines[Line].Text != Statements[Key]) return;
        Read[Key] = true;
    }
    if (std::find(Read.begin(), Read.end(), false) != Read.end()) return;
    SaveStringToFile(New, ConfigFileName);
}

std::string LoadConfigFile() {
    TForm1& F = *Form1;
    ConfigReader Reader(F);
    const std::string Normal = FormatBlockText(LoadStringFromFile(ConfigFileName), "\n", "");
    std::string_view Text(Normal);
    Reader.Parse("", Text);
    RefreshConfigList();
    return Reader.Trace;
}
