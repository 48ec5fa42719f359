// The stored description of the main window: every control with its name, place, caption,
// defaults and event bindings. As in a stored form, every control has its bounds at the design
// size (a 700 x 520 client area), aligned ones included, so that the layout is the same whether
// the application lays the tree out once at the end or after every control; anchored controls
// keep their margins from there when the window grows.
//
// It is read a table at a time, in the window's own order: creation order is the components'
// order, the tab order and the stacking order, so a control never moves to another table. Each
// table binds its events once its controls hold their defaults, so no default raises a handler.
#include <initializer_list>
#include <tuple>
#include <utility>

#include "QuorvelUnit1.h"

namespace {

using vcl::TAlign;
using vcl::TAnchors;

// The flags stand for left, top, right and bottom, in that order. A side that is set keeps its
// margin to the parent's edge; two opposite sides together make the control grow with the parent.
// Left and top alone, as here, leave place and size unchanged.
constexpr TAnchors akLeftTop{true, true, false, false};
constexpr TAnchors akStretch{true, true, true, false};  // left, top and right
constexpr TAnchors akAll{true, true, true, true};
// Left is off, so a control moves with the right edge and keeps its width; the Defaults buttons of
// the Setup page use it.
constexpr TAnchors akTopRight{false, true, true, false};
// Keeps the distance to the bottom edge instead of the top, for the check boxes below the Packages
// list: that list is anchored on all sides and would otherwise grow over them.
constexpr TAnchors akLeftBottom{true, false, false, true};
constexpr TAnchors akStretchBottom{true, false, true, true};  // left, right and bottom

using TNotifyHandler = void (TForm1::*)(vcl::TObject*);
using TKeyPressHandler = void (TForm1::*)(vcl::TObject*, char&);
using TMouseMoveHandler = void (TForm1::*)(vcl::TObject*, vcl::TShiftState, int, int);

// Turns a member function into an event. The closure keeps a plain pointer to the form, so the
// event must not be raised once the form is gone. Handler must not be null: the result would still
// be a callable event and would fail only when raised, which is why CreateItem tests its handler
// first.
vcl::TNotifyEvent Notify(TForm1* Form, TNotifyHandler Handler) {
    return [Form, Handler](vcl::TObject* Sender) { (Form->*Handler)(Sender); };
}

vcl::TKeyPressEvent KeyPressEvent(TForm1* Form, TKeyPressHandler Handler) {
    return [Form, Handler](vcl::TObject* Sender, char& Key) { (Form->*Handler)(Sender, Key); };
}

vcl::TMouseMoveEvent MouseMoveEvent(TForm1* Form, TMouseMoveHandler Handler) {
    return [Form, Handler](vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
        (Form->*Handler)(Sender, Shift, X, Y);
    };
}

// Assigns and so replaces: a control listed twice would keep only its last handler. Callers run it
// after they have set captions, checks and texts, so that setting a default cannot run a click
// handler in the middle of the read.
void BindClicks(TForm1* Form, std::initializer_list<std::pair<vcl::TControl*, TNotifyHandler>> Bindings) {
    for (const auto& [Control, Handler] : Bindings) Control->OnClick = Notify(Form, Handler);
}

// Makes the form the owner of the control, whatever its visual parent, so the form's component
// order is the order of these calls. Parent may be null, as CreatePage passes it, because a tab
// sheet is attached through its page control instead.
template <class T>
T* Create(TForm1* Form, vcl::TWinControl* Parent, const std::string& Name) {
    T* Control = new T(Form);
    Control->Name = Name;
    // The parent has to be set before one of the measuring helpers below is used on the control,
    // since they read Parent() without a null test.
    if (Parent) Control->SetParent(Parent);
    return Control;
}

// Adds one entry at the end of Parent, so menu order is call order. Parent must not be null; for a
// top-level entry it is the menu's root, from Items(). An entry without a handler, such as File1,
// only opens its submenu. An ampersand in the caption marks the access key, and a ShortCut of 0
// means no shortcut key.
vcl::TMenuItem* CreateItem(TForm1* Form, vcl::TMenuItem* Parent, const char* Name, const char* Caption,
                           TNotifyHandler OnClick = nullptr, vcl::TShortCut ShortCut = 0) {
    auto* Item = new vcl::TMenuItem(Form);
    Item->Name = Name;
    Item->SetCaption(Caption);
    Item->ShortCut = ShortCut;
    if (OnClick) Item->OnClick = Notify(Form, OnClick);
    Parent->Add(Item);
    return Item;
}

// Width that leaves RightGap pixels to the right edge of the parent's client area.
int StretchedWidth(const vcl::TControl* Control, int Left, int RightGap) {
    // The client area need not start at 0, so its left edge counts too. For one that starts at 0
    // and is 372 wide, Left 76 and RightGap 8 give 372 - 8 - 76 = 288, and the control ends at
    // 364. The parent must already have its bounds.
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Left + Client.Width - RightGap - Left;
}

// Height that leaves BottomGap pixels to the bottom edge of the parent's client area.
int StretchedHeight(const vcl::TControl* Control, int Top, int BottomGap) {
    // The same sum in the vertical: in a client area 254 high from 0, Top 18 and BottomGap 30 give
    // a height of 206.
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Top + Client.Height - BottomGap - Top;
}

// Top that leaves BottomGap pixels below a control of the given height.
int BottomAlignedTop(const vcl::TControl* Control, int Height, int BottomGap) {
    // Counts up from the bottom: in a panel 154 high, a button 37 high with a gap of 4 starts at
    // 154 - 4 - 37 = 113. Its callers also anchor the control to the bottom, so the gap set here
    // stays when the parent grows.
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Top + Client.Height - BottomGap - Height;
}

void Place(vcl::TControl* Control, int Left, int Top, int Width, int Height,
           const TAnchors& Anchors = akLeftTop) {
    // Bounds first, anchors second: the margins an anchored control keeps are those of the bounds
    // it has at that time.
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetAnchors(Anchors);
}

// Docked controls are stored with their bounds too: children placed before the parent's layout
// runs measure against them.
void Dock(vcl::TControl* Control, TAlign Align, int Left, int Top, int Width, int Height) {
    // The bounds go in before the alignment, which from then on decides place and size. Neighbours
    // in one parent are stored so that they meet without a gap, so a change of one height moves
    // the tops of those below.
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetAlign(Align);
}

// Measures the parent now and lets the right anchor keep the gap afterwards. The parent therefore
// needs its design bounds first; if it were docked after its children, their widths would come
// from whatever size it had before.
void PlaceStretched(vcl::TControl* Control, int Left, int Top, int RightGap, int Height) {
    Place(Control, Left, Top, StretchedWidth(Control, Left, RightGap), Height, akStretch);
}

// Starts from a default font and changes weight and size only. The size is in points, 8 to match
// the surrounding text.
vcl::TFont BoldFont(int Size = 8) {
    vcl::TFont Font;
    Font.Bold = true;
    Font.Size = Size;
    return Font;
}

// The text is stored in both cases; AsTooltip only decides whether the control pops it up itself.
// Most check boxes of the Options page leave it off and have their hint shown in the Hints memo by
// a MouseMove handler instead.
void GiveHint(vcl::TControl* Control, const std::string& Hint, bool AsTooltip = false) {
    Control->SetHint(Hint);
    Control->SetShowHint(AsTooltip);
}

// Sizes of an 8-point sans-serif font.
constexpr int CheckHeight = 17;
// The three heights explain the small offsets in the tables: beside an edit, a label goes 4 below
// the edit's top, (21 - 13) / 2, and a check box 2 below it, (21 - 17) / 2, so that they share a
// middle line.
constexpr int EditHeight = 21;
constexpr int LabelHeight = 13;

// A panel that only holds others: no bevel of its own.
vcl::TPanel* CreateHolder(TForm1* Form, vcl::TWinControl* Parent, const char* Name) {
    auto* Panel = Create<vcl::TPanel>(Form, Parent, Name);
    Panel->BevelOuter = vcl::TPanel::TBevel::bvNone;
    return Panel;
}

vcl::TGroupBox* CreateGroup(TForm1* Form, vcl::TWinControl* Parent, const char* Name, const char* Caption) {
    auto* Group = Create<vcl::TGroupBox>(Form, Parent, Name);
    Group->SetCaption(Caption);
    return Group;
}

vcl::TLabel* CreateLabel(TForm1* Form, vcl::TWinControl* Parent, const char* Name, int Left, int Top,
                         int Width, const char* Caption) {
    auto* Label = Create<vcl::TLabel>(Form, Parent, Name);
    Place(Label, Left, Top, Width, LabelHeight);
    Label->SetCaption(Caption);
    return Label;
}

// A check box or radio button of one line, with the hint the Options page describes it by.
template <class T>
T* CreateCheck(TForm1* Form, vcl::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
               const char* Caption, const char* Hint = "") {
    T* Check = Create<T>(Form, Parent, Name);
    Place(Check, Left, Top, Width, CheckHeight);
    Check->SetCaption(Caption);
    // Runs for an empty hint as well and leaves the tooltip off; a caller that wants one calls
    // GiveHint again afterwards, as for AntiAliasScreenShots.
    GiveHint(Check, Hint);
    return Check;
}

// The same across its parent, RightGap pixels short of the right edge.
template <class T>
T* CreateWideCheck(TForm1* Form, vcl::TWinControl* Parent, const char* Name, int Left, int Top, int RightGap,
                   const char* Caption) {
    T* Check = Create<T>(Form, Parent, Name);
    PlaceStretched(Check, Left, Top, RightGap, CheckHeight);
    Check->SetCaption(Caption);
    return Check;
}

// The presets of the resolution list; choosing the empty one clears both fields.
constexpr const char* ResolutionPresets[] = {
    "",
    "640x480 (4:3 - VGA)",
    "800x600 (4:3 - SVGA)",
    "1024x600 (17:10 - WSVGA)",
    "1024x768 (4:3 - XGA)",
    "1152x864 (4:3 - XGA+)",
    "1280x720 (16:9 - WXGA)",
    "1280x768 (5:3 - WXGA)",
    "1280x800 (16:10 - WXGA)",
    "1280x960 (4:3)",
    "1280x1024 (5:4 - SXGA)",
    "1360x768 (16:9 - HD)",
    "1366x768 (16:9 - HD)",
    "1440x900 (16:10 - WXGA+)",
    "1536x864 (16:9)",
    "1600x900 (16:9 - HD+)",
    "1600x1200 (4:3)",
    "1680x1050 (16:10 - WSXGA+)",
    "1920x1080 (16:9 - FHD)",
    "1920x1200 (16:10 - WUXGA)",
    "2560x1080 (21:9)",
    "2560x1440 (16:9 - WQHD)",
    "3440x1440 (21:9)",
    "3840x2160 (16:9 - 4KUHD)",
};

// Each page fills the page control's client area below the tabs.
vcl::TTabSheet* CreatePage(TForm1* Form, const char* SheetName, const char* Caption) {
    auto* Sheet = Create<vcl::TTabSheet>(Form, nullptr, SheetName);
    // Attaches the sheet as the next page, in place of the parent that Create was not given.
    // PageControl1 must exist by now.
    Sheet->SetPageControl(Form->PageControl1);
    Sheet->SetCaption(Caption);
    // The page control is 380 x 520; a border of 4 at the left, right and bottom and 24 at the top
    // leaves 372 x 492. The controls on a page measure against this size, so a change here shifts
    // the arithmetic of the page tables below.
    Sheet->SetBounds(4, 24, 372, 492);
    return Sheet;
}

// A page that the package file list fills above its row of buttons.
vcl::TTabSheet* CreateListPage(TForm1* Form, const char* SheetName, const char* Caption,
                               vcl::TCheckListBox*& List, const char* ListName) {
    auto* Sheet = CreatePage(Form, SheetName, Caption);
    // List is a reference to the form's own field, so the new list is stored there. It is created
    // before the button row and therefore comes before it in the tab order.
    List = Create<vcl::TCheckListBox>(Form, Sheet, ListName);
    Dock(List, TAlign::alClient, 0, 0, 372, 467);
    return Sheet;
}

// The row of buttons below a package file list: All, Clear, Toggle, Add: and the list to add from,
// each with its handler.
struct PackageButtonRow {
    // References to the form's pointer fields, not copies, so that CreateButtonRow fills the
    // fields of the page it is given. The order matters, as the callers initialise the struct by
    // position.
    vcl::TPanel*& Panel;
    vcl::TButton*& All;
    vcl::TButton*& Clear;
    vcl::TButton*& Toggle;
    vcl::TButton*& AddButton;
    vcl::TComboBox*& Combo;
};

struct PackageButtonHandlers {
    // Filled by position too, in the order of PackageButtonRow without its panel. All five have
    // one type, so a swap would compile and give a button the wrong command.
    TNotifyHandler All, Clear, Toggle, AddButton, ComboChange;
};

// Builds the same row for three pages; Prefix makes the names differ. Prefix Res gives ResAll,
// ResClear, ResToggle, ResAdd and ResAddComboBox, matching the field names. The controls are
// created and given their defaults first and bound last.
void CreateButtonRow(TForm1* Form, vcl::TTabSheet* Sheet, const std::string& Prefix, const char* PanelName,
                     const PackageButtonRow& Row, const PackageButtonHandlers& Handlers) {
    Row.Panel = CreateHolder(Form, Sheet, PanelName);
    Dock(Row.Panel, TAlign::alBottom, 0, 467, 372, 25);
    // Taking the address of a reference gives the address of the form's field, where the loop has
    // to store each new button. Word serves both as the end of the name and as the caption.
    const std::pair<vcl::TButton**, const char*> Buttons[] = {
        {&Row.All, "All"}, {&Row.Clear, "Clear"}, {&Row.Toggle, "Toggle"}, {&Row.AddButton, "Add"}};
    // Buttons 48 wide at a step of 50 start at 2, 52, 102 and 152. After the loop Left is 202,
    // where the combo box begins; it is then 372 - 2 - 202 = 168 wide.
    int Left = 2;
    for (const auto& [Button, Word] : Buttons) {
        *Button = Create<vcl::TButton>(Form, Row.Panel, Prefix + Word);
        // Only the last button's caption differs from its word. The comparison with Row.AddButton
        // finds it because that field receives its button in the fourth pass; in the passes
        // before, the field does not equal the button just made.
        Place(*Button, Left, 0, 48, 25);
        (*Button)->SetCaption(*Button == Row.AddButton ? "Add:" : Word);
        Left += 50;
    }
    Row.Combo = Create<vcl::TComboBox>(Form, Row.Panel, Prefix + "AddComboBox");
    PlaceStretched(Row.Combo, Left, 2, 2, EditHeight);
    Row.Combo->Style = vcl::TComboBoxStyle::csDropDownList;
    // The entry is added before it is selected, since index 0 is valid only then. Both come before
    // OnChange is bound, so the selection does not run the handler.
    Row.Combo->Items().Add("<Game Defaults>");
    Row.Combo->SetItemIndex(0);

    BindClicks(Form, {{Row.All, Handlers.All},
                      {Row.Clear, Handlers.Clear},
                      {Row.Toggle, Handlers.Toggle},
                      {Row.AddButton, Handlers.AddButton}});
    Row.Combo->OnChange = Notify(Form, Handlers.ComboChange);
}

}  // namespace

