#include "qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/HostPaths.h"
#include "qt/FormView.h"
#include "qt/QtText.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

namespace {

// The file dialogs speak host paths; the model speaks Windows paths, mapped as the platform's file
// system maps them.
QString HostPath(const std::string& WindowsPath) {
    return QString::fromStdString(platform::HostPathOf(WindowsPath));
}

// Qt sizes a message box for its text and measures the caption in the application's small font,
// while the window manager draws the caption in its own, larger title font beside the title bar's
// buttons: a short question under a long caption ("Start Dungeon Siege ?") would show it cut.
class CaptionFittingBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt sets the box's size again whenever its layout asks.
    bool event(QEvent* Event) override {
        const bool Taken = QMessageBox::event(Event);
        if (Event->type() == QEvent::Show || Event->type() == QEvent::LayoutRequest) {
            const int Wanted = CaptionWidth(windowTitle(), screen());
            if (width() < Wanted) setFixedSize(Wanted, height());
        }
        return Taken;
    }
};

}  // namespace

int CaptionWidth(const QString& Caption, const QScreen* Screen) {
    QFont Title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    Title.setBold(true);
    const QFontMetrics M(Title);
    // The window's icon and three buttons, each about as wide as the title bar is high, and the
    // frame's margins.
    const int Wanted = M.horizontalAdvance(Caption) + 4 * (M.height() + 10) + 24;
    return Screen ? std::min(Wanted, Screen->availableGeometry().width()) : Wanted;
}

QString QtFileFilter(const std::string& Filter) {
    QStringList Parts = ToQt(Filter).split(u'|');
    QStringList Entries;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        const QString Masks = Parts[I + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        Entries << Parts[I] + " (" + Masks + ")";
    }
    return Entries.join(";;");
}

bool PlatformShowsWindows() {
    const QString Platform = QGuiApplication::platformName();
    return Platform != "offscreen" && Platform != "minimal";
}

QtHost::QtHost(bool PersonAtScreen) : FPersonAtScreen(PersonAtScreen) {}
QtHost::~QtHost() = default;

QWidget* QtHost::DialogParent() const {
    if (QWidget* Modal = QApplication::activeModalWidget()) return Modal;
    if (FMainView && FMainView->isVisible()) return FMainView.get();
    return nullptr;
}

int QtHost::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    FormView::FlushAll();
    CaptionFittingBox Box(DialogParent());
    Box.setIcon(QMessageBox::NoIcon);
    Box.setWindowTitle(ToQt(Caption));
    Box.setTextFormat(Qt::PlainText);
    Box.setText(ToQtLines(Text));

    struct Choice {
        QAbstractButton* Button;
        int Answer;
    };
    std::vector<Choice> Choices;
    QAbstractButton* Escape = nullptr;
    switch (Flags & 0xF) {
        case vcl::MB_OKCANCEL:
            Choices = {{Box.addButton(QMessageBox::Ok), vcl::IDOK},
                       {Box.addButton(QMessageBox::Cancel), vcl::IDCANCEL}};
            Escape = Choices[1].Button;
            break;
        case vcl::MB_YESNO:
            Choices = {{Box.addButton(QMessageBox::Yes), vcl::IDYES},
                       {Box.addButton(QMessageBox::No), vcl::IDNO}};
            Escape = Choices[1].Button;
            break;
        default:
            Choices = {{Box.addButton(QMessageBox::Ok), vcl::IDOK}};
            Escape = Choices[0].Button;
            break;
    }
    const std::size_t Default = (Flags & vcl::MB_DEFBUTTON2) && Choices.size() > 1 ? 1 : 0;
    Box.setDefaultButton(qobject_cast<QPushButton*>(Choices[Default].Button));
    Box.setEscapeButton(Escape);
    Box.exec();

    QAbstractButton* Clicked = Box.clickedButton();
    for (const Choice& C : Choices)
        if (C.Button == Clicked) return C.Answer;
    for (const Choice& C : Choices)
        if (C.Button == Escape) return C.Answer;
    return vcl::IDCANCEL;
}

