// List boxes, check lists and combo boxes, filled from the model's items and changed only where
// those differ from what is shown.
#include "qt/Mirrors.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <string>

#include "qt/QtText.h"

namespace qtfront {

namespace {

class ModelComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The edit of an editable combo may lie under other controls (the resolution fields cover the
    // preset combo's); the button, which shows, carries the mark too.
    void paintEvent(QPaintEvent* Event) override {
        QComboBox::paintEvent(Event);
        // Only the editable form needs the extra mark; Qt marks the focus of a plain combo itself.
        if (!isEditable() || !hasFocus()) return;
        QStyleOptionComboBox Opt;
        initStyleOption(&Opt);
        const QRect Button =
            style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxArrow, this);
        DrawFocusMark(this, this, Button.adjusted(2, 3, -2, -3), palette().color(QPalette::Button));
    }
};

}  // namespace

class ModelListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QListWidget::paintEvent(Event);
        if (!hasFocus() || currentItem()) return;  // the current item carries the mark
        // An empty list has no row to measure, so the height is guessed from the font.
        const int RowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
        DrawFocusMark(viewport(), this, QRect(0, 0, viewport()->width(), RowHeight),
                      viewport()->palette().color(QPalette::Base));
    }

public:
    // Where the item's check box is drawn.
    QRect CheckRect(int Row) const {
        QStyleOptionViewItem Opt;
        initViewItemOption(&Opt);
        const QModelIndex Index = model()->index(Row, 0);
        Opt.rect = visualRect(Index);
        Opt.index = Index;
        // Without this feature flag the style lays the item out with no check box and gives no
        // usable rectangle for it.
        Opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Opt, this);
    }
};

ListMirror::ListMirror(FormView& View, vcl::TCustomListBox& List, QWidget* Parent)
    : ControlMirror(View, List, new ModelListWidget(Parent)),
      FList(List),
      FCheckList(dynamic_cast<vcl::TCheckListBox*>(&List)) {
    // The constructor's parameter hides the List() method, hence this->; the same goes for
    // this->View in the lambda below.
    ModelListWidget* L = this->List();
    L->setSelectionMode(QAbstractItemView::SingleSelection);
    L->setUniformItemSizes(true);
    L->setEditTriggers(QAbstractItemView::NoEditTriggers);
    L->viewport()->setMouseTracking(true);
    // Mouse events of an item view arrive at its viewport, not at the list widget, so the viewport
    // is watched too.
    View.Watch(L->viewport(), this);
    // Mouse selection is taken on the press (see MouseEvent); this sees the keyboard's.
    QObject::connect(L, &QListWidget::currentRowChanged, L, [this](int Row) {
        // The signal also fires when SyncContent moves the row. FShownIndex is set before that
        // move, so such a row is already the shown one and returns here as well.
        if (!FromUser() || Row < 0 || Row == FShownIndex) return;
        // Qt makes the first item current, unselected, when the focus arrives by keyboard; that
        // selects nothing.
        if (!this->List()->item(Row)->isSelected()) return;
        this->View.User([&] { FList.UserSelect(Row); });
    });
}

ModelListWidget* ListMirror::List() const {
    return static_cast<ModelListWidget*>(FWidget);
}

// Compares the model with what was last shown and refills only on a difference, since a refill
// loses the scroll position and the current row. The order is items, then marks, then selection:
// the later steps address rows that the first one creates.
void ListMirror::SyncContent() {
    ModelListWidget* L = List();
    const vcl::TStrings& Items = FList.Items();
    const int N = Items.Count();
    bool Same = static_cast<int>(FShownItems.size()) == N;
    for (int I = 0; Same && I < N; ++I) Same = FShownItems[static_cast<std::size_t>(I)] == Items[I];
    if (!Same) {
        FShownItems.clear();
        FShownItems.reserve(static_cast<std::size_t>(N));
        QStringList Texts;
        Texts.reserve(N);
        for (int I = 0; I < N; ++I) {
            FShownItems.push_back(Items[I]);
            Texts << ToQt(Items[I]);
        }
        L->clear();
        L->addItems(Texts);
        FShownChecks.assign(static_cast<std::size_t>(N), 2);  // neither: every mark is set below
        // -1 is a real index meaning no selection, so -2 is used to differ from it and force the
        // selection to be set again.
        FShownIndex = -2;
    }
    if (FCheckList) {
        for (int I = 0; I < N; ++I) {
            const char Mark = FCheckList->Checked(I) ? 1 : 0;
            if (FShownChecks[static_cast<std::size_t>(I)] == Mark) continue;
            FShownChecks[static_cast<std::size_t>(I)] = Mark;
            L->item(I)->setCheckState(Mark ? Qt::Checked : Qt::Unchecked);
        }
    }
    const int Index = FList.ItemIndex();
    // The second test catches a row that Qt moved but the model did not take: with the model at 2
    // and Qt at 3, FShownIndex still equals 2, and only currentRow() shows that the row must go
    // back.
    if (Index != FShownIndex || L->currentRow() != Index) {
        FShownIndex = Index;
        if (Index >= 0 && Index < N) {
            L->setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
            L->scrollToItem(L->item(Index));
        } else {
            L->clearSelection();
            L->setCurrentRow(-1);
        }
    }
}

