// The entry text of one configuration: its writers, its reader and what block text cannot carry.
#include "QuorvelUnit1.h"

#include <array>
#include <string_view>

#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

// The entry flags by position.
EntryFlags EntryFlagBoxes(TForm1& F) {
    return {F.IgnoreResources,
            F.IgnoreMaps,
            F.AntiAliasScreenShots,
            F.NoIntro,
            F.ZoneMatch,
            F.NoSound,
            F.Windowed,
            F.ForceResolution,
            F.FPSLog,
            F.MaxFPS,
            F.NoAsynchronousCursor,
            F.SimpleRenderingMode,
            F.BLTMode,
            F.NoSpaceCheck,
            F.VerifyData,
            F.NoAltTab,
            F.NoWinKeys,
            F.NoTurtle,
            F.LaunchLOA,
            F.UseToolkit,
            F.DefaultFilesWarning,
            F.VideoSyncronization};
}

namespace {


// The value statements in their written order; ResDepth is a combo box, the others are edits.
constexpr std::array<const char*, 12> ValueKeys = {
    "res_paths", "map_paths",  "mod_paths",        "dsdll_path",        "user_path",        "key_path",
    "save_path", "shots_path", "resolution_width", "resolution_height", "resolution_depth", "maxfps"};
constexpr std::size_t ResDepthKey = 10;

vcl::TEdit* ValueEdit(TForm1& F, std::size_t Key) {
    const std::array<vcl::TEdit*, 12> Edits = {F.ResPaths, F.MapPaths,  F.ModPaths, F.DsdllPath,
                                               F.UserPath, F.KeysPath,  F.SavePath, F.ShotsPath,
                                               F.ResWidth, F.ResHeight, nullptr,    F.MaxFPSValue};
    return Edits[Key];
}

std::string ValueText(TForm1& F, std::size_t Key) {
    return Key == ResDepthKey ? F.ResDepth->Text() : ValueEdit(F, Key)->Text();
}

void SetValueText(TForm1& F, std::size_t Key, const std::string& Text) {
    if (Key == ResDepthKey)
        F.ResDepth->SetText(Text);
    else
        ValueEdit(F, Key)->SetText(Text);
}

int ValueKeyIndex(const std::string& Key) {
    for (std::size_t I = 0; I < ValueKeys.size(); ++I)
        if (Key == ValueKeys[I]) return static_cast<int>(I);
    return -1;
}

struct PackageBlock {
    const char* Header;
    const char* Section;
    vcl::TCheckListBox* TForm1::*List;
};
constexpr std::array<PackageBlock, 3> PackageBlocks = {{{"[resources]", "resources", &TForm1::Resources},
                                                        {"[maps]", "maps", &TForm1::Maps},
                                                        {"[DSLOA]", "dsloa", &TForm1::DSLOA}}};

bool IsHeaderLine(const std::string& Line) {
    return !Line.empty() && Line.front() == '[' && Line.back() == ']';
}

void CutComment(std::string& Line) {
    const std::size_t At = Line.find("//");
    if (At == std::string::npos) return;
    Line.erase(At);
    Line = StripChar(1, ' ', std::move(Line));
}

// Spaces, then trailing semicolons, then surrounding double quotes, as every reader takes them.
std::string CleanValue(std::string Value) {
    Value = StripChar(2, ' ', std::move(Value));
    Value = StripChar(1, ';', std::move(Value));
    return StripChar(2, '"', std::move(Value));
}

// What the reader finds in an entry text, in reading order. Kept apart from what is done with it so
// that loading and rewriting an entry text cannot read it differently.
class EntryVisitor {
public:
    virtual ~EntryVisitor() = default;
    virtual void Statement(const std::string& Key, const std::string& Value) = 0;
    virtual void BlockStart(const PackageBlock& Block) = 0;
    virtual void BlockEnd() = 0;
    virtual void Item(const PackageBlock& Block, const std::string& Name) = 0;
};

// Text is in normal form; Block is null at the top level.
void ParseEntryText(const PackageBlock* Block, std::string_view& Text, EntryVisitor& Visitor) {
    std::string Line;
    while (SplitFirst(Text, "\n", Line)) {
        CutComment(Line);
        if (IsHeaderLine(Line)) {
            // Blocks nested in a package block are dropped, as are unknown blocks.
            const std::string Body = ExtractBlock(Text, "\n");
            if (Block) continue;
            for (const PackageBlock& Known : PackageBlocks) {
                if (Line != Known.Header) continue;
                std::string_view Inner(Body);
                Visitor.BlockStart(Known);
                ParseEntryText(&Known, Inner, Visitor);
                Visitor.BlockEnd();
            }
            continue;
        }
        if (Block) {
            const std::string Name = CleanValue(std::move(Line));
            if (!Name.empty()) Visitor.Item(*Block, Name);
            continue;
        }
        const std::size_t Equals = Line.find('=');
        if (Equals == std::string::npos) continue;
        Visitor.Statement(StripChar(2, ' ', Line.substr(0, Equals)), CleanValue(Line.substr(Equals + 1)));
    }
}

void ParseWholeEntryText(const std::string& EntryText, EntryVisitor& Visitor) {
    const std::string Normal = FormatBlockText(EntryText, "\n", "");
    std::string_view Text(Normal);
    ParseEntryText(nullptr, Text, Visitor);
}

class FormLoader : public EntryVisitor {
public:
    FormLoader(TForm1& F, const std::string& Filter) : F(F), Filter(Filter) {}

