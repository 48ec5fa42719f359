// The Options page: the description under the mouse, NoIntro and ZoneMatch kept apart, the
// resolution presets and the digits-only resolution fields.
#include "StartFixture.h"

#include "app/EntryText.h"
#include "app/Options.h"
#include "app/QuorvelUnit1.h"

namespace {

// Drives the controls of a started form the way a user would, by mouse moves, clicks, typed text
// and focus changes, and then reads neighbouring controls for the effect. SetUp starts the form
// with one entry, so a test only has to bring its own controls into a known state. The Hints memo
// keeps its text between steps, and several checks rely on that.
class Options : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        F = &StartWith({Standard("Alpha")}, "Alpha");
        // The page index counts from zero, so this opens the fifth page.
        F->PageControl1->SetActivePageIndex(4);
    }
    // Points to a form owned elsewhere, so nothing here deletes it. It is null until SetUp has
    // run.
    TForm1* F = nullptr;
};

TEST_F(Options, EveryMouseMoveHandlerShowsItsOwnHint) {
    // NoTurtle has to stay last, because the check after the loop reads the text it left in the
    // memo.
    const std::vector<vcl::TControl*> Controls = {F->UseToolkit,
                                                  F->NoIntro,
                                                  F->ZoneMatch,
                                                  F->NoSound,
                                                  F->Windowed,
                                                  F->ForceResolution,
                                                  F->ResWidth,
                                                  F->ResHeight,
                                                  F->FPSLog,
                                                  F->MaxFPS,
                                                  F->NoAsynchronousCursor,
                                                  F->SimpleRenderingMode,
                                                  F->BLTMode,
                                                  F->VideoSyncronization,
                                                  F->NoSpaceCheck,
                                                  F->VerifyData,
                                                  F->NoAltTab,
                                                  F->NoWinKeys,
                                                  F->NoTurtle};
    ASSERT_EQ(Controls.size(), 19u);
    for (vcl::TControl* C : Controls) {
        // Without this reset, a control with no handler of its own would pass on the text left by
        // the one before it.
        F->Hints->SetText("");
        C->UserMouseMove(3, 3);
        const std::string& Hint = C->Hint();
        // An empty hint would equal the emptied memo and pass unnoticed, so it stops the test
        // here.
        ASSERT_FALSE(Hint.empty()) << C->Name;
        // Hints without line breaks, double blanks or a note are shown as they are.
        if (Hint.find("\r\n") == std::string::npos && Hint.find("  ") == std::string::npos &&
            Hint.find("NOTE:") == std::string::npos)
            EXPECT_EQ(F->Hints->Text(), Hint) << C->Name;
        else
            EXPECT_FALSE(F->Hints->Text().empty()) << C->Name;
    }
    // Nothing has touched the memo since the last pass of the loop, so this is the prepared hint
    // of NoTurtle.
    EXPECT_EQ(
        F->Hints->Text(),
        "Turns on auto-disconnect from a multiplayer session when a computer times out (that is, when a "
        "computer is not heard from for a long time). By default, this feature is on.\r\n\r\n"
        "NOTE: Using this option is not recommended.");
}

TEST_F(Options, HintsArePreparedForTheMemo) {
    F->NoAltTab->UserMouseMove(1, 1);
    // The note stands in a paragraph of its own, set off by an empty line.
    EXPECT_EQ(F->Hints->Text(),
              "Prevents task switching during gameplay.\r\n\r\nNOTE: supported on Windows XP only.");
    F->VerifyData->UserMouseMove(1, 1);
    EXPECT_EQ(
        F->Hints->Text(),
        "Instructs Dungeon Siege to verify the integrity of its executable and resource data when it starts "
        "up. This process takes time to run and shows a dialog box after it verifies each file. If the test "
        "indicates that a file is corrupted, try reinstalling the game.\r\n\r\n"
        "NOTE: Turn this option off after you use it.");
    F->SimpleRenderingMode->UserMouseMove(1, 1);
    EXPECT_EQ(F->Hints->Text(),
              "Forces simple rendering mode. This turns off multitexturing. Use this parameter to get rid of "
              "rendering problems for some video adapter/driver combinations.");
    // A note after a line break gets its paragraph too, and runs of blanks end as one.
    ShowOptionHint("One   two\r\nNOTE: three");
    // The three blanks shrink to one, and the single line break before the note grows to two.
    EXPECT_EQ(F->Hints->Text(), "One two\r\n\r\nNOTE: three");

    // The frame-rate field shows its hint as a tooltip only.
    F->MaxFPSValue->UserMouseMove(1, 1);
    // The text of the previous step serves as a marker: had the mouse move written to the memo, it
    // would be gone.
    EXPECT_EQ(F->Hints->Text(), "One two\r\n\r\nNOTE: three");
    EXPECT_TRUE(F->MaxFPSValue->ShowHint());

    // Here a selection, not a mouse move, brings up the hint.
    F->ResDepth->UserSelect(2);
    EXPECT_EQ(F->Hints->Text(),
              "Forces Dungeon Siege to run in a specific color depth, where xx can be 16 or 32.");
}

