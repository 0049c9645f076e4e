/*
 * Checks that DosFiles gives a file opened read-only as decoded text while the UTF-8 setting is
 * on, and its plain bytes when it is off or the file is opened for writing too. Each test writes a
 * file into the fixture's own directory, opens it and reads the handle until a read gives nothing.
 * The setting outlives a fixture, so the destructor turns it off again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/headless_host.h"
#include "machine/dos/dos_files.h"
#include "machine/dos/utf8_text_reader.h"
#include "machine/dos/utf8_text_setting.h"

namespace {

class Utf8TextReadingTest : public testing::Test {
 protected:
  Utf8TextReadingTest() {
    // mkdtemp writes the directory's name over the X's, so it needs a string that can be changed.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "utf8_text_reading_test_XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    pc::SetUtf8TextReading(true);
  }
  ~Utf8TextReadingTest() override {
    pc::SetUtf8TextReading(false);
    std::filesystem::remove_all(directory_);
  }

  // What the files wait on before each read.
  host::HeadlessHost host_;

  std::string FileWith(const std::string& contents) const {
    const std::string path = directory_ + "/file.txt";
    // The unnamed stream closes at the end of this statement, so the contents are on file before
    // the path is opened.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // Everything the handle gives, read `chunk` bytes at a time; each read gives at most that.
  static std::string ReadAll(pc::DosFiles& files, uint16_t handle, size_t chunk) {
    std::string all;
    std::string buffer(chunk, '\0');
    while (true) {
      const pc::DosResult read =
          files.Read(handle, {reinterpret_cast<uint8_t*>(buffer.data()), chunk});
      EXPECT_TRUE(read.ok());
      EXPECT_LE(read.value, chunk);
      // A failed read has to end the loop as well, since EXPECT_TRUE does not stop it.
      if (!read.ok() || read.value == 0) return all;
      all.append(buffer, 0, read.value);
    }
  }

  std::string directory_;
};

// The two bytes C3 A9 become one cell, so the tab starts at column 4 and gives four spaces. With
// one byte a read, those spaces take four reads.
constexpr const char* kText = "caf\xC3\xA9\t|\n\xE2\x94\x80";
constexpr const char* kDecoded = "caf\x82    |\n\xC4";

TEST_F(Utf8TextReadingTest, AFileOpenedForReadingReadsAsTextInReadsOfAnySize) {
  const std::string path = FileWith(kText);
  for (const size_t chunk : {1, 3, 8192}) {
    pc::DosFiles files(host_);
    const pc::DosResult opened = files.Open(path, pc::DosFiles::kReadOnly);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(ReadAll(files, static_cast<uint16_t>(opened.value), chunk), kDecoded)
        << chunk << " bytes a read";
  }
}

TEST_F(Utf8TextReadingTest, FilesOpenedForWritingAndEveryFileWhileOffReadTheirBytes) {
  const std::string path = FileWith(kText);
  pc::DosFiles files(host_);
  const pc::DosResult both = files.Open(path, pc::DosFiles::kReadWrite);
  ASSERT_TRUE(both.ok());
  EXPECT_EQ(ReadAll(files, static_cast<uint16_t>(both.value), 64), kText);
  pc::SetUtf8TextReading(false);
  const pc::DosResult reading = files.Open(path, pc::DosFiles::kReadOnly);
  ASSERT_TRUE(reading.ok());
  EXPECT_EQ(ReadAll(files, static_cast<uint16_t>(reading.value), 64), kText);
}

TEST_F(Utf8TextReadingTest, ASeekDropsWhatWasDecodedAndNotRead) {
  pc::DosFiles files(host_);
  const pc::DosResult opened = files.Open(FileWith(kText), pc::DosFiles::kReadOnly);
  ASSERT_TRUE(opened.ok());
  const auto handle = static_cast<uint16_t>(opened.value);
  uint8_t first[2];
  ASSERT_TRUE(files.Read(handle, first).ok());
  // Two decoded bytes have been read by now. If the others were kept, the next read would go on
  // from "f" instead of starting over.
  ASSERT_EQ(files.Seek(handle, 0, 0).value, 0u);
  EXPECT_EQ(ReadAll(files, handle, 64), kDecoded);
}

}  // namespace