QPoint ListMirror::KeyboardMenuPos() const {
    ModelListWidget* L = List();
    // The item's rectangle is in viewport coordinates, so the result is mapped from the viewport.
    // A row with left 0 and bottom 33 opens the menu at (8, 33), just under its text's start.
    const QRect R = L->currentRow() >= 0 ? L->visualItemRect(L->currentItem()) : QRect();
    const QPoint At = R.isValid() ? QPoint(R.left() + 8, R.bottom()) : QPoint(4, 4);
    return L->viewport()->mapToGlobal(At);
}

// Characters other than the check list's space go on to Qt after the model has had them. The space
// must stop here, or Qt would toggle the item's mark a second time.
bool ListMirror::KeyPressed(QKeyEvent* E) {
    char Ch;
    if (!ModelChar(E, Ch)) return false;
    View.User([&] { FList.UserKeyPress(Ch); });
    // The check list toggles its selected item on the space key itself (in the model).
    return Ch == ' ' && FCheckList;
}

bool ListMirror::MouseEvent(QObject* Watched, QMouseEvent* E) {
    ModelListWidget* L = List();
    // A move event carries no button of its own, so it leaves here and stays with Qt.
    if (Watched != L->viewport() || E->button() != Qt::LeftButton) return false;
    const QPoint P = E->position().toPoint();
    const QModelIndex Index = L->indexAt(P);
    const int Row = Index.isValid() ? Index.row() : -1;
    // The box takes clicks up to two pixels outside its drawn edge; a box from x 3 to 15 answers
    // from 1 to 17.
    const bool OnBox = FCheckList && Row >= 0 && L->CheckRect(Row).adjusted(-2, -2, 2, 2).contains(P);
    switch (E->type()) {
        case QEvent::MouseButtonPress:
            // A press reported as taken does not reach the list, so the focus that Qt would give
            // is set by hand, before the model hears of the selection.
            if (!L->hasFocus()) L->setFocus(Qt::MouseFocusReason);
            if (Row < 0) return true;
            if (OnBox)
                View.User([&] { FCheckList->UserClickCheckBox(Row); });
            else
                View.User([&] { FList.UserSelect(Row); });
            return true;
        // Qt sends the second press of a fast pair as a double click, so on the box it counts as
        // one more click: two fast clicks toggle twice and end where they began.
        case QEvent::MouseButtonDblClick:
            if (OnBox)
                View.User([&] { FCheckList->UserClickCheckBox(Row); });
            else if (Row >= 0)
                View.User([&] { FList.UserDblClick(); });
            return true;
        // Taken so that neither Qt nor the general click handling in ControlMirror::Event acts on
        // a press already handled above.
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
    }
}

ComboMirror::ComboMirror(FormView& View, vcl::TComboBox& Combo, QWidget* Parent)
    : ControlMirror(View, Combo, new ModelComboBox(Parent)), FCombo(Combo) {
    QComboBox* C = this->Combo();
    C->setEditable(FCombo.Style == vcl::TComboBoxStyle::csDropDown);
    // Otherwise Enter in the edit would add the typed text to Qt's items, which must match the
    // model's.
    C->setInsertPolicy(QComboBox::NoInsert);
    // QComboBox emits activated for a choice of the user, also when the same entry is chosen
    // again, and not for setCurrentIndex.
    QObject::connect(C, &QComboBox::activated, C, [this](int Index) {
        if (FromUser()) this->View.User([&] { FCombo.UserSelect(Index); });
    });
    if (QLineEdit* L = C->lineEdit()) {
        View.Watch(L, this);
        QObject::connect(L, &QLineEdit::textEdited, L, [this](const QString& Text) {
            if (FromUser()) this->View.User([&] { FCombo.UserSetText(FromQt(Text)); });
        });
    }
}

bool ComboMirror::Event(QObject* Watched, QEvent* E) {
    // The edit takes the focus; the combo around it draws the mark.
    if (E->type() == QEvent::FocusIn || E->type() == QEvent::FocusOut) Combo()->update();
    return ControlMirror::Event(Watched, E);
}

QComboBox* ComboMirror::Combo() const {
    return static_cast<QComboBox*>(FWidget);
}

// The order matters: refilling changes the current index, and setting the index writes that
// entry's text into the edit. So items come first, then the index, then the text, which may match
// no entry.
void ComboMirror::SyncContent() {
    QComboBox* C = Combo();
    const bool Editable = FCombo.Style == vcl::TComboBoxStyle::csDropDown;
    if (C->isEditable() != Editable) C->setEditable(Editable);
    // A count of zero or less still shows one row.
    C->setMaxVisibleItems(std::max(1, FCombo.DropDownCount));
    const vcl::TStrings& Items = FCombo.Items();
    bool Same = static_cast<int>(FShownItems.size()) == Items.Count();
    for (int I = 0; Same && I < Items.Count(); ++I)
        Same = FShownItems[static_cast<std::size_t>(I)] == Items[I];
    if (!Same) {
        FShownItems.clear();
        QStringList Texts;
        for (int I = 0; I < Items.Count(); ++I) {
            FShownItems.push_back(Items[I]);
            Texts << ToQt(Items[I]);
        }
        C->clear();
        C->addItems(Texts);
    }
    if (C->currentIndex() != FCombo.ItemIndex()) C->setCurrentIndex(FCombo.ItemIndex());
    if (QLineEdit* L = C->lineEdit()) {
        const QString Text = ToQt(FCombo.Text());
        if (L->text() != Text) L->setText(Text);
    }
}

}  // namespace qtfront
