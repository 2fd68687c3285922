#pragma once
// The memory behind a canvas: the picture's pixels and the owner map beside them.
// A picture of a whole page is megabytes, and every page of memory a program
// touches for the first time costs a trip into the system; these two take their
// memory so that as few of those trips happen as possible.

#include <cstddef>
#include <cstdint>

#include <QImage>

namespace tavrix {

// A white picture of width x height pixels (both at least 1) in Format_RGB32,
// rows packed (bytesPerLine = 4 * width). A large picture lies in memory the
// system may back with huge pages, so that filling it white takes a few page
// faults instead of one per 4 KB; where the system has none it is an ordinary
// block. The image owns its memory and frees it with its last copy.
QImage NewWhitePicture(int width, int height);

// Which statement painted each pixel last, row by row. A cell holds the line
// plus 1, so that 0 is "no statement painted it": a new map is a block of fresh
// zero pages that are not touched until something is painted on them, and a
// picture no statement draws on costs nothing.
class OwnerMap {
  public:
    OwnerMap() = default;
    OwnerMap(const OwnerMap& other);
    OwnerMap(OwnerMap&& other) noexcept;
    OwnerMap& operator=(OwnerMap other) noexcept;
    ~OwnerMap();

    // A cell's value for a pixel painted by `line`; Unpainted for none.
    static int32_t Mark(int32_t line) { return line + 1; }
    static constexpr int32_t Unpainted = 0;

    size_t Size() const { return size_; }
    // `size` cells, all unpainted. The same size keeps the block and clears it
    // again only when it was written since it was last cleared.
    void Clear(size_t size);
    // The cells for writing (Mark values), Size() of them.
    int32_t* Cells();
    // The line that painted cell i last, -1 for none.
    int32_t LineAt(size_t i) const { return cells_[i] - 1; }
    // Whether any cell may have been written since the last Clear.
    bool Written() const { return written_; }
    // The same size and the same line in every cell.
    bool operator==(const OwnerMap& other) const;

  private:
    int32_t* cells_ = nullptr;
    size_t size_ = 0;
    bool written_ = false;
};

} // namespace tavrix
