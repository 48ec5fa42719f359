/*
 * Translates between ShellLinkFields and the bytes of a .lnk file, and offers this as an
 * IShellLinks service. EncodeShellLink writes header, LinkInfo, texts and terminal block in that
 * order; Decode walks the same order with a ByteReader and also copes with ID lists, network
 * locations and extra blocks, which the encoder does not write. Offsets and sizes read from the
 * file are checked against the data before they are used. ShellLinkFiles adds the file access
 * through FileSystem() and turns standard exceptions into a false result.
 */
#include "platform/ShellLink.h"

#include <array>
#include <cstring>

#include "platform/Cp1252.h"

namespace platform {

namespace {

constexpr std::uint32_t HeaderSize = 0x4C;
// 00021401-0000-0000-C000-000000000046 in its stored byte order.
constexpr std::array<unsigned char, 16> LinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// LinkFlags.
constexpr std::uint32_t HasLinkTargetIDList = 0x1, HasLinkInfo = 0x2, HasName = 0x4, HasRelativePath = 0x8,
                        HasWorkingDir = 0x10, HasArguments = 0x20, HasIconLocation = 0x40, IsUnicode = 0x80,
                        ForceNoLinkInfo = 0x100, HasExpString = 0x200;
// LinkInfoFlags.
constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x1, CommonNetworkRelativeLinkAndPathSuffix = 0x2;
// The wide header is longer by the two Unicode offsets: 0x1C + 8 = 0x24.
constexpr std::uint32_t LinkInfoHeaderPlain = 0x1C, LinkInfoHeaderWide = 0x24;
// 0x314 is 788 bytes: size and signature of 4 each, 260 bytes of ANSI text and 520 of UTF-16.
// EnvironmentTarget's fixed positions rely on it.
constexpr std::uint32_t EnvironmentVariableBlock = 0xA0000001u, EnvironmentVariableBlockSize = 0x314;

// Low byte first by shifting, so the result does not depend on the host's byte order.
void PutU16(std::string& Out, std::uint16_t V) {
    Out += static_cast<char>(V & 0xFF);
    Out += static_cast<char>(V >> 8);
}

void PutU32(std::string& Out, std::uint32_t V) {
    for (int I = 0; I < 4; ++I) Out += static_cast<char>((V >> (8 * I)) & 0xFF);
}

void PutWide(std::string& Out, const std::u16string& Text) {
    for (char16_t C : Text) PutU16(Out, static_cast<std::uint16_t>(C));
}

// No range check here: the caller must already know that four bytes exist at At. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits.
std::uint32_t U32At(std::string_view D, std::size_t At) {
    std::uint32_t V = 0;
    for (int I = 3; I >= 0; --I) V = V << 8 | static_cast<unsigned char>(D[At + I]);
    return V;
}

std::uint16_t U16At(std::string_view D, std::size_t At) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(D[At]) |
                                      static_cast<unsigned char>(D[At + 1]) << 8);
}

// Sequential little-endian reading that refuses, rather than passes, the end of the data.
class ByteReader {
public:
    // Only a view is kept, so the data must outlive the reader and every piece that Take hands
    // out.
    explicit ByteReader(std::string_view Data) : FData(Data) {}
    std::size_t Remaining() const { return FData.size() - FPos; }
    bool Take(std::size_t N, std::string_view& Out) {
        // N is compared with what is left, not added to FPos, so a huge size from the file cannot
        // overflow the test. FPos never passes the end, and a refused Take moves nothing.
        if (N > Remaining()) return false;
        Out = FData.substr(FPos, N);
        FPos += N;
        return true;
    }
    bool U16(std::uint16_t& V) {
        std::string_view B;
        if (!Take(2, B)) return false;
        V = U16At(B, 0);
        return true;
    }
    bool U32(std::uint32_t& V) {
        std::string_view B;
        if (!Take(4, B)) return false;
        V = U32At(B, 0);
        return true;
    }
    bool Skip(std::size_t N) {
        std::string_view B;
        return Take(N, B);
    }

private:
    std::string_view FData;
    std::size_t FPos = 0;
};

// An odd last byte is dropped. Units are put together from single bytes, so neither alignment nor
// the host's byte order matters.
std::u16string WideFromBytes(std::string_view B) {
    std::u16string W(B.size() / 2, u'\0');
    for (std::size_t I = 0; I < W.size(); ++I) W[I] = static_cast<char16_t>(U16At(B, 2 * I));
    return W;
}

