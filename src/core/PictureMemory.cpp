#include "core/PictureMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace tavrix {
namespace {

constexpr size_t HugePage = size_t(2) << 20;
// From this size on a picture is worth a huge page: filling one is a single page
// fault where 4 KB pages would take one per 4 KB.
constexpr size_t HugePageWorthy = size_t(1) << 20;

struct Mapping {
    void* start;
    size_t length;
};

void Unmap(void* info) {
    const Mapping* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

// A picture in a mapping of whole, aligned huge pages that the system is asked
// to back with huge pages; a null image when the memory cannot be had this way.
QImage HugePagePicture(int width, int height, size_t bytes) {
#ifdef MADV_HUGEPAGE
    const size_t length = (bytes + HugePage - 1) / HugePage * HugePage;
    const size_t room = length + HugePage; // enough to start on a huge page's edge
    void* mapped = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return {};
    char* const base = static_cast<char*>(mapped);
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(base) + HugePage - 1) & ~(HugePage - 1);
    char* const start = base + (aligned - reinterpret_cast<uintptr_t>(base));
    if (start != base) ::munmap(base, static_cast<size_t>(start - base));
    if (start + length != base + room) ::munmap(start + length, static_cast<size_t>(base + room - (start + length)));
    // Without huge pages (none configured, none free) this is an ordinary block.
    ::madvise(start, length, MADV_HUGEPAGE);
    auto* mapping = new Mapping{start, length};
    QImage image(reinterpret_cast<uchar*>(start), width, height, static_cast<qsizetype>(width) * 4,
                 QImage::Format_RGB32, Unmap, mapping);
    if (image.isNull()) Unmap(mapping);
    return image;
#else
    (void)width;
    (void)height;
    (void)bytes;
    return {};
#endif
}

} // namespace

QImage NewWhitePicture(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    QImage image;
    if (bytes >= HugePageWorthy) image = HugePagePicture(width, height, bytes);
    if (image.isNull()) image = QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

OwnerMap::OwnerMap(const OwnerMap& other) : size_(other.size_), written_(other.written_) {
    if (size_ == 0) return;
    cells_ = static_cast<int32_t*>(std::calloc(size_, sizeof(int32_t)));
    if (cells_ == nullptr) throw std::bad_alloc();
    if (written_) std::memcpy(cells_, other.cells_, size_ * sizeof(int32_t));
}

OwnerMap::OwnerMap(OwnerMap&& other) noexcept
    : cells_(std::exchange(other.cells_, nullptr)), size_(std::exchange(other.size_, 0)),
      written_(std::exchange(other.written_, false)) {}

OwnerMap& OwnerMap::operator=(OwnerMap other) noexcept {
    std::swap(cells_, other.cells_);
    std::swap(size_, other.size_);
    std::swap(written_, other.written_);
    return *this;
}

OwnerMap::~OwnerMap() {
    std::free(cells_);
}

void OwnerMap::Clear(size_t size) {
    if (size == size_) {
        if (written_ && size_ > 0) std::memset(cells_, 0, size_ * sizeof(int32_t));
        written_ = false;
        return;
    }
    std::free(cells_);
    cells_ = nullptr;
    size_ = 0;
    written_ = false;
    if (size == 0) return;
    // calloc takes a large block straight from the system, whose pages are
    // zero already and stay untouched until written.
    cells_ = static_cast<int32_t*>(std::calloc(size, sizeof(int32_t)));
    if (cells_ == nullptr) throw std::bad_alloc();
    size_ = size;
}

bool OwnerMap::operator==(const OwnerMap& other) const {
    if (size_ != other.size_) return false;
    if (!written_ && !other.written_) return true;
    return size_ == 0 || std::memcmp(cells_, other.cells_, size_ * sizeof(int32_t)) == 0;
}

int32_t* OwnerMap::Cells() {
    written_ = true;
    return cells_;
}

} // namespace tavrix
