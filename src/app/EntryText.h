// One configuration's entry text: made from the window, put back into it, and laid out for the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/StdCtrls.h"

class BlockTextFormatter;
class TForm1;

// The 22 check boxes of the entry flags, by position.
using EntryFlags = std::array<vcl::TCheckBox*, 22>;
EntryFlags EntryFlagBoxes(TForm1& F);
std::string EntryTextFromForm(const std::string& LineEnd, const std::string& Indent);
std::string DefaultEntryText(const std::string& PackageFolder, bool IgnoreOtherResources,
                             bool IgnoreOtherMaps, bool WithEditorExtras, bool WithCopperhead,
                             bool StartExpansion);
std::string WrapEntryBlock(const std::string& BlockName, const std::string& EntryText);
// Appends WrapEntryBlock(BlockName, EntryTextForFile(EntryText)) to the file's text; a stored
// text that goes into the file as it is, the usual case, is laid out line by line in one pass.
void AppendEntryBlock(BlockTextFormatter& File, const std::string& BlockName, const std::string& EntryText);
void LoadEntryIntoForm(const std::string& EntryText, const std::string& Filter);
void ResetEntryControls();
// Block text has no escape: BarBlockText drops what it cannot carry (TABs, line breaks, double
// quotes; "//" becomes "/"), BlockValue also puts a value between double quotes where the line
// would end inside it or the reader would take off its leading spaces. EntryTextForFile is the
// text a configuration goes into the file with: its own, re-flowed, unless that would break the
// file or read back as another configuration (EntryText.cpp tells the rule).
std::string BarBlockText(std::string Text);
std::string BlockValue(const std::string& Value);
std::string EntryTextForFile(const std::string& EntryText);
// What ExtractBlock takes after a header from the lines After to End of a text in normal form:
// the lines before the first "{" line (OpenAt, End when there is none) are dropped, a "}" line
// among them makes the "{" line close at once, a block without its closing line ends with the
// text; HasBody when the "{" line opens a body; Next is the first line left.
struct BlockLines {
    std::size_t OpenAt = 0, BodyBegin = 0, BodyEnd = 0, Next = 0;
    bool HasBody = false;
};
BlockLines LocateBlock(const std::vector<std::string_view>& Lines, std::size_t After, std::size_t End);
