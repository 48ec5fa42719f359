// What the fuzz targets share: a check that stops the run with the failing input, an application
// host that answers from a script, and one main window over a temporary Wine prefix with a valid
// game home, made once per process and reset before each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/QuorvelUnit1.h"
#include "vcl/Forms.h"

// A broken property: libFuzzer keeps the input that led here.
[[noreturn]] void FuzzFailure(const char* File, int Line, const char* Condition, const std::string& Detail);
#define FUZZ_CHECK(Condition, Detail)                                            \
    do {                                                                         \
        if (!(Condition)) FuzzFailure(__FILE__, __LINE__, #Condition, (Detail)); \
    } while (false)

// The bytes shown so that a failure can be read: control characters and bytes above 0x7E escaped.
std::string Printable(const std::string& Text);

inline std::string AsString(const std::uint8_t* Data, std::size_t Size) {
    return std::string(reinterpret_cast<const char*>(Data), Size);
}

// Answers questions from queues; a question without an answer gets Cancel (No for Yes/No), so that
// no input can make the tool loop on a dialog.
class FuzzHost : public vcl::IApplicationHost {
public:
    std::deque<int> MessageBoxAnswers;
    // An empty optional is Cancel; KeepPreset is OK with the preset text unchanged.
    std::deque<std::optional<std::string>> InputQueryAnswers;
    static inline const std::string KeepPreset = std::string(1, '\0') + "preset";
    struct MessageBoxCall {
        std::string Text, Caption;
        unsigned Flags;
    };
    std::vector<MessageBoxCall> MessageBoxes;
    // When set, answers every message box instead of the queue.
    std::function<int(const MessageBoxCall&)> AnswerMessageBox;
    int InputQueries = 0;
    std::string Clipboard;

    void Reset();

    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;
    bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) override;
    bool ExecuteFileDialog(vcl::TFileDialog& Dialog) override;
    void ProcessMessages() override {}
    void Run(vcl::TForm&) override {}
    void Quit() override {}
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    std::string ClipboardText() override { return Clipboard; }
    void SetClipboardText(const std::string& Text) override { Clipboard = Text; }
};

inline const std::string FuzzGameHome = "C:\\Program Files\\Dungeon Siege\\";
inline const std::string FuzzToolKitHome = "C:\\Program Files\\Dungeon Siege Tool Kit\\";
inline const std::string FuzzConfigFile = "C:\\Quorvel\\fuzz.qvlcfg";

// The package names on disk, which entry texts can name.
const std::vector<std::string>& FuzzResourceNames();
const std::vector<std::string>& FuzzMapNames();
const std::vector<std::string>& FuzzDSLOANames();
const std::vector<std::string>& FuzzPackageFolders();

// The window of this process, started at the first call. The prefix goes when the process ends.
TForm1& FuzzForm();
FuzzHost& FuzzAppHost();
// Back to the state after start-up: the Setup homes, the configuration file's name, an empty store,
// the form's entry controls and the Shortcuts page as designed, no dialog answers queued.
void ResetFuzzForm();

// The store's rows as name and entry text, in row order, and the rows in list order.
std::vector<std::pair<std::string, std::string>> StoreRows();
std::vector<std::pair<std::string, std::string>> StoreRowsInListOrder();
// Every invariant of the store, the list and their position map; empty when they hold.
std::string StoreInconsistency();
// Every entry control's state in one text, for comparing what entry texts do to the form; the
// marks of Skip left out.
std::string EntryState(const vcl::TCheckListBox* Skip = nullptr);
// What a configuration's settings are once the tool has held them: the state that a full load of
// the text written from the form leaves, after a full load of the entry text. The writer cleans
// the resolution values and keeps one package folder, so the text alone would differ from it.
std::string EntryStateOf(const std::string& EntryText);
// A name as the configuration file carries it and reads it back.
std::string NameInFile(const std::string& Name);