    void Statement(const std::string& Key, const std::string& Value) override {
        if (!Filter.empty()) return;
        if (Key == "flags") return SetFlags(Value);
        if (Key == "selected_package") return CheckItem(*F.Packages, Value);
        const int Index = ValueKeyIndex(Key);
        if (Index >= 0) SetValueText(F, static_cast<std::size_t>(Index), Value);
    }
    void BlockStart(const PackageBlock&) override {}
    void BlockEnd() override {}
    void Item(const PackageBlock& Block, const std::string& Name) override {
        if (!Filter.empty() && Filter != Block.Section) return;
        CheckItem(*(F.*Block.List), Name);
    }

private:
    static void CheckItem(vcl::TCheckListBox& List, const std::string& Name) {
        std::int32_t Index = 0;
        if (List.Items().Count() > 0 && FindCheckListItem(List, Name, Index)) List.SetChecked(Index, true);
    }

    void SetFlags(const std::string& Value) {
        const EntryFlags Boxes = EntryFlagBoxes(F);
        for (std::size_t I = 0; I < Boxes.size(); ++I) {
            Boxes[I]->SetChecked(I < Value.size() && Value[I] == '1');
            if (I == 19 || I == 21) UpdateLaunchControls();
        }
    }

    TForm1& F;
    const std::string& Filter;
};

// Writes back what the reader takes from the text and nothing else: comments, unknown keys and
// unknown blocks go, braces balance, every value is carried by BlockValue.
class CanonicalWriter : public EntryVisitor {
public:
    void Statement(const std::string& Key, const std::string& Value) override {
        if (Key == "flags") {
            // Any character but '1' unchecks, so '0' stands for all of them and no position moves.
            std::string Flags = Value;
            for (char& C : Flags)
                if (C != '1') C = '0';
            Text += "flags = " + Flags + ";\n";
        } else if (Key == "selected_package" || ValueKeyIndex(Key) >= 0) {
            Text += Key + " = " + BlockValue(Value) + ";\n";
        }
    }
    void BlockStart(const PackageBlock& Block) override { Text += std::string(Block.Header) + "\n{\n"; }
    void BlockEnd() override { Text += "}\n"; }
    void Item(const PackageBlock&, const std::string& Name) override { Text += BlockValue(Name) + ";\n"; }

