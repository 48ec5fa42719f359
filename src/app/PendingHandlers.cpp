// Handlers that the window binds but that are not built yet.
#include "QuorvelUnit1.h"

void TForm1::FormDestroy(vcl::TObject*) {}
void TForm1::SearchClick(vcl::TObject*) {}
void TForm1::CfgListBoxClick(vcl::TObject*) {}
void TForm1::AddClick(vcl::TObject*) {}
void TForm1::Delete1Click(vcl::TObject*) {}
void TForm1::RenameClick(vcl::TObject*) {}
void TForm1::CopytoclipboardClick(vcl::TObject*) {}
void TForm1::PastefromclipboardClick(vcl::TObject*) {}
void TForm1::OpenqvlcfgfileClick(vcl::TObject*) {}
void TForm1::Saveqvlcfgfileas1Click(vcl::TObject*) {}
void TForm1::RefreshClick(vcl::TObject*) {}
void TForm1::OpenDSHomepath1Click(vcl::TObject*) {}
void TForm1::OpenResources1Click(vcl::TObject*) {}
void TForm1::OpenMaps1Click(vcl::TObject*) {}
void TForm1::OpenDSLOA1Click(vcl::TObject*) {}
void TForm1::OpenQuorvelhomepath1Click(vcl::TObject*) {}
void TForm1::UserGuide1Click(vcl::TObject*) {}
void TForm1::Homepage1Click(vcl::TObject*) {}
void TForm1::PackagesClick(vcl::TObject*) {}
void TForm1::PackagesExit(vcl::TObject*) {}
void TForm1::PackagesDblClick(vcl::TObject*) {}
void TForm1::IgnoreResourcesClick(vcl::TObject*) {}
void TForm1::IgnoreMapsClick(vcl::TObject*) {}
void TForm1::ResAllClick(vcl::TObject*) {}
void TForm1::ResClearClick(vcl::TObject*) {}
void TForm1::ResToggleClick(vcl::TObject*) {}
void TForm1::ResAddClick(vcl::TObject*) {}
void TForm1::MapsAllClick(vcl::TObject*) {}
void TForm1::MapsClearClick(vcl::TObject*) {}
void TForm1::MapsToggleClick(vcl::TObject*) {}
void TForm1::MapsAddClick(vcl::TObject*) {}
void TForm1::DSLOAAllClick(vcl::TObject*) {}
void TForm1::DSLOAClearClick(vcl::TObject*) {}
void TForm1::DSLOAToggleClick(vcl::TObject*) {}
void TForm1::DSLOAAddClick(vcl::TObject*) {}
void TForm1::ResAddComboBoxChange(vcl::TObject*) {}
void TForm1::MapsAddComboBoxChange(vcl::TObject*) {}
void TForm1::DSLOAAddComboBoxChange(vcl::TObject*) {}
void TForm1::StartDSClick(vcl::TObject*) {}
void TForm1::Image1DblClick(vcl::TObject*) {}
void TForm1::AutoStartTimerTimer(vcl::TObject*) {}
void TForm1::AutoStartErrorTimer(vcl::TObject*) {}
void TForm1::ResDepthSelect(vcl::TObject*) {}
void TForm1::ResComboBoxChange(vcl::TObject*) {}
void TForm1::NoIntroClick(vcl::TObject*) {}
void TForm1::ZoneMatchClick(vcl::TObject*) {}
void TForm1::ResWidthExit(vcl::TObject*) {}
void TForm1::ResHeightChange(vcl::TObject*) {}
void TForm1::CreateShortcutsClick(vcl::TObject*) {}
void TForm1::LnkIntoNoFoldersClick(vcl::TObject*) {}
void TForm1::LnkIntoFollowingClick(vcl::TObject*) {}
void TForm1::LnkLocPathChange(vcl::TObject*) {}
void TForm1::PackagesKeyPress(vcl::TObject*, char&) {}
void TForm1::NoIntroKeyPress(vcl::TObject*, char&) {}
void TForm1::ZoneMatchKeyPress(vcl::TObject*, char&) {}
void TForm1::NoIntroMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::ZoneMatchMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::ForceResolutionMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoSoundMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::WindowedMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::FPSLogMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::MaxFPSMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoAsynchronousCursorMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::SimpleRenderingModeMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::BLTModeMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoSpaceCheckMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::VerifyDataMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoAltTabMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoWinKeysMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::NoTurtleMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::UseToolkitMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::VideoSyncronizationMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::ResWidthMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
void TForm1::ResHeightMouseMove(vcl::TObject*, vcl::TShiftState, int, int) {}
