// The configuration file: the Setup values, the selected name, the Shortcuts page and every
// configuration of the store, written and read whole.
#include "ConfigFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "ConfigStore.h"
#include "EntryText.h"
#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "UnitState.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// A pointer to member lets the table be a constant made before any form exists; the form is
// supplied at use, as in F.*Setup.Edit.
struct SetupKey {
    const char* Key;
    vcl::TEdit* TForm1::*Edit;
};
// Saving and loading both walk this table. Entries may change places, since loading goes by key,
// but a changed key leaves the values in existing files unread.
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
// These keys stand in saved files letter for letter, so they must stay as spelled.
constexpr std::array<ShortcutText, 3> ShortcutTexts = {{{"lococation_here", &TForm1::LnkLocPath},
                                                        {"into_folders", &TForm1::LnkIntoFolders},
                                                        {"name_prefix", &TForm1::LnkNamePrefix}}};

// The shortcut flags by position; radio buttons and check boxes mixed.
std::array<vcl::TCustomCheck*, 13> ShortcutControls(TForm1& F) {
    // The position is the file format: character 6 of the flags, counted from 0, is LnkLocHere.
    // New controls belong at the end, or existing files would set the wrong ones.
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

// Value is written as it comes; the caller must already have quoted or cleaned it.
std::string Statement(const std::string& Key, const std::string& Value) {
    return Key + " = " + Value + ";\n";
}

std::string_view TrimLeft(std::string_view Text, char C) {
    const std::size_t First = Text.find_first_not_of(C);
    return First == std::string_view::npos ? std::string_view() : Text.substr(First);
}

std::string_view TrimRight(std::string_view Text, char C) {
    const std::size_t Last = Text.find_last_not_of(C);
    return Last == std::string_view::npos ? std::string_view() : Text.substr(0, Last + 1);
}

std::string_view Trim(std::string_view Text, char C) {
    return TrimRight(TrimLeft(Text, C), C);
}

// What a reading of the file does, in file order, and its trace. Nothing of it depends on the
// window, so one taking apart of the text serves every reading of the same bytes; the keys, values
// and names point into the file's normal form.
struct ConfigFileReading {
    enum class Kind { Config, Shortcut, Entry };
    struct Step {
        Step(Kind What, std::string_view Key, std::string_view Value) : What(What), Key(Key), Value(Value) {}
        Kind What;
        std::string_view Key, Value;  // an entry: its name and its entry text
        bool Reflowed = false;        // the entry text is Own, its block re-flowed
        std::string Own;
        std::string_view Text() const { return Reflowed ? std::string_view(Own) : Value; }
    };
    std::string FileName;
    std::size_t Bytes = 0, BytesHash = 0;  // of the file as read
    std::string Normal;
    std::vector<Step> Steps;
    std::string Trace;
};

// Takes the normal form apart line by line as LoadConfigFile reads it.
class ConfigParser {
public:
    explicit ConfigParser(ConfigFileReading& Reading) : R(Reading) {}

    void Parse(std::string_view Section, std::string_view Text) {
        std::string_view Line;
        while (NextLine(Text, Line)) {
            const std::size_t Comment = Line.find("//");
            if (Comment != std::string_view::npos) Line = TrimRight(Line.substr(0, Comment), ' ');
            const bool Header = !Line.empty() && Line.front() == '[' && Line.back() == ']';
            bool Missing = false;
            if (Section.empty()) {
                if (Line == "[config]" || Line == "[entries]") {
                    const std::string_view Body = ExtractBlockView(Text, Missing);
                    Parse(Line == "[config]" ? "config" : "entries", Body);
                } else {
                    LineTrace(Section, Line);
                }
            } else if (Section == "config") {
                if (Line == "[shortcuts]") {
                    Parse("config\\shortcuts", ExtractBlockView(Text, Missing));
                } else if (Header || Line.find('=') == std::string_view::npos) {
                    LineTrace(Section, Line);
                } else {
                    const auto [Key, Value] = ReadStatement(Line, false);
                    R.Steps.emplace_back(ConfigFileReading::Kind::Config, Key, Value);
                    StatementTrace(Section, Key, Value);
                }
            } else if (Section == "config\\shortcuts") {
                if (Header || Line.find('=') == std::string_view::npos) {
                    LineTrace(Section, Line);
                } else {
                    const auto [Key, Value] = ReadStatement(Line, true);
                    R.Steps.emplace_back(ConfigFileReading::Kind::Shortcut, Key, Value);
                    if (!IsShortcutKey(Key)) StatementTrace(Section, Key, Value);
                }
            } else if (Header) {
                const std::string_view Body = ExtractBlockView(Text, Missing);
                ConfigFileReading::Step Entry(ConfigFileReading::Kind::Entry, Line.substr(1, Line.size() - 2),
                                              Body);
                // A block read from a file is nearly always in normal form already, and its lines
                // then stand alone; any other is re-flowed on its own.
                if (Missing || !EachLineStandsAlone(Body)) {
                    std::string Whole(Body);
                    if (Missing) Whole += '\n';
                    Entry.Own = FormatBlockText(Whole, "\n", "");
                    Entry.Reflowed = true;
                }
                R.Steps.push_back(std::move(Entry));
            } else {
                LineTrace(Section, Line);
            }
        }
    }

private:
    // The [shortcuts] block keeps trailing spaces, so that a name prefix can end in a blank.
    static std::pair<std::string_view, std::string_view> ReadStatement(std::string_view Line,
                                                                       bool KeepTrailingSpaces) {
        const std::size_t Equals = Line.find('=');
        const std::string_view Key = Trim(Line.substr(0, Equals), ' ');
        std::string_view Value = Line.substr(Equals + 1);
        Value = KeepTrailingSpaces ? TrimLeft(Value, ' ') : Trim(Value, ' ');
        return {Key, Trim(TrimRight(Value, ';'), '"')};
    }

    static bool IsShortcutKey(std::string_view Key) {
        if (Key == "flags") return true;
        for (const ShortcutText& Text : ShortcutTexts)
            if (Key == Text.Key) return true;
        return false;
    }

    void LineTrace(std::string_view Section, std::string_view Line) {
        R.Trace.append(Section).append("\t").append(Line).append("\r\n");
    }
    void StatementTrace(std::string_view Section, std::string_view Key, std::string_view Value) {
        R.Trace.append(Section).append("\t").append(Key).append("\t").append(Value).append("\r\n");
    }

    ConfigFileReading& R;
};

std::size_t HashOf(const std::string& Bytes) {
    return std::hash<std::string_view>()(Bytes);
}

std::shared_ptr<const ConfigFileReading> ReadConfigText(const std::string& FileName, std::string Bytes) {
    auto Reading = std::make_shared<ConfigFileReading>();
    Reading->FileName = FileName;
    Reading->Bytes = Bytes.size();
    Reading->BytesHash = HashOf(Bytes);
    Reading->Normal = FormatBlockText(Bytes, "\n", "");
    Bytes = std::string();  // the bytes are done with; only the normal form is read
    ConfigParser(*Reading).Parse("", Reading->Normal);
    return Reading;
}

void ApplyConfig(TForm1& F, const std::string& Key, const std::string& Value) {
    if (Key == "selected") {
        CurrentConfigName = Value;
    } else if (Key == "flags") {
        F.AskAreYouSure->SetChecked(!Value.empty() && Value[0] == '1');
    } else {
        for (const SetupKey& Setup : SetupKeys)
            if (Key == Setup.Key && !KeepSetupPaths) (F.*Setup.Edit)->SetText(Value);
    }
}

void ApplyShortcut(TForm1& F, const std::string& Key, const std::string& Value) {
    if (Key == "flags") {
        const auto Controls = ShortcutControls(F);
        for (std::size_t I = 0; I < Controls.size(); ++I)
            SetShortcutControl(Controls[I], I < Value.size() && Value[I] == '1');
        return;
    }
    for (const ShortcutText& Text : ShortcutTexts)
        if (Key == Text.Key) (F.*Text.Edit)->SetText(Value);
}

// The settings take effect one by one, in file order, with the handlers they raise in between: a
// game home read decides whether the configurations after it are added.
void ApplyReading(TForm1& F, const ConfigFileReading& Reading) {
    for (const ConfigFileReading::Step& Step : Reading.Steps) {
        switch (Step.What) {
            case ConfigFileReading::Kind::Config:
                ApplyConfig(F, std::string(Step.Key), std::string(Step.Value));
                break;
            case ConfigFileReading::Kind::Shortcut:
                ApplyShortcut(F, std::string(Step.Key), std::string(Step.Value));
                break;
            case ConfigFileReading::Kind::Entry:
                // Without a valid game home the row would not be added; nothing need be copied.
                if (GameHomeValid) AddConfigRow(std::string(Step.Key), std::string(Step.Text()));
                break;
        }
    }
}

// The reading kept for the readings to come while a ConfigFileReadOnce lasts.
int ReadOnceDepth = 0;
std::shared_ptr<const ConfigFileReading> HeldReading;

}  // namespace

