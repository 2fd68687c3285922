/*
 * Finds the file a listing names, opens it only if it is a regular file, and hands out its bytes
 * up to the size seen at opening. Open works out the path, resets the descriptor and both
 * counters, and checks the file before and after opening it. Read and ReadAll share those
 * counters, so ReadAll after a partial Read returns only what is left.
 */
#include "core/InputFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Host.h"

namespace tavrix {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::string InputFilePlace(Host& host, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    std::string folder = host.ListingFolder();
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    const std::string beside = folder + name;
    // The working folder wins only when the name exists there and not beside the listing. If both
    // lack it, the path beside the listing comes back, and Path() then shows that one.
    return Exists(beside) || !Exists(name) ? beside : name;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

InputStatus InputFile::Open(Host& host, const std::string& name) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = done_ = 0;
    path_ = InputFilePlace(host, name);
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return errno == EACCES ? InputStatus::Unreadable : InputStatus::Missing;
    if (!S_ISREG(info.st_mode)) return InputStatus::NotRegular;
    // Not blocking, so that a pipe put in the file's place since cannot hang the
    // open; it is then refused by the second look below.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? InputStatus::Missing : InputStatus::Unreadable;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return InputStatus::NotRegular;
    }
    // Clears the flag that only the opening needed and leaves the other status flags as they were.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<uint64_t>(info.st_size);
    return InputStatus::Opened;
}

long InputFile::Read(char* into, size_t room) {
    if (fd_ < 0) return -1;
    if (done_ >= size_) return 0;
    // Caps the request at the remainder: with size_ 10 and done_ 8, a room of 5 becomes 2.
    if (room > size_ - done_) room = static_cast<size_t>(size_ - done_);
    while (true) {
        const ssize_t n = ::read(fd_, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        done_ += static_cast<uint64_t>(n);
        if (n == 0) size_ = done_; // the file shrank
        return static_cast<long>(n);
    }
}

bool InputFile::ReadAll(std::string& bytes) {
    bytes.clear();
    bytes.resize(static_cast<size_t>(size_));
    size_t at = 0;
    while (at < bytes.size()) {
        const long n = Read(bytes.data() + at, bytes.size() - at);
        if (n < 0) return false;
        if (n == 0) break;
        at += static_cast<size_t>(n);
    }
    bytes.resize(at);
    return true;
}

} // namespace tavrix
