// The configuration list's commands.
#pragma once

#include <string>

void AddConfiguration(const std::string& Prompt, const std::string& Name, const std::string& EntryText);
