// The toolkit-neutral parts of a front end: change set, the components a window mirrors, key and
// hint texts, splitter limits.
#include "vcl/FrontEnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

namespace vcl {

// Change set ---------------------------------------------------------------------------------------

bool TChangeSet::Mark(TEntry& Entry) {
    // The flag keeps an entry in the list once, however often it is marked. Marking A, B and A
    // again returns true, false, false.
    if (Entry.FMarked) return false;
    Entry.FMarked = true;
    FEntries.push_back(&Entry);
    // During a flush the answer is false, because the running loop picks the entry up itself.
    return FEntries.size() == 1 && !FFlushing;
}

void TChangeSet::Flush() {
    if (FFlushing) return;
    FFlushing = true;
    struct Done {
        // A destructor resets the flag, so an exception from Sync cannot leave the set refusing
        // every later flush.
        bool& Flag;
        ~Done() { Flag = false; }
    } Reset{FFlushing};
    while (!FEntries.empty()) {
        std::vector<TEntry*> Batch;
        // Sync may call Mark, which appends to FEntries; taking the batch out first keeps this
        // iteration valid.
        Batch.swap(FEntries);
        for (TEntry* E : Batch) {
            // Cleared before Sync so that a change made during the sync can mark the same entry
            // again for the next round. The loop ends once a round marks nothing.
            E->FMarked = false;
            E->Sync();
        }
    }
}

void TChangeSet::Flush(int& Syncing) {
    // Checked before counting, so a nested call leaves Syncing untouched.
    if (FFlushing) return;
    ++Syncing;
    struct Done {
        int& Count;
        ~Done() { --Count; }
    } Restore{Syncing};
    Flush();
}

void TChangeSet::Clear() {
    // Without this reset, Mark would take the dropped entries for queued ones and ignore them from
    // then on.
    for (TEntry* E : FEntries) E->FMarked = false;
    FEntries.clear();
}

void ForEachTimerAndPopup(TComponent& Owner, const std::function<void(TTimer&)>& OnTimer,
                          const std::function<void(TPopupMenu&)>& OnPopup) {
    // Walks the ownership tree with a stack of its own instead of recursion. Owner itself is not
    // reported, and a component's children are stacked before its callback runs.
    std::vector<TComponent*> Pending(Owner.Components().begin(), Owner.Components().end());
    while (!Pending.empty()) {
        TComponent* C = Pending.back();
        Pending.pop_back();
        Pending.insert(Pending.end(), C->Components().begin(), C->Components().end());
        if (auto* T = dynamic_cast<TTimer*>(C))
            OnTimer(*T);
        else if (auto* P = dynamic_cast<TPopupMenu*>(C))
            OnPopup(*P);
    }
}

// Keys, hints, captions, colours ---------------------------------------------------------------------

namespace {

struct NamedKey {
    unsigned Vk;
    const char* Name;
};
// The keys with a name of their own, as the platform's menus show them.
constexpr NamedKey NamedKeys[] = {
    {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},      {VK_SPACE, "Space"},
    {0x21, "PgUp"}, {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},     {0x25, "Left"},
    {0x26, "Up"},   {0x27, "Right"}, {0x28, "Down"},  {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

}  // namespace

std::string ShortCutToText(TShortCut ShortCut) {
    // The low byte is the key, and the modifiers are separate bits above it. A key without a name
    // gives an empty text even when modifiers are set.
    const unsigned Vk = ShortCut & 0xFF;
    std::string Name;
    if ((Vk >= 'A' && Vk <= 'Z') || (Vk >= '0' && Vk <= '9'))
        Name = std::string(1, static_cast<char>(Vk));
    else if (Vk >= VK_F1 && Vk <= VK_F24)
        Name = "F" + std::to_string(Vk - VK_F1 + 1);
    else
        for (const NamedKey& K : NamedKeys)
            if (K.Vk == Vk) Name = K.Name;
    if (Name.empty()) return {};
    std::string Text;
    if (ShortCut & scShift) Text += "Shift+";
    if (ShortCut & scCtrl) Text += "Ctrl+";
    if (ShortCut & scAlt) Text += "Alt+";
    return Text + Name;
}

std::string GetShortHint(const std::string& Hint) {
    // Without a "|", find returns npos and substr yields the whole hint.
    return Hint.substr(0, Hint.find('|'));
}

std::string StripHotKey(const std::string& Caption) {
    std::string Out;
    Out.reserve(Caption.size());
    for (std::size_t I = 0; I < Caption.size(); ++I) {
        // "Save && E&xit" becomes "Save & Exit"; a single "&" at the very end is dropped too.
        if (Caption[I] != '&') {
            Out += Caption[I];
        } else if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
            Out += '&';
            ++I;
        }
    }
    return Out;
}

char HotKeyOf(const std::string& Caption) {
    // Stops one short of the end, so a trailing "&" names no key. In "R&&D &x" the pair is skipped
    // and the result is 'X'.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        const char Next = Caption[I + 1];
        if (Next == '&') {
            ++I;
            continue;
        }
        // Plain char may be signed, and codes from 0x80 up would then be negative and miss the
        // ranges below.
        const unsigned char U = static_cast<unsigned char>(Next);
        if (U >= 'a' && U <= 'z') return static_cast<char>(U - 32);
        // The code page's own small letters and their capitals, as CompareText folds them.
        if (U >= 0xE0 && U <= 0xFE && U != 0xF7) return static_cast<char>(U - 32);
        if (U == 0x9A || U == 0x9C || U == 0x9E) return static_cast<char>(U - 16);
        // Subtracting 32 here would give 0xDF, a different letter, so this capital is named
        // directly.
        if (U == 0xFF) return static_cast<char>(0x9F);
        return Next;
    }
    return 0;
}

int SystemColorIndex(TColor Color) {
    return (Color & clSystemColor) ? static_cast<int>(Color & 0xFF) : -1;
}

TPictureKind PictureKindOf(const std::string& Name) {
    for (const char* Word : {"tool", "kit", "mod"}) {
        const std::size_t N = std::char_traits<char>::length(Word);
        // Adding N on the left avoids unsigned wrap-around for names shorter than the word. The
        // match may lie inside a longer word: "Commodity" holds "mod".
        for (std::size_t I = 0; I + N <= Name.size(); ++I)
            if (CompareText(Name.substr(I, N), Word) == 0) return TPictureKind::pkStartToolKit;
    }
    return TPictureKind::pkStartGame;
}

// Splitter -----------------------------------------------------------------------------------------

TSplitterDrag::TSplitterDrag(TSplitter& Splitter) {
    const TAlign A = Splitter.Align();
    FVertical = A == TAlign::alTop || A == TAlign::alBottom;
    FGrowsAgainst = A == TAlign::alRight || A == TAlign::alBottom;
    TWinControl* P = Splitter.Parent();
    if (!P) return;
    const TRect& S = Splitter.BoundsRect();
    for (TControl* C : P->Controls()) {
        if (C == &Splitter || !C->Visible() || C->Align() != A) continue;
        const TRect& B = C->BoundsRect();
        // The neighbour lies on the docked side and its edge must meet the splitter's exactly. For
        // alRight, a splitter at 200 with width 4 needs a sibling whose Left is 204.
        const bool Beside = (A == TAlign::alRight && B.Left == S.Left + S.Width) ||
                            (A == TAlign::alLeft && B.Left + B.Width == S.Left) ||
                            (A == TAlign::alBottom && B.Top == S.Top + S.Height) ||
                            (A == TAlign::alTop && B.Top + B.Height == S.Top);
        if (Beside) {
            FNeighbour = C;
            break;
        }
    }
    if (!FNeighbour) return;
    FStartSize = FVertical ? FNeighbour->Height() : FNeighbour->Width();
    // A neighbour of 150 beside a client control of 200 may grow to 150 + 200 - 30 = 320. Without
    // a client-aligned sibling the limit is the starting size, so the drag can only shrink it.
    int Room = FStartSize;
    for (TControl* C : P->Controls())
        if (C->Visible() && C->Align() == TAlign::alClient)
            Room += (FVertical ? C->Height() : C->Width()) - MinSize;
    FMaxSize = Room;
}

int TSplitterDrag::SizeAt(int Delta) const {
    if (!FNeighbour) return 0;
    int Size = FGrowsAgainst ? FStartSize - Delta : FStartSize + Delta;
    const TSizeConstraints& K = FNeighbour->Constraints;
    Size = std::min(Size, FMaxSize);
    // The minimum is applied last and so wins over the maximum. Docked right with a start of 150
    // and a limit of 320, a Delta of -250 gives 400, cut to 320, while 200 gives -50, raised to
    // 30.
    return std::max({Size, MinSize, FVertical ? K.MinHeight : K.MinWidth});
}

void TSplitterDrag::MoveTo(int Delta) {
    if (!FNeighbour) return;
    // Delta counts from the start of the drag and SizeAt from the size recorded then, so repeated
    // calls do not add up.
    const int Size = SizeAt(Delta);
    if (FVertical)
        FNeighbour->SetHeight(Size);
    else
        FNeighbour->SetWidth(Size);
}

}  // namespace vcl