// The order carries meaning. ReadMainWindow makes Panel1 and PageControl1, on which the page,
// start panel and working control tables build; the pages follow in index order; ReadPopupMenu
// needs the CfgListBox of ReadStartPanel. This is meant to run once: a second call would create
// another set of controls and overwrite the pointers to the first.
void TForm1::ReadDescription() {
    ReadMainWindow();
    ReadPackagesPage();
    ReadResourcesPage();
    ReadMapsPage();
    ReadDSLOAPage();
    ReadOptionsPage();
    ReadShortcutsPage();
    ReadSetupPage();
    // Index 0 is valid only once pages exist. Placed after the last of them, the call brings the
    // first page, Packages, to the front.
    PageControl1->SetActivePageIndex(0);
    ReadStartPanel();
    ReadWorkingControls();
    ReadMainMenu();
    ReadPopupMenu();
    ReadTimersAndDialogs();
}

// The window and its top-level layout: the configuration panel fills what the page control and
// the splitter docked at the right leave (it is stored 308 wide, the client width of a framed
// window).
void TForm1::ReadMainWindow() {
    Name = "Form1";
    SetCaption("Quorvel v1.9 (Jan-2018) for Dungeon Siege");
    SetBounds(268, 321, 700, 520);
    Constraints.MinWidth = 700;
    Constraints.MinHeight = 520;
    SetColor(vcl::clBtnFace);

    Panel1 = CreateHolder(this, this, "Panel1");
    Dock(Panel1, TAlign::alClient, 0, 0, 308, 520);

    PageControl1 = Create<vcl::TPageControl>(this, this, "PageControl1");
    // The page control may be narrowed from its stored 380 to 353, by 27 pixels, and no further;
    // controls stretched across its pages shrink by as much.
    PageControl1->Constraints.MinWidth = 353;
    PageControl1->Constraints.MinHeight = 426;
    // 320 + 380 reaches the right edge at 700, and the splitter below takes 316 to 320, directly
    // to the left. Both dock right, so their positions tell which of them is the outer one.
    Dock(PageControl1, TAlign::alRight, 320, 0, 380, 520);

    Splitter1 = Create<vcl::TSplitter>(this, this, "Splitter1");
    Dock(Splitter1, TAlign::alRight, 316, 0, 4, 520);

    ListBox1 = Create<vcl::TListBox>(this, this, "ListBox1");
    ListBox1->SetVisible(false);
    ListBox1->SetBounds(8, 8, 120, 97);

    OnCreate = Notify(this, &TForm1::FormCreate);
    OnDestroy = Notify(this, &TForm1::FormDestroy);
    PageControl1->OnChange = Notify(this, &TForm1::PageControl1Change);
}

