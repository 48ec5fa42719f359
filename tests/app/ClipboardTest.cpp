// One configuration through the clipboard: the text a copy puts there, and what a paste does with
// such text, with the questions answered by the scripted host.
#include "StartFixture.h"

#include "app/ConfigStore.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

using vcl::IDCANCEL;
using vcl::IDNO;
using vcl::IDOK;
using vcl::IDYES;

// The literal is split after the escape because C is a hexadecimal digit: written as one literal,
// "\xB7Custom" would read \xB7C as a single escape, which does not fit in a char.
const std::string Custom =
    "\xB7"
    "Custom";

class Clipboard : public StartFixture {
protected:
    // Starts the tool with three stored configurations, hence the ConfigCount of 3 below. They are
    // made to differ: the first carries a resource and the fourth flag, Alpha a resource and no
    // flag, beta a map and the seventh flag, so an expected entry text shows which of them it came
    // from.
    TForm1& StartTwo(const std::string& Selected) {
        TestEntry C{Custom, "0001000000000000000000", {"Logic.dsres"}, {}, {}, ""};
        TestEntry Alpha{"Alpha", "0000000000000000000000", {"Sound.dsres"}, {}, {}, ""};
        TestEntry Beta{"beta", "0000001000000000000000", {}, {"World.dsmap"}, {}, ""};
        return StartWith({C, Alpha, Beta}, Selected);
    }
    // Cuts an entry text down to its flags statement: "flags = " is 8 characters, then 22 digits
    // and the semicolon, 31 in all. Tests use it where the resource lines that follow are not the
    // point.
    static std::string Flags(const std::string& Entry) { return Entry.substr(0, 31); }
};

// The copied text is the marker line, the name line and then the stored entry with CRLF line ends,
// although the store itself keeps "\n".
TEST_F(Clipboard, CopyPutsMarkerNameAndTheStoredEntryText) {
    TForm1& F = StartTwo(Custom);
    F.NoSound->SetChecked(true);  // not stored, so not copied
    F.Copytoclipboard->UserClick();
    EXPECT_EQ(Host.Clipboard, "<Quorvel>\r\n" + Custom +
                                  "\r\n"
                                  "flags = 0001000000000000000000;\r\n"
                                  "[resources]\r\n"
                                  "{\r\n"
                                  "\tLogic.dsres;\r\n"
                                  "}\r\n");
    EXPECT_EQ(F.ClipboardCollector->Text(), "");
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

// Clearing the list's selection leaves the name line in place, so the name does not depend on a
// selected row, while the entry text does.
TEST_F(Clipboard, CopyWithoutSelectionCarriesNoEntryText) {
    TForm1& F = StartTwo("Alpha");
    F.CfgListBox->SetItemIndex(-1);
    F.CopyConfigToClipboard->UserClick();
    EXPECT_EQ(Host.Clipboard, "<Quorvel>\r\nAlpha\r\n");
}

// The box unchecked again at the end is the one set after the copy. The clipboard lacks it, so
// finding it still checked would mean that the paste had kept the form's state instead of the
// pasted body.
TEST_F(Clipboard, CopyThenPasteAsksAndOverwritesWithThePastedBody) {
    TForm1& F = StartTwo(Custom);
    F.Copytoclipboard->UserClick();
    F.NoSound->SetChecked(true);
    // Answers are queued before the click, because the question is asked and answered while
    // UserClick runs.
    Host.AnswerMessageBox(IDYES);
    F.Pastefromclipboard->UserClick();

    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "A configuration with the name \"" + Custom +
                                             "\" already exists\r\nDo you want to overwrite it?");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "Configuration already exists!");
    EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_YESNO | vcl::MB_DEFBUTTON2);
    // The CRLF line ends of the clipboard are "\n" again in the store, so a copy followed by a
    // paste gives back the same stored text.
    EXPECT_EQ(StoredEntry(F, Custom), "flags = 0001000000000000000000;\n[resources]\n{\n\tLogic.dsres;\n}\n");
    EXPECT_EQ(ConfigCount, 3u);
    // The pasted settings are on the form; the change made since the last store is gone.
    EXPECT_EQ(CurrentConfigName, Custom);
    EXPECT_FALSE(F.NoSound->Checked());
    EXPECT_TRUE(F.NoIntro->Checked());
}

// Accepted means that the marker was recognised, not that a configuration was added.
struct MarkerCase {
    std::string Clipboard;
    bool Accepted;
};

