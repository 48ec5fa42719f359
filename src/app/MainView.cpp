// Rebuilding the main view and opening the configuration file.
#include "QuorvelUnit1.h"

#include "utility/Ovra_MainUnit.h"

void RebuildMainView(bool GoToFirstPage) {
    ArrangeMainView(GoToFirstPage);
}

void OpenConfigFile(bool GoToFirstPage) {
    // A file still named after the old default gives way to "default.qvlcfg" beside it.
    const std::size_t NameStart = ConfigFileName.find_last_of("\\:") + 1;
    const std::string Folder = ConfigFileName.substr(0, NameStart);
    platform::IFileSystem& Files = platform::FileSystem();
    if (ConvertCase(true, ConfigFileName.substr(NameStart)) == "quorvel.qvlcfg" &&
        !Files.FileExists(ConfigFileName) && Files.FileExists(Folder + "default.qvlcfg"))
        ConfigFileName = Folder + "default.qvlcfg";
    RebuildMainView(GoToFirstPage);
}

void TForm1::Memo1DblClick(vcl::TObject*) {
    Memo1->SetVisible(false);
}

void TForm1::CfgListBoxKeyPress(vcl::TObject*, char&) {}
