// The Options page: the description under the mouse, the two intro switches kept apart, the
// resolution presets and the digits-only resolution fields.
#include "Options.h"

#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "utility/Ovra_MainUnit.h"

void ShowOptionHint(const std::string& Hint) {
    // The hints are written for tooltips, broken where a tooltip would be too wide; the memo wraps
    // by itself, so only the note keeps a paragraph of its own.
    std::string Text = ReplaceAll(Hint, "\r\n", " ");
    Text = ReplaceAll(std::move(Text), "  ", " ");
    Text = ReplaceAll(std::move(Text), " NOTE:", "\r\n\r\nNOTE:");
    Form1->Hints->SetText(Text);
}

void TForm1::UseToolkitMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(UseToolkit->Hint());
}
void TForm1::NoIntroMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoIntro->Hint());
}
void TForm1::ZoneMatchMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(ZoneMatch->Hint());
}
void TForm1::NoSoundMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoSound->Hint());
}
void TForm1::WindowedMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(Windowed->Hint());
}
void TForm1::ForceResolutionMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(ForceResolution->Hint());
}
void TForm1::ResWidthMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(ResWidth->Hint());
}
void TForm1::ResHeightMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(ResHeight->Hint());
}
void TForm1::FPSLogMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(FPSLog->Hint());
}
void TForm1::MaxFPSMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(MaxFPS->Hint());
}
void TForm1::NoAsynchronousCursorMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoAsynchronousCursor->Hint());
}
void TForm1::SimpleRenderingModeMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(SimpleRenderingMode->Hint());
}
void TForm1::BLTModeMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(BLTMode->Hint());
}
void TForm1::VideoSyncronizationMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(VideoSyncronization->Hint());
}
void TForm1::NoSpaceCheckMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoSpaceCheck->Hint());
}
void TForm1::VerifyDataMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(VerifyData->Hint());
}
void TForm1::NoAltTabMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoAltTab->Hint());
}
void TForm1::NoWinKeysMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoWinKeys->Hint());
}
void TForm1::NoTurtleMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {
    ShowOptionHint(NoTurtle->Hint());
}

void TForm1::ResDepthSelect(vcl::TObject*) {
    ShowOptionHint(ResDepth->Hint());
}

// The game knows one intro switch; ZoneMatch skips the intro by itself. Unchecking from code runs
// the other box's handler, which finds its box unchecked and stops there.
void TForm1::NoIntroClick(vcl::TObject*) {
    if (NoIntro->Checked()) ZoneMatch->SetChecked(false);
}
void TForm1::NoIntroKeyPress(vcl::TObject*, char&) {
    if (NoIntro->Checked()) ZoneMatch->SetChecked(false);
}
void TForm1::ZoneMatchClick(vcl::TObject*) {
    if (ZoneMatch->Checked()) NoIntro->SetChecked(false);
}
void TForm1::ZoneMatchKeyPress(vcl::TObject*, char&) {
    if (ZoneMatch->Checked()) NoIntro->SetChecked(false);
}

// Runs on every keystroke in the combo as well as on a choice, so a half-typed text must leave
// the fields alone until it reads like a preset: "<width>x<height> (...)".
void TForm1::ResComboBoxChange(vcl::TObject*) {
    ShowOptionHint(ResComboBox->Hint());
    const std::string& Text = ResComboBox->Text();
    if (Text.empty()) {
        ResWidth->SetText("");
        ResHeight->SetText("");
        return;
    }
    const std::size_t Bracket = Text.find('(');
    if (Bracket == std::string::npos) return;
    const std::string Size = StripChar(1, ' ', Text.substr(0, Bracket));
    const std::size_t X = Size.find('x');
    if (X == std::string::npos) return;
    ResWidth->SetText(KeepChars(Size.substr(0, X)));
    ResHeight->SetText(KeepChars(Size.substr(X + 1)));
}

void TForm1::ResWidthExit(vcl::TObject*) {
    ResWidth->SetText(KeepChars(ResWidth->Text()));
}

// Setting the same text again raises no change, so this does not call itself without end.
void TForm1::ResHeightChange(vcl::TObject*) {
    ResHeight->SetText(KeepChars(ResHeight->Text()));
}
