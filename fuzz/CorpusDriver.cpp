// Runs the fuzz target over every file of the seed corpus, as an ordinary test:
//   fuzz_corpus CORPUS_DIR

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_corpus CORPUS_DIR\n");
        return 2;
    }
    // Runs once, before the first input, because it sets up process-wide state that the inputs
    // depend on.
    LLVMFuzzerInitialize(&argc, &argv);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++files;
    }
    std::printf("%d inputs ran\n", files);
    // A folder without regular files exits with 1, so a wrong path does not pass as a good run.
    // Subfolders are not entered, so files inside them do not count.
    return files > 0 ? 0 : 1;
}