// Page 0: package folders and the game's alternative paths.
void TForm1::ReadPackagesPage() {
    TabSheet1 = CreatePage(this, "TabSheet1", "Packages");

    Packages2 = CreateGroup(this, TabSheet1, "Packages2", "Packages");
    // 254 and the 238 of Paths fill the page's 492. The group gets its size before its children
    // are made, because the list and the two check boxes measure against it.
    Dock(Packages2, TAlign::alClient, 0, 0, 372, 254);

    Packages = Create<vcl::TCheckListBox>(this, Packages2, "Packages");
    // Leaves 30 pixels at the bottom: the gap of 8 and the check box of 17 take 25, which keeps 5
    // between list and boxes. With all four anchors the list takes up the growth of the group.
    Place(Packages, 8, 18, StretchedWidth(Packages, 8, 8), StretchedHeight(Packages, 18, 30), akAll);
    GiveHint(Packages, "Double-click entry to open matching folder.", true);

    IgnoreResources = Create<vcl::TCheckBox>(this, Packages2, "IgnoreResources");
    Place(IgnoreResources, 8, BottomAlignedTop(IgnoreResources, CheckHeight, 8), 160, CheckHeight,
          akLeftBottom);
    IgnoreResources->SetCaption("Ignore other resources");

    IgnoreMaps = Create<vcl::TCheckBox>(this, Packages2, "IgnoreMaps");
    Place(IgnoreMaps, 186, BottomAlignedTop(IgnoreMaps, CheckHeight, 8), 150, CheckHeight, akLeftBottom);
    IgnoreMaps->SetCaption("Ignore other maps");

    Paths = CreateGroup(this, TabSheet1, "Paths", "Paths");
    Dock(Paths, TAlign::alBottom, 0, 254, 372, 238);

    struct PathRow {
        vcl::TLabel*& Label;
        vcl::TEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        const char* Caption;
        const char* Hint;
    };
    // An empty hint is an ordinary value here; the loop stores it for both controls. The order of
    // the rows is the order on the page and, as the controls are created in it, the tab order.
    const PathRow PathRows[] = {
        {ResPathsLabel, ResPaths, "ResPathsLabel", "ResPaths", "res_paths:", ""},
        {MapPathsLabel, MapPaths, "MapPathsLabel", "MapPaths", "map_paths:", ""},
        {ModPathsLabel, ModPaths, "ModPathsLabel", "ModPaths", "mod_paths:", ""},
        {DsdllPathLabel, DsdllPath, "DsdllPathLabel", "DsdllPath", "dsdll_path:", ""},
        {UserPathLabel, UserPath, "UserPathLabel", "UserPath",
         "user_path:", "Specifies where the user files go (rather than <My Documents>\\Dungeon Siege). "},
        {KeysPathLabel, KeysPath, "KeysPathLabel", "KeysPath", "keys_path:",
         "Specifies where the keys files are stored (rather than <My Documents>\\Dungeon Siege\\Keys)."},
        {SavePathLabel, SavePath, "SavePathLabel", "SavePath", "save_path:",
         "Specifies where the savegame files are stored (rather than <My Documents>\\Dungeon Siege\\Save)."},
        {ShotsPathLabel, ShotsPath, "ShotsPathLabel", "ShotsPath", "shots_path:",
         "Specifies where the screen shots are stored (rather than <My Documents>\\Dungeon "
         "Siege\\Screen Shots)."},
    };
    // Rows start every 24 pixels from 20, so edits 21 high have 3 between them. The eighth row is
    // at 188 and after the loop RowTop is 212; the check box below goes to 214 and ends at 231 of
    // the group's 238. Another row would need a taller group.
    int RowTop = 20;
    for (const PathRow& Row : PathRows) {
        Row.Label = CreateLabel(this, Paths, Row.LabelName, 8, RowTop + 4, 64, Row.Caption);
        GiveHint(Row.Label, Row.Hint);
        Row.Edit = Create<vcl::TEdit>(this, Paths, Row.EditName);
        PlaceStretched(Row.Edit, 76, RowTop, 8, EditHeight);
        GiveHint(Row.Edit, Row.Hint);
        RowTop += 24;
    }

    AntiAliasScreenShots = CreateCheck<vcl::TCheckBox>(this, Paths, "AntiAliasScreenShots", 8, RowTop + 2,
                                                       200, "Anti-alias screen-shots");
    GiveHint(AntiAliasScreenShots, "Uses anti-aliasing when it renders a screen shot.", true);

    Packages->OnClick = Notify(this, &TForm1::PackagesClick);
    Packages->OnDblClick = Notify(this, &TForm1::PackagesDblClick);
    Packages->OnExit = Notify(this, &TForm1::PackagesExit);
    Packages->OnKeyPress = KeyPressEvent(this, &TForm1::PackagesKeyPress);
    BindClicks(this,
               {{IgnoreResources, &TForm1::IgnoreResourcesClick}, {IgnoreMaps, &TForm1::IgnoreMapsClick}});
}