// Letter case and the kind of line end are free, but a space before or after the marker, more text
// on its line or a line ahead of it makes the clipboard invalid.
TEST_F(Clipboard, MarkerLineMustHoldTheMarkerAlone) {
    TForm1& F = StartTwo("Alpha");
    const MarkerCase Cases[] = {
        {"<QUORVEL>\r\nNew\r\n", true},
        {"<quorvel>\nNew", true},
        {" <Quorvel>\r\nNew\r\n", false},
        {"<Quorvel> \r\nNew\r\n", false},
        {"", false},
        {"Some text\r\n<Quorvel>\r\n", false},
        {"<Quorvel>x\r\nNew\r\n", false},
    };
    for (const MarkerCase& C : Cases) {
        SCOPED_TRACE(C.Clipboard);
        // The scripted host collects its records over the whole test, so they are emptied for each
        // case; otherwise the sizes and the index 0 below would refer to earlier cases.
        Host.MessageBoxes.clear();
        Host.InputQueries.clear();
        Host.Clipboard = C.Clipboard;
        // A recognised marker with the unused name New leads to the name dialog, which is
        // cancelled here. So even the accepted cases add nothing, and the count of 3 holds for the
        // whole table.
        if (C.Accepted)
            Host.CancelInputQuery();
        else
            Host.AnswerMessageBox(IDOK);
        F.PasteConfigFromClipboard->UserClick();
        if (C.Accepted) {
            EXPECT_TRUE(Host.MessageBoxes.empty());
            ASSERT_EQ(Host.InputQueries.size(), 1u);
            EXPECT_EQ(Host.InputQueries[0].Value, "New");
        } else {
            EXPECT_TRUE(Host.InputQueries.empty());
            ASSERT_EQ(Host.MessageBoxes.size(), 1u);
            EXPECT_EQ(Host.MessageBoxes[0].Text, "The clipboard does not contain a valid configuration.");
            EXPECT_EQ(Host.MessageBoxes[0].Caption, "Invalid clipboard data!");
            EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OK);
        }
        EXPECT_EQ(ConfigCount, 3u);
    }
}

// A name not yet in use brings no question about overwriting but a dialog with that name filled
// in. The new configuration is then selected and shown on the form.
TEST_F(Clipboard, NewNameIsOfferedAndAddedWithThePastedBody) {
    TForm1& F = StartTwo("Alpha");
    Host.Clipboard =
        "<Quorvel>\r\nGamma\r\nflags = 0000001000000000000000;\r\n[maps]\r\n{\r\n\tWorld.dsmap;\r\n}\r\n";
    Host.AnswerInputQuery("Gamma");
    F.Pastefromclipboard->UserClick();
    ASSERT_EQ(Host.InputQueries.size(), 1u);
    EXPECT_EQ(Host.InputQueries[0].Caption, "Add a new configuration.");
    EXPECT_EQ(Host.InputQueries[0].Prompt, "You can enter a new name for \"Gamma\",\r\nif you like.");
    EXPECT_EQ(Host.InputQueries[0].Value, "Gamma");
    EXPECT_EQ(StoredEntry(F, "Gamma"), "flags = 0000001000000000000000;\n[maps]\n{\n\tWorld.dsmap;\n}\n");
    EXPECT_EQ(CurrentConfigName, "Gamma");
    EXPECT_TRUE(F.Windowed->Checked());
    // Marked puts + before a marked item and - before an unmarked one, so World.dsmap from the
    // pasted [maps] block is the one map marked.
    EXPECT_EQ(Marked(*F.Maps),
              (std::vector<std::string>{"-MpWorld.dsmap", "+World.dsmap", "-Yesterhaven.dsmap"}));
}

// The scripted answers follow the course of the paste: No to overwriting, Alpha typed again, OK to
// the message that the name exists, and then Alpha 2, which is free. The dialog thus comes back
// until a free name is given or it is cancelled.
TEST_F(Clipboard, NoToOverwriteLeadsToTheNameDialog) {
    TForm1& F = StartTwo("beta");
    Host.Clipboard = "<Quorvel>\r\nAlpha\r\nflags = 0000000001000000000000;\r\n";
    Host.AnswerMessageBox(IDNO);
    Host.AnswerInputQuery("Alpha");
    Host.AnswerMessageBox(IDOK);
    Host.AnswerInputQuery("Alpha 2");
    F.Pastefromclipboard->UserClick();
    ASSERT_EQ(Host.InputQueries.size(), 2u);
    EXPECT_EQ(Host.InputQueries[0].Prompt, "Enter a new name for \"Alpha\"");
    EXPECT_EQ(Host.InputQueries[0].Value, "Alpha");
    EXPECT_EQ(Host.MessageBoxes[1].Caption, "Configuration already exists!");
    EXPECT_EQ(StoredEntry(F, "Alpha 2"), "flags = 0000000001000000000000;\n");
    // Alpha keeps its own flags, so neither the refused overwrite nor the name typed a second time
    // touched it.
    EXPECT_EQ(Flags(StoredEntry(F, "Alpha")), "flags = 0000000000000000000000;");
    EXPECT_EQ(CurrentConfigName, "Alpha 2");

    // Cancel in the dialog ends the paste.
    Host.AnswerMessageBox(IDNO);
    // The clipboard still holds Alpha, so the same question comes first. The count stays at 4, the
    // three from the start and Alpha 2.
    Host.CancelInputQuery();
    F.Pastefromclipboard->UserClick();
    EXPECT_EQ(ConfigCount, 4u);
}

