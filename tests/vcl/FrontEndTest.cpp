/*
 * Checks the helpers between the component model and a front end's windows without opening a
 * window: small recorders stand in for the front end and write down what they are told. The first
 * tests follow a change from its mark in a change set through the flush, then the table that ties
 * components to mirrors, the parent link, the timer and menu walk, and the rules for when content
 * is refilled. Plain tables of input and expected result cover key names, captions, colours and
 * pictures. The last tests drag a splitter on a form laid out in known numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/FrontEnd.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// An entry that records its syncs and may mark others (or itself) while it syncs.
struct Recorder : TChangeSet::TEntry {
    // The log is held by reference, so the string must be declared before its recorders and
    // outlive them; several recorders share one log, which is how their order shows.
    Recorder(std::string& Log, std::string Name) : Log(Log), Name(std::move(Name)) {}
    void Sync() override {
        // The name is written before the hook runs, so whatever the hook marks can appear only
        // after it in the log.
        Log += Name;
        if (OnSync) OnSync();
    }
    std::string& Log;
    std::string Name;
    std::function<void()> OnSync;
};

// A front end's mirror as the mirror table sees it: its component and its children's container.
struct PlainMirror {
    PlainMirror(TComponent& Model, int* Container) : Model(Model), FContainer(Container) {}
    int* Container() const { return FContainer; }
    TComponent& Model;
    int* FContainer;
};

// Counts notifications without looking at which component sent them, so one observer can serve
// several components.
struct CountingObserver : IComponentObserver {
    void ComponentChanged(TComponent&) override { ++Changes; }
    int Changes = 0;
};

}  // namespace

TEST(ChangeSet, EachEntryIsShownOnceInTheOrderItFirstChanged) {
    std::string Log;
    Recorder A(Log, "a"), B(Log, "b"), C(Log, "c");
    TChangeSet Set;
    EXPECT_TRUE(Set.Mark(B));  // the first mark asks for a flush
    EXPECT_FALSE(Set.Mark(A));
    EXPECT_FALSE(Set.Mark(B));
    EXPECT_FALSE(Set.Empty());
    // B was marked first and its second mark neither moves nor repeats it, hence "ba" and not "ab"
    // or "bab".
    Set.Flush();
    EXPECT_EQ(Log, "ba");
    EXPECT_TRUE(Set.Empty());
    EXPECT_TRUE(Set.Mark(C));  // empty again: the next mark asks anew
}

TEST(ChangeSet, MarksMadeWhileFlushingAreShownInTheSameFlush) {
    std::string Log;
    Recorder A(Log, "a"), B(Log, "b");
    TChangeSet Set;
    // Lets A mark itself again just once; without this limit the flush would feed itself for ever.
    // A's first sync queues B and then A, B logs, A's second sync queues B alone, and B logs
    // again: "abab".
    int Again = 1;
    A.OnSync = [&] {
        EXPECT_FALSE(Set.Mark(B));  // no second flush is asked for: the running one takes it
        Set.Flush();                // and a nested flush returns at once
        if (Again-- > 0) Set.Mark(A);
    };
    Set.Mark(A);
    Set.Flush();
    EXPECT_EQ(Log, "abab");
    EXPECT_FALSE(Set.Flushing());
    EXPECT_TRUE(Set.Empty());
}

TEST(ChangeSet, ClearDropsTheMarks) {
    std::string Log;
    Recorder A(Log, "a");
    TChangeSet Set;
    Set.Mark(A);
    // Clearing must also make the set count as empty, so that the mark at the end asks for a flush
    // again.
    Set.Clear();
    Set.Flush();
    EXPECT_EQ(Log, "");
    EXPECT_TRUE(Set.Mark(A));
}

TEST(ChangeSet, AFlushCountsAsSyncingUntilItEndsEvenByAnException) {
    std::string Log;
    Recorder Entry(Log, "e");
    TChangeSet Set;
    // The caller owns this counter: the flush raises it while entries sync and lowers it at the
    // end, so other code can tell that a change comes from a sync.
    int Syncing = 0;
    std::vector<int> Seen;
    Entry.OnSync = [&] {
        Seen.push_back(Syncing);
        Set.Flush(Syncing);  // a nested flush returns at once and counts nothing
        Seen.push_back(Syncing);
    };
    Set.Mark(Entry);
    Set.Flush(Syncing);
    // Both readings are 1: the nested flush neither raised the count to 2 nor took the outer
    // flush's share away.
    EXPECT_EQ(Seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(Syncing, 0);

    // The counter and the flushing flag have to be restored while the exception unwinds. If either
    // stayed set, later changes would be taken for part of a sync that is long over.
    Entry.OnSync = [] { throw std::runtime_error("handler failed"); };
    Set.Mark(Entry);
    EXPECT_THROW(Set.Flush(Syncing), std::runtime_error);
    EXPECT_EQ(Syncing, 0);
    EXPECT_FALSE(Set.Flushing());
}

TEST(MirrorTable, MirrorsAreFoundByComponentWhichReportsUntilDetached) {
    TForm Form{nullptr};
    auto* Panel = new TPanel(&Form);
    auto* Label = new TLabel(&Form);
    int PanelArea = 0;
    // Declared before the table, so it is destroyed after it and no mirror outlasts the observer
    // it was added with.
    CountingObserver Window;
    TMirrorTable<PlainMirror> Mirrors;
    // The table takes ownership and hands back a reference to the mirror it holds. P is therefore
    // good until Clear, after which the test must not use it.
    PlainMirror& P = Mirrors.Add(std::make_unique<PlainMirror>(*Panel, &PanelArea), Window);
    Mirrors.Add(std::make_unique<PlainMirror>(*Label, nullptr), Window);
    EXPECT_EQ(Mirrors.Of(Panel), &P);
    EXPECT_EQ(Mirrors.Of(&Form), nullptr);
    EXPECT_EQ(Panel->Observer(), &Window);
    EXPECT_EQ(Label->Observer(), &Window);
    // A child's window goes into its parent's container; a parent without a mirror has none.
    EXPECT_EQ(Mirrors.ContainerOf(Panel), &PanelArea);
    EXPECT_EQ(Mirrors.ContainerOf(Label), nullptr);
    EXPECT_EQ(Mirrors.ContainerOf(&Form), nullptr);
    EXPECT_EQ(Mirrors.ContainerOf(nullptr), nullptr);
    Panel->SetCaption("Changed");
    // Asks for at least one report, since how many a caption change sends is not the point here.
    EXPECT_GT(Window.Changes, 0);

    std::vector<const TComponent*> Stopped;
    // The callback gets each mirror while it still exists, so a front end can stop what hangs on
    // it before the table is cleared.
    Mirrors.Detach([&](PlainMirror& M) { Stopped.push_back(&M.Model); });
    EXPECT_EQ(Stopped.size(), 2u);
    EXPECT_EQ(Panel->Observer(), nullptr);
    EXPECT_EQ(Label->Observer(), nullptr);
    const int Before = Window.Changes;
    Panel->SetCaption("Again");
    EXPECT_EQ(Window.Changes, Before);
    EXPECT_EQ(Mirrors.Of(Panel), &P);  // the mirrors stay until cleared
    Mirrors.Clear();
    EXPECT_EQ(Mirrors.Of(Panel), nullptr);
}

TEST(ParentLink, FollowsEachMoveToAnotherParentOnce) {
    TForm Form{nullptr};
    auto* Left = new TPanel(&Form);
    auto* Right = new TPanel(&Form);
    Left->SetParent(&Form);
    Right->SetParent(&Form);
    auto* Label = new TLabel(&Form);
    Label->SetParent(Left);
    // The link starts from the parent the label has now, so the first Follow finds nothing to
    // report although the label was moved into Left earlier.
    TParentLink Link(*Label);
    std::vector<TWinControl*> Moves;
    const auto MoveTo = [&](TWinControl* Parent) { Moves.push_back(Parent); };
    Link.Follow(*Label, MoveTo);
    EXPECT_TRUE(Moves.empty());
    Label->SetParent(Right);
    Link.Follow(*Label, MoveTo);
    // Nothing moved since the last call. Follow has to remember the parent it reported, or Right
    // would be listed twice.
    Link.Follow(*Label, MoveTo);
    // Losing the parent counts as a move too, and the callback receives null, so it must be ready
    // for that.
    Label->SetParent(nullptr);
    Link.Follow(*Label, MoveTo);
    const std::vector<TWinControl*> Expected{Right, nullptr};
    EXPECT_EQ(Moves, Expected);
    EXPECT_EQ(Link.Parent(), nullptr);
}

TEST(WindowComponents, EveryTimerAndPopupMenuAtAnyDepthOnce) {
    TForm Form{nullptr};
    auto* Menu = new TMainMenu(&Form);
    auto* Item = new TMenuItem(&Form);
    Menu->Items()->Add(Item);
    auto* Panel = new TPanel(&Form);
    Panel->SetParent(&Form);
    auto* Timer1 = new TTimer(&Form);
    auto* Popup = new TPopupMenu(&Form);
    Popup->Items()->Add(new TMenuItem(&Form));
    auto* Timer2 = new TTimer(Panel);  // owned further down
    // Counts visits for each component, so a second visit would show as 2 and a visit to the main
    // menu or a menu item as an extra key.
    std::map<TComponent*, int> Seen;
    const auto OnTimer = [&](TTimer& T) { ++Seen[&T]; };
    const auto OnPopup = [&](TPopupMenu& P) { ++Seen[&P]; };
    // Timer2 belongs to the panel, not directly to the form, so a walk over the form's own
    // components alone would miss it.
    ForEachTimerAndPopup(Form, OnTimer, OnPopup);
    const std::map<TComponent*, int> Expected{{Timer1, 1}, {Timer2, 1}, {Popup, 1}};
    EXPECT_EQ(Seen, Expected);
}

TEST(ContentSync, AHiddenControlIsFilledOnceAndAgainWhenItShows) {
    TForm Form{nullptr};
    auto* Panel = new TPanel(&Form);
    Panel->SetParent(&Form);
    auto* Child = new TLabel(&Form);
    Child->SetParent(Panel);
    Panel->SetVisible(false);
    Child->Name = "Child";
    std::string Log;
    const auto Content = [&] { Log += "content;"; };
    const auto Stale = [&](TControl& C) { Log += "stale " + C.Name + ";"; };
    // Carries its state from one step to the next, so the steps below depend on their order:
    // {false, ""} is right only because an earlier run has filled the panel.
    TContentSync PanelContent;
    const std::pair<bool, const char*> Steps[] = {
        {false, "content;"},             // the first sync fills it, hidden or not
        {false, ""},                     // hidden, it waits
        {true, "content;stale Child;"},  // coming into view: its children show again too
        {true, "content;"},              // while it shows, every sync
        {false, ""},
        {true, "content;stale Child;"},
    };
    for (const auto& [Visible, Expected] : Steps) {
        Panel->SetVisible(Visible);
        // Emptied after the visibility change, so the log holds just what Run itself calls.
        Log.clear();
        PanelContent.Run(*Panel, Stale, Content);
        EXPECT_EQ(Log, Expected) << Visible;
    }
    // A control without children of its own comes into view alone.
    auto* Label = new TLabel(&Form);
    Label->SetParent(&Form);
    TContentSync LabelContent;
    Log.clear();
    // First fill and coming into view fall together here, yet the content runs once and no stale
    // call is made.
    LabelContent.Run(*Label, Stale, Content);
    EXPECT_EQ(Log, "content;");
}

TEST(ShortCutKeys, NamesAsTheMenusShowThem) {
    // A shortcut is a key code with modifier bits or-ed in. The text names the modifiers in a
    // fixed order before the key, and a code without a name gives an empty string.
    const std::pair<TShortCut, const char*> Cases[] = {
        {VK_INSERT, "Ins"},
        {VK_DELETE, "Del"},
        {VK_F2, "F2"},
        {VK_F24, "F24"},
        {scCtrl | 'C', "Ctrl+C"},
        {scCtrl | 'V', "Ctrl+V"},
        {scShift | scAlt | '7', "Shift+Alt+7"},
        {scShift | VK_DELETE, "Shift+Del"},
        {VK_SPACE, "Space"},
        {VK_RETURN, "Enter"},
        {scCtrl | 0x28, "Ctrl+Down"},
        {0x10, ""},  // Shift alone has no name
        {0, ""},
    };
    for (const auto& [Key, Text] : Cases) EXPECT_EQ(ShortCutToText(Key), Text) << Key;
}

TEST(Captions, HintsAndHotKeys) {
    // The short hint is the part before the bar. Without a bar the whole text counts, line breaks
    // included, and a bar in front leaves nothing.
    EXPECT_EQ(GetShortHint("Configurations|Right-click for more"), "Configurations");
    EXPECT_EQ(GetShortHint("Left-click to select.\r\nRight-click for options."),
              "Left-click to select.\r\nRight-click for options.");
    EXPECT_EQ(GetShortHint("|long only"), "");

    const struct {
        const char* Caption;
        const char* Shown;
        char Key;
    } Cases[] = {
        {"&File", "File", 'F'},
        {"F&olders", "Folders", 'O'},
        {"Dungeon Siege && Legends of Aranna:", "Dungeon Siege & Legends of Aranna:", 0},
        {"Salt && &Pepper", "Salt & Pepper", 'P'},
        {"&&&x", "&x", 'X'},
        {"Caf&\xE9", "Caf\xE9", '\xC9'},
        {"trailing &", "trailing ", 0},
        {"plain", "plain", 0},
    };
    // In "&&&x" the first two ampersands make one shown "&" and the third marks the x, so "&x" is
    // shown and the key is 'X'. Keys come back in upper case, beyond ASCII as well, and 0 means
    // that there is none.
    for (const auto& C : Cases) {
        EXPECT_EQ(StripHotKey(C.Caption), C.Shown) << C.Caption;
        EXPECT_EQ(HotKeyOf(C.Caption), C.Key) << C.Caption;
    }
}

TEST(Colors, SystemColoursAreTheirPlatformNumbers) {
    EXPECT_EQ(SystemColorIndex(clWindow), 5);
    EXPECT_EQ(SystemColorIndex(clWindowText), 8);
    EXPECT_EQ(SystemColorIndex(clBtnFace), 15);
    // -1 says that the colour is no system colour but a fixed value, which holds for named ones
    // such as clNavy too.
    EXPECT_EQ(SystemColorIndex(RGBColor(255, 192, 192)), -1);
    EXPECT_EQ(SystemColorIndex(clNavy), -1);
}

TEST(Pictures, ToolKitLikeNamesShowTheToolKitsPicture) {
    EXPECT_EQ(PictureKindOf("DungeonSiege"), TPictureKind::pkStartGame);
    // An empty name gets the game's picture, while the names in the loop below share the tool
    // kit's despite their different case and wording.
    EXPECT_EQ(PictureKindOf(""), TPictureKind::pkStartGame);
    for (const char* Name : {"ToolKit", "DSMod", "KIT", "my tools"})
        EXPECT_EQ(PictureKindOf(Name), TPictureKind::pkStartToolKit) << Name;
}

namespace {

// A right-docked page beside a splitter, the rest client-aligned, as the main window is built.
struct SplitterWindow : ::testing::Test {
    // The form has to stay the first member: the initialisers below pass its address, and members
    // are built in the order they are declared.
    TForm Form{nullptr};
    TPanel* Client = new TPanel(&Form);
    TPanel* Right = new TPanel(&Form);
    TSplitter* Splitter = new TSplitter(&Form);
    void SetUp() override {
        // Without a frame the client area is the full 420 by 300, so the expected widths need no
        // allowance for borders.
        Form.SetFrame({0, 0, 0, 0, 0});
        Form.SetBounds(0, 0, 420, 300);
        Right->SetParent(&Form);
        Right->SetBounds(320, 0, 100, 300);
        Right->SetAlign(TAlign::alRight);
        Right->Constraints.MinWidth = 60;
        Splitter->SetParent(&Form);
        // Placed just left of the page at 320, so that the two right-aligned controls keep this
        // order. The client panel then gets 420 - 100 - 4 = 316.
        Splitter->SetBounds(316, 0, 4, 300);
        Splitter->SetAlign(TAlign::alRight);
        Client->SetParent(&Form);
        Client->SetAlign(TAlign::alClient);
    }
};

}  // namespace

TEST_F(SplitterWindow, DragResizesTheNeighbourWithinItsLimits) {
    TSplitterDrag Drag(*Splitter);
    ASSERT_EQ(Drag.Neighbour(), Right);
    EXPECT_FALSE(Drag.Vertical());
    const std::pair<int, int> Cases[] = {
        {-30, 130},    // moving left widens the right-docked page
        {40, 60},      // its own minimum width
        {-1000, 386},  // leaving the client panel its minimum of 30
        {0, 100},
    };
    // SizeAt only computes, each time from the width at the start of the drag, so the last case
    // gives 100 again. Moving by -30 gives 100 + 30 = 130, and the widest is 420 - 4 - 30 = 386.
    for (const auto& [Delta, Width] : Cases) EXPECT_EQ(Drag.SizeAt(Delta), Width) << Delta;
    // The page grows to 130 and stays at the right edge, so it begins at 420 - 130 = 290, and the
    // client panel keeps 420 - 130 - 4 = 286.
    Drag.MoveTo(-30);
    EXPECT_EQ(Right->Width(), 130);
    EXPECT_EQ(Right->Left(), 290);
    EXPECT_EQ(Client->Width(), 286);
}

TEST_F(SplitterWindow, ASplitterWithoutNeighbourDoesNothing) {
    // Hidden before the drag is made, so there is no page to resize. The layout has already given
    // its room to the client panel, 420 - 4 = 416, and the move must leave that alone.
    Right->SetVisible(false);
    TSplitterDrag Drag(*Splitter);
    EXPECT_EQ(Drag.Neighbour(), nullptr);
    Drag.MoveTo(-30);
    EXPECT_EQ(Client->Width(), 416);
}
