// Any clipboard text pasted into a store of four configurations, with the dialogs answered as the
// input's first byte says: no configuration is lost or renamed, only the one pasted over changes,
// the store stays consistent, and the file written afterwards reads back whole.
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/TextRoutines.h"
#include "app/UnitState.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

const std::vector<std::pair<std::string, std::string>>& StartRows() {
    static const std::vector<std::pair<std::string, std::string>> Rows = {
        {"Alpha", DefaultEntryText("Mods\\Alpha", true, false, false, true, false)},
        {"beta", DefaultEntryText("", false, false, true, false, true)},
        {"Gamma Ray",
         "flags = 0001000000000001;\nres_paths = \"C:\\My Mods\";\n[maps]\n{\nWorld.dsmap;\n}\n"},
        {"\xB7"
         "Custom",
         "flags = 0001000000000000000000;\n[resources]\n{\nLogic.dsres;\n}\n"},
    };
    return Rows;
}

const std::string OverwritePrefix = "A configuration with the name \"";
const std::string OverwriteSuffix = "\" already exists\r\nDo you want to overwrite it?";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    TForm1& F = FuzzForm();
    ResetFuzzForm();
    for (const auto& [Name, Entry] : StartRows()) AddConfigRow(Name, Entry);
    RefreshConfigList();
    SelectConfiguration(ConfigListIndexOf("beta"), false);
    const std::uint32_t Count = ConfigCount;
    const auto Before = StoreRows();
    const std::uint32_t SelectedRow = ConfigRowOfListIndex(F.CfgListBox->ItemIndex());
    const std::string SelectedState = EntryStateOf(Before[SelectedRow].second);
    SelectConfiguration(ConfigListIndexOf("beta"), false);

    // The first byte scripts the dialogs: bit 0 the overwrite question, bits 1-2 the name dialog
    // (Cancel, OK as proposed, OK with a name taken, OK with a new name), bit 3 the "already exists"
    // box that follows a name taken. Any further dialog is cancelled.
    const std::uint8_t Script = Data[0];
    FuzzHost& Host = FuzzAppHost();
    Host.Clipboard = AsString(Data + 1, Size - 1);
    std::string Pasted;
    bool Overwritten = false;
    Host.AnswerMessageBox = [&](const FuzzHost::MessageBoxCall& Box) {
        if ((Box.Flags & 0xF) == vcl::MB_YESNO) {
            FUZZ_CHECK(Box.Text.starts_with(OverwritePrefix) && Box.Text.ends_with(OverwriteSuffix),
                       "an unexpected question: " + Printable(Box.Text));
            Pasted = Box.Text.substr(OverwritePrefix.size(),
                                     Box.Text.size() - OverwritePrefix.size() - OverwriteSuffix.size());
            Overwritten = Script & 1;
            return Overwritten ? vcl::IDYES : vcl::IDNO;
        }
        return (Script & 8) ? vcl::IDOK : vcl::IDCANCEL;
    };
    const std::optional<std::string> NameAnswers[] = {std::nullopt, FuzzHost::KeepPreset, "ALPHA",
                                                      "Pasted [one]"};
    Host.InputQueryAnswers.push_back(NameAnswers[(Script >> 1) & 3]);
    F.PastefromclipboardClick(nullptr);

    const std::string Detail =
        "script " + std::to_string(Script) + ", clipboard:\n" + Printable(Host.Clipboard);
    const std::string Inconsistency = StoreInconsistency();
    FUZZ_CHECK(Inconsistency.empty(), Inconsistency + "\n" + Detail);
    FUZZ_CHECK(ConfigCount == Count || ConfigCount == Count + 1,
               std::to_string(ConfigCount) + " configurations after the paste\n" + Detail);
    FUZZ_CHECK(
        F.CfgListBox->ItemIndex() >= 0 &&
            F.CfgListBox->Items()[F.CfgListBox->ItemIndex()] == CurrentConfigName,
        "the selected item is not the current configuration " + Printable(CurrentConfigName) + "\n" + Detail);

    std::uint32_t Target = Count;
    if (Overwritten) Target = ConfigRowOfListIndex(static_cast<std::int32_t>(ConfigListIndexOf(Pasted)));
    FUZZ_CHECK(!Overwritten || Target < Count, "pasted over no configuration\n" + Detail);
    const auto After = StoreRows();
    for (std::uint32_t Row = 0; Row < Count; ++Row) {
        FUZZ_CHECK(After[Row].first == Before[Row].first, "the configuration " +
                                                              Printable(Before[Row].first) + " became " +
                                                              Printable(After[Row].first) + "\n" + Detail);
        if (Row == Target) continue;
        if (Row == SelectedRow && Overwritten) {
            // Pasting over another configuration first stores the form into the selected one.
            FUZZ_CHECK(EntryStateOf(After[Row].second) == SelectedState,
                       "the selected configuration lost its settings\n" + Detail);
            continue;
        }
        FUZZ_CHECK(After[Row].second == Before[Row].second,
                   "the configuration " + Printable(Before[Row].first) + " changed\n" + Detail);
    }
    if (ConfigCount > Count) {
        FUZZ_CHECK(!Overwritten, "pasted over and added\n" + Detail);
        const std::string& Name = After[Count].first;
        FUZZ_CHECK(RemoveSyntaxChars(Name) == Name, "an added name keeps syntax characters\n" + Detail);
        // A blank name finds none, but the configuration added under it is the one selected.
        const bool Blank = Name.find_first_not_of(' ') == std::string::npos;
        FUZZ_CHECK(Blank || ConfigRowOfListIndex(static_cast<std::int32_t>(ConfigListIndexOf(Name))) == Count,
                   "the added name " + Printable(Name) + " finds another configuration\n" + Detail);
        FUZZ_CHECK(ConfigRowOfListIndex(F.CfgListBox->ItemIndex()) == Count,
                   "the added configuration " + Printable(Name) + " is not selected\n" + Detail);
    }

    // The store as the file carries it: every configuration is read back, under its name.
    const auto Listed = StoreRowsInListOrder();
    SaveConfigFile();
    const std::string Written = LoadStringFromFile(ConfigFileName);
    ClearConfigStore();
    RefreshConfigList();
    LoadConfigFile();
    FUZZ_CHECK(ConfigCount == Listed.size(), "the file written after the paste reads back as " +
                                                 std::to_string(ConfigCount) + " configurations:\n" +
                                                 Printable(Written) + "\n" + Detail);
    const auto Read = StoreRows();
    for (std::size_t I = 0; I < Listed.size(); ++I)
        FUZZ_CHECK(Read[I].first == NameInFile(Listed[I].first),
                   "the configuration " + Printable(Listed[I].first) + " reads back as " +
                       Printable(Read[I].first) + "\n" + Printable(Written) + "\n" + Detail);
    return 0;
}
