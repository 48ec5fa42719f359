// Small text and list routines the other parts share.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/ListControls.h"

char BoolToFlagChar(bool B);
std::string RemoveSyntaxChars(std::string Text);
std::string KeepChars(const std::string& Text);
bool FindListBoxItem(const vcl::TListBox& List, const std::string& Name, std::int32_t& Index);
bool FindCheckListItem(const vcl::TCheckListBox& List, const std::string& Name, std::int32_t& Index);
