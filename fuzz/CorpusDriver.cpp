// Runs the fuzz target over every file of the seed corpus, as an ordinary test,
// and reports the largest heap an input held beyond the heap before it (with
// --peaks, every input's):
//   fuzz_corpus [--peaks] CORPUS_DIR

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" size_t TavrixFuzzLastPeak();

int main(int argc, char** argv) {
    const bool everyPeak = argc > 1 && std::string(argv[1]) == "--peaks";
    const char* folder = argv[everyPeak ? 2 : 1];
    if (argc < (everyPeak ? 3 : 2)) {
        std::fprintf(stderr, "usage: fuzz_corpus [--peaks] CORPUS_DIR\n");
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    int files = 0;
    size_t largest = 0;
    std::string largestName;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        const size_t peak = bytes.size() < 2 ? 0 : TavrixFuzzLastPeak();
        if (everyPeak) std::printf("%zu kB %s\n", peak >> 10, entry.path().filename().c_str());
        if (peak >= largest) {
            largest = peak;
            largestName = entry.path().filename().string();
        }
        ++files;
    }
    std::printf("%d inputs ran; the largest peak, %zu kB beyond the memory before it, was %s's\n", files,
                largest >> 10, largestName.c_str());
    return files > 0 ? 0 : 1;
}
