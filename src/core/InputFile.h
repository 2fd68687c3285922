#pragma once
// Every file the program reads goes through here: listings (the batch runner,
// the editor's Open), data files ("data"), pictures ("displayat", Image Load)
// and the editor's recovery files. A file is judged before anything is read
// from it: only regular files are read (a folder, a named pipe, a socket or a
// device is refused at once, without blocking), each kind has a largest size,
// and a loop of symbolic links is named as such.
//
// Files a listing names ("data", "displayat") are looked up beside the
// listing's file first, then in the working folder; an absolute name as it
// stands. Under a confining rule (safe mode) only relative names are taken, and
// the file opened must lie inside the rule's folder once symbolic links are
// followed.

#include <cstdint>
#include <limits>
#include <string>

namespace tavrix {

class Host;

enum class InputStatus {
    Opened,
    Missing,       // no such file in either folder
    NotRegular,    // a folder, a pipe, a socket, a device...
    Unreadable,    // it exists, but the user may not read it
    SymlinkLoop,   // its name leads round a loop of symbolic links
    TooLarge,      // larger than the kind of file may be
    NotRelative,   // safe mode: an absolute name
    OutsideFolder, // safe mode: the file lies outside the folder it may read from
};

// The largest file of each kind, in bytes. A data file is bounded by the data
// table's memory setting instead.
inline constexpr uint64_t MostListingBytes = uint64_t{64} << 20;
inline constexpr uint64_t MostImageBytes = uint64_t{256} << 20;
// A recovery file holds a listing and two lines before it.
inline constexpr uint64_t MostRecoveryBytes = MostListingBytes + (uint64_t{1} << 16);

// What a file a listing names may be.
struct ReadRule {
    uint64_t mostBytes = std::numeric_limits<uint64_t>::max();
    // Safe mode: only relative names, and only files inside `folder` (an
    // absolute path with its links followed; empty: no folder, nothing is read)
    // after symbolic links are followed.
    bool confined = false;
    std::string folder;
};

struct Session;
// The rule for the files the session's listing names: safe mode confines them
// to the sandbox folder, or else to the listing's own folder.
ReadRule ListingReadRule(Session& s, uint64_t mostBytes);

// A file open for reading. Closes itself.
class InputFile {
  public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Finds and opens the file the listing calls `name`, by `rule`.
    InputStatus Open(Host& host, const std::string& name, const ReadRule& rule = {});
    // Opens the file at `path` as it stands (a listing, a recovery file).
    InputStatus OpenPath(const std::string& path, uint64_t mostBytes);
    // The path that was opened (or last tried).
    const std::string& Path() const { return path_; }
    // The open file's descriptor, -1 when none; it stays this object's.
    int Descriptor() const { return fd_; }
    // The file's size in bytes when it was opened; Read never goes past it, so
    // a file that grows while it is read ends where it ended then.
    uint64_t Size() const { return size_; }
    // Reads up to `room` bytes; the count read, 0 at the end, -1 on a read error.
    long Read(char* into, size_t room);
    // The whole file (up to Size()) in one string; false on a read error.
    bool ReadAll(std::string& bytes);

  private:
    void Close();

    int fd_ = -1;
    std::string path_;
    uint64_t size_ = 0, done_ = 0;
};

// Why a file was not opened, as the end of a sentence ("cannot read X: " + it).
// `mostBytes` is the limit that a TooLarge file passed.
std::string InputRefusal(InputStatus status, uint64_t mostBytes);

// Reads the whole file at `path` when it is a regular file of at most
// `mostBytes`; false with `why` set (InputRefusal, or the read error) otherwise.
bool ReadWholeFile(const std::string& path, uint64_t mostBytes, std::string& bytes, std::string& why);

// Where a relative name is looked for, in order (beside the listing, then the
// working folder); an absolute name is the only place.
std::string InputFilePlace(Host& host, const std::string& name);

// The folder a path names, with every symbolic link followed and made absolute;
// empty when it does not exist.
std::string RealFolder(const std::string& path);

} // namespace tavrix
