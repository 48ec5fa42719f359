// Check boxes, radio buttons, push buttons and labels. The check widgets never toggle themselves:
// the model decides every mark.
#include "qt/Mirrors.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "qt/QtText.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

namespace {

class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

class ModelRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

}  // namespace

CheckMirror::CheckMirror(FormView& View, vcl::TCustomCheck& Check, QWidget* Parent)
    : ControlMirror(View, Check,
                    dynamic_cast<vcl::TCheckBox*>(&Check)
                        ? static_cast<QWidget*>(new ModelCheckBox(Parent))
                        : static_cast<QWidget*>(new ModelRadioButton(Parent))) {
    QAbstractButton* B = Button();
    B->setAutoExclusive(false);  // the model unchecks the siblings of the same parent
    QObject::connect(B, &QAbstractButton::clicked, B, [this] {
        if (FromUser()) this->View.User([&] { Control.UserClick(); });
    });
}

QAbstractButton* CheckMirror::Button() const {
    return static_cast<QAbstractButton*>(FWidget);
}
bool CheckMirror::IsCheckBox() const {
    return dynamic_cast<vcl::TCheckBox*>(&Control) != nullptr;
}

void CheckMirror::SyncContent() {
    QAbstractButton* B = Button();
    const QString Caption = ToQt(Control.Caption());
    if (B->text() != Caption) B->setText(Caption);
    const bool Checked = static_cast<vcl::TCustomCheck&>(Control).Checked();
    if (B->isChecked() != Checked) B->setChecked(Checked);
}

bool CheckMirror::KeyPressed(QKeyEvent* E) {
    char Ch;
    if (!ModelChar(E, Ch)) return false;
    auto& Win = static_cast<vcl::TWinControl&>(Control);
    // A check box's own reaction to the space key belongs to the model's key press.
    if (Ch == ' ' && IsCheckBox()) {
        if (!E->isAutoRepeat()) View.User([&] { Win.UserKeyPress(' '); });
        return true;
    }
    View.User([&] { Win.UserKeyPress(Ch); });
    return false;
}

bool CheckMirror::KeyReleased(QKeyEvent* E) {
    return E->key() == Qt::Key_Space && IsCheckBox();
}

ButtonMirror::ButtonMirror(FormView& View, vcl::TButton& Button, QWidget* Parent)
    : ControlMirror(View, Button, new QPushButton(Parent)) {
    auto* B = static_cast<QPushButton*>(FWidget);
    B->setAutoDefault(false);
    QObject::connect(B, &QPushButton::clicked, B, [this] {
        if (FromUser()) this->View.User([&] { Control.UserClick(); });
    });
}

void ButtonMirror::SyncContent() {
    auto* B = static_cast<QPushButton*>(FWidget);
    const QString Caption = ToQt(Control.Caption());
    if (B->text() != Caption) B->setText(Caption);
}

LabelMirror::LabelMirror(FormView& View, vcl::TLabel& Label, QWidget* Parent)
    : ControlMirror(View, Label, new QLabel(Parent)) {
    auto* L = static_cast<QLabel*>(FWidget);
    L->setTextFormat(Qt::PlainText);
    L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LabelMirror::SyncContent() {
    auto* L = static_cast<QLabel*>(FWidget);
    // Without a buddy Qt shows "&" as it is; the accelerator mark has nowhere to go.
    const QString Text = ToQt(vcl::StripHotKey(Control.Caption())).replace("\r\n", "\n");
    if (L->text() != Text) L->setText(Text);
}

}  // namespace qtfront
