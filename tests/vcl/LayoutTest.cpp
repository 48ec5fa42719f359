/*
 * Checks where controls end up when their form or parent changes size. The fixture places controls
 * on a form without a frame, and each test then resizes something and compares whole rectangles,
 * so a wrong order of alignment or a lost anchor distance shows at once. Other tests cover room
 * kept for captions, minimum sizes and the reports sent to observers. The last two use an ordinary
 * form, where frame, caption and menu bar reduce the client area.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "EventLog.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// A form whose whole area is client area, so that the figures below are the layout's alone.
struct FramelessForm : TForm {
    using TForm::TForm;
    // Goes past the form's own version, which takes off the frame, to the plain rectangle of a
    // window control.
    TRect ClientRect() const override { return TWinControl::ClientRect(); }
};

struct Layout : ::testing::Test {
    FramelessForm Form{nullptr};
    void SetUp() override { Form.SetBounds(0, 0, 400, 300); }

    // The form owns every control, whatever its parent. Bounds are set before the alignment
    // because the starting position decides the order among controls aligned to the same side.
    template <class T = TPanel>
    T* Place(TWinControl* Parent, TAlign Align, TRect R) {
        auto* C = new T(&Form);
        // A bevel would take its width from the panel's client area and shift all figures for
        // nested controls.
        if constexpr (std::is_same_v<T, TPanel>) C->BevelOuter = TPanel::TBevel::bvNone;
        C->SetParent(Parent);
        C->SetBounds(R.Left, R.Top, R.Width, R.Height);
        C->SetAlign(Align);
        return C;
    }
};

}  // namespace

// Tops, then bottoms, then lefts and rights in what is left, and the client area last.
TEST_F(Layout, AlignedChildrenShareTheClientArea) {
    // Holds the layout back until all six are placed; otherwise each would be moved before the
    // next exists. Top2 is made before Top1 on purpose: their tops, 50 and 0, decide the order.
    // What remains is 300 - 20 - 30 - 25 = 225 high and 400 - 50 - 60 = 290 wide.
    Form.DisableAlign();
    auto* Client = Place(&Form, TAlign::alClient, {0, 0, 10, 10});
    auto* Right = Place(&Form, TAlign::alRight, {0, 0, 60, 10});
    auto* Top2 = Place(&Form, TAlign::alTop, {0, 50, 10, 30});
    auto* Top1 = Place(&Form, TAlign::alTop, {0, 0, 10, 20});
    auto* Bottom = Place(&Form, TAlign::alBottom, {0, 0, 10, 25});
    auto* Left = Place(&Form, TAlign::alLeft, {0, 0, 50, 10});
    Form.EnableAlign();

    const std::pair<TControl*, TRect> Expected[] = {
        {Top1, {0, 0, 400, 20}},  {Top2, {0, 20, 400, 30}},    {Bottom, {0, 275, 400, 25}},
        {Left, {0, 50, 50, 225}}, {Right, {340, 50, 60, 225}}, {Client, {50, 50, 290, 225}},
    };
    for (const auto& [C, R] : Expected) EXPECT_EQ(R, C->BoundsRect()) << C->Left() << "," << C->Top();

    Form.SetBounds(0, 0, 500, 400);  // every resize lays out again
    EXPECT_EQ((TRect{50, 50, 390, 325}), Client->BoundsRect());
    EXPECT_EQ((TRect{0, 375, 500, 25}), Bottom->BoundsRect());

    Top1->SetVisible(false);  // a hidden control takes no room
    EXPECT_EQ((TRect{0, 0, 500, 30}), Top2->BoundsRect());
    EXPECT_EQ((TRect{50, 30, 390, 345}), Client->BoundsRect());
    // Shown again, the control returns to its old place above Top2 instead of joining at the end.
    Top1->SetVisible(true);
    EXPECT_EQ((TRect{0, 20, 500, 30}), Top2->BoundsRect());
}

TEST_F(Layout, NestedPanelsFollowTheirParentsSize) {
    auto* Side = Place(&Form, TAlign::alClient, {0, 0, 308, 300});
    auto* Strip = Place(Side, TAlign::alBottom, {0, 236, 308, 64});
    EXPECT_EQ((TRect{0, 236, 400, 64}), Strip->BoundsRect());
    // Placed once the strip is 400 wide, so the anchors keep the distances measured there: 400 -
    // 56 - 328 = 16 on the right. At 500 the button becomes 500 - 56 - 16 = 428 wide.
    auto* Button = Place<TButton>(Strip, TAlign::alNone, {56, 16, 328, 32});
    Button->SetAnchors({true, true, true, false});  // stretches with the strip
    auto* Picture = Place<TImage>(Strip, TAlign::alNone, {4, 8, 48, 48});
    auto* Corner = Place<TButton>(Strip, TAlign::alNone, {372, 40, 20, 20});
    Corner->SetAnchors({false, false, true, true});

    Form.SetBounds(0, 0, 500, 350);
    EXPECT_EQ((TRect{0, 286, 500, 64}), Strip->BoundsRect());
    EXPECT_EQ((TRect{56, 16, 428, 32}), Button->BoundsRect());
    EXPECT_EQ((TRect{4, 8, 48, 48}), Picture->BoundsRect());
    EXPECT_EQ((TRect{472, 40, 20, 20}), Corner->BoundsRect());
    // Going back must give the first figures exactly, so no error may build up from one resize to
    // the next.
    Form.SetBounds(0, 0, 400, 300);
    EXPECT_EQ((TRect{56, 16, 328, 32}), Button->BoundsRect());
    EXPECT_EQ((TRect{372, 40, 20, 20}), Corner->BoundsRect());
}

TEST_F(Layout, AnchoredToBottomRightKeepsItsDistances) {
    auto* Panel = Place(&Form, TAlign::alNone, {0, 0, 200, 100});
    auto* Ok = Place<TButton>(Panel, TAlign::alNone, {110, 65, 75, 25});
    Ok->SetAnchors({false, false, true, true});
    auto* Memo = Place<TMemo>(Panel, TAlign::alNone, {10, 10, 180, 40});
    Memo->SetAnchors({true, true, true, true});
    // Ok was 15 from the right and 10 from the bottom, so it moves to 300 - 15 - 75 = 210 and 160
    // - 10 - 25 = 125. Memo is held on all sides and grows by the same 100 and 60.
    Panel->SetBounds(0, 0, 300, 160);
    EXPECT_EQ((TRect{210, 125, 75, 25}), Ok->BoundsRect());
    EXPECT_EQ((TRect{10, 10, 280, 100}), Memo->BoundsRect());
}

TEST_F(Layout, GroupBoxKeepsRoomForItsCaption) {
    auto* Group = Place<TGroupBox>(&Form, TAlign::alClient, {0, 0, 10, 10});
    auto* Inner = Place(Group, TAlign::alClient, {0, 0, 10, 10});
    const TRect Room = Group->ClientRect();
    // The caption's room is checked as a range, while the inner panel must match the reported
    // rectangle exactly.
    EXPECT_GE(Room.Top, 12);
    EXPECT_LE(Room.Top, 20);
    EXPECT_GE(Room.Left, 2);
    EXPECT_LE(Room.Left, 8);
    EXPECT_EQ(Room, Inner->BoundsRect());
    EXPECT_EQ(400 - 2 * Room.Left, Inner->Width());
}

TEST_F(Layout, TabSheetsFillTheirPageControl) {
    auto* Pages = Place<TPageControl>(&Form, TAlign::alRight, {20, 0, 380, 300});
    Pages->Constraints.MinWidth = 353;
    auto* Sheet = new TTabSheet(&Form);
    Sheet->SetPageControl(Pages);
    EXPECT_EQ(Pages->ClientRect(), Sheet->BoundsRect());
    Pages->SetWidth(100);  // held at its minimum
    EXPECT_EQ(353, Pages->Width());
    // The minimum is applied before the control is placed, so its right edge stays at 400.
    EXPECT_EQ(400 - 353, Pages->Left());
    EXPECT_EQ(Pages->ClientRect(), Sheet->BoundsRect());
}

TEST_F(Layout, GeometryChangesTellTheObserver) {
    auto* Panel = Place(&Form, TAlign::alTop, {0, 0, 10, 40});
    ChangeCounter Counter;
    Counter.Watch(*Panel);
    Form.SetBounds(0, 0, 420, 300);
    // One resize gives one report, even though the form lays out its children.
    EXPECT_EQ(1, Counter.Of(*Panel));
    EXPECT_EQ(420, Panel->Width());
    Form.SetBounds(0, 0, 420, 310);  // its width stays: no change to tell
    EXPECT_EQ(1, Counter.Of(*Panel));
}

// The outer size holds the frame, the caption and, when there is one, the menu bar.
TEST(FormLayout, ClientAreaLiesInsideTheFrame) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 700, 520);
    EXPECT_EQ((TRect{0, 0, 692, 493}), Form.ClientRect());
    auto* Menu = new TMainMenu(&Form);
    auto* Client = new TPanel(&Form);
    Client->SetParent(&Form);
    Client->SetAlign(TAlign::alClient);
    Form.SetMenu(Menu);
    // The menu bar takes 493 - 474 = 19 from the height, and assigning it is enough to lay the
    // panel out again.
    EXPECT_EQ((TRect{0, 0, 692, 474}), Client->BoundsRect());
}

// A screen that draws another frame keeps the outer size; the client area and its layout follow.
TEST(FormLayout, TheScreensFrameDecidesTheClientArea) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 700, 520);
    auto* Client = new TPanel(&Form);
    Client->SetParent(&Form);
    Client->SetAlign(TAlign::alClient);
    Form.SetMenu(new TMainMenu(&Form));
    ChangeCounter Counter;
    Counter.Watch(Form);
    // The width becomes 700 - 8 - 8 = 684 and the height 520 - 31 - 8 - 20 = 461. The final 20 is
    // the menu bar's, which comes back once the menu is removed: 481.
    Form.SetFrame({8, 31, 8, 8, 20});
    EXPECT_EQ(1, Counter.Of(Form));
    EXPECT_EQ((TRect{0, 0, 684, 461}), Form.ClientRect());
    EXPECT_EQ((TRect{0, 0, 684, 461}), Client->BoundsRect());
    EXPECT_EQ(700, Form.Width());
    Form.SetFrame(Form.Frame());  // the same frame again: nothing to tell
    EXPECT_EQ(1, Counter.Of(Form));
    Form.SetMenu(nullptr);
    EXPECT_EQ((TRect{0, 0, 684, 481}), Client->BoundsRect());
}