void SaveConfigFile() {
    TForm1& F = *Form1;
    // Values go through BlockValue: one that the layout would cut or the reader trim is quoted, and
    // what block text cannot carry at all is dropped here, when written.
    std::string Settings = "[config]\n{\n";
    Settings += Statement("selected", BlockValue(FileName(CurrentConfigName)));
    for (const SetupKey& Setup : SetupKeys)
        Settings += Statement(Setup.Key, BlockValue((F.*Setup.Edit)->Text()));
    Settings += Statement("flags", std::string(1, BoolToFlagChar(F.AskAreYouSure->Checked())));
    Settings += "[shortcuts]\n{\n";
    std::string Flags;
    for (vcl::TCustomCheck* Control : ShortcutControls(F)) Flags += BoolToFlagChar(Control->Checked());
    Settings += Statement("flags", Flags);
    for (const ShortcutText& Shortcut : ShortcutTexts)
        Settings += Statement(Shortcut.Key, BlockValue(RemoveSyntaxChars((F.*Shortcut.Edit)->Text())));
    Settings += "}\n}\n[entries]\n{\n";

    // The file is laid out as it is put together, each piece once; its size is about that of the
    // stored texts with their indentation.
    vcl::TStringGrid& Grid = *F.CfgStringGrid;
    std::size_t Bytes = Settings.size() + 2;
    for (int Row = 0; static_cast<std::uint32_t>(Row) < ConfigCount && Row < Grid.RowCount(); ++Row)
        Bytes += Grid.Cell(0, Row).size() + Grid.Cell(1, Row).size() + 16;
    BlockTextFormatter Text("\n", "\t");
    Text.Reserve(Bytes + Bytes / 4);
    Text.Append(Settings);

    if (ConfigCount > 0) {
        RefreshConfigList();
        SelectConfiguration(SelectedConfigListIndex(), true);
        for (std::int32_t Position = 0; static_cast<std::uint32_t>(Position) < ConfigCount; ++Position) {
            const std::uint32_t Row = ConfigRowOfListIndex(Position);
            if (Row >= ConfigCount) continue;
            const int R = static_cast<int>(Row);
            // No entry text, whatever was pasted or hand-edited into it, may unbalance the braces or
            // quotes of the file and swallow the configurations after it.
            AppendEntryBlock(Text, FileName(Grid.Cell(0, R)), Grid.Cell(1, R));
        }
    }
    Text.Append("}\n");
    SaveStringToFile(Text.Result(), ConfigFileName);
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

ConfigFileReadOnce::ConfigFileReadOnce() {
    ++ReadOnceDepth;
}

ConfigFileReadOnce::~ConfigFileReadOnce() {
    if (--ReadOnceDepth == 0) HeldReading.reset();
}

std::string LoadConfigFile() {
    TForm1& F = *Form1;
    // Every reading reads the bytes, so that a file gone or changed in between is met as it is
    // now; only bytes as they were before are not taken apart again.
    std::string Bytes = LoadStringFromFile(ConfigFileName);
    std::shared_ptr<const ConfigFileReading> Reading = HeldReading;
    if (Reading && Reading->FileName == ConfigFileName && Reading->Bytes == Bytes.size() &&
        Reading->BytesHash == HashOf(Bytes)) {
        Bytes = std::string();
    } else {
        Reading = ReadConfigText(ConfigFileName, std::move(Bytes));
        HeldReading = ReadOnceDepth > 0 ? Reading : nullptr;
    }
    ApplyReading(F, *Reading);
    RefreshConfigList();
    return Reading->Trace;
}
