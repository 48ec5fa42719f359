// Edits and memos. What the user types goes to the model, which may take it, cut it or refuse it;
// the field then shows what the model holds.
#include "qt/Mirrors.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <string>

#include "qt/QtText.h"

namespace qtfront {

namespace {

class ModelPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QPlainTextEdit::paintEvent(Event);
        if (hasFocus())
            DrawFocusMark(viewport(), this, viewport()->rect(), viewport()->palette().color(QPalette::Base));
    }
    void focusInEvent(QFocusEvent* Event) override {
        QPlainTextEdit::focusInEvent(Event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* Event) override {
        QPlainTextEdit::focusOutEvent(Event);
        viewport()->update();
    }
};

}  // namespace

EditMirror::EditMirror(FormView& View, vcl::TEdit& Edit, QWidget* Parent)
    : ControlMirror(View, Edit, new QLineEdit(Parent)), FEdit(Edit) {
    QLineEdit* L = Line();
    QObject::connect(L, &QLineEdit::textEdited, L, [this](const QString& Text) {
        if (FromUser()) this->View.User([&] { FEdit.UserSetText(FromQt(Text)); });
    });
}

QLineEdit* EditMirror::Line() const {
    return static_cast<QLineEdit*>(FWidget);
}

void EditMirror::SyncContent() {
    QLineEdit* L = Line();
    L->setReadOnly(FEdit.ReadOnly);
    const bool Framed = FEdit.BorderStyle != vcl::TBorderStyle::bsNone;
    if (L->hasFrame() != Framed) L->setFrame(Framed);
    const QString Text = ToQt(FEdit.Text());
    // The limit binds typing only; text set by code can be longer, and Qt would cut it.
    const int Limit = FEdit.MaxLength > 0 ? std::max(FEdit.MaxLength, static_cast<int>(Text.size())) : 32767;
    if (L->maxLength() != Limit) L->setMaxLength(Limit);
    if (L->text() != Text) {
        const int Cursor = L->cursorPosition();
        const bool Typing = L->hasFocus();
        L->setText(Text);
        // A handler that rewrites what the user types should not throw the caret to the end.
        if (Typing) L->setCursorPosition(std::min(Cursor, static_cast<int>(Text.size())));
    }
}

MemoMirror::MemoMirror(FormView& View, vcl::TCustomMemo& Memo, QWidget* Parent)
    : ControlMirror(View, Memo, new ModelPlainTextEdit(Parent)), FMemo(Memo) {
    QPlainTextEdit* T = Text();
    FFramed = T->frameStyle();
    View.Watch(T->viewport(), this);
    T->viewport()->setMouseTracking(true);
    QObject::connect(T, &QPlainTextEdit::textChanged, T, [this] {
        if (!FromUser()) return;
        const std::string NewText = FromQtLines(Text()->toPlainText());
        FShownText = NewText;
        this->View.User([&] { FMemo.UserSetText(NewText); });
    });
}

QPlainTextEdit* MemoMirror::Text() const {
    return static_cast<QPlainTextEdit*>(FWidget);
}

void MemoMirror::SyncContent() {
    QPlainTextEdit* T = Text();
    T->setReadOnly(FMemo.ReadOnly);
    const int Frame = FMemo.BorderStyle == vcl::TBorderStyle::bsNone ? QFrame::NoFrame : FFramed;
    if (T->frameStyle() != Frame) T->setFrameStyle(Frame);
    T->setLineWrapMode(FMemo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const auto S = FMemo.ScrollBars;
    using vcl::TScrollStyle;
    const bool H = S == TScrollStyle::ssHorizontal || S == TScrollStyle::ssBoth;
    const bool V = S == TScrollStyle::ssVertical || S == TScrollStyle::ssBoth;
    T->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    T->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!FHasShown || FShownText != FMemo.Text()) {
        FShownText = FMemo.Text();
        FHasShown = true;
        T->setPlainText(ToQtLines(FShownText));
    }
}

}  // namespace qtfront