// Pages 1 to 3: the package file lists, each with its row of buttons below it.
void TForm1::ReadResourcesPage() {
    TabSheet2 = CreateListPage(this, "TabSheet2", "Resources", Resources, "Resources");
    // The two temporaries end with this call, which is enough: the events hold copies of the
    // handlers, and nothing keeps a reference to the row.
    CreateButtonRow(this, TabSheet2, "Res", "ResourcesPanel",
                    {ResourcesPanel, ResAll, ResClear, ResToggle, ResAdd, ResAddComboBox},
                    {&TForm1::ResAllClick, &TForm1::ResClearClick, &TForm1::ResToggleClick,
                     &TForm1::ResAddClick, &TForm1::ResAddComboBoxChange});
}

void TForm1::ReadMapsPage() {
    TabSheet3 = CreateListPage(this, "TabSheet3", "Maps", Maps, "Maps");
    CreateButtonRow(this, TabSheet3, "Maps", "MapsPanel",
                    {MapsPanel, MapsAll, MapsClear, MapsToggle, MapsAdd, MapsAddComboBox},
                    {&TForm1::MapsAllClick, &TForm1::MapsClearClick, &TForm1::MapsToggleClick,
                     &TForm1::MapsAddClick, &TForm1::MapsAddComboBoxChange});
}

void TForm1::ReadDSLOAPage() {
    // Builds its page without CreateListPage, because a panel for LaunchLOA stands above the list:
    // 25 at the top, 442 for the list and 25 for the buttons make 492.
    TabSheet4 = CreatePage(this, "TabSheet4", "DSLOA");
    DSLOAPanel1 = CreateHolder(this, TabSheet4, "DSLOAPanel1");
    Dock(DSLOAPanel1, TAlign::alTop, 0, 0, 372, 25);
    LaunchLOA = CreateWideCheck<vcl::TCheckBox>(this, DSLOAPanel1, "LaunchLOA", 4, 4, 4,
                                                "Enable \"Legends of Aranna\" extendsion.");
    DSLOA = Create<vcl::TCheckListBox>(this, TabSheet4, "DSLOA");
    Dock(DSLOA, TAlign::alClient, 0, 25, 372, 442);
    CreateButtonRow(this, TabSheet4, "DSLOA", "DSLOAPanel2",
                    {DSLOAPanel2, DSLOAAll, DSLOAClear, DSLOAToggle, DSLOAAdd, DSLOAAddComboBox},
                    {&TForm1::DSLOAAllClick, &TForm1::DSLOAClearClick, &TForm1::DSLOAToggleClick,
                     &TForm1::DSLOAAddClick, &TForm1::DSLOAAddComboBoxChange});
    LaunchLOA->OnClick = Notify(this, &TForm1::LaunchLOAClick);
}

