// Components, the case-insensitive comparison and string lists.
#include "vcl/Classes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "vcl/SortOrder.h"

namespace vcl {

// Components form an ownership tree in which each one registers with its owner and is deleted by
// it. CompareText folds bytes through a fixed table and gives both component lookup and string
// lists one case-blind order. A sorted list appends new items behind its ordered part, and reads
// by position or as text first go through Flush, which merges the pending tail in. Edits report to
// OnChange with a map from old positions to new, while a deferred sort reports its moves to
// FOnReorder.
TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    // The children go first, while this object is still registered with its own owner.
    DestroyComponents();
    if (FOwner) {
        auto& Siblings = FOwner->FComponents;
        Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
    }
}

void TComponent::DestroyComponents() {
    // The list is looked at afresh on each pass because a child's destructor may delete siblings,
    // which take themselves off it.
    while (!FComponents.empty()) {
        TComponent* C = FComponents.back();
        FComponents.pop_back();
        // With no owner set, the child's destructor skips its search of the list, where it would
        // no longer find itself.
        C->FOwner = nullptr;  // already taken off our list
        delete C;
    }
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    if (AName.empty()) return nullptr;
    // Only direct children are searched, in creation order, so the first of several equal names
    // wins.
    for (TComponent* C : FComponents)
        if (CompareText(C->Name, AName) == 0) return C;
    return nullptr;
}

void TComponent::Changed() {
    if (FObserver) FObserver->ComponentChanged(*this);
}

namespace {

// Windows-1252 letters mapped to their lower-case partners; everything else maps to itself.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> T{};
    for (int I = 0; I < 256; ++I) T[I] = static_cast<unsigned char>(I);
    for (int I = 'A'; I <= 'Z'; ++I) T[I] = static_cast<unsigned char>(I + 32);
    // Upper and lower case lie 32 apart here, so 0xC0 becomes 0xE0. 0xD7 is the multiplication
    // sign and has no partner.
    for (int I = 0xC0; I <= 0xDE; ++I)
        if (I != 0xD7) T[I] = static_cast<unsigned char>(I + 32);
    T[0x8A] = 0x9A;  // S caron
    T[0x8C] = 0x9C;  // OE
    T[0x8E] = 0x9E;  // Z caron
    T[0x9F] = 0xFF;  // Y diaeresis
    return T;
}
constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

}  // namespace

int CompareText(const std::string& A, const std::string& B) {
    const std::size_t N = std::min(A.size(), B.size());
    for (std::size_t I = 0; I < N; ++I) {
        // The casts keep bytes above 0x7F from becoming negative indexes where char is signed.
        const int D = Fold[static_cast<unsigned char>(A[I])] - Fold[static_cast<unsigned char>(B[I])];
        if (D != 0) return D;
    }
    // When one text begins with the other, the shorter comes first: "ab" before "ABC".
    return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
}

// TStrings --------------------------------------------------------------------------------------

namespace {
std::uint64_t LastNamesVersion = 0;
}

std::uint64_t TStrings::NamesVersion() const {
    Flush();
    if (FNamesVersion == 0) FNamesVersion = ++LastNamesVersion;
    return FNamesVersion;
}

void TStrings::NamesChanged() const {
    FNamesVersion = 0;
}

void TStrings::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

std::vector<int> TStrings::SortNow() const {
    const std::size_t N = FItems.size();
    if (!FSorted || FSortedPrefix >= N) return {};
    // Sort the pending tail on its own, then merge it behind equal items of the sorted part, so
    // that equal items keep the order in which they were added.
    // Each item carries its first sixteen primary weights as two numbers, which settle most
    // comparisons without a look at the text itself.
    struct Keyed {
        std::uint64_t High, Low;
        int Index;
    };
    std::vector<Keyed> Order(N);
    for (std::size_t I = 0; I < N; ++I) {
        Order[I].Index = static_cast<int>(I);
        sortorder::PrimaryPrefix(FItems[I].S, Order[I].High, Order[I].Low);
    }
    const auto Less = [this](const Keyed& A, const Keyed& B) {
        if (A.High != B.High) return A.High < B.High;
        if (A.Low != B.Low) return A.Low < B.Low;
        return AnsiCompareText(FItems[A.Index].S, FItems[B.Index].S) < 0;
    };
    const auto Mid = Order.begin() + static_cast<std::ptrdiff_t>(FSortedPrefix);
    std::stable_sort(Mid, Order.end(), Less);
    std::inplace_merge(Order.begin(), Mid, Order.end(), Less);
    FSortedPrefix = N;

    std::vector<int> Map(N);
    std::vector<Item> Sorted;
    Sorted.reserve(N);
    bool Moved = false;
    for (std::size_t New = 0; New < N; ++New) {
        const int Old = Order[New].Index;
        Map[Old] = static_cast<int>(New);
        Moved = Moved || Old != static_cast<int>(New);
        Sorted.push_back(std::move(FItems[Old]));
    }
    FItems = std::move(Sorted);
    if (!Moved) Map.clear();
    if (Moved) NamesChanged();
    return Map;
}

