// The configuration file: the Setup values, the selected name, the Shortcuts page and every
// configuration of the store, written and read whole.
#include "QuorvelUnit1.h"

#include <array>
#include <string_view>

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

std::string LoadConfigFile() {
    TForm1& F = *Form1;
    ConfigReader Reader(F);
    const std::string Normal = FormatBlockText(LoadStringFromFile(ConfigFileName), "\n", "");
    std::string_view Text(Normal);
    Reader.Parse("", Text);
    RefreshConfigList();
    return Reader.Trace;
}