// The shell-link object hands texts out through MAX_PATH buffers, taken up to the first NUL.
std::string FieldText(std::string Text) {
    // Cutting at the NUL comes first, so the length limit is applied only to text that counts.
    const std::size_t Nul = Text.find('\0');
    if (Nul != std::string::npos) Text.resize(Nul);
    if (Text.size() > ShellLinkFieldLimit) Text.resize(ShellLinkFieldLimit);
    return Text;
}

// A NUL-terminated ANSI text at Offset inside Block.
bool AnsiAt(std::string_view Block, std::uint32_t Offset, std::string& Out) {
    // On failure Out keeps its old value. A text whose NUL is not inside Block is refused, not cut
    // at the end.
    if (Offset >= Block.size()) return false;
    const std::size_t Nul = Block.find('\0', Offset);
    if (Nul == std::string_view::npos) return false;
    Out.assign(Block.substr(Offset, Nul - Offset));
    return true;
}

// A NUL-terminated UTF-16 text at Offset inside Block.
bool WideAt(std::string_view Block, std::uint32_t Offset, std::string& Out) {
    std::u16string W;
    // An Offset beyond the block gives no pass through the loop and so false. Out is set only once
    // the terminating NUL is found, which lets callers try this over an ANSI text they already
    // have.
    for (std::size_t At = Offset; At + 2 <= Block.size(); At += 2) {
        const char16_t C = static_cast<char16_t>(U16At(Block, At));
        if (C == u'\0') {
            Out = Utf16ToCp1252(W);
            return true;
        }
        W += C;
    }
    return false;
}

bool IsAscii(const std::string& Text) {
    for (char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80) return false;
    return true;
}

// Items of two-byte sizes up to a zero terminal, all inside the list.
bool ValidIdList(std::string_view List) {
    // An item's size counts its own two bytes, so 1 is refused, and every accepted item moves At
    // forward. The bytes 04 00 AA BB 00 00 step from 0 to 4 and end at the zero size there; a list
    // that stops without that zero is invalid.
    std::size_t At = 0;
    while (At + 2 <= List.size()) {
        const std::uint16_t Size = U16At(List, At);
        if (Size == 0) return true;
        if (Size < 2 || Size > List.size() - At) return false;
        At += Size;
    }
    return false;
}

bool ReadNetworkLink(std::string_view Info, std::uint32_t Offset, std::string& NetName) {
    // Offset is tested first, otherwise the subtraction could wrap. The 0x14 bytes cover the five
    // 32-bit fields that the structure has at least.
    if (Offset > Info.size() || Info.size() - Offset < 0x14) return false;
    const std::uint32_t Size = U32At(Info, Offset);
    if (Size < 0x14 || Size > Info.size() - Offset) return false;
    // Offsets inside the structure count from its own start, and the narrower view also keeps its
    // texts from running into the rest of Info.
    const std::string_view Link = Info.substr(Offset, Size);
    const std::uint32_t NetNameOffset = U32At(Link, 8);
    if (!AnsiAt(Link, NetNameOffset, NetName)) return false;
    // The Unicode offsets exist only in the longer form of the structure.
    if (NetNameOffset > 0x14) {
        // Two more 32-bit offsets follow the first 0x14 bytes, hence 0x1C. A Unicode name, where
        // given, overwrites the ANSI one.
        if (Link.size() < 0x1C) return false;
        const std::uint32_t NetNameOffsetUnicode = U32At(Link, 0x14);
        if (NetNameOffsetUnicode != 0 && !WideAt(Link, NetNameOffsetUnicode, NetName)) return false;
    }
    return true;
}