bool QtHost::InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    FormView::FlushAll();
    QDialog Dialog(DialogParent());
    Dialog.setObjectName("InputQuery");
    Dialog.setWindowTitle(ToQt(Caption));
    auto* Layout = new QVBoxLayout(&Dialog);
    auto* Label = new QLabel(&Dialog);
    Label->setTextFormat(Qt::PlainText);
    Label->setText(ToQt(vcl::StripHotKey(Prompt)));
    auto* Edit = new QLineEdit(&Dialog);
    Edit->setMaxLength(255);
    Edit->setText(ToQt(Value));
    Edit->selectAll();
    Edit->setMinimumWidth(280);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Buttons->setCenterButtons(true);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addWidget(Label);
    Layout->addWidget(Edit);
    Layout->addWidget(Buttons);
    Edit->setFocus();
    if (Dialog.exec() != QDialog::Accepted) return false;
    Value = FromQt(Edit->text());
    return true;
}

bool QtHost::ExecuteFileDialog(vcl::TFileDialog& Dialog) {
    FormView::FlushAll();
    QFileDialog Box(DialogParent(), ToQt(Dialog.Title));
    Box.setObjectName("FileDialog");
    Box.setAcceptMode(Dialog.ForSaving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Box.setFileMode(QFileDialog::AnyFile);  // the chosen file need not exist
    if (Dialog.ForSaving()) Box.setOption(QFileDialog::DontConfirmOverwrite);
    if (!Dialog.Filter.empty()) Box.setNameFilter(QtFileFilter(Dialog.Filter));
    if (!Dialog.DefaultExt.empty()) Box.setDefaultSuffix(ToQt(Dialog.DefaultExt));

    const QString Dir = HostPath(Dialog.InitialDir);
    const bool NameHasPath = Dialog.FileName.find_first_of("\\:/") != std::string::npos;
    const QString Name = NameHasPath ? HostPath(Dialog.FileName) : ToQt(Dialog.FileName);
    if (!Dir.isEmpty()) Box.setDirectory(Dir);
    if (!Name.isEmpty()) Box.selectFile(Name);

    if (Box.exec() != QDialog::Accepted || Box.selectedFiles().isEmpty()) return false;
    Dialog.FileName = platform::WindowsPathOfHost(Box.selectedFiles().first().toStdString());
    return true;
}

// A long handler (the drive search) takes input after each of its steps, but brings the window up
// to date at most once a frame: it may change what it shows thousands of times a second, and
// painting every change would cost more than its own work. What the user's input does shows at
// once, and the handler's end shows its last state.
void QtHost::ProcessMessages() {
    const bool Due = !FLastShown.isValid() || FLastShown.hasExpired(FrameMs);
    if (Due) {
        FormView::FlushAll();
        FLastShown.start();
    }
    {
        const FormView::TimedFlushHold Hold(std::max<qint64>(0, FrameMs - FLastShown.elapsed()));
        QCoreApplication::processEvents();
    }
    if (Due) {
        FormView::FlushAll();
        FLastShown.start();
    }
}

void QtHost::Run(vcl::TForm& MainForm) {
    if (FQuitRequested) return;
    FMainView = std::make_unique<FormView>(MainForm);
    FMainView->ShowAsModel();
    FInLoop = true;
    QApplication::exec();
    FInLoop = false;
    FMainView->hide();
    // The model goes on to destroy the window after the loop; the view must let go first.
    FMainView.reset();
}

void QtHost::Quit() {
    FQuitRequested = true;
    // Not quit(): that asks the windows to close first, and the window leaves closing to the model.
    // Outside the loop Run sees the request itself; an exit() there would stay pending in Qt and
    // make every modal dialog return unanswered until a main loop had run.
    if (FInLoop) QCoreApplication::exit(0);
}

int QtHost::ScreenWidth() {
    const QScreen* S = QGuiApplication::primaryScreen();
    return S ? S->geometry().width() : 0;
}

int QtHost::ScreenHeight() {
    const QScreen* S = QGuiApplication::primaryScreen();
    return S ? S->geometry().height() : 0;
}

std::string QtHost::ClipboardText() {
    // Other programs on this desktop end lines with LF alone; the model expects CR LF.
    return WithCrLf(FromQt(QGuiApplication::clipboard()->text(QClipboard::Clipboard)));
}

void QtHost::SetClipboardText(const std::string& Text) {
    // As the model made it, CR LF line ends included: the other copies of the tool (and every
    // Windows program under Wine) read the clipboard's text as Windows text.
    QGuiApplication::clipboard()->setText(ToQt(Text), QClipboard::Clipboard);
}

void QtHost::WriteErrorOutput(const std::string& Text) {
    const QByteArray Bytes = ToQtLines(Text, false).toLocal8Bit();
    std::fwrite(Bytes.constData(), 1, static_cast<std::size_t>(Bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace qtfront