TEST_F(Options, NoIntroAndZoneMatchExcludeEachOther) {
    // ZoneMatch goes on first so that the click on NoIntro has something to clear.
    F->ZoneMatch->UserClick();
    F->NoIntro->UserClick();
    EXPECT_TRUE(F->NoIntro->Checked());
    EXPECT_FALSE(F->ZoneMatch->Checked());
    F->ZoneMatch->UserClick();
    EXPECT_TRUE(F->ZoneMatch->Checked());
    EXPECT_FALSE(F->NoIntro->Checked());
    // Unchecking never checks the other.
    F->ZoneMatch->UserClick();
    EXPECT_FALSE(F->ZoneMatch->Checked());
    EXPECT_FALSE(F->NoIntro->Checked());

    // The space key in the focused box.
    F->NoIntro->SetChecked(true);
    F->ZoneMatch->UserFocus();
    // NoIntro is on at this point, so the key must both check this box and clear the other, just
    // as a click does.
    F->ZoneMatch->UserKeyPress(' ');
    EXPECT_TRUE(F->ZoneMatch->Checked());
    EXPECT_FALSE(F->NoIntro->Checked());
}

TEST_F(Options, LoadingBothIntroFlagsLeavesZoneMatch) {
    // Two neighbouring flags are set in the text, a state the boxes cannot show together. After
    // loading, only ZoneMatch is left checked.
    LoadEntryIntoForm("flags = 0001100000000000000000;\n", "");
    EXPECT_TRUE(F->ZoneMatch->Checked());
    EXPECT_FALSE(F->NoIntro->Checked());
}

TEST_F(Options, PresetsFillWidthAndHeight) {
    // Item 0 is no resolution but the choice that empties both fields, so the loop below covers
    // items 1 to 23.
    ASSERT_EQ(F->ResComboBox->Items().Count(), 24);
    // A marker for later: choosing presets must leave the colour depth alone.
    F->ResDepth->SetText("32");
    for (int I = 1; I < 24; ++I) {
        const std::string Item = F->ResComboBox->Items()[I];
        F->ResComboBox->UserSelect(I);
        // For "1280x1024 (5:4 - SXGA)" both sides read "1280x1024 (". An item without a bracket
        // would give an empty right side and fail.
        EXPECT_EQ(F->ResWidth->Text() + "x" + F->ResHeight->Text() + " (", Item.substr(0, Item.find('(') + 1))
            << Item;
    }
    F->ResComboBox->UserSelect(10);
    EXPECT_EQ(F->ResComboBox->Text(), "1280x1024 (5:4 - SXGA)");
    EXPECT_EQ(F->ResWidth->Text(), "1280");
    EXPECT_EQ(F->ResHeight->Text(), "1024");
    EXPECT_EQ(F->ResDepth->Text(), "32");
    EXPECT_EQ(F->Hints->Text(), "Select a standard resolution");

    F->ResComboBox->UserSelect(0);
    EXPECT_EQ(F->ResWidth->Text(), "");
    EXPECT_EQ(F->ResHeight->Text(), "");
}

// Text typed into the preset box and what the two fields must hold afterwards.
struct TypedCase {
    std::string Typed, Width, Height;
};

TEST_F(Options, TypedPresetTextCountsOnceItReadsLikeAPreset) {
    // The fields start at 640 and 480, so these values in a row mean that the text was not taken
    // as a preset. In the row with "1,280 x 7a20  (wide", the parts before and after the x keep
    // only their digits: 1280 and 720.
    const TypedCase Cases[] = {
        {"800x600", "640", "480"},      // no bracket yet: unchanged
        {"1024x768 (", "1024", "768"},  // the bracket completes it
        {"1024X768 (", "640", "480"},   // only a lower-case x divides
        {"x600 (", "", "600"},          // nothing before the x
        {"1,280 x 7a20  (wide", "1280", "720"},
        {"(1920x1080)", "640", "480"},  // nothing before the bracket
    };
    for (const TypedCase& C : Cases) {
        // Each row starts from the same values, so a result cannot come from the row before.
        F->ResWidth->SetText("640");
        F->ResHeight->SetText("480");
        F->ResComboBox->UserSetText(C.Typed);
        EXPECT_EQ(F->ResWidth->Text(), C.Width) << C.Typed;
        EXPECT_EQ(F->ResHeight->Text(), C.Height) << C.Typed;
    }
}

TEST_F(Options, HeightTakesDigitsAtOnceWidthWhenLeft) {
    F->ResHeight->UserSetText("76a8");
    // The letter is gone as soon as the text changes, without the field being left.
    EXPECT_EQ(F->ResHeight->Text(), "768");
    F->ResWidth->UserFocus();
    F->ResWidth->UserSetText("10b24");
    // While the width field has the focus, the letter stays.
    EXPECT_EQ(F->ResWidth->Text(), "10b24");
    // Moving the focus to the height field makes the width field lose it, and that is when its
    // text is cleaned.
    F->ResHeight->UserFocus();
    EXPECT_EQ(F->ResWidth->Text(), "1024");
}

}  // namespace