// Info must begin with the structure's own size field, because its offsets count from there. Path
// is left alone when the flags name neither a local nor a network location.
bool ReadLinkInfo(std::string_view Info, std::string& Path) {
    ByteReader H(Info);
    std::uint32_t Size, Header, Flags, VolumeOffset, BaseOffset, NetworkOffset, SuffixOffset;
    if (!H.U32(Size) || !H.U32(Header) || !H.U32(Flags) || !H.U32(VolumeOffset) || !H.U32(BaseOffset) ||
        !H.U32(NetworkOffset) || !H.U32(SuffixOffset))
        return false;
    // A header is either exactly 0x1C or at least 0x24; a length in between would hold only part
    // of the Unicode offsets.
    if ((Header != LinkInfoHeaderPlain && Header < LinkInfoHeaderWide) || Header > Info.size()) return false;
    // Zero means absent, so with a plain header the Unicode reads further down are skipped.
    std::uint32_t BaseOffsetUnicode = 0, SuffixOffsetUnicode = 0;
    if (Header >= LinkInfoHeaderWide && (!H.U32(BaseOffsetUnicode) || !H.U32(SuffixOffsetUnicode)))
        return false;

    std::string Base, Network, Suffix;
    if (Flags & VolumeIDAndLocalBasePath) {
        // The volume data is only checked for lying inside Info; nothing of it goes into the
        // result.
        if (VolumeOffset > Info.size() || Info.size() - VolumeOffset < 0x10) return false;
        const std::uint32_t VolumeSize = U32At(Info, VolumeOffset);
        if (VolumeSize < 0x10 || VolumeSize > Info.size() - VolumeOffset) return false;
        if (!AnsiAt(Info, BaseOffset, Base)) return false;
        if (BaseOffsetUnicode != 0 && !WideAt(Info, BaseOffsetUnicode, Base)) return false;
    }
    if ((Flags & CommonNetworkRelativeLinkAndPathSuffix) && !ReadNetworkLink(Info, NetworkOffset, Network))
        return false;
    if (SuffixOffset != 0 && !AnsiAt(Info, SuffixOffset, Suffix)) return false;
    if (SuffixOffsetUnicode != 0 && !WideAt(Info, SuffixOffsetUnicode, Suffix)) return false;

    // The local path wins when both flags are set, and its suffix is joined as it stands. A
    // network name gets a backslash in between unless it ends in one or the suffix is empty:
    // "\\srv\share" and "a.txt" give "\\srv\share\a.txt".
    if (Flags & VolumeIDAndLocalBasePath)
        Path = Base + Suffix;
    else if (Flags & CommonNetworkRelativeLinkAndPathSuffix)
        Path = Suffix.empty() || (!Network.empty() && Network.back() == '\\') ? Network + Suffix
                                                                              : Network + "\\" + Suffix;
    return true;
}

// The target of an environment-variable block, Unicode preferred.
std::string EnvironmentTarget(std::string_view Body) {
    // Body starts at the signature, as the size field is already taken: ANSI text at 4, UTF-16 at
    // 4 + 260 = 264, end at 784. The caller must have checked the block size.
    const std::string_view Ansi = Body.substr(4, 260);
    std::string Target;
    WideAt(Body.substr(264, 520), 0, Target);
    // Also reached when the wide text has no NUL, since Target is then still empty. An ANSI text
    // without a NUL is taken at its full 260 bytes.
    if (Target.empty()) Target.assign(Ansi.substr(0, std::min(Ansi.find('\0'), Ansi.size())));
    return Target;
}

