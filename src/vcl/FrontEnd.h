// What every front end of the model needs that is not its toolkit's: the set of changed components
// waiting to be shown, the table of their mirrors, the parent a control's window follows and when
// a control's content is shown, the texts of shortcut keys, hints and
// captions, the limits of a splitter drag and the system colours. A front end keeps only what its
// toolkit draws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

class TPopupMenu;
class TSplitter;
class TTimer;

// Links of components whose model changed since they were last shown. A front end marks the link
// when the model reports a change and brings every marked one up to date at once (after a user
// action, or on the next turn of its event loop), so that a handler that fills a list with a
// thousand items costs one update of the screen.
class TChangeSet {
public:
    class TEntry {
    public:
        virtual ~TEntry() = default;
        // Makes the screen show what the model holds now.
        virtual void Sync() = 0;

    private:
        friend class TChangeSet;
        bool FMarked = false;
    };

    // True when the set was empty: the caller arranges a flush then.
    bool Mark(TEntry& Entry);
    // Syncs every marked entry once per round, and the entries marked meanwhile in further rounds.
    // A flush asked for while one runs returns at once; the running one takes the new marks.
    void Flush();
    // Flush with Syncing counted up while it runs, and back down however it ends: a front end counts
    // its own updates, so that what its toolkit reports of them is not taken for the user's doing.
    void Flush(int& Syncing);
    // Drops every mark; the entries may go away afterwards.
    void Clear();
    bool Empty() const { return FEntries.empty(); }
    bool Flushing() const { return FFlushing; }

private:
    std::vector<TEntry*> FEntries;
    bool FFlushing = false;
};

// The timers and popup menus of everything Owner owns, at any depth: a window's components that
// are neither its controls nor its main menu. Each is handed over once.
void ForEachTimerAndPopup(TComponent& Owner, const std::function<void(TTimer&)>& OnTimer,
                          const std::function<void(TPopupMenu&)>& OnPopup);

// The mirrors of a window's components, one for each, found by its component. A component reports
// its changes to the window from the time its mirror comes in until the window detaches. TMirror
// is the front end's mirror, which holds its component as Model and its children's container.
template <class TMirror>
class TMirrorTable {
public:
    // Takes the mirror in and makes Observer its component's observer.
    TMirror& Add(std::unique_ptr<TMirror> Mirror, IComponentObserver& Observer) {
        TMirror& M = *Mirror;
        FMirrors[&M.Model] = std::move(Mirror);
        M.Model.SetObserver(&Observer);
        return M;
    }
    TMirror* Of(const TComponent* Component) const {
        const auto It = FMirrors.find(Component);
        return It == FMirrors.end() ? nullptr : It->second.get();
    }
    // Where the windows of Parent's children go; none where Parent has no mirror (yet).
    auto ContainerOf(const TComponent* Parent) const {
        const TMirror* M = Of(Parent);
        return M ? M->Container() : decltype(M->Container()){};
    }
    // No component reports to the window any more; each mirror is handed to Stop, which ends what
    // would still run on its own (a timer). The mirrors stay until Clear.
    template <class FStop>
    void Detach(FStop&& Stop) {
        for (auto& [Component, M] : FMirrors) {
            M->Model.SetObserver(nullptr);
            Stop(*M);
        }
    }
    void Clear() { FMirrors.clear(); }
    auto begin() const { return FMirrors.begin(); }
    auto end() const { return FMirrors.end(); }

private:
    std::unordered_map<const TComponent*, std::unique_ptr<TMirror>> FMirrors;
};

// The parent a control's mirror last put the control's window under. The model may move a control
// to another parent; its window follows into that parent's container.
class TParentLink {
public:
    explicit TParentLink(const TControl& Control) : FParent(Control.Parent()) {}
    TWinControl* Parent() const { return FParent; }
    // MoveTo(the control's parent, null for none) when that is another than last time.
    template <class FMoveTo>
    void Follow(const TControl& Control, FMoveTo&& MoveTo) {
        if (Control.Parent() == FParent) return;
        FParent = Control.Parent();
        MoveTo(FParent);
    }

private:
    TWinControl* FParent;
};

// When a control's mirror brings the control's own content (texts, items, marks) to the screen:
// every control once, after that only while it shows, as hidden working lists are filled and
// emptied often. Children that went stale while their parent was hidden show again as it comes
// into view.
class TContentSync {
public:
    // One sync of the control's mirror: SyncContent() when due, and Stale(Child) for every child
    // as the control comes into view.
    template <class FStale, class FSyncContent>
    void Run(const TControl& Control, FStale&& Stale, FSyncContent&& SyncContent) {
        const bool Showing = Control.Showing();
        if (Showing || !FFilled) {
            SyncContent();
            FFilled = true;
        }
        if (Showing && !FWasShowing)
            if (auto* W = dynamic_cast<const TWinControl*>(&Control))
                for (TControl* C : W->Controls()) Stale(*C);
        FWasShowing = Showing;
    }

private:
    bool FFilled = false;
    bool FWasShowing = false;
};

// The text of a shortcut as the platform's menus show it beside the caption ("Ins", "Del", "F2",
// "Ctrl+C", "Shift+Alt+7"); empty for none or for a key without a name. (Which keys can be
// shortcuts at all: IsShortCutKey of Menus.h.)
std::string ShortCutToText(TShortCut ShortCut);
// The part of a hint before "|", which a tooltip shows.
std::string GetShortHint(const std::string& Hint);

// A caption as shown without its accelerator mark: "&&" shows one "&", a single "&" goes.
std::string StripHotKey(const std::string& Caption);
// The accelerator of a caption, the character after a single "&", upper-cased; 0 for none.
char HotKeyOf(const std::string& Caption);

// The platform's number of a system colour (the low byte of the cl... constants: 5 the window
// background, 8 the window text, 15 the button face), or -1 for a plain RGB colour.
int SystemColorIndex(TColor Color);

// The picture a TImage names: "ToolKit"-like names (holding "tool", "kit" or "mod" in any letter
// case) show the tool kit's picture, every other name the game's.
enum class TPictureKind { pkStartGame, pkStartToolKit };
TPictureKind PictureKindOf(const std::string& Name);

// One drag of a splitter with the mouse. It resizes the visible sibling docked to the same side
// right next to it, to at least MinSize and that control's own constraints, and to at most what
// leaves every client-aligned sibling MinSize.
class TSplitterDrag {
public:
    static constexpr int MinSize = 30;
    explicit TSplitterDrag(TSplitter& Splitter);
    // The control the drag resizes; null when the splitter has no neighbour (the drag does nothing).
    TControl* Neighbour() const { return FNeighbour; }
    // Whether the splitter moves along the vertical axis (docked to the top or the bottom).
    bool Vertical() const { return FVertical; }
    // The neighbour's size once the mouse has moved Delta model pixels from where the drag began
    // (right or down positive).
    int SizeAt(int Delta) const;
    // Gives the neighbour that size (the front end runs it as the user's action).
    void MoveTo(int Delta);

private:
    TControl* FNeighbour = nullptr;
    bool FVertical = false;
    bool FGrowsAgainst = false;  // docked right or bottom: moving right or down shrinks it
    int FStartSize = 0, FMaxSize = 0;
};

}  // namespace vcl
