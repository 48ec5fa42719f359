// One configuration through the clipboard as text: a marker line, the name, then the entry text.
#include "QuorvelUnit1.h"

#include "ConfigStore.h"
#include "ListCommands.h"
#include "Search.h"
#include "UnitState.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

namespace {

const std::string Marker = "<Quorvel>";

int ShowMessage(const std::string& Text, const std::string& Caption, unsigned Flags) {
    return vcl::Application->MessageBox(Text, Caption, Flags);
}

}  // namespace

// What is stored is copied, not what the form shows: the copy must not store the form as a side effect.
void TForm1::CopytoclipboardClick(vcl::TObject*) {
    if (ConfigCount == 0) return;
    ClipboardCollector->Clear();
    const std::uint32_t Row = ConfigRowOfListIndex(CfgListBox->ItemIndex());
    const std::string EntryText =
        Row < ConfigCount ? CfgStringGrid->Cell(1, static_cast<int>(Row)) : std::string();
    ClipboardCollector->SetText(Marker + "\r\n" + CurrentConfigName + "\r\n" +
                                FormatBlockText(EntryText, "\r\n", "\t"));
    ClipboardCollector->SelectAll();
    ClipboardCollector->CopyToClipboard();
    ClipboardCollector->Clear();
}

void TForm1::PastefromclipboardClick(vcl::TObject*) {
    if (DeferWhileSearching([this] { PastefromclipboardClick(nullptr); })) return;
    vcl::TRichEdit& Box = *ClipboardCollector;
    Box.Clear();
    Box.PasteFromClipboard();
    vcl::TStrings& Lines = Box.Lines();
    const std::string FirstLine = Lines.Count() > 0 ? Lines[0] : std::string();
    if (ConvertCase(true, FirstLine) != ConvertCase(true, Marker)) {
        ShowMessage("The clipboard does not contain a valid configuration.", "Invalid clipboard data!",
                    vcl::MB_OK);
        return;
    }
    Lines.Delete(0);
    std::string Name;
    if (Lines.Count() > 0) {
        Name = Lines[0];
        Lines.Delete(0);
    }
    const std::string Body = FormatBlockText(Box.Text(), "\n", "\t");

    const std::uint32_t Position = ConfigListIndexOf(Name);
    if (Position >= ConfigCount) {
        AddConfiguration("You can enter a new name for \"" + Name + "\",\r\nif you like.", Name, Body);
        return;
    }
    if (ShowMessage(
            "A configuration with the name \"" + Name + "\" already exists\r\nDo you want to overwrite it?",
            "Configuration already exists!", vcl::MB_YESNO | vcl::MB_DEFBUTTON2) != vcl::IDYES) {
        AddConfiguration("Enter a new name for \"" + Name + "\"", Name, Body);
        return;
    }
    const std::uint32_t Row = ConfigRowOfListIndex(static_cast<std::int32_t>(Position));
    // Decided by the row, not by the names: a name with trailing spaces, or one that several
    // configurations share, says nothing about which configuration the form belongs to.
    const std::uint32_t SelectedRow =
        ConfigRowOfListIndex(static_cast<std::int32_t>(SelectedConfigListIndex()));
    if (Row < ConfigCount) CfgStringGrid->SetCell(1, static_cast<int>(Row), Body);
    RefreshConfigList();
    // Pasting over the selected configuration must not first store the form into it: the form
    // would overwrite what was just pasted.
    SelectConfiguration(Position, Row != SelectedRow);
}