// Page 4: start options and their description. Every option shows its hint in the description
// while the mouse is over it.
void TForm1::ReadOptionsPage() {
    TabSheet5 = CreatePage(this, "TabSheet5", "Options");

    StartingDS = CreateGroup(this, TabSheet5, "StartingDS", "When starting Dungeon Siege");
    // The groups of this page are stacked by hand and not docked: 4 + 114 = 118, then 122 + 90 =
    // 212, then 216 + 66 = 282, with 4 pixels between them. If a group gets taller, the tops below
    // it, down to Hints, have to move too.
    PlaceStretched(StartingDS, 4, 4, 4, 114);
    using vcl::TCheckBox;
    UseToolkit =
        CreateCheck<TCheckBox>(this, StartingDS, "UseToolkit", 8, 18, 240, "Use Toolkit (DSMod / DSLOAMod)",
                               "Enables use of the DS Tool Kit (DSTK) if it is available.");
    NoIntro = CreateCheck<TCheckBox>(this, StartingDS, "NoIntro", 8, 40, 190, "Skip intro",
                                     "Disables the Microsoft and GPG logo movies.");
    NoSound = CreateCheck<TCheckBox>(this, StartingDS, "NoSound", 204, 40, 140, "Disable sound",
                                     "Turns off all sounds, including music.");
    ZoneMatch = CreateCheck<TCheckBox>(
        this, StartingDS, "ZoneMatch", 8, 62, 190, "Skip intro and go to ZoneMatch",
        "Disables the Microsoft and GPG logo movies and goes immediately to ZoneMatch.");
    Windowed = CreateCheck<TCheckBox>(this, StartingDS, "Windowed", 204, 62, 140, "Windowed",
                                      "Forces Dungeon Siege to run in windowed mode.");
    ForceResolution =
        CreateCheck<TCheckBox>(this, StartingDS, "ForceResolution", 8, 88, 112,
                               "Force resolution:", "Forces Dungeon Siege to run at the selected resolution");

    // Only the drop-down button of the preset list shows: the panel with the two number
    // fields covers the rest of it, and XLabel1 too.
    ResComboBox = Create<vcl::TComboBox>(this, StartingDS, "ResComboBox");
    // 169 wide, of which ResPanel covers 150 from the same left edge; the remaining 19 pixels show
    // the drop-down button.
    Place(ResComboBox, 122, 86, 169, EditHeight);
    for (const char* Preset : ResolutionPresets) ResComboBox->Items().Add(Preset);
    // Equals the number of presets, counting the empty one, so the list opens without scrolling.
    // Raise it when a preset is added.
    ResComboBox->DropDownCount = 24;
    GiveHint(ResComboBox, "Select a standard resolution", true);

    XLabel1 = CreateLabel(this, StartingDS, "XLabel1", 194, 90, 6, "x");

    ResPanel = CreateHolder(this, StartingDS, "ResPanel");
    // Created after ResComboBox and XLabel1 so that it lies on top of them; made earlier, it would
    // disappear under the list.
    Place(ResPanel, 122, 86, 150, EditHeight);
    // The panel's own caption takes the place of the covered XLabel1: the fields reach from 0 to
    // 65 and from 85 to 150, and the x stands in the 20 pixels between them.
    ResPanel->SetCaption("x");

    ResWidth = Create<vcl::TEdit>(this, ResPanel, "ResWidth");
    Place(ResWidth, 0, 0, 65, EditHeight);
    GiveHint(ResWidth, "Width of the forced resolution");

    ResHeight = Create<vcl::TEdit>(this, ResPanel, "ResHeight");
    Place(ResHeight, 85, 0, 65, EditHeight);
    GiveHint(ResHeight, "Height of the forced resolution");

    XLabel2 = CreateLabel(this, StartingDS, "XLabel2", 295, 90, 8, "x");

    ResDepth = Create<vcl::TComboBox>(this, StartingDS, "ResDepth");
    Place(ResDepth, 305, 86, 50, EditHeight);
    for (const char* Depth : {"", "16", "32"}) ResDepth->Items().Add(Depth);
    ResDepth->DropDownCount = 3;
    GiveHint(ResDepth, "Forces Dungeon Siege to run in a specific color depth, where xx can be 16 or 32.");

    Performance = CreateGroup(this, TabSheet5, "Performance", "Performance");
    PlaceStretched(Performance, 4, 122, 4, 90);
    FPSLog = CreateCheck<TCheckBox>(
        this, Performance, "FPSLog", 8, 18, 160, "FPS log",
        "Records frames-per-second information and outputs it to the Fps.log file in the DS folder.");
    NoAsynchronousCursor = CreateCheck<TCheckBox>(
        this, Performance, "NoAsynchronousCursor", 184, 18, 170, "No asynchronous cursor",
        "Turns off the asynchronous cursor. This parameter increases the frame rate but "
        "slows mouse response time.");
    MaxFPS = CreateCheck<TCheckBox>(this, Performance, "MaxFPS", 8, 42, 72,
                                    "Max. FPS:", "Forces Dungeon Siege to run at a maximum framerate of xx.");

    MaxFPSValue = Create<vcl::TEdit>(this, Performance, "MaxFPSValue");
    Place(MaxFPSValue, 82, 40, 21, EditHeight);
    GiveHint(MaxFPSValue, "Forces Dungeon Siege to run at a maximum framerate of xx.", true);

    SimpleRenderingMode = CreateCheck<TCheckBox>(
        this, Performance, "SimpleRenderingMode", 184, 42, 170, "Simple rendering mode",
        "Forces simple rendering mode. This turns off multitexturing.");
    BLTMode =
        CreateCheck<TCheckBox>(this, Performance, "BLTMode", 8, 64, 160, "Blt mode",
                               "Forces blt mode instead of flip mode (to work around the nVidia blinking "
                               "problem with earlier drivers).");
    VideoSyncronization = CreateCheck<TCheckBox>(this, Performance, "VideoSyncronization", 184, 64, 170,
                                                 "Video Syncronization", "Video Syncronization on/off.");

    System = CreateGroup(this, TabSheet5, "System", "System");
    PlaceStretched(System, 4, 216, 4, 66);
    NoSpaceCheck =
        CreateCheck<TCheckBox>(this, System, "NoSpaceCheck", 8, 18, 112, "No space check",
                               "Skips the free-disk-space and available-memory checks on startup.");
    NoAltTab = CreateCheck<TCheckBox>(
        this, System, "NoAltTab", 124, 18, 112, "No [Alt]+[Tab]",
        "Prevents task switching during gameplay.  NOTE: supported on Windows XP only.");
    NoTurtle = CreateCheck<TCheckBox>(
        this, System, "NoTurtle", 240, 18, 112, "No turtle",
        "Turns on auto-disconnect from a multiplayer session when a computer times out.");
    VerifyData = CreateCheck<TCheckBox>(
        this, System, "VerifyData", 8, 40, 112, "Verify data",
        "Instructs Dungeon Siege to verify the integrity of its executable and resource data.");
    NoWinKeys = CreateCheck<TCheckBox>(
        this, System, "NoWinKeys", 124, 40, 112, "No Windows keys",
        "Disables the Windows keys.  NOTE: supported on Windows 2000 and Windows XP only.");

    Label1 = CreateLabel(this, TabSheet5, "Label1", 4, 288, 80, "Description:");
    Label1->SetFont(BoldFont());

    Hints = Create<vcl::TMemo>(this, TabSheet5, "Hints");
    Place(Hints, 4, 304, StretchedWidth(Hints, 4, 4), StretchedHeight(Hints, 304, 4), akAll);
    // Read-only, without a border and in the colour of the window, the memo looks like plain text
    // on the page but still wraps a long description.
    Hints->ReadOnly = true;
    Hints->WordWrap = true;
    Hints->BorderStyle = vcl::TBorderStyle::bsNone;
    Hints->SetColor(vcl::clBtnFace);

    // Pointers to the base class let check boxes and the two number fields stand in one table.
    // MaxFPSValue and ResComboBox are left out, as they show their hints as tooltips.
    const std::pair<vcl::TControl*, TMouseMoveHandler> HintShowers[] = {
        {UseToolkit, &TForm1::UseToolkitMouseMove},
        {NoIntro, &TForm1::NoIntroMouseMove},
        {NoSound, &TForm1::NoSoundMouseMove},
        {ZoneMatch, &TForm1::ZoneMatchMouseMove},
        {Windowed, &TForm1::WindowedMouseMove},
        {ForceResolution, &TForm1::ForceResolutionMouseMove},
        {ResWidth, &TForm1::ResWidthMouseMove},
        {ResHeight, &TForm1::ResHeightMouseMove},
        {FPSLog, &TForm1::FPSLogMouseMove},
        {NoAsynchronousCursor, &TForm1::NoAsynchronousCursorMouseMove},
        {MaxFPS, &TForm1::MaxFPSMouseMove},
        {SimpleRenderingMode, &TForm1::SimpleRenderingModeMouseMove},
        {BLTMode, &TForm1::BLTModeMouseMove},
        {VideoSyncronization, &TForm1::VideoSyncronizationMouseMove},
        {NoSpaceCheck, &TForm1::NoSpaceCheckMouseMove},
        {NoAltTab, &TForm1::NoAltTabMouseMove},
        {NoTurtle, &TForm1::NoTurtleMouseMove},
        {VerifyData, &TForm1::VerifyDataMouseMove},
        {NoWinKeys, &TForm1::NoWinKeysMouseMove},
    };
    for (const auto& [Control, Handler] : HintShowers) Control->OnMouseMove = MouseMoveEvent(this, Handler);

    BindClicks(this, {{UseToolkit, &TForm1::UseToolkitClick},
                      {NoIntro, &TForm1::NoIntroClick},
                      {ZoneMatch, &TForm1::ZoneMatchClick}});
    NoIntro->OnKeyPress = KeyPressEvent(this, &TForm1::NoIntroKeyPress);
    ZoneMatch->OnKeyPress = KeyPressEvent(this, &TForm1::ZoneMatchKeyPress);
    ResComboBox->OnChange = Notify(this, &TForm1::ResComboBoxChange);
    ResWidth->OnExit = Notify(this, &TForm1::ResWidthExit);
    ResHeight->OnChange = Notify(this, &TForm1::ResHeightChange);
    ResDepth->OnSelect = Notify(this, &TForm1::ResDepthSelect);
}