// The lookup ignores letter case. The question quotes the name as pasted, while the overwritten
// configuration keeps its stored spelling.
TEST_F(Clipboard, NameInOtherCaseOverwritesTheExistingConfiguration) {
    TForm1& F = StartTwo("beta");
    // A change made on the form while beta is selected and not yet stored; the last expectation
    // finds it in beta, next to the flag beta had from the start.
    F.NoAltTab->SetChecked(true);
    Host.Clipboard = "<Quorvel>\r\nALPHA\r\nflags = 0000000001000000000000;\r\n";
    Host.AnswerMessageBox(IDYES);
    F.Pastefromclipboard->UserClick();
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "A configuration with the name \"ALPHA\" already exists\r\nDo you want to overwrite it?");
    EXPECT_EQ(StoredEntry(F, "Alpha"), "flags = 0000000001000000000000;\n");
    // The middle dot is a symbol, and symbols sort before letters.
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{Custom, "Alpha", "beta"}));
    EXPECT_EQ(CurrentConfigName, "Alpha");
    EXPECT_TRUE(F.MaxFPS->Checked());
    // Pasting over another configuration stored the form into the one selected until then.
    EXPECT_EQ(Flags(StoredEntry(F, "beta")), "flags = 0000001000000001000000;");
}

// Yes overwrites the configuration that the lookup found, whatever the pasted name's trailing
// spaces: the selected one takes the pasted settings, not the form's.
TEST_F(Clipboard, NameWithTrailingSpaceOverwritesTheSelectedConfiguration) {
    TForm1& F = StartTwo("Alpha");
    // This unsaved change belongs to the very configuration being overwritten, so it has to be
    // lost, unlike a change to another configuration that was selected before the paste.
    F.NoSound->SetChecked(true);
    Host.Clipboard = "<Quorvel>\r\nAlpha \r\nflags = 0000000001000000000000;\r\n";
    Host.AnswerMessageBox(IDYES);
    F.Pastefromclipboard->UserClick();
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "A configuration with the name \"Alpha \" already exists\r\nDo you want to overwrite it?");
    EXPECT_EQ(StoredEntry(F, "Alpha"), "flags = 0000000001000000000000;\n");
    EXPECT_EQ(CurrentConfigName, "Alpha");
    EXPECT_FALSE(F.NoSound->Checked());
    EXPECT_TRUE(F.MaxFPS->Checked());
}

// Two configurations of one name: pasting that name over the first while the second is selected
// stores the form into the second before the first takes the pasted settings.
TEST_F(Clipboard, PastingOverAnotherOfTheSameNameStoresTheFormIntoTheSelectedOne) {
    TestEntry First{"Same", "0000000000000000000000", {"Logic.dsres"}, {}, {}, ""};
    TestEntry Second{"Same", "0000000000000000000000", {"Sound.dsres"}, {}, {}, ""};
    TForm1& F = StartWith({First, Second}, "");
    // Equal names cannot tell the two rows apart, so the list position is checked against its
    // store row before anything is expected of it.
    const int SecondPosition = F.CfgListBox->Items()[1] == "Same" ? 1 : 0;
    ASSERT_EQ(ConfigRowOfListIndex(SecondPosition), 1u);
    F.CfgListBox->UserSelect(SecondPosition);
    F.NoSound->SetChecked(true);
    Host.Clipboard = "<Quorvel>\r\nSame\r\nflags = 0000000001000000000000;\r\n";
    Host.AnswerMessageBox(IDYES);
    F.Pastefromclipboard->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    // The whole text is compared here: the pasted body has no [resources] block, so Logic.dsres
    // must be gone. Row 1 is compared by its flags, where the sixth digit is the sound box set
    // above.
    EXPECT_EQ(F.CfgStringGrid->Cell(1, 0), "flags = 0000000001000000000000;\n");
    EXPECT_EQ(Flags(F.CfgStringGrid->Cell(1, 1)), "flags = 0000010000000000000000;");
    EXPECT_EQ(ConfigRowOfListIndex(F.CfgListBox->ItemIndex()), 0u);
    EXPECT_TRUE(F.MaxFPS->Checked());
    EXPECT_FALSE(F.NoSound->Checked());
}

// With neither a name nor a body on the clipboard, the dialog starts empty and the new entry takes
// its settings from the form, here the ninth flag set just before.
TEST_F(Clipboard, MarkerAloneAddsTheFormsSettingsUnderTheTypedName) {
    TForm1& F = StartTwo("Alpha");
    F.FPSLog->SetChecked(true);
    Host.Clipboard = "<Quorvel>\r\n";
    Host.AnswerInputQuery("Fresh");
    F.Pastefromclipboard->UserClick();
    ASSERT_EQ(Host.InputQueries.size(), 1u);
    EXPECT_EQ(Host.InputQueries[0].Prompt, "You can enter a new name for \"\",\r\nif you like.");
    EXPECT_EQ(Host.InputQueries[0].Value, "");
    EXPECT_EQ(Flags(StoredEntry(F, "Fresh")), "flags = 0000000010000000000000;");
    EXPECT_EQ(CurrentConfigName, "Fresh");
}

}  // namespace
