// The unit Ovra_DungeonSiege: block text, the tool's one text format (formatting it and taking its
// blocks apart, with the small text helpers it needs), and whole-file reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string RepeatString(std::int32_t Count, const std::string& Text);
// Cuts the first piece off Text at Delimiter. The view form does not copy the rest of the text,
// so a reader walking a long text line by line stays linear.
bool SplitFirst(std::string_view& Text, std::string_view Delimiter, std::string& Head);
bool SplitFirst(std::string& Text, const std::string& Delimiter, std::string& Head);
bool EndsWith(const std::string& Text, const std::string& Suffix);

std::string FormatBlockText(const std::string& Source, const std::string& LineEnd, const std::string& IndentUnit);
std::string ExtractBlock(std::string_view& Text, const std::string& LineEnd);
std::string ExtractBlock(std::string& Text, const std::string& LineEnd);

std::string LoadStringFromFile(const std::string& FileName);
void SaveStringToFile(const std::string& Text, const std::string& FileName);