// Fills F as it goes, so after false F may be half set; DecodeShellLink therefore passes a scratch
// object.
bool Decode(std::string_view Data, ShellLinkFields& F) {
    ByteReader R(Data);
    std::uint32_t Size, Flags;
    std::string_view Clsid;
    // The reads here and just below must add up to the header size: 4 + 16 + 4 + 4 + 24 + 4 is 56,
    // and 4 + 4 + 2 + 10 makes 76, or 0x4C.
    if (!R.U32(Size) || Size != HeaderSize || !R.Take(16, Clsid) ||
        std::memcmp(Clsid.data(), LinkClsid.data(), LinkClsid.size()) != 0 || !R.U32(Flags) ||
        !R.U32(F.FileAttributes) || !R.Skip(24) || !R.U32(F.FileSize))
        return false;
    std::uint32_t IconIndex, ShowCmd;
    if (!R.U32(IconIndex) || !R.U32(ShowCmd) || !R.U16(F.HotKey) || !R.Skip(10)) return false;
    F.IconIndex = static_cast<std::int32_t>(IconIndex);
    F.ShowCmd = static_cast<std::int32_t>(ShowCmd);

    // The list is validated and stepped over; no target is taken from it, so a link with nothing
    // else loads with an empty Path.
    if (Flags & HasLinkTargetIDList) {
        std::uint16_t ListSize;
        std::string_view List;
        if (!R.U16(ListSize) || !R.Take(ListSize, List) || !ValidIdList(List)) return false;
    }
    std::string Path;
    if (Flags & HasLinkInfo) {
        std::string_view SizeField, Rest;
        if (!R.Take(4, SizeField)) return false;
        const std::uint32_t InfoSize = U32At(SizeField, 0);
        // InfoSize includes the four bytes already taken. The lower bound comes first so that
        // InfoSize - 4 cannot wrap.
        if (InfoSize < LinkInfoHeaderPlain || !R.Take(InfoSize - 4, Rest)) return false;
        const std::string_view Info(SizeField.data(), InfoSize);  // both parts are adjacent in Data
        if (!ReadLinkInfo(Info, Path)) return false;
        // The structure must still be well formed, but its path is dropped, which lets the
        // environment-variable target take over below.
        if (Flags & ForceNoLinkInfo) Path.clear();
    }

    const std::pair<std::uint32_t, std::string*> Texts[] = {{HasName, &F.Description},
                                                            {HasRelativePath, &F.RelativePath},
                                                            {HasWorkingDir, &F.WorkingDirectory},
                                                            {HasArguments, &F.Arguments},
                                                            {HasIconLocation, &F.IconPath}};
    // The texts carry no tags in the file, so the order of this table alone tells which is which;
    // it must match the one in EncodeShellLink. Count is in characters, hence doubled for UTF-16.
    for (const auto& [Flag, Text] : Texts) {
        if (!(Flags & Flag)) continue;
        std::uint16_t Count;
        std::string_view Chars;
        if (!R.U16(Count) || !R.Take((Flags & IsUnicode) ? 2u * Count : Count, Chars)) return false;
        *Text = (Flags & IsUnicode) ? Utf16ToCp1252(WideFromBytes(Chars)) : std::string(Chars);
    }

    std::string ExpandTarget;
    // Data that ends without a terminal block is refused. Sizes 4 to 7 are too short for the
    // signature read below, and blocks of other kinds are passed over by their size.
    for (;;) {
        std::uint32_t BlockSize;
        if (!R.U32(BlockSize)) return false;
        if (BlockSize < 4) break;  // the terminal block
        std::string_view Body;
        if (BlockSize < 8 || !R.Take(BlockSize - 4, Body)) return false;
        if (U32At(Body, 0) == EnvironmentVariableBlock && BlockSize == EnvironmentVariableBlockSize)
            ExpandTarget = EnvironmentTarget(Body);
    }
    if (Path.empty() && (Flags & HasExpString)) Path = ExpandTarget;

    F.Path = FieldText(std::move(Path));
    for (std::string* Text :
         {&F.Description, &F.RelativePath, &F.WorkingDirectory, &F.Arguments, &F.IconPath})
        *Text = FieldText(std::move(*Text));
    return true;
}

// Volume and local base path only: Windows and Wine resolve such a link from its LinkInfo, so no
// ID list (whose items would have to copy the shell's private item layouts) is written.
std::string LinkInfoBytes(const std::string& Path) {
    // An ASCII path has the same bytes in both forms, so the Unicode copy and the longer header
    // are written only for other paths.
    const bool Wide = !IsAscii(Path);
    const std::uint32_t Header = Wide ? LinkInfoHeaderWide : LinkInfoHeaderPlain;
    std::string Body;
    // VolumeID: size, a fixed drive, no serial number, and an empty label right after it.
    PutU32(Body, 0x11);
    PutU32(Body, DRIVE_FIXED);
    PutU32(Body, 0);
    // The label starts right after the four 32-bit fields, at 0x10; its single NUL makes the total
    // 0x11.
    PutU32(Body, 0x10);
    Body += '\0';
    // Offsets count from the start of the structure, but the header is written last, so its length
    // is added in advance. For "C:\a" the base path lies at 28 + 17 = 45, the empty suffix at 50,
    // and the whole takes 51 bytes.
    const auto Here = [&] { return static_cast<std::uint32_t>(Header + Body.size()); };
    const std::uint32_t BaseOffset = Here();
    Body += Path;
    Body += '\0';
    const std::uint32_t SuffixOffset = Here();
    Body += '\0';
    std::uint32_t BaseOffsetUnicode = 0, SuffixOffsetUnicode = 0;
    if (Wide) {
        // The ANSI form is only right on a Windows-1252 system; readers prefer this one.
        BaseOffsetUnicode = Here();
        PutWide(Body, Cp1252ToUtf16(Path));
        PutU16(Body, 0);
        SuffixOffsetUnicode = Here();
        PutU16(Body, 0);
    }
    std::string Info;
    // Body is complete by now, so Here() is the size of the whole structure.
    PutU32(Info, Here());
    PutU32(Info, Header);
    PutU32(Info, VolumeIDAndLocalBasePath);
    PutU32(Info, Header);  // the VolumeID comes first
    PutU32(Info, BaseOffset);
    PutU32(Info, 0);
    PutU32(Info, SuffixOffset);
    if (Wide) {
        PutU32(Info, BaseOffsetUnicode);
        PutU32(Info, SuffixOffsetUnicode);
    }
    return Info + Body;
}

