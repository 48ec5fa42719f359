// Throughput of re-flowing block text and of walking it as the readers do, at 1 MB and 16 MB:
// both must stay linear, so the bytes per second at 16 MB should match those at 1 MB.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "utility/Ovra_DungeonSiege.h"

namespace {

// Configuration-file-like text as a writer hands it over before re-flowing: headers, nested
// blocks, statements with spaces and TABs, quoted values holding syntax characters, comments.
std::string MakeBlockText(std::size_t Bytes) {
    std::mt19937 Random(7);
    const char* const Keys[] = {"selected", "flags", "gamehome", "params", "name", "mapname", "width"};
    const char* const Packages[] = {"Logic.dsres", "Objects.dsres",   "Sound.dsres",
                                    "World.dsmap", "Expansion.dsres", "SiegeEditorExtras.dsres"};
    std::string Text;
    Text.reserve(Bytes + 4096);
    Text += "// generated\r\n[config]\r\n{\r\n\tselected = Custom;\r\n\tflags = 1010;\r\n}\r\n";
    for (int Entry = 0; Text.size() < Bytes; ++Entry) {
        Text += "[entry" + std::to_string(Entry) + "]\r\n{\r\n";
        const int Statements = 3 + static_cast<int>(Random() % 6);
        for (int S = 0; S < Statements; ++S) {
            Text += "\t";
            Text += Keys[Random() % std::size(Keys)];
            Text += " = ";
            switch (Random() % 4) {
                case 0:
                    Text += "\"C:\\Games\\Dungeon Siege; {copy}\"";
                    break;
                case 1:
                    Text += std::to_string(Random() % 100000);
                    break;
                case 2:
                    Text += "  spaced value  ";
                    break;
                default:
                    Text += "0110100011";
                    break;
            }
            Text += ";";
            if (Random() % 3 == 0) Text += "  // note about \"this\" line";
            Text += "\r\n";
        }
        for (const char* Header : {"[resources]", "[maps]"}) {
            Text += "\t";
            Text += Header;
            Text += "\r\n\t{\r\n";
            for (int P = static_cast<int>(Random() % 4); P >= 0; --P) {
                Text += "\t\t";
                Text += Packages[Random() % std::size(Packages)];
                Text += ";\r\n";
            }
            Text += "\t}\r\n";
        }
        Text += "}\r\n";
    }
    return Text;
}

void BM_FormatBlockText(benchmark::State& State) {
    const std::string Source = MakeBlockText(static_cast<std::size_t>(State.range(0)) << 20);
    for (auto _ : State) {
        std::string Result = FormatBlockText(Source, "\n", "\t");
        benchmark::DoNotOptimize(Result.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(Source.size()));
}

// Walks a block body line by line, descending into every nested block.
std::size_t WalkBlock(std::string_view Text) {
    std::size_t Statements = 0;
    std::string Line;
    while (SplitFirst(Text, "\n", Line)) {
        if (!Line.empty() && Line.front() == '[') {
            const std::string Body = ExtractBlock(Text, "\n");
            Statements += WalkBlock(Body);
        } else {
            ++Statements;
        }
    }
    return Statements;
}

void BM_ReaderWalk(benchmark::State& State) {
    const std::string Normal =
        FormatBlockText(MakeBlockText(static_cast<std::size_t>(State.range(0)) << 20), "\n", "");
    for (auto _ : State) benchmark::DoNotOptimize(WalkBlock(Normal));
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(Normal.size()));
}

}  // namespace

BENCHMARK(BM_FormatBlockText)->Arg(1)->Arg(16)->ArgName("MB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderWalk)->Arg(1)->Arg(16)->ArgName("MB")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
