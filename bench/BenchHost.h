// What the benchmarks need of a screen: nothing but a count of the message processing, and any
// message box printed, since none is expected.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "vcl/Forms.h"

class BenchHost : public vcl::IApplicationHost {
public:
    long ProcessMessagesCount = 0;
    int MessageBox(const std::string& Text, const std::string&, unsigned) override {
        std::fprintf(stderr, "message: %s\n", Text.c_str());
        return vcl::IDOK;
    }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool ExecuteFileDialog(vcl::TFileDialog&) override { return false; }
    void ProcessMessages() override { ++ProcessMessagesCount; }
    void Run(vcl::TForm&) override {}
    void Quit() override {}
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
};

// An empty file on this host.
inline void Touch(const std::string& HostPath) {
    const int Fd = open(HostPath.c_str(), O_CREAT | O_WRONLY, 0644);
    if (Fd >= 0) close(Fd);
}