// Page 5: shortcuts. The three groups stack at the top in this order.
void TForm1::ReadShortcutsPage() {
    TabSheet6 = CreatePage(this, "TabSheet6", "Shortcuts");
    using vcl::TCheckBox;
    using vcl::TRadioButton;

    LnkGroupBox1 = CreateGroup(this, TabSheet6, "LnkGroupBox1", " Create shortcut(s) for ");
    // The docked heights 96, 112 and 106 add up to 314, where Panel3 begins; it has the remaining
    // 178 of the page's 492. A taller group moves the stored tops of those below it.
    Dock(LnkGroupBox1, TAlign::alTop, 0, 0, 372, 96);
    LnkAll = CreateWideCheck<TRadioButton>(this, LnkGroupBox1, "LnkAll", 8, 18, 8,
                                           "Every configuration in the list.");
    LnkAll->SetChecked(true);
    LnkSelectedOnly = CreateWideCheck<TRadioButton>(this, LnkGroupBox1, "LnkSelectedOnly", 8, 36, 8,
                                                    "Only the selected configuration.");
    LnkNone =
        CreateWideCheck<TRadioButton>(this, LnkGroupBox1, "LnkNone", 8, 54, 8, "No configuration shortcuts.");
    LnkForManager = CreateWideCheck<TCheckBox>(this, LnkGroupBox1, "LnkForManager", 8, 72, 8,
                                               "Create link(s) for the manager (this program).");
    LnkForManager->SetChecked(true);

    LnkGroupBox3 = CreateGroup(this, TabSheet6, "LnkGroupBox3",
                               " Create into folder(s) (folders will be created if they do not exixts) ");
    Dock(LnkGroupBox3, TAlign::alTop, 0, 96, 372, 112);
    LnkIntoNoFolders =
        CreateCheck<TRadioButton>(this, LnkGroupBox3, "LnkIntoNoFolders", 8, 18, 150, "No folders please.");
    LnkIntoFollowing =
        CreateCheck<TRadioButton>(this, LnkGroupBox3, "LnkIntoFollowing", 8, 40, 128, "Into the following:");
    LnkIntoFollowing->SetChecked(true);

    LnkIntoFolders = Create<vcl::TEdit>(this, LnkGroupBox3, "LnkIntoFolders");
    PlaceStretched(LnkIntoFolders, 138, 38, 8, EditHeight);
    LnkIntoFolders->SetText("Games\\Dungeon Siege");

    LnkIntoDeleteOld =
        CreateWideCheck<TCheckBox>(this, LnkGroupBox3, "LnkIntoDeleteOld", 8, 64, 8,
                                   "Delete any old shortcuts from folder before creating new ones.");
    LnkIntoDeleteOld->SetChecked(true);
    LnkNamePrefixLabel = CreateLabel(this, LnkGroupBox3, "LnkNamePrefixLabel", 8, 88, 70, "Name prefix:");

    LnkNamePrefix = Create<vcl::TEdit>(this, LnkGroupBox3, "LnkNamePrefix");
    PlaceStretched(LnkNamePrefix, 80, 84, 8, EditHeight);
    LnkNamePrefix->SetText("Dungeon Siege - ");

    LnkGroupBox2 = CreateGroup(this, TabSheet6, "LnkGroupBox2", " Location ");
    Dock(LnkGroupBox2, TAlign::alTop, 0, 208, 372, 106);
    // The left column ends at 8 + 174 = 182, where the right one starts. All six buttons have the
    // group as parent, so one choice holds across both columns.
    LnkLocDsktop = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocDsktop", 8, 18, 174,
                                             "On the desktop (current user).");
    LnkLocDsktop->SetChecked(true);
    LnkLocStartMenu = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocStartMenu", 182, 18, 186,
                                                "In the Start Menu (current user).");
    LnkLocDsktopAll = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocDsktopAll", 8, 38, 174,
                                                "On the desktop (all users).");
    LnkLocStartMenuAll = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocStartMenuAll", 182, 38, 186,
                                                   "In the Start Menu (all users).");
    LnkLocQuickLaunch = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocQuickLaunch", 8, 58, 172,
                                                  "On the Quick Launch bar.");
    LnkLocHere = CreateCheck<TRadioButton>(this, LnkGroupBox2, "LnkLocHere", 8, 80, 56, "Here:");

    LnkLocPath = Create<vcl::TEdit>(this, LnkGroupBox2, "LnkLocPath");
    PlaceStretched(LnkLocPath, 66, 78, 8, EditHeight);
    LnkLocPath->SetColor(clPathMissing);

    Panel3 = CreateHolder(this, TabSheet6, "Panel3");
    Dock(Panel3, TAlign::alClient, 0, 314, 372, 178);

    CreateShortcuts = Create<vcl::TButton>(this, Panel3, "CreateShortcuts");
    Place(CreateShortcuts, 8, 8, 150, 28);
    CreateShortcuts->SetCaption("Create Shortcut(s)");
    CreateShortcuts->SetFont(BoldFont());

    BindClicks(this, {{LnkIntoNoFolders, &TForm1::LnkIntoNoFoldersClick},
                      {LnkIntoFollowing, &TForm1::LnkIntoFollowingClick},
                      {CreateShortcuts, &TForm1::CreateShortcutsClick}});
    LnkLocPath->OnChange = Notify(this, &TForm1::LnkLocPathChange);
}

