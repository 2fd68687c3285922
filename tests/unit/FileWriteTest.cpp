// Files written as a whole or not at all: a full disk, a device that takes no
// bytes and a writer that stops half-way all report why, and the old file stays.

#include <gtest/gtest.h>

#include <string>

#include <sys/mount.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "core/FileWrite.h"
#include "core/PictureEncoding.h"

namespace tavrix::test {
namespace {

std::string ReadAll(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return "<unreadable>";
    const QByteArray bytes = in.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A small file system of its own, mounted for one test; skipped where the test
// may not mount one (mounting needs the system's permission).
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    }
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(name); }
    // Fills the disk with a file of its own, to the last byte it takes.
    void Fill() {
        QFile filler(Path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) > 0) {}
        while (filler.write("x", 1) > 0) {}
    }

    QTemporaryDir dir_;
    std::string root_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const QString file = Path("house.TAV");
    const std::string old = "! the old house\nsize 15 12\n";
    QString error;
    ASSERT_TRUE(WriteFileWhole(file, old, error)) << error.toStdString();
    Fill();
    // Smaller than any write buffer: the bytes would sit there until the close.
    for (const size_t size : {size_t{40}, size_t{10'000}, size_t{100'000}}) {
        SCOPED_TRACE(size);
        const std::string text(size, 'n');
        error.clear();
        EXPECT_FALSE(WriteFileWhole(file, text, error));
        EXPECT_EQ(error.toStdString(), "No space left on device");
        EXPECT_EQ(ReadAll(file), old);
    }
    // Only the old file and the filler are left: no half-written new file.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // With room again, the same write goes through whole.
    ASSERT_TRUE(QFile::remove(Path("filler")));
    const std::string text(10'000, 'n');
    EXPECT_TRUE(WriteFileWhole(file, text, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(file), text);
}

TEST(FileWrite, ADeviceThatTakesNothingIsAFailureWithItsReason) {
    QString error;
    for (const size_t size : {size_t{1}, size_t{10'000}}) {
        error.clear();
        EXPECT_FALSE(WriteFileWhole("/dev/full", std::string(size, 'x'), error));
        EXPECT_EQ(error.toStdString(), "No space left on device");
    }
    // A device that takes everything is written in place, not replaced.
    EXPECT_TRUE(WriteFileWhole("/dev/null", "fine", error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
}

TEST(FileWrite, NamesThatCannotBeWrittenSayWhy) {
    QTemporaryDir dir;
    QString error;
    for (const QString& path : {QString(), dir.path(), QDir(dir.path()).filePath("no/such/folder/x.TAV")}) {
        error.clear();
        EXPECT_FALSE(WriteFileWhole(path, "x", error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

// A device that takes `room` bytes, a few at a time, and then no more.
class ShortDevice : public QIODevice {
public:
    explicit ShortDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray taken;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 n = std::min({size, qint64{3}, room_ - static_cast<qint64>(taken.size())});
        if (n <= 0) {
            setErrorString("No space left on device");
            return -1;
        }
        taken.append(data, n);
        return n;
    }

private:
    qint64 room_;
};

TEST(FileWrite, ShortWritesGoOnUntilAllBytesAreTakenOrNoneAre) {
    const std::string text = "! a listing of a few lines\ncircle 1\n";
    struct Case {
        qint64 room;
        bool whole;
    };
    for (const Case c : {Case{1000, true}, Case{static_cast<qint64>(text.size()), true}, Case{10, false},
                         Case{0, false}}) {
        SCOPED_TRACE(c.room);
        ShortDevice device(c.room);
        QString error;
        EXPECT_EQ(WriteAllBytes(device, text, error), c.whole);
        EXPECT_EQ(device.taken.toStdString(), text.substr(0, static_cast<size_t>(std::min<qint64>(c.room, 100))));
        EXPECT_EQ(error.isEmpty(), c.whole);
    }
}

TEST(FileWrite, APictureWithoutPixelsIsNotEncoded) {
    std::string bytes;
    QString error;
    EXPECT_FALSE(EncodePicture(QImage(), RasterFormat::Png, bytes, error));
    EXPECT_FALSE(error.isEmpty());
    QImage one(2, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    ASSERT_TRUE(EncodePicture(one, RasterFormat::Bmp, bytes, error));
    EXPECT_EQ(QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP")
                  .convertToFormat(QImage::Format_RGB32),
              one);
}

} // namespace
} // namespace tavrix::test
