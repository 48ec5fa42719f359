// Base classes of our stand-in for the desktop class library: objects, owned components,
// string lists, events and keys, colours and fonts. Every string is Windows-1252, byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

// The class library's exceptions; the application-level handler shows what().
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EListError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

using TShiftState = unsigned;  // combination of the ss... bits
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8;

// A shortcut key: a key code (the Windows virtual-key code; letters and digits are their ASCII
// capitals) combined with the modifier bits below.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
constexpr unsigned VK_RETURN = 0x0D, VK_SPACE = 0x20, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_APPS = 0x5D,
                   VK_F1 = 0x70, VK_F2 = 0x71, VK_F10 = 0x79, VK_F24 = 0x87;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// 0x00BBGGRR like the class library; values with the top bit set name system colours.
using TColor = std::int32_t;
constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r | (g << 8) | (b << 16));
}
constexpr TColor clSystemColor = TColor(0x80000000u);
constexpr TColor clWindow = TColor(0x80000005u);
constexpr TColor clWindowText = TColor(0x80000008u);
constexpr TColor clBtnFace = TColor(0x8000000Fu);
constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clRed = RGBColor(255, 0, 0);

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;  // points
    TColor Color = clWindowText;
    bool Bold = false;
    bool operator==(const TFont&) const = default;
};

class TComponent;

// A front end mirrors the model by watching its components. Changed() is called after any
// state change that could show on screen (text, items, marks, enabling, geometry, ...).
class IComponentObserver {
public:
    virtual ~IComponentObserver() = default;
    virtual void ComponentChanged(TComponent& Component) = 0;
};

// Owns the components created with it as owner and destroys them, last created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(const std::string& AName) const;

    void SetObserver(IComponentObserver* Observer) { FObserver = Observer; }
    IComponentObserver* Observer() const { return FObserver; }

protected:
    void Changed();
    // The setter of a property: the new value, and the observer told, only when it differs.
    // True when it did.
    template <class T>
    bool SetProperty(T& Field, const std::type_identity_t<T>& Value) {
        if (Field == Value) return false;
        Field = Value;
        Changed();
        return true;
    }
    // Destroys the owned components now, last created first (the destructor does it otherwise).
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    IComponentObserver* FObserver = nullptr;
};

// Compares two texts without regard to letter case (Windows-1252 letters folded; otherwise byte
// order): an identity test for names. Negative, zero or positive.
int CompareText(const std::string& A, const std::string& B);

// Compares two texts as Windows' sorted lists order them for a Western locale, letter case ignored:
// accented letters beside their base letters, punctuation before digits before letters (the full
// rules in SortOrder.cpp). Negative, zero or positive.
int AnsiCompareText(const std::string& A, const std::string& B);

// A list of strings, each with an integer of data that moves with it (a check list keeps its
// marks there). A sorted list orders its items by AnsiCompareText, equal items in the order they
// were added; sorting after a batch of additions is deferred to the next read, so that filling a
// sorted list is O(n log n).
class TStrings {
public:
    TStrings() = default;
    // A list belongs to its control, whose events it raises; it is never copied or moved.
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& operator[](int Index) const;  // range checked (EListError)
    void Put(int Index, const std::string& S);
    int Data(int Index) const;
    void SetData(int Index, int Data);

    void Add(const std::string& S, int Data = 0);                // at the end, or at its place when sorted
    void Insert(int Index, const std::string& S, int Data = 0);  // not allowed when sorted
    void Delete(int Index);
    void Clear();

    // Lines joined, each followed by CR LF; setting splits at CR LF, CR or LF.
    std::string Text() const;
    void SetText(const std::string& Text);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    // A number that stays the same exactly while the list holds the same texts at the same
    // positions, and is never given to any other state of any list; marks and data do not count.
    // Lets a caller keep what it worked out from the texts (an index of them) until they change.
    std::uint64_t NamesVersion() const;

    // Called after every change; the owning control uses it to keep its selection and tell
    // its observer. IndexMap maps old positions to new ones (-1: removed) for changes that
    // move items; it is empty when positions held outside stay valid. An addition to a sorted
    // list reports an empty map: the new item waits at the end until the next read puts it in
    // place, and that deferred sort reports its map through FOnReorder instead (it is no change
    // of what the list holds).
    std::function<void(const std::vector<int>& IndexMap)> OnChange;

private:
    friend class TCustomListBox;
    friend class TComboBox;
    struct Item {
        std::string S;
        int Data;
    };
    // Sorts the pending additions in; returns the map of moved positions (empty: none moved).
    std::vector<int> SortNow() const;
    // Sorts pending additions in and hands the moves to FOnReorder; every read does it first.
    void Flush() const;
    void CheckIndex(int Index) const;
    void Notify(const std::vector<int>& IndexMap = {});
    void NamesChanged() const;
    std::function<void(const std::vector<int>& IndexMap)> FOnReorder;
    mutable std::vector<Item> FItems;
    mutable std::uint64_t FNamesVersion = 0;  // 0: none given out since the last change
    mutable std::size_t FSortedPrefix = 0;    // items [0, FSortedPrefix) are in order
    bool FSorted = false;
};

}  // namespace vcl
