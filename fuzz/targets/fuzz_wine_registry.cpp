// Wine's registry text: any bytes parse without harm, and every key and value of a registry file
// written the way Wine writes it can be found again, also through the registry service.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/WineRegistryText.h"
#include "platform/posix/WineHost.h"
#include "support/FuzzApp.h"

namespace {

using platform::RegType;
using platform::RegValue;

// Takes the input apart byte by byte; an exhausted input gives zeros.
class Bytes {
public:
    // The bytes are not copied, so Data must outlive the reader.
    Bytes(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    bool Empty() const { return FPos >= FSize; }
    std::uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }
    // One byte picks the length, from 0 to MaxLength: with MaxLength 12 a byte of 30 gives 30 % 13
    // = 4 characters. The text ends early when the input runs out.
    std::string Text(std::size_t MaxLength) {
        const std::size_t Length = Next() % (MaxLength + 1);
        std::string S;
        for (std::size_t I = 0; I < Length && !Empty(); ++I) S += static_cast<char>(Next());
        return S;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize, FPos = 0;
};

// Wine's escapes: backslash and the terminator escaped, control characters as four hex digits,
// the rest in UTF-8.
std::string Escape(const std::string& Cp1252, char Terminator) {
    std::string Out;
    for (char C : Cp1252) {
        const auto B = static_cast<unsigned char>(C);
        if (C == '\\' || C == Terminator) {
            Out += '\\';
            Out += C;
        } else if (B < 0x20 || B == 0x7F) {
            // Eight bytes hold the six characters and the NUL. A line feed comes out as \x000a, so
            // a name or value cannot break the line it is written on.
            char Hex[8];
            std::snprintf(Hex, sizeof Hex, "\\x%04x", B);
            Out += Hex;
        } else {
            // Converted one byte at a time, which works because in code page 1252 a character is a
            // single byte; one above 0x7F may become several bytes of UTF-8.
            Out += platform::Cp1252ToUtf8(std::string(1, C));
        }
    }
    return Out;
}

std::string HexBytes(const std::string& Data) {
    std::string Out;
    for (std::size_t I = 0; I < Data.size(); ++I) {
        char Hex[4];
        std::snprintf(Hex, sizeof Hex, "%02x", static_cast<unsigned char>(Data[I]));
        // The comma goes before the line break, so with 25 bytes the first line ends in the 24th
        // comma and a backslash, and the last byte stands alone on the next line. Empty data gives
        // no digits at all.
        if (I > 0) Out += ',';
        // Wine breaks long data over lines, each but the last ending in a backslash.
        if (I > 0 && I % 24 == 0) Out += "\\\n  ";
        Out += Hex;
    }
    return Out;
}

bool SameNames(const std::string& A, const std::string& B) {
    // The sizes must agree before the loop, which indexes B by the length of A.
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (platform::Cp1252Upper(A[I]) != platform::Cp1252Upper(B[I])) return false;
    return true;
}

// Folds case so that two spellings of one key share an entry: the parts "Soft" and "ab" give
// SOFT\AB. Parts must be non-empty and free of backslashes, or different paths could give the same
// id; the target sees to that when it makes them.
std::string KeyId(const std::vector<std::string>& Parts) {
    std::string Id;
    for (const std::string& Part : Parts) {
        if (!Id.empty()) Id += '\\';
        for (char C : Part) Id += platform::Cp1252Upper(C);
    }
    return Id;
}

std::string Describe(const std::vector<RegValue>& Values) {
    std::string Out;
    for (const RegValue& V : Values)
        Out += Printable(V.Name) + " type " + std::to_string(static_cast<unsigned>(V.Type)) + " = " +
               Printable(V.Data) + "\n";
    return Out;
}

// Order and the exact spelling of names count here, unlike in SameNames, so the parser must keep
// values in the order expected.
bool Equal(const std::vector<RegValue>& A, const std::vector<RegValue>& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I].Name != B[I].Name || A[I].Type != B[I].Type || A[I].Data != B[I].Data) return false;
    return true;
}

std::string LeftTrimmed(std::string Line) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // For a line of blanks find_first_not_of gives npos; the minimum turns that into the line's
    // size, so substr returns empty text instead of throwing.
    return Line.substr(std::min(Line.size(), Line.find_first_not_of(" \t")));
}

