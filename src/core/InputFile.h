#pragma once
// Files a listing names for reading: data files ("data") and pictures
// ("displayat"). A relative name is looked up beside the listing's file first,
// then in the working folder; an absolute name as it stands. Only regular files
// are read: a folder, a named pipe or a device is refused before anything is
// read from it, so that nothing can hang a run or feed it without end.

#include <cstdint>
#include <string>

namespace tavrix {

class Host;

enum class InputStatus {
    Opened,
    Missing,    // no such file in either folder
    NotRegular, // a folder, a pipe, a device...
    Unreadable, // it exists, but the user may not read it
};

// A file open for reading. Closes itself.
class InputFile {
  public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Finds and opens the file the listing calls `name`.
    InputStatus Open(Host& host, const std::string& name);
    // The path that was opened (or last tried).
    const std::string& Path() const { return path_; }
    // The file's size in bytes when it was opened; Read never goes past it, so
    // a file that grows while it is read ends where it ended then.
    uint64_t Size() const { return size_; }
    // Reads up to `room` bytes; the count read, 0 at the end, -1 on a read error.
    long Read(char* into, size_t room);
    // The whole file (up to Size()) in one string; false on a read error.
    bool ReadAll(std::string& bytes);

  private:
    int fd_ = -1;
    std::string path_;
    uint64_t size_ = 0, done_ = 0;
};

// Where a relative name is looked for, in order (beside the listing, then the
// working folder); an absolute name is the only place.
std::string InputFilePlace(Host& host, const std::string& name);

} // namespace tavrix
