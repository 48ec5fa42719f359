// The model's Windows-1252 text at the edge of the wide Windows calls. Every conversion goes
// through the one table of the platform layer.
#pragma once

#include <string>

namespace win32ui {

std::wstring Wide(const std::string& Text);
std::string Narrow(const std::wstring& Text);
std::string Narrow(const wchar_t* Text, std::size_t Length);
// The text of a window, as the model's bytes.
std::string WindowText(void* Window);
std::wstring WideWindowText(void* Window);

// For the multi-line edit, which breaks lines only at CR LF: a bare CR or LF breaks there too.
std::wstring WideLines(const std::string& Text);
// A typed character the model takes as a key press: printable and within Windows-1252.
bool ModelChar(wchar_t Typed, char& Ch);

// Every LF not already preceded by CR becomes CR LF, as the model's texts end their lines.
std::string WithCrLf(const std::string& Text);

}  // namespace win32ui