    std::string Text;
};

bool EndsLine(char C) {
    return C == ';' || C == ']' || C == '{' || C == '}';
}

// A text the re-flow leaves as it is (no quotes, comments, TABs or CRs, every line ended by its
// ";", "]" or brace, none begun by a space) with balanced braces reads the same in a file; the
// writers' own texts are such, and rewriting them would only cost time.
bool SafeAsItIs(const std::string& Text) {
    if (Text.empty()) return true;
    if (Text.back() != '\n' || Text.front() == ' ') return false;
    int Level = 0;
    std::size_t LineStart = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        switch (Text[I]) {
            case '"':
            case '\t':
            case '\r':
                return false;
            case '/':
                if (I + 1 < Text.size() && Text[I + 1] == '/') return false;
                break;
            case ';':
            case ']':
            case '{':
            case '}':
                if (I + 1 >= Text.size() || Text[I + 1] != '\n') return false;
                break;
            case '\n': {
                if (I == 0 || !EndsLine(Text[I - 1])) return false;
                const std::string_view Line(Text.data() + LineStart, I - LineStart);
                if (Line == "{") ++Level;
                if (Line == "}" && --Level < 0) return false;
                LineStart = I + 1;
                if (LineStart < Text.size() && Text[LineStart] == ' ') return false;
                break;
            }
            default:
                break;
        }
    }
    return Level == 0;
}

}  // namespace

std::string BarBlockText(std::string Text) {
    if (Text.find_first_of("\t\r\n\"") == std::string::npos && Text.find("//") == std::string::npos)
        return Text;
    std::erase_if(Text, [](char C) { return C == '\t' || C == '\r' || C == '\n' || C == '"'; });
    return ReplaceAll(std::move(Text), "//", "/");
}

std::string BlockValue(const std::string& Value) {
    std::string Barred = BarBlockText(Value);
    if (Barred.empty()) return Barred;
    // Quotes keep ; ] { } on the line, and leading spaces, which the readers take off before the
    // quotes. Trailing spaces need none: the readers trim before the semicolon, which follows them.
    const bool Quote = Barred.find_first_of(";]{}") != std::string::npos || Barred.front() == ' ';
    return Quote ? '"' + Barred + '"' : Barred;
}

std::string CanonicalEntryText(const std::string& EntryText) {
    if (SafeAsItIs(EntryText)) return EntryText;
    CanonicalWriter Writer;
    ParseWholeEntryText(EntryText, Writer);
    return Writer.Text;
}

std::string EntryTextFromForm(const std::string& LineEnd, const std::string& Indent) {
    TForm1& F = *Form1;
    F.ResWidth->SetText(KeepChars(F.ResWidth->Text()));
    F.ResHeight->SetText(KeepChars(F.ResHeight->Text()));
    F.ResDepth->SetText(KeepChars(F.ResDepth->Text()));
    F.MaxFPSValue->SetText(KeepChars(F.MaxFPSValue->Text()));

    std::string Result = "flags = ";
    for (vcl::TCheckBox* Box : EntryFlagBoxes(F)) Result += BoolToFlagChar(Box->Checked());
    Result += ";" + LineEnd;

    const vcl::TCheckListBox& Packages = *F.Packages;
    for (int I = 0; I < Packages.Items().Count(); ++I) {
        if (!Packages.Checked(I)) continue;
        Result += "selected_package = " + BlockValue(Packages.Items()[I]) + ";" + LineEnd;
        break;
    }

    for (std::size_t Key = 0; Key < ValueKeys.size(); ++Key) {
        const std::string Value = BlockValue(ValueText(F, Key));
        if (!Value.empty()) Result += std::string(ValueKeys[Key]) + " = " + Value + ";" + LineEnd;
    }

    for (const PackageBlock& Block : PackageBlocks) {
        const vcl::TCheckListBox& List = *(F.*Block.List);
        std::string Items;
        for (int I = 0; I < List.Items().Count(); ++I)
            if (List.Checked(I)) Items += Indent + BlockValue(List.Items()[I]) + ";" + LineEnd;
        if (!Items.empty()) Result += Block.Header + LineEnd + "{" + LineEnd + Items + "}" + LineEnd;
    }
    return Result;
}