// Page 6: set-up of the game and tool-kit homes.
void TForm1::ReadSetupPage() {
    TabSheet7 = CreatePage(this, "TabSheet7", "Setup");

    // A row of the two home groups: label, edit and its stored text. The program names leave
    // room for the Defaults button at the right. Each edit is watched once it holds its text.
    const auto CreateSetupRow = [this](vcl::TGroupBox* Group, int Row, vcl::TLabel*& Label,
                                       const char* LabelName, const char* Caption, vcl::TEdit*& Edit,
                                       const char* EditName, const char* Text) {
        // Rows 0, 1 and 2 get the tops 18, 44 and 70; the last edit ends at 91 in a group 100
        // high, so a fourth row would not fit.
        const int Top = 18 + Row * 26;
        Label = CreateLabel(this, Group, LabelName, 8, Top + 4, 98, Caption);
        Edit = Create<vcl::TEdit>(this, Group, EditName);
        // Row 0 holds the long home path and runs to 8 short of the edge. The other rows stop 76
        // short, at 296 of 372, which leaves the Defaults button its place from 302 to 364.
        PlaceStretched(Edit, 108, Top, Row == 0 ? 8 : 76, EditHeight);
        Edit->SetText(Text);
        // Bound earlier, each default text would call DSPathChange while the edits of the later
        // rows are still null.
        Edit->OnChange = Notify(this, &TForm1::DSPathChange);
    };
    const auto CreateDefaultsButton = [this](vcl::TGroupBox* Group, const char* Name) {
        auto* Button = Create<vcl::TButton>(this, Group, Name);
        // StretchedWidth serves here to compute a left edge: with Left 0 it returns the width less
        // 70, so 372 - 70 = 302. The button, 62 wide, then ends at 364, 8 short of the edge, and
        // its anchors keep it there as the group widens. The top, 69, puts it level with the third
        // row at 70.
        Place(Button, StretchedWidth(Button, 0, 70), 69, 62, 23, akTopRight);
        Button->SetCaption("Defaults");
        return Button;
    };

    // The doubled ampersand shows as one; a single one would be taken as the mark of an access
    // key.
    GroupBox1 = CreateGroup(this, TabSheet7, "GroupBox1", "Dungeon Siege && Legends of Aranna:");
    Dock(GroupBox1, TAlign::alTop, 0, 0, 372, 100);
    CreateSetupRow(GroupBox1, 0, DSPathLabel, "DSPathLabel", "Home Path:", DSPath, "DSPath",
                   "C:\\Program Files\\Dungeon Siege\\");
    CreateSetupRow(GroupBox1, 1, DSExeLabel, "DSExeLabel", "DungeonSiege.exe:", DSExe, "DSExe",
                   "DungeonSiege.exe");
    CreateSetupRow(GroupBox1, 2, DSLOAExeLabel, "DSLOAExeLabel", "DSLOA.exe:", DSLOAExe, "DSLOAExe",
                   "DSLOA.exe");
    DSHomeDefaults = CreateDefaultsButton(GroupBox1, "DSHomeDefaults");

    GroupBox2 = CreateGroup(this, TabSheet7, "GroupBox2", "DS Tool Kit (DSTK):");
    Dock(GroupBox2, TAlign::alTop, 0, 100, 372, 100);
    CreateSetupRow(GroupBox2, 0, ToolkitPathLabel, "ToolkitPathLabel", "Home Path:", ToolkitPath,
                   "ToolkitPath", "C:\\Program Files\\Dungeon Siege Tool Kit\\");
    CreateSetupRow(GroupBox2, 1, ToolkitDSExeLabel, "ToolkitDSExeLabel", "DSMod.exe:", ToolkitDSExe,
                   "ToolkitDSExe", "DSMod.exe");
    CreateSetupRow(GroupBox2, 2, ToolkitDSLOAExeLabel, "ToolkitDSLOAExeLabel",
                   "DSLOAMod.exe:", ToolkitDSLOAExe, "ToolkitDSLOAExe", "DSLOAMod.exe");
    ToolkitHomeDefaults = CreateDefaultsButton(GroupBox2, "ToolkitHomeDefaults");

    GroupBox3 = CreateGroup(this, TabSheet7, "GroupBox3", "Searching for Dungeon Siege and Tool Kit:");
    // The groups of this page, 100, 100, 76 and 62 high, add up to 338, the top of Panel7, which
    // has the remaining 154 of 492.
    Dock(GroupBox3, TAlign::alTop, 0, 200, 372, 76);

    Search = Create<vcl::TButton>(this, GroupBox3, "Search");
    Place(Search, 8, 18, 110, 25);
    Search->SetCaption("Initiate Search");
    Search->SetFont(BoldFont());

    SearchPath = Create<vcl::TEdit>(this, GroupBox3, "SearchPath");
    PlaceStretched(SearchPath, 124, 20, 8, EditHeight);
    SearchPath->SetText("C:\\");

    SearchGauge2 = Create<vcl::TGauge>(this, GroupBox3, "SearchGauge2");
    PlaceStretched(SearchGauge2, 8, 50, 8, 16);
    SearchGauge2->ForeColor = vcl::clNavy;
    SearchGauge2->ShowText = false;
    SearchGauge2->SetProgress(0);

    BeforeStartingDS = CreateGroup(this, TabSheet7, "BeforeStartingDS", "Before Starting Dungeon Siege");
    Dock(BeforeStartingDS, TAlign::alTop, 0, 276, 372, 62);
    AskAreYouSure = CreateWideCheck<vcl::TCheckBox>(this, BeforeStartingDS, "AskAreYouSure", 8, 18, 8,
                                                    "Ask \"Are You Sure?\".");
    AskAreYouSure->SetChecked(true);
    DefaultFilesWarning =
        CreateWideCheck<vcl::TCheckBox>(this, BeforeStartingDS, "DefaultFilesWarning", 8, 38, 8,
                                        "Disable the \"default game files are not selected\" warning.");

    // The rest of the page; the OK button sits at its bottom edge.
    Panel7 = CreateHolder(this, TabSheet7, "Panel7");
    Dock(Panel7, TAlign::alClient, 0, 338, 372, 154);

    OK = Create<vcl::TButton>(this, Panel7, "OK");
    // With a bottom anchor and no top one the button keeps its height and follows the bottom edge;
    // a top anchor as well would stretch it.
    Place(OK, 4, BottomAlignedTop(OK, 37, 4), StretchedWidth(OK, 4, 4), 37, akStretchBottom);
    OK->SetCaption("OK");
    OK->SetFont(BoldFont(18));

    BindClicks(this, {{DSHomeDefaults, &TForm1::DSHomeDefaultsClick},
                      {ToolkitHomeDefaults, &TForm1::ToolkitHomeDefaultsClick},
                      {Search, &TForm1::SearchClick},
                      {OK, &TForm1::OKClick}});
}

// The configuration panel: the list above the start button and its two pictures.
void TForm1::ReadStartPanel() {
    CfgListBox = Create<vcl::TListBox>(this, Panel1, "CfgListBox");
    // 456 and the 64 of Panel2 fill the stored 520. The list gets what the other docked controls
    // of Panel1 leave, so Memo1 and ClipboardCollector take their height from it once they are
    // shown.
    Dock(CfgListBox, TAlign::alClient, 0, 0, 308, 456);
    // In a sorted list an entry's index follows from its text, so adding an entry can shift the
    // others. Do not take the index for the order of adding.
    CfgListBox->SetSorted(true);
    GiveHint(CfgListBox, "Left-click to select.", true);

    Panel2 = CreateHolder(this, Panel1, "Panel2");
    Dock(Panel2, TAlign::alBottom, 0, 456, 308, 64);

    StartDS = Create<vcl::TButton>(this, Panel2, "StartDS");
    // The width is a plain number here: 64 + 236 = 300, which is 8 short of the panel's 308. The
    // right anchor then keeps those 8 pixels.
    Place(StartDS, 64, 16, 236, 32, akStretch);
    StartDS->SetCaption("Dungeon Siege");
    StartDS->SetFont(BoldFont(10));

    // The game's picture and the tool kit's share one place; the one of the program to start shows.
    for (auto [Image, ImageName, Picture] :
         {std::tuple{&Image1, "Image1", "DungeonSiege"}, std::tuple{&Image2, "Image2", "ToolKit"}}) {
        *Image = Create<vcl::TImage>(this, Panel2, ImageName);
        Place(*Image, 8, 8, 48, 48);
        (*Image)->Picture = Picture;
        (*Image)->Stretch = true;
        (*Image)->OnDblClick = Notify(this, &TForm1::Image1DblClick);
    }
    // Leaves Image1 as the picture to begin with. Image2 was created later at the same place and
    // would otherwise lie on top of it.
    Image2->SetVisible(false);

    BindClicks(this, {{CfgListBox, &TForm1::CfgListBoxClick}, {StartDS, &TForm1::StartDSClick}});
    CfgListBox->OnKeyPress = KeyPressEvent(this, &TForm1::CfgListBoxKeyPress);
}

// The hidden working controls of the configuration panel.
void TForm1::ReadWorkingControls() {
    CfgStringGrid = Create<vcl::TStringGrid>(this, Panel1, "CfgStringGrid");
    CfgStringGrid->SetVisible(false);
    CfgStringGrid->SetBounds(8, 8, 280, 120);
    CfgStringGrid->SetColCount(3);
    CfgStringGrid->SetRowCount(1);
    // A grid has one fixed column and one fixed row by default, whose cells act as headings; with
    // a single row that would leave none for data.
    CfgStringGrid->FixedCols = 0;
    CfgStringGrid->FixedRows = 0;
    CfgStringGrid->RowSelect = true;

    Memo1 = Create<vcl::TMemo>(this, Panel1, "Memo1");
    Memo1->SetVisible(false);
    // Ends at 376 + 80 = 456, the top of Panel2; ClipboardCollector ends there too, at 411 + 45.
    // The stored places overlap, but hidden controls take no room in the layout.
    Dock(Memo1, TAlign::alBottom, 0, 376, 308, 80);
    Memo1->ReadOnly = true;
    Memo1->ScrollBars = vcl::TScrollStyle::ssBoth;
    vcl::TFont TraceFont;
    TraceFont.Name = "Lucida Console";
    Memo1->SetFont(TraceFont);
    Memo1->SetText("Memo1");

    ClipboardCollector = Create<vcl::TRichEdit>(this, Panel1, "ClipboardCollector");
    ClipboardCollector->SetVisible(false);
    Dock(ClipboardCollector, TAlign::alBottom, 0, 411, 308, 45);
    ClipboardCollector->WordWrap = false;
    ClipboardCollector->ScrollBars = vcl::TScrollStyle::ssBoth;
    ClipboardCollector->SetText("ClipboardCollector");

    Memo1->OnDblClick = Notify(this, &TForm1::Memo1DblClick);
}