// Key names of a text as written by hand, where they need no escape: what the parser finds there.
// Lines that continue long binary data are stepped over as the parser steps over them.
void CheckRawKeys(const std::string& Text, const platform::RegistryFile& File) {
    std::vector<std::string> Lines;
    for (std::size_t Start = 0; Start < Text.size();) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos) End = Text.size();
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    bool InKey = false;
    for (std::size_t I = 1; I < Lines.size(); ++I) {
        std::string Line = LeftTrimmed(Lines[I]);
        if (Line.empty() || Line[0] == ';' || Line[0] == '#') continue;
        if (Line[0] == '[') {
            const std::size_t Close = Line.find(']');
            // A name with escapes may end later or not at all; then only continuations are unsure.
            InKey = Close != std::string::npos;
            // With InKey false, the value lines that follow are skipped until another header
            // closes properly.
            if (!InKey) continue;
            const std::string Name = Line.substr(1, Close - 1);
            bool Plain = true;
            // A backslash may start an escape, and bytes from 0x7F up may be parts of UTF-8
            // characters, so such names are not compared. As the separator is a backslash too,
            // nested keys are left to the built file further on.
            for (char C : Name) Plain = Plain && C >= 0x20 && C < 0x7F && C != '\\';
            if (!Plain) continue;
            // Both calls are needed: the second rules out the null pointer that would be
            // dereferenced next.
            FUZZ_CHECK(File.HasKey(Name) && File.Values(Name),
                       "the key " + Printable(Name) + " is not found");
            const std::vector<RegValue>& Values = *File.Values(Name);
            // Compares each pair once. A text may repeat a name in another case, and the parser
            // must have merged the two.
            for (std::size_t A = 0; A < Values.size(); ++A)
                for (std::size_t B = 0; B < A; ++B)
                    FUZZ_CHECK(!SameNames(Values[A].Name, Values[B].Name),
                               "the key " + Printable(Name) + " holds a value twice:\n" + Describe(Values));
            continue;
        }
        if (!InKey || (Line[0] != '"' && Line[0] != '@')) continue;
        while (Line.back() == '\\' && Line.find("=hex") != std::string::npos && I + 1 < Lines.size()) {
            Line.pop_back();
            Line += LeftTrimmed(Lines[++I]);
        }
    }
}