void TStrings::Flush() const {
    const std::vector<int> Map = SortNow();
    // A read can therefore call back into the owning control, but only when an item really changed
    // place.
    if (!Map.empty() && FOnReorder) FOnReorder(Map);
}

void TStrings::Notify(const std::vector<int>& IndexMap) {
    if (OnChange) OnChange(IndexMap);
}

const std::string& TStrings::operator[](int Index) const {
    Flush();
    CheckIndex(Index);
    return FItems[Index].S;
}

void TStrings::Put(int Index, const std::string& S) {
    if (FSorted) throw EListError("Operation not allowed on sorted list");
    CheckIndex(Index);
    if (FItems[Index].S == S) return;
    FItems[Index].S = S;
    NamesChanged();
    Notify();
}

int TStrings::Data(int Index) const {
    Flush();
    CheckIndex(Index);
    return FItems[Index].Data;
}

void TStrings::SetData(int Index, int Data) {
    Flush();
    CheckIndex(Index);
    if (FItems[Index].Data == Data) return;
    FItems[Index].Data = Data;
    Notify();
}

void TStrings::Add(const std::string& S, int Data) {
    FItems.push_back({S, Data});
    NamesChanged();
    // Additions in order, the usual case, need no sorting at all.
    const std::size_t N = FItems.size();
    if (!FSorted || (FSortedPrefix == N - 1 && (N == 1 || AnsiCompareText(FItems[N - 2].S, S) <= 0)))
        FSortedPrefix = N;
    Notify();
}

void TStrings::Insert(int Index, const std::string& S, int Data) {
    if (FSorted) throw EListError("Operation not allowed on sorted list");
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FItems.insert(FItems.begin() + Index, {S, Data});
    NamesChanged();
    FSortedPrefix = FItems.size();
    if (Index == Count() - 1) return Notify();
    std::vector<int> Map(FItems.size() - 1);
    for (int I = 0; I < static_cast<int>(Map.size()); ++I) Map[I] = I < Index ? I : I + 1;
    Notify(Map);
}

void TStrings::Delete(int Index) {
    Flush();
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    NamesChanged();
    FSortedPrefix = FItems.size();
    std::vector<int> Map(FItems.size() + 1);
    for (int I = 0; I < static_cast<int>(Map.size()); ++I) Map[I] = I < Index ? I : (I == Index ? -1 : I - 1);
    Notify(Map);
}

void TStrings::Clear() {
    if (FItems.empty()) return;
    const std::vector<int> Map(FItems.size(), -1);
    FItems.clear();
    NamesChanged();
    FSortedPrefix = 0;
    Notify(Map);
}

std::string TStrings::Text() const {
    Flush();
    std::string T;
    for (const Item& I : FItems) T += I.S + "\r\n";
    return T;
}

void TStrings::SetText(const std::string& Text) {
    std::vector<Item> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string::npos) End = Text.size();
        Lines.push_back({Text.substr(Start, End - Start), 0});
        if (End < Text.size() && Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') ++End;
        Start = End + 1;
    }
    const std::vector<int> Map(FItems.size(), -1);
    FItems = std::move(Lines);
    NamesChanged();
    FSortedPrefix = 0;
    SortNow();  // every old position is gone, so there is nothing to reorder
    FSortedPrefix = FItems.size();
    Notify(Map);
}

void TStrings::SetSorted(bool Value) {
    if (Value == FSorted) return;
    if (!Value) {
        // Pending items are sorted in while the flag is still set, as SortNow does nothing once it
        // is off.
        Flush();
        FSorted = false;
        return;
    }
    FSorted = true;
    // Nothing counts as ordered yet, so the whole list is sorted as one tail.
    FSortedPrefix = 0;
    const std::vector<int> Map = SortNow();
    if (!Map.empty()) Notify(Map);
}

}  // namespace vcl
