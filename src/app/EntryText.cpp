// The entry text of one configuration: its writers, its reader and what block text cannot carry.
#include "EntryText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "LaunchControls.h"
#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

// The entry flags by position.
EntryFlags EntryFlagBoxes(TForm1& F) {
    // A box's place here is its character's place in the flags value of stored texts, so
    // reordering or inserting would make existing texts set the wrong boxes. New flags belong at
    // the end. SetFlags relies on UseToolkit at 19 and VideoSyncronization at 21, DefaultEntryText
    // on LaunchLOA at 18.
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
// Must stay the index of "resolution_depth" in ValueKeys, counted from 0, and of the null in
// ValueEdit.
constexpr std::size_t ResDepthKey = 10;

// The edits stand in the order of ValueKeys, and the two arrays must change together. The result
// is null for ResDepthKey, so callers test for that key first, as ValueText and SetValueText do.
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

// The comparison is exact, letter case included. A result of -1 marks a key that both visitors
// then leave out.
int ValueKeyIndex(const std::string& Key) {
    for (std::size_t I = 0; I < ValueKeys.size(); ++I)
        if (Key == ValueKeys[I]) return static_cast<int>(I);
    return -1;
}

// Header is matched against the line in the text and Section against the loader's filter; the two
// differ in letter case for DSLOA. List is a pointer to member, so the table can be constant and
// is applied to a form only when used.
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

// The cut is made at the first "//" even between quotes, which is why BarBlockText lets no value
// keep one. The spaces that stood before the comment go too, so that "[maps] // x" is still
// recognised as a header line.
void CutComment(std::string& Line) {
    const std::size_t At = Line.find("//");
    if (At == std::string::npos) return;
    Line.erase(At);
    Line = StripChar(1, ' ', std::move(Line));
}

// Spaces, then trailing semicolons, then surrounding double quotes, as every reader takes them.
std::string CleanValue(std::string Value) {
    // The order matters: the closing quote shields what is inside until the last step. From ' "a;
    // ";' the spaces go first, giving '"a; ";', then the final semicolon, giving '"a; "', and then
    // the quotes, leaving 'a; ' with its own semicolon and space.
    Value = StripChar(2, ' ', std::move(Value));
    Value = StripChar(1, ';', std::move(Value));
    return StripChar(2, '"', std::move(Value));
}

// What the reader finds in an entry text, in reading order.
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
        // The block is taken off Text before deciding whether it is wanted; otherwise the lines of
        // a dropped block would be read as statements or items of the surrounding level.
        if (IsHeaderLine(Line)) {
            // Blocks nested in a package block are dropped, as are unknown blocks.
            const std::string Body = ExtractBlock(Text, "\n");
            if (Block) continue;
            for (const PackageBlock& Known : PackageBlocks) {
                if (Line != Known.Header) continue;
                // Inner only views Body, which lives until this pass of the loop ends. The
                // recursion goes one level deep, since a call with Block set never descends
                // further.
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
        // Only the first "=" divides the line, so "user_path = a=b" gives the value "a=b". A
        // top-level line without one is skipped.
        const std::size_t Equals = Line.find('=');
        if (Equals == std::string::npos) continue;
        Visitor.Statement(StripChar(2, ' ', Line.substr(0, Equals)), CleanValue(Line.substr(Equals + 1)));
    }
}

void ParseWholeEntryText(const std::string& EntryText, EntryVisitor& Visitor) {
    // Normal owns the characters that Text views, so it has to stay alive for the whole parse.
    const std::string Normal = FormatBlockText(EntryText, "\n", "");
    std::string_view Text(Normal);
    ParseEntryText(nullptr, Text, Visitor);
}

// Items and packages are only ever checked here, never unchecked, so a full load depends on
// ResetEntryControls having run first. With a filter, statements are ignored and only the items of
// the block whose Section equals it are applied. Filter is held by reference and must outlive the
// loader.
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
    // A name that the list does not hold is passed over, so an entry may mention files that are
    // not present.
    static void CheckItem(vcl::TCheckListBox& List, const std::string& Name) {
        std::int32_t Index = 0;
        if (List.Items().Count() > 0 && FindCheckListItem(List, Name, Index)) List.SetChecked(Index, true);
    }

    void SetFlags(const std::string& Value) {
        const EntryFlags Boxes = EntryFlagBoxes(F);
        for (std::size_t I = 0; I < Boxes.size(); ++I) {
            // A value shorter than the list of boxes unchecks the rest: the 21 characters from
            // DefaultEntryText leave position 21 unchecked. Surplus characters are ignored.
            Boxes[I]->SetChecked(I < Value.size() && Value[I] == '1');
            // The first call comes once LaunchLOA and UseToolkit both have their new state, the
            // second after the last flag.
            if (I == 19 || I == 21) UpdateLaunchControls();
        }
    }

    TForm1& F;
    const std::string& Filter;
};