class ShellLinkFiles : public IShellLinks {
public:
    bool Save(const std::string& LinkFile, const ShellLinkFields& Fields) override {
        try {
            ShellLinkFields F = Fields;
            // The length test keeps a single quote character from counting as both the opening and
            // the closing one.
            if (F.Path.size() >= 2 && F.Path.front() == '"' && F.Path.back() == '"')
                F.Path = F.Path.substr(1, F.Path.size() - 2);
            IFileSystem& Files = FileSystem();
            // Attributes given by the caller are kept. A path with wildcards is not looked up,
            // because FindFiles would take it as a mask and might describe some other file.
            if (F.FileAttributes == 0 && !F.Path.empty() && F.Path.find_first_of("*?") == std::string::npos) {
                if (Files.FileExists(F.Path)) {
                    const std::vector<TSearchRec> Found = Files.FindFiles(F.Path, faAnyFile);
                    if (!Found.empty()) {
                        F.FileAttributes = static_cast<std::uint32_t>(Found.front().Attr);
                        F.FileSize = static_cast<std::uint32_t>(Found.front().Size);
                    }
                } else if (Files.DirectoryExists(F.Path)) {
                    F.FileAttributes = faDirectory;
                }
            }
            // Encoding comes before writing, so a refused link leaves an existing file untouched.
            const std::optional<std::string> Bytes = EncodeShellLink(F);
            if (!Bytes) return false;
            Files.WriteFile(LinkFile, *Bytes);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool Load(const std::string& LinkFile, ShellLinkFields& Fields) override {
        try {
            return DecodeShellLink(FileSystem().ReadFile(LinkFile), Fields);
        } catch (const std::exception&) {
            // A failed ReadFile throws before DecodeShellLink can reset the fields, so it is done
            // here.
            Fields = ShellLinkFields();
            return false;
        }
    }
};

}  // namespace

std::optional<std::string> EncodeShellLink(const ShellLinkFields& Fields) {
    std::uint32_t Flags = IsUnicode;
    if (!Fields.Path.empty()) Flags |= HasLinkInfo;
    // The texts are gathered first because the header, which goes out before them, must already
    // hold their flags.
    std::string Texts;
    const std::pair<std::uint32_t, const std::string*> Parts[] = {{HasName, &Fields.Description},
                                                                  {HasRelativePath, &Fields.RelativePath},
                                                                  {HasWorkingDir, &Fields.WorkingDirectory},
                                                                  {HasArguments, &Fields.Arguments},
                                                                  {HasIconLocation, &Fields.IconPath}};
    for (const auto& [Flag, Text] : Parts) {
        // An empty text is stored by leaving out its flag, and reads back as empty.
        if (Text->empty()) continue;
        const std::u16string Wide = Cp1252ToUtf16(*Text);
        // The count field has 16 bits; a longer text is refused because a cut count would misplace
        // everything after it.
        if (Wide.size() > 0xFFFF) return std::nullopt;
        Flags |= Flag;
        PutU16(Texts, static_cast<std::uint16_t>(Wide.size()));
        PutWide(Texts, Wide);
    }

    std::string Out;
    PutU32(Out, HeaderSize);
    Out.append(reinterpret_cast<const char*>(LinkClsid.data()), LinkClsid.size());
    PutU32(Out, Flags);
    PutU32(Out, Fields.FileAttributes);
    Out.append(24, '\0');  // creation, access and write times: not known
    PutU32(Out, Fields.FileSize);
    PutU32(Out, static_cast<std::uint32_t>(Fields.IconIndex));
    PutU32(Out, static_cast<std::uint32_t>(Fields.ShowCmd));
    PutU16(Out, Fields.HotKey);
    Out.append(10, '\0');
    if (Flags & HasLinkInfo) Out += LinkInfoBytes(Fields.Path);
    Out += Texts;
    PutU32(Out, 0);  // terminal block
    return Out;
}

bool DecodeShellLink(std::string_view Data, ShellLinkFields& Fields) {
    ShellLinkFields F;
    const bool Ok = Decode(Data, F);
    Fields = Ok ? std::move(F) : ShellLinkFields();
    return Ok;
}

std::shared_ptr<IShellLinks> MakeShellLinkFiles() {
    return std::make_shared<ShellLinkFiles>();
}

}  // namespace platform
