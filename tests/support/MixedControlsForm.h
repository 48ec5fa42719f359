// A small form with one control of each kind the front ends mirror, for the tests of both.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

// Builds a complete form in its constructor, with fixed names, places and captions that tests can
// rely on. Make and Item do the repeated work: both create a component with the form as
// constructor argument, name it and hang it under a parent, so a parent has to be made before its
// children. The public pointers then let a test reach a control without looking it up by name.
class MixedControlsForm : public vcl::TForm {
public:
    // The front ends' tests differ in the height their window needs and in one popup caption.
    MixedControlsForm(int Height, int MinHeight, const char* ClipCaption) : vcl::TForm(nullptr) {
        Name = "TestForm";
        // One byte, the middle dot of Windows-1252. The space after it also ends the hex escape,
        // which would swallow a following hex digit.
        SetCaption("Test \xB7 window");
        SetBounds(10, 20, 420, Height);
        Constraints.MinWidth = 380;
        Constraints.MinHeight = MinHeight;

        // The three aligned parts fill the form's width of 420: Client 0 to 316, Splitter 316 to
        // 320, Right 320 to 420.
        Right = Make<vcl::TPanel>(this, "Right", 320, 0, 100, 320);
        Right->SetAlign(vcl::TAlign::alRight);
        Splitter = Make<vcl::TSplitter>(this, "Splitter", 316, 0, 4, 320);
        Splitter->SetAlign(vcl::TAlign::alRight);
        Client = Make<vcl::TPanel>(this, "Client", 0, 0, 316, 320);
        Client->BevelOuter = vcl::TPanel::TBevel::bvNone;
        Client->SetAlign(vcl::TAlign::alClient);

        Group = Make<vcl::TGroupBox>(Client, "Group", 8, 8, 150, 90);
        // A doubled ampersand is shown as one, while a single one, as in "&Check", marks the
        // access key.
        Group->SetCaption("Options && more");
        Check = Make<vcl::TCheckBox>(Group, "Check", 8, 18, 130, 17);
        Check->SetCaption("&Check");
        Radio1 = Make<vcl::TRadioButton>(Group, "Radio1", 8, 40, 130, 17);
        Radio2 = Make<vcl::TRadioButton>(Group, "Radio2", 8, 60, 130, 17);
        // Radio buttons exclude each other per parent: Radio1 and Radio2 share Group, Radio3 sits
        // on Right, so Radio1 and Radio3 can both stay checked.
        Radio1->SetChecked(true);
        Radio3 = Make<vcl::TRadioButton>(Right, "Radio3", 4, 4, 90, 17);
        Radio3->SetChecked(true);
        Label = Make<vcl::TLabel>(Right, "Label", 4, 30, 90, 13);
        Label->SetCaption("Salt && &Pepper");
        Button = Make<vcl::TButton>(Right, "Button", 4, 50, 90, 25);
        Button->SetCaption("&Go");
        Gauge = Make<vcl::TGauge>(Right, "Gauge", 4, 80, 90, 16);

        Edit = Make<vcl::TEdit>(Client, "Edit", 170, 8, 130, 21);
        Edit->MaxLength = 4;
        Combo = Make<vcl::TComboBox>(Client, "Combo", 170, 36, 130, 21);
        Combo->Items().Add("640");
        Combo->Items().Add("800");
        List = Make<vcl::TListBox>(Client, "List", 8, 104, 150, 100);
        CheckList = Make<vcl::TCheckListBox>(Client, "CheckList", 170, 64, 130, 100);
        CheckList->AddItem("Logic.dsres", true);
        CheckList->AddItem("Objects.dsres", false);
        Memo = Make<vcl::TMemo>(Client, "Memo", 8, 210, 150, 60);
        // Starts at the same corner as Group (8, 8), so it would cover part of it if it were
        // visible.
        Hidden = Make<vcl::TListBox>(Client, "Hidden", 8, 8, 50, 50);
        Hidden->SetVisible(false);

        Pages = Make<vcl::TPageControl>(Client, "Pages", 170, 170, 140, 120);
        // Sheets do not go through Make: they join their pages by SetPageControl and get no bounds
        // of their own. The order of these calls gives the page order, so Sheet1 has index 0.
        Sheet1 = new vcl::TTabSheet(this);
        Sheet1->Name = "Sheet1";
        Sheet1->SetCaption("&One");
        Sheet1->SetPageControl(Pages);
        Sheet2 = new vcl::TTabSheet(this);
        Sheet2->Name = "Sheet2";
        Sheet2->SetCaption("Two");
        Sheet2->SetPageControl(Pages);
        // Sits on the second page while the first is the active one: a control that is not hidden
        // itself, but whose page is not showing.
        OnPage = Make<vcl::TCheckBox>(Sheet2, "OnPage", 4, 4, 100, 17);
        Pages->SetActivePageIndex(0);

        MainMenu = new vcl::TMainMenu(this);
        SetMenu(MainMenu);
        FileMenu = Item(MainMenu->Items(), "FileMenu", "&File");
        Open = Item(FileMenu, "Open", "&Open");
        Save = Item(FileMenu, "Save", "&Save as");

        Popup = new vcl::TPopupMenu(this);
        Popup->Name = "Popup";
        AddItem = Item(Popup->Items(), "AddItem", "&Add");
        // Key codes as numbers: windows.h makes VK_INSERT and VK_DELETE macros in the Win32 tests.
        AddItem->ShortCut = 0x2D;  // Ins
        DeleteItem = Item(Popup->Items(), "DeleteItem", "&Delete");
        DeleteItem->ShortCut = 0x2E;  // Del
        Clip = Item(Popup->Items(), "Clip", ClipCaption);
        CopyItem = Item(Clip, "CopyItem", "&Copy to clipboard");
        // The modifier bit joined with the key code. Letter keys have the code of the capital, so
        // 'c' would name another key.
        CopyItem->ShortCut = vcl::scCtrl | 'C';
        List->SetPopupMenu(Popup);

        Timer = new vcl::TTimer(this);
        Timer->Name = "Timer";
        // Off, so that no tick comes until a test asks for it.
        Timer->SetEnabled(false);
    }