// How a configuration's stored text goes into the file. The file keeps the text as it was read or
// pasted, comments and the statements and blocks that the reader passes over included, only
// re-flowed, whenever that text comes back line for line: when every line of its normal form
// stands alone and its brace lines pair up, the reader meets the same lines again and so the same
// configuration. Any other text would break the file around it or read back as something else.
// It is written again line by line, walking it as the reader does:
//  - a line that stands alone stays as it is;
//  - a statement or a package name that does not is written in a form that the reader takes back
//    as the same key and value, with double quotes added where they keep the value whole; where no
//    such form exists it goes, for the format cannot carry it, but it never turns into another;
//  - a comment keeps its words without its double quotes, and so does a line that means nothing
//    where it stands, as long as it still means nothing;
//  - a header keeps its block and the braces it lacks are added; braces that pair with nothing
//    go; a header that cannot stand alone is none the reader knows, and goes with its block.
// Every line of the result stands alone and its braces pair up, so from then on it stays as it is.

// Whether a line stands alone is told in the block-text unit (StandsAlone): the file's re-flow
// gives such a line back as it is wherever it stands.

bool IsBraceLine(std::string_view Line) {
    return Line == "{" || Line == "}";
}

// Such a text is also its own normal form.
bool LinesStandAlone(std::string_view Text) {
    int Level = 0;
    while (!Text.empty()) {
        const std::size_t End = std::min(Text.find('\n'), Text.size());
        const std::string_view Line = Text.substr(0, End);
        Text.remove_prefix(std::min(End + 1, Text.size()));
        if (!StandsAlone(Line)) return false;
        if (Line == "{") ++Level;
        if (Line == "}" && --Level < 0) return false;
    }
    return Level == 0;
}

std::string WithoutQuotes(std::string_view Text) {
    std::string Out(Text);
    std::erase(Out, '"');
    return Out;
}

// Writes a text in normal form again as the rule above says.
class FileTextWriter {
public:
    explicit FileTextWriter(std::string_view Normal) {
        while (!Normal.empty()) {
            const std::size_t End = std::min(Normal.find('\n'), Normal.size());
            Lines.push_back(Normal.substr(0, End));
            Normal.remove_prefix(std::min(End + 1, Normal.size()));
        }
    }

    std::string Write() {
        Walk(Where::Top, 0, Lines.size());
        return std::move(Out);
    }

private:
    // The top level, a package block, or a block that the reader drops unread.
    enum class Where { Top, Package, Dropped };

    void Emit(std::string_view Line) {
        Out.append(Line);
        Out += '\n';
    }

    void Walk(Where At, std::size_t Begin, std::size_t End) {
        int Open = 0;  // brace lines that pair with no header: the reader passes over them
        for (std::size_t I = Begin; I < End;) {
            const std::string_view Raw = Lines[I];
            if (Raw == "{" || (Raw == "}" && Open > 0)) {
                Emit(Raw);
                Open += Raw == "{" ? 1 : -1;
            }
            if (IsBraceLine(Raw)) {
                ++I;
                continue;
            }
            std::string Line(Raw);
            CutComment(Line);
            if (At != Where::Dropped && IsHeaderLine(Line)) {
                I = Header(At, I, End, Line);
                continue;
            }
            Carry(At, Raw, Line);
            ++I;
        }
        for (; Open > 0; --Open) Emit("}");
    }

    // Returns the line after what the reader takes with the header.
    std::size_t Header(Where At, std::size_t HeaderAt, std::size_t End, const std::string& Line) {
        const BlockLines Block = LocateBlock(Lines, HeaderAt + 1, End);
        const std::string_view Raw = Lines[HeaderAt];
        if (StandsAlone(Raw)) {
            Emit(Raw);
        } else if (StandsAlone(Line)) {
            Emit(Line);
            EmitComment(Raw);
        } else {
            return Block.Next;
        }
        // The lines before the block are dropped by the reader, and are again.
        for (std::size_t I = HeaderAt + 1; I < Block.OpenAt; ++I)
            if (!IsBraceLine(Lines[I])) CarryDropped(Lines[I]);
        Emit("{");
        bool Known = false;
        for (const PackageBlock& Package : PackageBlocks) Known = Known || Line == Package.Header;
        Walk(At == Where::Top && Known ? Where::Package : Where::Dropped, Block.BodyBegin, Block.BodyEnd);
        Emit("}");
        return Block.Next;
    }

    void Carry(Where At, std::string_view Raw, const std::string& Line) {
        if (StandsAlone(Raw)) return Emit(Raw);
        const std::size_t Equals = Line.find('=');
        if (At == Where::Top && Equals != std::string::npos) {
            const std::string Key = StripChar(2, ' ', Line.substr(0, Equals));
            const std::string Value = CleanValue(Line.substr(Equals + 1));
            EmitValue(Key + " = ", Value, [&Key, &Value](const std::string& Written) {
                const std::size_t Sign = Written.find('=');
                return Written.find("//") == std::string::npos && !IsHeaderLine(Written) &&
                       StripChar(2, ' ', Written.substr(0, Sign)) == Key &&
                       CleanValue(Written.substr(Sign + 1)) == Value;
            });
        } else if (At == Where::Package) {
            const std::string Name = CleanValue(Line);
            if (!Name.empty())
                EmitValue("", Name, [&Name](const std::string& Written) {
                    return Written.find("//") == std::string::npos && !IsHeaderLine(Written) &&
                           CleanValue(Written) == Name;
                });
        } else if (CarryDropped(Raw, At == Where::Top)) {
            return;
        }
        EmitComment(Raw);
    }