std::string DefaultEntryText(const std::string& PackageFolder, bool IgnoreOtherResources,
                             bool IgnoreOtherMaps, bool WithEditorExtras, bool WithCopperhead,
                             bool StartExpansion) {
    std::string Result = "flags = ";
    Result += BoolToFlagChar(IgnoreOtherResources);
    Result += BoolToFlagChar(IgnoreOtherMaps);
    Result += std::string(16, '0');
    Result += BoolToFlagChar(StartExpansion);
    Result += "00;\n";
    if (!PackageFolder.empty()) {
        Result += "selected_package = " + BlockValue(PackageFolder) + ";\n";
        Result += "res_paths = " + BlockValue((IgnoreOtherResources ? "!" : "") + PackageFolder) + ";\n";
        Result += "map_paths = " + BlockValue((IgnoreOtherMaps ? "!" : "") + PackageFolder) + ";\n";
    }
    Result += "[resources]\n{\n";
    if (WithCopperhead) Result += "\tCopperhead - Retaliation.dsres;\n";
    Result += "\tLogic.dsres;\n\tObjects.dsres;\n";
    if (WithEditorExtras) Result += "\tSiegeEditorExtras.dsres;\n";
    Result += "\tSound.dsres;\n\tTerrain.dsres;\n\tVoices.dsres;\n}\n";
    Result += "[maps]\n{\n\tMpWorld.dsmap;\n\tWorld.dsmap;\n}\n";
    Result += "[DSLOA]\n{\n\tExpansion.dsmap;\n\tExpansion.dsres;\n\tExpVoices.dsres;\n}\n";
    return Result;
}

std::string WrapEntryBlock(const std::string& BlockName, const std::string& EntryText) {
    std::string Body = FormatBlockText(EntryText, "\n", "\t");
    // A text that does not end a line would carry the closing brace into its last line.
    const std::size_t Last = Body.find_last_not_of('\t');
    if (Last != std::string::npos && Body[Last] != '\n') Body += '\n';
    return "[" + BlockName + "]\n{\n" + Body + "}\n";
}

void LoadEntryIntoForm(const std::string& EntryText, const std::string& Filter) {
    if (Filter.empty()) ResetEntryControls();
    FormLoader Loader(*Form1, Filter);
    ParseWholeEntryText(EntryText, Loader);
}

void ResetEntryControls() {
    TForm1& F = *Form1;
    for (int I = 0; I < F.Packages->Items().Count(); ++I) F.Packages->SetChecked(I, false);
    F.IgnoreResources->SetChecked(false);
    F.IgnoreMaps->SetChecked(false);
    for (vcl::TEdit* Edit :
         {F.ResPaths, F.MapPaths, F.ModPaths, F.DsdllPath, F.UserPath, F.KeysPath, F.SavePath, F.ShotsPath})
        Edit->SetText("");
    F.AntiAliasScreenShots->SetChecked(false);
    for (vcl::TCheckListBox* List : {F.Resources, F.Maps, F.DSLOA})
        for (int I = 0; I < List->Items().Count(); ++I) List->SetChecked(I, false);
    for (vcl::TCheckBox* Box : {F.NoIntro, F.ZoneMatch, F.NoSound, F.Windowed, F.ForceResolution})
        Box->SetChecked(false);
    F.ResWidth->SetText("");
    F.ResHeight->SetText("");
    F.ResComboBox->SetText("");
    F.ResDepth->SetText("");
    F.FPSLog->SetChecked(false);
    F.MaxFPS->SetChecked(false);
    F.MaxFPSValue->SetText("");
    for (vcl::TCheckBox* Box : {F.NoAsynchronousCursor, F.SimpleRenderingMode, F.VideoSyncronization,
                                F.BLTMode, F.NoSpaceCheck, F.VerifyData, F.NoAltTab, F.NoWinKeys, F.NoTurtle})
        Box->SetChecked(false);
}
