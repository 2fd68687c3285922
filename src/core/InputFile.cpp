#include "core/InputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Host.h"
#include "core/Session.h"

namespace tavrix {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

InputStatus StatusOfError(int error) {
    switch (error) {
    case ELOOP: return InputStatus::SymlinkLoop;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return InputStatus::Missing;
    default: return InputStatus::Unreadable;
    }
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return {};
    return resolved;
}

// Whether `path` (absolute, links followed) is `folder` or lies below it.
bool Inside(const std::string& path, const std::string& folder) {
    if (folder == "/") return !path.empty() && path[0] == '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The nearest folder on the way to `path` that exists, with its links
// followed: the folder the file lies in, or the one a missing part of the path
// would be made in.
std::string NearestRealFolder(std::string path) {
    while (true) {
        const std::string::size_type slash = path.find_last_of('/');
        if (slash == std::string::npos) return RealFolder(".");
        path.resize(slash == 0 ? 1 : slash);
        const std::string real = RealFolder(path);
        if (!real.empty() || path == "/") return real;
    }
}

// A relative name taken from the listing's folder (from the working folder
// when the listing has none).
std::string BesideListing(Host& host, const std::string& name) {
    std::string folder = host.ListingFolder();
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

// The file an open descriptor reads, links followed; empty when unknown.
std::string PathOfDescriptor(int fd) {
    char link[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(self.c_str(), link, sizeof link - 1);
    if (n <= 0) return {};
    return std::string(link, static_cast<size_t>(n));
}

std::string Megabytes(uint64_t bytes) {
    return bytes % (uint64_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MB"
                                            : std::to_string(bytes) + " bytes";
}

} // namespace

std::string InputFilePlace(Host& host, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    const std::string beside = BesideListing(host, name);
    return beside == name || Exists(beside) || !Exists(name) ? beside : name;
}

std::string RealFolder(const std::string& path) {
    const std::string real = RealPath(path.empty() ? std::string(".") : path);
    struct stat info {};
    if (real.empty() || ::stat(real.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return real;
}

ReadRule ListingReadRule(Session& s, uint64_t mostBytes) {
    ReadRule rule;
    rule.mostBytes = mostBytes;
    rule.confined = s.run.safe;
    // A listing without a folder of its own (a new one in the editor) may read
    // nothing but what a sandbox holds.
    const std::string folder = s.run.sandbox.empty() ? s.host.ListingFolder() : s.run.sandbox;
    if (rule.confined && !folder.empty()) rule.folder = RealFolder(folder);
    return rule;
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = done_ = 0;
}

InputStatus InputFile::OpenPath(const std::string& path, uint64_t mostBytes) {
    Close();
    path_ = path;
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return StatusOfError(errno);
    if (!S_ISREG(info.st_mode)) return InputStatus::NotRegular;
    // Not blocking, so that a pipe put in the file's place since cannot hang the
    // open; it is then refused by the second look below.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return StatusOfError(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return InputStatus::NotRegular;
    }
    // Judged by the size the file claims, before a byte is read: a sparse file
    // of gigabytes costs nothing to refuse.
    if (static_cast<uint64_t>(info.st_size) > mostBytes) {
        ::close(fd);
        return InputStatus::TooLarge;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<uint64_t>(info.st_size);
    return InputStatus::Opened;
}

InputStatus InputFile::Open(Host& host, const std::string& name, const ReadRule& rule) {
    Close();
    path_ = name;
    const std::string& root = rule.folder;
    if (rule.confined) {
        if (name.empty() || name[0] == '/') return InputStatus::NotRelative;
        if (root.empty()) return InputStatus::OutsideFolder;
    }
    // Confined, a name is looked for beside the listing only: whether a file of
    // that name lies in the working folder is none of the listing's business.
    path_ = rule.confined ? BesideListing(host, name) : InputFilePlace(host, name);
    if (rule.confined) {
        // The folder the name leads to is judged before the file, so that nothing
        // outside is told apart by whether it exists.
        const std::string folder = NearestRealFolder(path_);
        if (folder != root && !Inside(folder, root)) return InputStatus::OutsideFolder;
    }
    const InputStatus status = OpenPath(path_, std::numeric_limits<uint64_t>::max());
    if (status != InputStatus::Opened) return status;
    if (rule.confined) {
        // The file that is open is what counts: a link swapped in since the
        // look above leads nowhere.
        std::string real = PathOfDescriptor(fd_);
        if (real.empty()) real = RealPath(path_);
        if (!Inside(real, root)) {
            Close();
            return InputStatus::OutsideFolder;
        }
    }
    if (size_ > rule.mostBytes) {
        Close();
        return InputStatus::TooLarge;
    }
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

std::string InputRefusal(InputStatus status, uint64_t mostBytes) {
    switch (status) {
    case InputStatus::Opened: return {};
    case InputStatus::Missing: return "it does not exist";
    case InputStatus::NotRegular: return "it is not a file (a folder, a pipe or a device)";
    case InputStatus::Unreadable: return "it exists but may not be read";
    case InputStatus::SymlinkLoop: return "its symbolic links go round in a loop";
    case InputStatus::TooLarge: return "it is larger than " + Megabytes(mostBytes);
    case InputStatus::NotRelative: return "safe mode reads only names relative to the listing's folder";
    case InputStatus::OutsideFolder: return "it lies outside the folder safe mode reads from";
    }
    return {};
}

bool ReadWholeFile(const std::string& path, uint64_t mostBytes, std::string& bytes, std::string& why) {
    InputFile file;
    const InputStatus status = file.OpenPath(path, mostBytes);
    if (status != InputStatus::Opened) {
        why = InputRefusal(status, mostBytes);
        return false;
    }
    if (!file.ReadAll(bytes)) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace tavrix