    template <class T>
    T* Make(vcl::TWinControl* Parent, const char* AName, int L, int T_, int W, int H) {
        auto* C = new T(this);
        C->Name = AName;
        C->SetBounds(L, T_, W, H);
        C->SetParent(Parent);
        return C;
    }
    // Adds at the end, so the order of the calls is the order in the menu. The result can be the
    // parent of further items, which is how FileMenu and Clip get theirs.
    vcl::TMenuItem* Item(vcl::TMenuItem* Parent, const char* AName, const char* Caption) {
        auto* I = new vcl::TMenuItem(this);
        I->Name = AName;
        I->SetCaption(Caption);
        Parent->Add(I);
        return I;
    }

    // None of these pointers has an initialiser; each holds a value only once the constructor has
    // reached its line.
    vcl::TPanel *Right, *Client;
    vcl::TSplitter* Splitter;
    vcl::TGroupBox* Group;
    vcl::TCheckBox *Check, *OnPage;
    vcl::TRadioButton *Radio1, *Radio2, *Radio3;
    vcl::TLabel* Label;
    vcl::TButton* Button;
    vcl::TGauge* Gauge;
    vcl::TEdit* Edit;
    vcl::TComboBox* Combo;
    vcl::TListBox *List, *Hidden;
    vcl::TCheckListBox* CheckList;
    vcl::TMemo* Memo;
    vcl::TPageControl* Pages;
    vcl::TTabSheet *Sheet1, *Sheet2;
    vcl::TMainMenu* MainMenu;
    vcl::TMenuItem *FileMenu, *Open, *Save, *AddItem, *DeleteItem, *Clip, *CopyItem;
    vcl::TPopupMenu* Popup;
    vcl::TTimer* Timer;
};
