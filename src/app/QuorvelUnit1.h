// The main window unit: TForm1, its handlers and the unit's procedures.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/Forms.h"

char BoolToFlagChar(bool B);
std::string RemoveSyntaxChars(std::string Text);
std::string KeepChars(const std::string& Text);
bool FindListBoxItem(const vcl::TListBox& List, const std::string& Name, std::int32_t& Index);
bool FindCheckListItem(const vcl::TCheckListBox& List, const std::string& Name, std::int32_t& Index);