// Main menu: no shortcut keys.
void TForm1::ReadMainMenu() {
    MainMenu1 = new vcl::TMainMenu(this);
    MainMenu1->Name = "MainMenu1";
    SetMenu(MainMenu1);
    // The root itself is not shown; the items added to it are the entries of the menu bar.
    vcl::TMenuItem* const MenuBar = MainMenu1->Items();

    File1 = CreateItem(this, MenuBar, "File1", "&File");
    Openqvlcfgfile =
        CreateItem(this, File1, "Openqvlcfgfile", "&Open/Create qvlcfg-file", &TForm1::OpenqvlcfgfileClick);
    Saveqvlcfgfileas1 =
        CreateItem(this, File1, "Saveqvlcfgfileas1", "&Save qvlcfg-file as", &TForm1::Saveqvlcfgfileas1Click);

    Edit1 = CreateItem(this, MenuBar, "Edit1", "&Edit");
    AddConfig = CreateItem(this, Edit1, "AddConfig", "&Add configuration", &TForm1::AddClick);
    DelConfig = CreateItem(this, Edit1, "DelConfig", "&Delete configuration", &TForm1::Delete1Click);
    RenConfig = CreateItem(this, Edit1, "RenConfig", "&Rename configuration", &TForm1::RenameClick);
    Clipboardactions2 = CreateItem(this, Edit1, "Clipboardactions2", "Clipboard &actions");
    CopyConfigToClipboard = CreateItem(this, Clipboardactions2, "CopyConfigToClipboard",
                                       "&Copy configuration to clipboard", &TForm1::CopytoclipboardClick);
    PasteConfigFromClipboard =
        CreateItem(this, Clipboardactions2, "PasteConfigFromClipboard", "Paste configuration from clipboard",
                   &TForm1::PastefromclipboardClick);

    Folders1 = CreateItem(this, MenuBar, "Folders1", "F&olders");
    Refresh = CreateItem(this, Folders1, "Refresh", "Refresh manager", &TForm1::RefreshClick);
    // The folder in this caption and the next three repeats the default text of DSPath on the
    // Setup page. If that default changes, these have to change with it.
    OpenDSHomepath1 = CreateItem(this, Folders1, "OpenDSHomepath1", "Open C:\\Program Files\\Dungeon Siege",
                                 &TForm1::OpenDSHomepath1Click);
    OpenResources1 =
        CreateItem(this, Folders1, "OpenResources1", "Open C:\\Program Files\\Dungeon Siege\\Resources",
                   &TForm1::OpenResources1Click);
    OpenMaps1 = CreateItem(this, Folders1, "OpenMaps1", "Open C:\\Program Files\\Dungeon Siege\\Maps",
                           &TForm1::OpenMaps1Click);
    OpenDSLOA1 = CreateItem(this, Folders1, "OpenDSLOA1", "Open C:\\Program Files\\Dungeon Siege\\DSLOA",
                            &TForm1::OpenDSLOA1Click);
    OpenQuorvelhomepath1 = CreateItem(this, Folders1, "OpenQuorvelhomepath1", "Open Quorvel homepath",
                                      &TForm1::OpenQuorvelhomepath1Click);

    Help1 = CreateItem(this, MenuBar, "Help1", "&Help");
    UserGuide1 = CreateItem(this, Help1, "UserGuide1", "User Guide", &TForm1::UserGuide1Click);
    Homepage1 = CreateItem(this, Help1, "Homepage1", "Homepage", &TForm1::Homepage1Click);
}

// Context menu of the configuration list; its keys act while the list has the focus.
void TForm1::ReadPopupMenu() {
    CfgListBoxPopupMenu = new vcl::TPopupMenu(this);
    CfgListBoxPopupMenu->Name = "CfgListBoxPopupMenu";
    // CfgListBox comes from ReadStartPanel; run before it, this line would call through a null
    // pointer.
    CfgListBox->SetPopupMenu(CfgListBoxPopupMenu);
    vcl::TMenuItem* const PopupRoot = CfgListBoxPopupMenu->Items();

    // The keys sit on these items only; the main menu's items for the same handlers have none. So
    // Delete pressed in an edit, for example, removes text there and is not taken for deleting a
    // configuration.
    Add = CreateItem(this, PopupRoot, "Add", "&Add", &TForm1::AddClick, vcl::VK_INSERT);
    Delete1 = CreateItem(this, PopupRoot, "Delete1", "&Delete", &TForm1::Delete1Click, vcl::VK_DELETE);
    Rename = CreateItem(this, PopupRoot, "Rename", "&Rename", &TForm1::RenameClick, vcl::VK_F2);
    Clipboardactions1 = CreateItem(this, PopupRoot, "Clipboardactions1", "Clipboard &actions");
    Copytoclipboard = CreateItem(this, Clipboardactions1, "Copytoclipboard", "&Copy to clipboard",
                                 &TForm1::CopytoclipboardClick, vcl::scCtrl | 'C');
    Pastefromclipboard = CreateItem(this, Clipboardactions1, "Pastefromclipboard", "&Paste from clipboard",
                                    &TForm1::PastefromclipboardClick, vcl::scCtrl | 'V');
}

// Timers, off until a rebuild arms one for the unattended start, and the file dialogs.
void TForm1::ReadTimersAndDialogs() {
    // The table holds the addresses of the fields, so that the loop can store each timer; the
    // numbers are the intervals in milliseconds.
    const std::tuple<vcl::TTimer**, const char*, unsigned, TNotifyHandler> Timers[] = {
        {&AutoStartTimer, "AutoStartTimer", 100, &TForm1::AutoStartTimerTimer},
        {&AutoStartError, "AutoStartError", 250, &TForm1::AutoStartErrorTimer}};
    // Each timer is switched off before it gets its interval and handler, so neither can tick
    // while the form is still being read.
    for (const auto& [Timer, TimerName, Interval, Handler] : Timers) {
        *Timer = new vcl::TTimer(this);
        (*Timer)->Name = TimerName;
        (*Timer)->SetEnabled(false);
        (*Timer)->SetInterval(Interval);
        (*Timer)->OnTimer = Notify(this, Handler);
    }

    OpenDialog1 = new vcl::TOpenDialog(this);
    OpenDialog1->Name = "OpenDialog1";
    OpenDialog1->Filter = "Quorvel config file|*.qvlcfg";
    // The dialog adds this to a name typed without an extension: test becomes test.qvlcfg.
    OpenDialog1->DefaultExt = "qvlcfg";
    SaveDialog1 = new vcl::TSaveDialog(this);
    SaveDialog1->Name = "SaveDialog1";
    SaveDialog1->Filter = "Quorvel config file|*.qvlcfg";
}
