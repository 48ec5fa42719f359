// Any entry text loaded onto the form: the text written from the form then is a fixed point of
// loading and writing, and a block merge only adds check marks to its one list.
#include <string>

#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

std::string Marks(const vcl::TCheckListBox& List) {
    std::string M;
    for (int I = 0; I < List.Items().Count(); ++I) M += List.Checked(I) ? '1' : '0';
    return M;
}

void CheckMerge(const std::string& Input, const std::string& Filter, const vcl::TCheckListBox& Target) {
    const std::string Others = EntryState(&Target);
    const std::string Before = Marks(Target);
    LoadEntryIntoForm(Input, Filter);
    const std::string After = Marks(Target);
    for (std::size_t I = 0; I < After.size(); ++I)
        FUZZ_CHECK(Before[I] == '0' || After[I] == '1',
                   "a merge with the filter " + Filter + " unchecked an item:\n" + Printable(Input));
    const std::string NowOthers = EntryState(&Target);
    FUZZ_CHECK(NowOthers == Others, "a merge with the filter " + Filter + " changed another control:\n" +
                                        Printable(Others) + "\n" + Printable(NowOthers) + "\n" +
                                        Printable(Input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TForm1& F = FuzzForm();
    ResetFuzzForm();
    const std::string Input = AsString(Data, Size);

    LoadEntryIntoForm(Input, "");
    const std::string Written = EntryTextFromForm("\n", "");
    LoadEntryIntoForm(Written, "");
    const std::string Rewritten = EntryTextFromForm("\n", "");
    FUZZ_CHECK(Rewritten == Written, "loading what the form wrote and writing again changes it:\n" +
                                         Printable(Written) + "\n---\n" + Printable(Rewritten) +
                                         "\ninput:\n" + Printable(Input));
    // As the configuration file and the clipboard carry it.
    for (const char* LineEnd : {"\n", "\r\n"}) {
        LoadEntryIntoForm(FormatBlockText(Written, LineEnd, "\t"), "");
        FUZZ_CHECK(EntryTextFromForm("\n", "") == Written,
                   "the written text reads differently in another layout:\n" + Printable(Written));
    }

    CheckMerge(Input, "resources", *F.Resources);
    CheckMerge(Input, "maps", *F.Maps);
    CheckMerge(Input, "dsloa", *F.DSLOA);
    return 0;
}