    // A line that means nothing where it stands keeps its words as long as they still mean nothing
    // there: at the top level neither a header nor a statement.
    bool CarryDropped(std::string_view Raw, bool AtTop = false) {
        if (StandsAlone(Raw)) {
            Emit(Raw);
            return true;
        }
        const std::string Bare = WithoutQuotes(Raw);
        if (!StandsAlone(Bare) || IsBraceLine(Bare)) return false;
        if (AtTop) {
            std::string Line = Bare;
            CutComment(Line);
            if (IsHeaderLine(Line) || Line.find('=') != std::string::npos) return false;
        }
        Emit(Bare);
        return true;
    }

    void EmitComment(std::string_view Raw) {
        const std::size_t At = Raw.find("//");
        if (At != std::string_view::npos) Emit(WithoutQuotes(Raw.substr(At)));
    }

    // The reader takes from a value its spaces, then its trailing semicolons, then every double
    // quote at both ends. A quote added at an end keeps what stands there and turns which parts of
    // the value lie between quotes; two keep it and turn nothing. On the value's own line all its
    // ; ] { } lay between quotes but the one that ended the line, which may end it again, so some
    // choice keeps it whole on one line.
    template <class ReadsBack>
    void EmitValue(const std::string& Before, const std::string& Value, const ReadsBack& Reads) {
        for (const char* End : {";", ""})
            for (const char* Open : {"", "\"", "\"\""})
                for (const char* Close : {"", "\"", "\"\""}) {
                    const std::string Written = Before + Open + Value + Close + End;
                    if (StandsAlone(Written) && !IsBraceLine(Written) && Reads(Written)) return Emit(Written);
                }
    }

    std::vector<std::string_view> Lines;
    std::string Out;
};

}  // namespace

BlockLines LocateBlock(const std::vector<std::string_view>& Lines, std::size_t After, std::size_t End) {
    BlockLines Block;
    int Level = 0;
    std::size_t I = After;
    for (; I < End && Lines[I] != "{"; ++I)
        if (Lines[I] == "}") --Level;
    Block.OpenAt = I;
    if (I == End) {
        Block.BodyBegin = Block.BodyEnd = Block.Next = End;
        return Block;
    }
    Block.BodyBegin = Block.BodyEnd = Block.Next = I + 1;
    if (Level < 0) return Block;
    Block.HasBody = true;
    for (int Depth = 1; Block.BodyEnd < End; ++Block.BodyEnd) {
        if (Lines[Block.BodyEnd] == "}" && --Depth == 0) break;
        if (Lines[Block.BodyEnd] == "{") ++Depth;
    }
    Block.Next = std::min(Block.BodyEnd + 1, End);
    return Block;
}

std::string BarBlockText(std::string Text) {
    if (Text.find_first_of("\t\r\n\"") == std::string::npos && Text.find("//") == std::string::npos)
        return Text;
    // Erasing comes before the replacement because it can bring two slashes together: '/"/' first
    // turns into "//" and only then into "/".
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

std::string EntryTextForFile(const std::string& EntryText) {
    // The writers' own texts and those read from a file are in normal form and stand as they are.
    if (LinesStandAlone(EntryText)) return EntryText;
    std::string Normal = FormatBlockText(EntryText, "\n", "");
    if (LinesStandAlone(Normal)) return Normal;
    return FileTextWriter(Normal).Write();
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
    // TABs are skipped in the search because an indent may follow the last line end. A body of
    // nothing but TABs, or an empty one, gets no extra line end.
    if (Last != std::string::npos && Body[Last] != '\n') Body += '\n';
    return "[" + BlockName + "]\n{\n" + Body + "}\n";
}

void AppendEntryBlock(BlockTextFormatter& File, const std::string& BlockName, const std::string& EntryText) {
    // A text whose lines stand alone and pair their braces is its own file text, and the re-flow
    // of the file gives its lines back as they are: they need only their indentation.
    const BlockTextFormatter::Mark Start = File.Position();
    File.Append("[");
    File.Append(BlockName);
    File.Append("]\n{\n");
    if (File.AppendStandingLines(EntryText, true)) return File.Append("}\n");
    File.Restore(Start);
    File.Append(WrapEntryBlock(BlockName, EntryTextForFile(EntryText)));
}

void LoadEntryIntoForm(const std::string& EntryText, const std::string& Filter) {
    // The reset has to precede parsing, or it would wipe what was just loaded. With a filter there
    // is none, so the items found are added to those already checked.
    if (Filter.empty()) ResetEntryControls();
    FormLoader Loader(*Form1, Filter);
    ParseWholeEntryText(EntryText, Loader);
}

// Clears what a text may not mention, so that nothing of the previous configuration remains.
// LaunchLOA, UseToolkit and DefaultFilesWarning are not touched here; they change only when the
// text has a flags statement.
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
