// The configurations held in memory in file order, and the list that shows them sorted.
#pragma once

#include <cstdint>
#include <string>

void AddConfigRow(const std::string& Name, std::string EntryText);
void ClearConfigStore();
void RefreshConfigList();
std::uint32_t ConfigListIndexOf(const std::string& Name);
std::uint32_t ConfigRowOfListIndex(std::int32_t Position);
bool SelectConfiguration(std::uint32_t Position, bool StoreCurrent);
// The list position of the configuration selected until now: the position of its own row while that
// row still carries CurrentConfigName (names need not be unique), else the position of the name.
std::uint32_t SelectedConfigListIndex();
// The list position of a store row, ConfigCount when it has none.
std::uint32_t ConfigListIndexOfRow(std::uint32_t Row);
