// The Folders menu's "Open" items and the Help menu: folders, the user guide and the home page go
// to the shell, whose result is not examined.
#include "FolderMenus.h"

#include "QuorvelUnit1.h"
#include "app/WebAddresses.h"
#include "utility/Ovra_MainUnit.h"

namespace {

constexpr int SW_SHOWNORMAL = 1;

void OpenInShell(const std::string& Target) {
    platform::Shell().ShellExecute("open", Target, "", "", SW_SHOWNORMAL);
}

// A build that names no address has no page to show, and an empty target would only make the
// shell fail, so nothing is opened then.
void OpenWebAddress(const std::string& Address) {
    if (Address.empty()) return;
    OpenInShell(Address);
}

}  // namespace

std::string UserGuideWebAddress() {
    return QUORVEL_USER_GUIDE_URL;
}

std::string HomepageWebAddress() {
    return QUORVEL_HOMEPAGE_URL;
}

void TForm1::OpenDSHomepath1Click(vcl::TObject*) {
    OpenInShell(DSPath->Text());
}

void TForm1::OpenResources1Click(vcl::TObject*) {
    OpenInShell(DSPath->Text() + "Resources\\");
}

void TForm1::OpenMaps1Click(vcl::TObject*) {
    OpenInShell(DSPath->Text() + "Maps\\");
}

void TForm1::OpenDSLOA1Click(vcl::TObject*) {
    if (!platform::FileSystem().DirectoryExists(DSPath->Text() + "DSLOA")) return;
    OpenInShell(DSPath->Text() + "DSLOA\\");
}

void TForm1::OpenQuorvelhomepath1Click(vcl::TObject*) {
    OpenInShell(ExeFolder);
}

// Looked for at each click: a guide copied in or removed while the tool runs counts at once.
void TForm1::UserGuide1Click(vcl::TObject*) {
    const std::string Guide = ExeFolder + "UserGuide.pdf";
    if (platform::FileSystem().FileExists(Guide))
        OpenInShell(Guide);
    else
        OpenWebAddress(UserGuideWebAddress());
}

void TForm1::Homepage1Click(vcl::TObject*) {
    OpenWebAddress(HomepageWebAddress());
}
