// Files are judged before they are read: devices, pipes, folders, files larger
// than their kind may be and loops of symbolic links are refused at once, and
// safe mode keeps a listing to the files of its own folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sstream>

#include <QColor>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include "core/InputFile.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

namespace fs = std::filesystem;

// Checks which files a listing may read and the exact words of each refusal. One test calls
// ReadWholeFile directly; the others draw short listings in a TestRun and compare its message
// boxes. The file tests build their tree in a temporary Folder, and SafeFolders adds a fixed
// layout of files and links on top of it. A run's folder, limits, safe flag and sandbox are set
// before Draw, and its boxes are read after.
struct Folder {
    Folder() {
        // The process number and the clock keep the folders of parallel runs and successive tests
        // apart. create_directories accepts a folder that already exists, so a clash would pass
        // unnoticed until one destructor removed the other's files.
        path = fs::temp_directory_path() /
               ("tavrix-read-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path);
        // canonical needs an existing path, so it follows the creation. With links in the
        // temporary path resolved here, the only links met later are those a test makes itself.
        path = fs::canonical(path);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so links to "..", /proc or
    // each other do no harm here.
    ~Folder() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path p = path / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A file that claims `bytes` and holds none (no disk is used).
    std::string Sparse(const std::string& name, uint64_t bytes) const {
        const fs::path p = path / name;
        // resize_file works only on a file that exists, so an empty one is made and closed first.
        std::ofstream(p, std::ios::binary).close();
        fs::resize_file(p, bytes);
        return p.string();
    }
    std::string Link(const std::string& name, const std::string& target) const {
        // The target is stored as written and need not exist, which lets loop-a be made before
        // loop-b. A relative target counts from the folder of the link, not from the working
        // folder.
        fs::create_symlink(target, path / name);
        return (path / name).string();
    }
    fs::path path;
};

TEST(FileReading, WhatIsNoFileOrTooLargeIsRefusedBeforeAByteIsRead) {
    Folder f;
    const std::string fifo = (f.path / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    f.Link("loop-a", "loop-b");
    f.Link("loop-b", "loop-a");
    const std::string notFile = "it is not a file (a folder, a pipe or a device)";
    // The files are made while this table is filled, so they exist before the loop starts. big.TAV
    // and the eleven bytes against 10 are each one byte over their limit, to catch a comparison
    // that is off by one.
    const struct {
        std::string path;
        uint64_t most;
        std::string why;
    } cases[] = {
        {"/dev/zero", MostListingBytes, notFile},   // would never end
        {"/dev/urandom", MostImageBytes, notFile},
        {fifo, MostListingBytes, notFile},          // would hang an open without a writer
        {f.path.string(), MostListingBytes, notFile},
        {f.Sparse("big.TAV", MostListingBytes + 1), MostListingBytes, "it is larger than 64 MB"},
        {f.Sparse("huge.png", uint64_t{2} << 30), MostImageBytes, "it is larger than 256 MB"},
        {f.Write("eleven", "12345678901"), 10, "it is larger than 10 bytes"},
        {(f.path / "loop-a").string(), MostListingBytes, "its symbolic links go round in a loop"},
        {(f.path / "loop-a/x.TAV").string(), MostListingBytes, "its symbolic links go round in a loop"},
        {(f.path / "none.TAV").string(), MostListingBytes, "it does not exist"},
    };
    for (const auto& c : cases) {
        std::string bytes, why;
        EXPECT_FALSE(ReadWholeFile(c.path, c.most, bytes, why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
    // At the limit a file is still read.
    std::string bytes, why;
    EXPECT_TRUE(ReadWholeFile(f.Write("ten", "1234567890"), 10, bytes, why)) << why;
    EXPECT_EQ(bytes, "1234567890");
}

TEST(FileReading, DataFilesAndPicturesSayWhyTheyAreRefused) {
    Folder f;
    f.Link("loop.DAT", "loop.DAT");
    f.Link("loop.png", "loop.png");
    // 3 MB against the 2 MB that dataMemoryLimit is set to below; the "2 MB" in the expected
    // message comes from that setting.
    f.Sparse("big.DAT", uint64_t{3} << 20);
    f.Sparse("huge.png", uint64_t{2} << 30);
    const std::pair<std::string, std::string> cases[] = {
        {"begin graph\ndata \"loop.DAT\"\nend graph", "G80: The datafile loop.DAT names a loop of symbolic links"},
        {"begin graph\ndata \"big.DAT\"\nend graph",
         "G81: The datafile big.DAT is larger than the data table may grow (2 MB)"},
        {"displayat 1 1 \"loop.png\"",
         "Cannot read the picture file \"loop.png\": its symbolic links go round in a loop"},
        {"displayat 1 1 \"huge.png\"", "Cannot read the picture file \"huge.png\": it is larger than 256 MB"},
    };
    for (const auto& [body, message] : cases) {
        std::vector<std::string> lines;
        // WithHeader takes separate lines, so a graph body is split into three and a displayat
        // body stays one.
        std::istringstream in(body);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        TestRun run(WithHeader(lines));
        run.host.listingFolder = f.path.string();
        run.s.graph.dataMemoryLimit = size_t{2} << 20;
        run.Draw();
        // Comparing the whole list also proves that no second box follows the first.
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{message}) << body;
        EXPECT_TRUE(run.s.run.EndedEarly()) << body;
    }
}

// A listing folder with files inside, and a secret beside it.
struct SafeFolders {
    SafeFolders() {
        f.Write("secret.DAT", "7 7\n");
        listing = f.path / "listing";
        // Write creates the listing folder on the way; Link creates no folders, so the links into
        // it must come after.
        f.Write("listing/inside.DAT", "1 2\n");
        f.Write("listing/sub/deep.DAT", "3 4\n");
        f.Link("listing/in.DAT", "inside.DAT");
        f.Link("listing/out.DAT", "../secret.DAT");
        f.Link("listing/env", "/proc/self/environ");
        // Through this link up/secret.DAT reaches the secret without any ".." in the name, so
        // judging the text of a name alone would miss it.
        f.Link("listing/up", "..");
    }
    Folder f;
    fs::path listing;
};

TEST(SafeMode, OnlyRelativeNamesInsideTheFolderAreRead) {
    SafeFolders folders;
    const std::string outside = "it lies outside the folder safe mode reads from";
    const std::string absolute = "safe mode reads only names relative to the listing's folder";
    const std::pair<std::string, std::string> cases[] = {
        {"inside.DAT", ""},
        {"sub/deep.DAT", ""},
        {"sub/../inside.DAT", ""},
        {"in.DAT", ""}, // a link that stays inside
        {"../secret.DAT", outside},
        {"sub/../../secret.DAT", outside},
        {"../nowhere/none.DAT", outside}, // told apart from a missing file inside
        {"out.DAT", outside},             // a link out of the folder
        {"up/secret.DAT", outside},       // a folder link out of it
        {"env", outside},
        {"/proc/self/environ", absolute},
        {(folders.listing / "inside.DAT").string(), absolute},
    };
    // Each name is tried as a datafile and as a picture: both must give the same reason, each in
    // its own message.
    for (const auto& [name, why] : cases) {
        TestRun data(WithHeader({"begin graph", "data \"" + name + "\"", "end graph"}));
        TestRun picture(WithHeader({"displayat 1 1 \"" + name + "\""}));
        for (TestRun* run : {&data, &picture}) {
            run->host.listingFolder = folders.listing.string();
            run->s.run.safe = true;
            run->Draw();
        }
        if (why.empty()) {
            // Only the datafile run is judged here, since these files hold numbers and no picture.
            EXPECT_TRUE(data.Boxes().empty()) << name << ": " << data.Boxes()[0];
        } else {
            EXPECT_EQ(data.Boxes(), std::vector<std::string>{"G82: Safe mode reads no datafile " + name + ": " + why});
            EXPECT_EQ(picture.Boxes(),
                      std::vector<std::string>{"Cannot read the picture file \"" + name + "\": " + why});
        }
    }
    // Without safe mode the same names are read.
    TestRun open(WithHeader({"begin graph", "data \"../secret.DAT\"", "end graph"}));
    open.host.listingFolder = folders.listing.string();
    open.Draw();
    EXPECT_TRUE(open.Boxes().empty());
}

TEST(SafeMode, ASandboxFolderTakesThePlaceOfTheListingsFolder) {
    SafeFolders folders;
    // The sandbox moves the border, not the place names start from: ../secret.DAT still counts
    // from the listing's folder. That leads to the secret in the outer folder, inside the first
    // sandbox but outside listing/sub.
    for (const auto& [sandbox, secretRead] : {std::pair{folders.f.path, true}, std::pair{folders.listing / "sub", false}}) {
        TestRun run(WithHeader({"begin graph", "data \"../secret.DAT\"", "end graph"}));
        run.host.listingFolder = folders.listing.string();
        run.s.run.safe = true;
        run.s.run.sandbox = sandbox.string();
        run.Draw();
        EXPECT_EQ(run.Boxes().empty(), secretRead) << sandbox;
    }
    // A sandbox that does not exist lets nothing through.
    TestRun run(WithHeader({"begin graph", "data \"inside.DAT\"", "end graph"}));
    run.host.listingFolder = folders.listing.string();
    run.s.run.safe = true;
    // inside.DAT does exist in the listing's folder, so its refusal shows that a missing sandbox
    // does not fall back to that folder.
    run.s.run.sandbox = (folders.f.path / "gone").string();
    run.Draw();
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"G82: Safe mode reads no datafile inside.DAT: it lies "
                                                    "outside the folder safe mode reads from"});
}

TEST(SafeMode, NeitherTheWorkingFolderNorAListingWithoutAFolderIsReadFrom) {
    SafeFolders folders;
    // The working folder belongs to the whole process. It is put back before the checks and before
    // the temporary folder is removed, so later tests do not start in a deleted folder.
    const fs::path was = fs::current_path();
    fs::current_path(folders.f.path); // where secret.DAT lies
    std::vector<std::string> boxes[2];
    for (const bool safe : {false, true}) {
        TestRun run(WithHeader({"begin graph", "data \"secret.DAT\"", "end graph"}));
        run.host.listingFolder = folders.listing.string();
        run.s.run.safe = safe;
        run.Draw();
        // false and true serve as the indexes 0 and 1.
        boxes[safe] = run.Boxes();
    }
    // A listing that has no folder (a new one in the editor) reads nothing.
    TestRun unsaved(WithHeader({"begin graph", "data \"secret.DAT\"", "end graph"}));
    unsaved.s.run.safe = true;
    unsaved.Draw();
    fs::current_path(was);
    EXPECT_TRUE(boxes[false].empty()); // found in the working folder
    // In the listing's folder this name would be allowed but is missing there, so the answer is
    // the plain G1 and not a G82 refusal.
    EXPECT_EQ(boxes[true], std::vector<std::string>{"G1: Specified datafile does not exist!"});
    EXPECT_EQ(unsaved.Boxes(), std::vector<std::string>{"G82: Safe mode reads no datafile secret.DAT: it lies "
                                                        "outside the folder safe mode reads from"});
}

TEST(SafeMode, PasteatReadsNoClipboard) {
    for (const bool safe : {false, true}) {
        // The clipboard holds a picture: outside safe mode it is pasted.
        TestRun run(WithHeader({"pasteat 1 1 3 3"}));
        run.host.clipboard = QImage(4, 4, QImage::Format_RGB32);
        // A new QImage of a given size has undefined pixels until it is filled.
        run.host.clipboard.fill(Qt::red);
        run.s.run.safe = safe;
        run.Draw();
        // Image rows count from the top, so this is 100 pixels in from the left and 100 up from
        // the bottom. At 50 pixels per cm that is about (2, 2) cm, inside the pasted area that
        // starts at (1, 1).
        const QColor middle = run.s.gfx.picture.Image().pixelColor(100, run.s.gfx.picture.Image().height() - 100);
        if (safe) {
            EXPECT_EQ(run.Boxes(), std::vector<std::string>{"D45: Safe mode reads no clipboard: pasteat draws nothing."});
            EXPECT_EQ(middle, QColor(Qt::white));
        } else {
            EXPECT_TRUE(run.Boxes().empty());
            EXPECT_EQ(middle, QColor(Qt::red));
        }
    }
}

} // namespace
} // namespace tavrix::test