std::string TempFolder() {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/quorvel-fuzz-reg-XXXXXX";
    // mkdtemp replaces the X characters in Pattern itself, so the string returned is the name of
    // the folder really created.
    FUZZ_CHECK(mkdtemp(Pattern.data()) != nullptr, "no temporary folder");
    return Pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using platform::RegistryFile;
    const std::string Input = AsString(Data, Size);
    // Any text, with and without the header line that makes it a registry file.
    RegistryFile::Parse(Input);
    const std::string WithHeader = "WINE REGISTRY Version 2\n" + Input;
    CheckRawKeys(WithHeader, RegistryFile::Parse(WithHeader));

    // A registry file built from the input as Wine writes one, with stray lines between.
    Bytes In(Data, Size);
    std::string Text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21\n\n#arch=win32\n";
    struct Key {
        std::vector<std::string> Parts;
        std::vector<RegValue> Values;
    };
    // Keyed by KeyId, so a key that the text opens twice, even in another case, collects its
    // values in one entry.
    std::map<std::string, Key> Expected;
    const int Keys = In.Next() % 6;
    for (int K = 0; K < Keys && !In.Empty(); ++K) {
        std::vector<std::string> Parts;
        const int Depth = 1 + In.Next() % 4;
        for (int D = 0; D < Depth; ++D) {
            std::string Part = In.Text(12);
            std::erase(Part, '\\');
            if (Part.empty()) Part = "k";
            Parts.push_back(Part);
        }
        std::string Path;
        for (const std::string& Part : Parts) Path += (Path.empty() ? "" : "\\") + Part;
        // Escaping the whole path also doubles its separators: the parts a and b are written as
        // [a\\b], and a closing bracket within a name gets a backslash before it.
        Text += "\n[" + Escape(Path, ']') + "] 1700000000\n#time=1d9a0b0c0d0e0f0\n";
        // Made even when no value follows, so that a key without values is looked for as well.
        Key& Entry = Expected[KeyId(Parts)];
        if (Entry.Parts.empty()) Entry.Parts = Parts;
        const int Values = In.Next() % 6;
        for (int V = 0; V < Values && !In.Empty(); ++V) {
            RegValue Value;
            const std::uint8_t Kind = In.Next();
            // The top bit picks the default value and the remainder by 5 the type: 0x82 is 130,
            // which gives a default value of type String. A named value can also draw an empty
            // name, and the merge below then treats it as the default one.
            const bool Default = (Kind & 0x80) != 0;
            Value.Name = Default ? std::string() : In.Text(10);
            Text += Default ? "@=" : "\"" + Escape(Value.Name, '"') + "\"=";
            switch (Kind % 5) {
                case 0:
                    Value.Type = RegType::String;
                    Value.Data = In.Text(40);
                    Text += "\"" + Escape(Value.Data, '"') + "\"";
                    break;
                case 1: {
                    Value.Type = RegType::DWord;
                    std::uint32_t D = 0;
                    for (int I = 0; I < 4; ++I) D = D << 8 | In.Next();
                    char Hex[16];
                    std::snprintf(Hex, sizeof Hex, "dword:%08x", D);
                    Text += Hex;
                    // The text shows the number with its high byte first, while the data holds the
                    // low byte first: input bytes 01 02 03 04 give dword:01020304 and the data 04
                    // 03 02 01.
                    for (int I = 0; I < 4; ++I) Value.Data += static_cast<char>((D >> (8 * I)) & 0xFF);
                    break;
                }
                case 2:
                    Value.Type = RegType::Binary;
                    // Up to 80 bytes, enough for three line breaks in HexBytes.
                    Value.Data = In.Text(80);
                    Text += "hex:" + HexBytes(Value.Data);
                    break;
                case 3: {
                    // Wine keeps an expandable string as UTF-16 bytes with its terminator.
                    Value.Type = RegType::ExpandString;
                    Value.Data = In.Text(30);
                    // Two zero bytes are appended below to end the string, so no NUL may stand
                    // inside it.
                    std::erase(Value.Data, '\0');
                    std::string Utf16;
                    for (char16_t C : platform::Cp1252ToUtf16(Value.Data)) {
                        // Low byte first: the letter A becomes 41,00.
                        Utf16 += static_cast<char>(C & 0xFF);
                        Utf16 += static_cast<char>(C >> 8);
                    }
                    Text += "hex(2):" + HexBytes(Utf16 + std::string(2, '\0'));
                    break;
                }
                case 4:
                    // The second way to write the same type, as quoted text. A NUL may stay here,
                    // since Escape writes it as \x0000.
                    Value.Type = RegType::ExpandString;
                    Value.Data = In.Text(30);
                    Text += "str(2):\"" + Escape(Value.Data, '"') + "\"";
                    break;
            }
            Text += "\n";
            // A later value of the same name replaces the earlier one where it stood.
            bool Replaced = false;
            // The whole value is taken over, name included, so the expected spelling is that of
            // the later line.
            for (RegValue& Old : Entry.Values)
                if (!Replaced && SameNames(Old.Name, Value.Name)) Old = Value, Replaced = true;
            if (!Replaced) Entry.Values.push_back(Value);
            // An exhausted input gives 0 and so adds a comment line too. Line feeds are removed
            // from it, or its rest would be parsed as a line of its own.
            if (In.Next() % 8 == 0) {
                std::string Stray = In.Text(20);
                std::erase(Stray, '\n');
                Text += ";" + Stray + "\n";
            }
        }
    }

    const RegistryFile File = RegistryFile::Parse(Text);
    // Made once per process; each input overwrites user.reg in it.
    static const std::string Folder = TempFolder();
    const std::string UserReg = Folder + "/user.reg";
    {
        std::FILE* Out = std::fopen(UserReg.c_str(), "wb");
        FUZZ_CHECK(Out != nullptr, "cannot write " + UserReg);
        std::fwrite(Text.data(), 1, Text.size(), Out);
        // Closed before the registry service is created, so that the buffered text is on disk when
        // it reads.
        std::fclose(Out);
    }
    platform::posix::WineRegistry Registry(UserReg, Folder + "/none.reg");
    for (const auto& [Id, Entry] : Expected) {
        const std::string Detail = "registry text:\n" + Printable(Text);
        std::string Path, Lower;
        // Path grows by one part per turn, and each stage must exist: a header for a\b also makes
        // the key a, though no line names it.
        for (const std::string& Part : Entry.Parts) {
            Path += (Path.empty() ? "" : "\\") + Part;
            FUZZ_CHECK(File.HasKey(Path), "the key " + Printable(Path) + " is not found\n" + Detail);
        }
        for (char C : Path) Lower += (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C;
        // The path as first spelled, with ASCII letters in lower case, and with a backslash at
        // both ends must all lead to the same key.
        for (const std::string& Name : {Path, Lower, "\\" + Path + "\\"}) {
            const std::vector<RegValue>* Found = File.Values(Name);
            FUZZ_CHECK(Found && Equal(*Found, Entry.Values),
                       "the key " + Printable(Name) + " holds\n" + (Found ? Describe(*Found) : "nothing") +
                           "instead of\n" + Describe(Entry.Values) + Detail);
        }
        const auto Read = Registry.ReadKey(platform::HKEY::CURRENT_USER, Path);
        FUZZ_CHECK(Read && Equal(*Read, Entry.Values),
                   "the registry service reads the key " + Printable(Path) + " differently\n" + Detail);
    }
    return 0;
}
