/*
 * Raises the software interrupts a DOS program would raise, INT 21h and INT 2Fh, and checks the
 * registers, machine memory and host files that result. The fixture gives each test a fresh
 * machine and scratch directory; its helpers place data in one segment, load the registers, raise
 * the interrupt and hand back the changed registers. Path names go to offset 0 and transfers to
 * 100h unless a test says otherwise, so a later call overwrites what an earlier one left there.
 * Tests in which the process ends run their body in a child process and judge it by its exit code.
 */
#include "machine/dos/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/headless/headless_host.h"
#include "machine/dos/host_names.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "runtime/runtime.h"

namespace {

constexpr uint16_t kDataSegment = 0x3000;
constexpr uint16_t kCarry = pc::Registers::kCarryFlag;

// A machine, a scratch directory on the host, and INT 21h calls with their data in the
// machine's memory at 3000:0000.
class DosTest : public testing::Test {
 protected:
  DosTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dos_test_XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it needs the string's own writable buffer.
    directory_ = mkdtemp(pattern.data());
  }
  ~DosTest() override { std::filesystem::remove_all(directory_); }

  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }

  void WriteHostFile(const std::string& name, const std::string& contents) const {
    std::ofstream(PathOf(name), std::ios::binary) << contents;
  }
  std::string HostFileContents(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
  }

  // The offset is cut to 16 bits for each byte, so data that starts near the end of the segment
  // goes on at offset 0, just as GetBytes reads it back.
  void PutBytes(uint16_t offset, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      pc::Poke8({kDataSegment, static_cast<uint16_t>(offset + i)}, static_cast<uint8_t>(bytes[i]));
    }
  }
  std::string GetBytes(uint16_t offset, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
      bytes.push_back(
          static_cast<char>(pc::Peek8({kDataSegment, static_cast<uint16_t>(offset + i)})));
    }
    return bytes;
  }

  // AH and DS are set here whatever the caller put in them. The registers come by value, so a test
  // can send the same request again after a call has changed its copy.
  pc::Registers Dos(uint8_t function, pc::Registers regs = {}) {
    regs.set_ah(function);
    regs.ds = kDataSegment;
    pc::Intr(0x21, regs);
    return regs;
  }
  pc::Registers WithPath(const std::string& path, uint8_t function, uint8_t al = 0) {
    PutBytes(0, path + '\0');
    pc::Registers regs;
    regs.set_al(al);
    regs.dx = 0;
    return Dos(function, regs);
  }
  pc::Registers OpenForReading(const std::string& path) { return WithPath(path, 0x3D, 0); }
  // A failed call is reported but does not stop the test: the value handed back is then the DOS
  // error code, not a handle.
  uint16_t Handle(const pc::Registers& answer) {
    EXPECT_FALSE(answer.carry()) << "error " << answer.ax;
    return answer.ax;
  }
  pc::Registers Read(uint16_t handle, uint16_t count, uint16_t into = 0x100) {
    pc::Registers regs;
    regs.bx = handle;
    regs.cx = count;
    regs.dx = into;
    return Dos(0x3F, regs);
  }
  // The bytes go to 100h, which is also where Read puts its data by default. An empty string gives
  // a count of 0, which DOS takes as an order to end the file at the current position.
  pc::Registers Write(uint16_t handle, const std::string& bytes) {
    PutBytes(0x100, bytes);
    pc::Registers regs;
    regs.bx = handle;
    regs.cx = static_cast<uint16_t>(bytes.size());
    regs.dx = 0x100;
    return Dos(0x40, regs);
  }
  // The signed offset travels as two halves, the high one in CX and the low one in DX: -6 is
  // FFFFFFFAh, so CX is FFFFh and DX is FFFAh.
  pc::Registers Seek(uint16_t handle, uint8_t origin, int32_t offset) {
    pc::Registers regs;
    regs.bx = handle;
    regs.set_al(origin);
    regs.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
    regs.dx = static_cast<uint16_t>(offset);
    return Dos(0x42, regs);
  }
  pc::Registers Close(uint16_t handle) {
    pc::Registers regs;
    regs.bx = handle;
    return Dos(0x3E, regs);
  }

  // The pc:: calls name no machine; they work on the one this host holds, so it has to live as
  // long as the test.
  host::HeadlessHost host_;
  std::string directory_;
};

// Several host errors share one DOS code: EACCES, EPERM and EISDIR all become 5, and EIO and
// EOVERFLOW both become 1Fh.
TEST(DosErrorCodes, MapHostErrorsToTheCodesDosGives) {
  const struct {
    int host_errno;
    uint16_t dos_code;
  } cases[] = {
      {ENOENT, 2},    {ENOTDIR, 3}, {EMFILE, 4},       {ENFILE, 4}, {EACCES, 5},
      {EPERM, 5},     {EISDIR, 5},  {EBADF, 6},        {ENOMEM, 8}, {EROFS, 0x13},
      {EEXIST, 0x50}, {EIO, 0x1F},  {EOVERFLOW, 0x1F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc::Dos::ErrorCodeForErrno(c.host_errno), c.dos_code) << strerror(c.host_errno);
  }
}

// A missing last step gives 2, while an earlier step that is missing or is no directory gives 3.
// Character devices are refused with 5 although the host itself could open them; pipes, in the
// tests further down, do open.
TEST_F(DosTest, OpenFailsWithTheDosErrorOfTheHostPath) {
  WriteHostFile("plain.txt", "x");
  mkdir(PathOf("folder").c_str(), 0755);
  const struct {
    const char* name;
    std::string path;
    uint16_t error;
  } cases[] = {
      {"missing file", PathOf("missing.txt"), 2},
      {"missing directory", PathOf("nowhere/missing.txt"), 3},
      {"a file taken for a directory", PathOf("plain.txt/x"), 3},
      {"a directory", PathOf("folder"), 5},
      {"a device that never ends", "/dev/zero", 5},
      {"an empty device", "/dev/null", 5},
  };
  for (const auto& c : cases) {
    const pc::Registers answer = OpenForReading(c.path);
    EXPECT_EQ(answer.flags & kCarry, kCarry) << c.name;
    EXPECT_EQ(answer.ax, c.error) << c.name;
  }
}

// The file exists, so the refusal can come only from the mode in AL: 0, 1 and 2 stand for reading,
// writing and both, and 3 for nothing.
TEST_F(DosTest, OpenRefusesAnUnknownAccessMode) {
  WriteHostFile("plain.txt", "x");
  const pc::Registers answer = WithPath(PathOf("plain.txt"), 0x3D, 3);
  EXPECT_TRUE(answer.carry());
  EXPECT_EQ(answer.ax, 0x0C);
}

TEST_F(DosTest, ReadsAFileIntoMachineMemoryUntilItsEnd) {
  WriteHostFile("text.txt", "Hello, DOS");
  const uint16_t handle = Handle(OpenForReading(PathOf("text.txt")));
  // Handles 0 to 4 are the standard ones every DOS program starts with, so files begin at 5.
  EXPECT_GE(handle, 5);

  pc::Registers answer = Read(handle, 6);
  EXPECT_FALSE(answer.carry());
  EXPECT_EQ(answer.ax, 6);
  EXPECT_EQ(GetBytes(0x100, 6), "Hello,");

  // Six of the ten bytes are gone, so a request for 100 gives the remaining 4. A short count is no
  // error, and a count of 0 is how the end shows.
  answer = Read(handle, 100, 0x200);
  EXPECT_EQ(answer.ax, 4);
  EXPECT_EQ(GetBytes(0x200, 4), " DOS");

  EXPECT_EQ(Read(handle, 100).ax, 0) << "at the end";
  EXPECT_FALSE(Close(handle).carry());
}

// A buffer that runs past the end of its segment goes on at the segment's start, as the CPU's
// offsets wrap.
TEST_F(DosTest, ReadIntoABufferAtTheSegmentsEndWraps) {
  WriteHostFile("text.txt", "Hello, DOS");
  const uint16_t handle = Handle(OpenForReading(PathOf("text.txt")));
  // Four bytes fit at FFFCh to FFFFh and two go to offset 0. That place held the file's name from
  // the open, so finding "o," there shows that the read itself wrote it.
  EXPECT_EQ(Read(handle, 6, 0xFFFC).ax, 6);
  EXPECT_EQ(GetBytes(0xFFFC, 4), "Hell");
  EXPECT_EQ(GetBytes(0, 2), "o,");
  EXPECT_FALSE(Close(handle).carry());
}

// A pipe opens by its host name, as a shell hands over `<(command)`.
std::string PipeName(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

TEST_F(DosTest, ReadsAPipeUntilItsWriterCloses) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "piped", 5), 5);
  // With the last writer gone, the second read below finds the end instead of waiting for more.
  close(ends[1]);
  const uint16_t handle = Handle(OpenForReading(PipeName(ends[0])));
  // This end may close only after the open, because the /proc name refers to it. The open made a
  // descriptor of its own, which keeps the pipe readable.
  close(ends[0]);
  EXPECT_EQ(Read(handle, 100).ax, 5);
  EXPECT_EQ(GetBytes(0x100, 5), "piped");
  EXPECT_EQ(Read(handle, 100).ax, 0) << "at the end";
  Close(handle);
}

// A named pipe whose writer comes a little later: the first read waits for the writer's bytes
// rather than finding the end.
TEST_F(DosTest, ANamedPipeReadsWhatItsLateWriterGives) {
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  std::thread writer([this] {
    // The delay lets the open below come first, so that it meets a pipe without a writer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ofstream(PathOf("fifo"), std::ios::binary) << "late";
  });
  const uint16_t handle = Handle(OpenForReading(PathOf("fifo")));
  EXPECT_EQ(Read(handle, 100).ax, 4);
  EXPECT_EQ(GetBytes(0x100, 4), "late");
  // Joining first makes sure the writer has closed the pipe, so the last read meets its end.
  writer.join();
  EXPECT_EQ(Read(handle, 100).ax, 0) << "at the end";
  Close(handle);
}

TEST_F(DosTest, ReadingWrapsAtTheEndOfTheSegment) {
  WriteHostFile("text.txt", "abcd");
  const uint16_t handle = Handle(OpenForReading(PathOf("text.txt")));
  Read(handle, 4, 0xFFFE);
  EXPECT_EQ(GetBytes(0xFFFE, 2), "ab");
  EXPECT_EQ(GetBytes(0x0000, 2), "cd");
}

TEST_F(DosTest, ClosedOrUnknownHandlesAreInvalid) {
  WriteHostFile("text.txt", "x");
  const uint16_t handle = Handle(OpenForReading(PathOf("text.txt")));
  Close(handle);
  // The cases are a handle just closed, the last entry of the 20-entry table, the first number
  // past it, and the largest value BX can hold.
  for (uint16_t bad : {handle, uint16_t{19}, uint16_t{20}, uint16_t{0xFFFF}}) {
    for (const pc::Registers& answer : {Close(bad), Read(bad, 1), Write(bad, "x")}) {
      EXPECT_TRUE(answer.carry()) << bad;
      EXPECT_EQ(answer.ax, 6) << bad;
    }
  }
}

TEST_F(DosTest, CreatesWritesSeeksAndCutsOffFiles) {
  const uint16_t handle = Handle(WithPath(PathOf("new.txt"), 0x3C));
  EXPECT_EQ(Write(handle, "hello world").ax, 11);

  // Reading back "ello" from position 1 shows that a created file can also be read and that reads
  // and writes share one position.
  pc::Registers answer = Seek(handle, 0, 1);
  EXPECT_EQ(answer.dx, 0);
  EXPECT_EQ(answer.ax, 1);
  EXPECT_EQ(Read(handle, 4).ax, 4);
  EXPECT_EQ(GetBytes(0x100, 4), "ello");

  // Origin 2 counts from the end: 11 bytes less 6 is position 5, just behind "hello", which is
  // where the empty write then cuts.
  answer = Seek(handle, 2, -6);
  EXPECT_FALSE(answer.carry());
  EXPECT_EQ(answer.ax, 5);
  Write(handle, "");  // no bytes: the file ends here
  Close(handle);
  EXPECT_EQ(HostFileContents("new.txt"), "hello");
}

TEST_F(DosTest, SeekReportsPositionsBeyond64KInDxAx) {
  const uint16_t handle = Handle(WithPath(PathOf("new.txt"), 0x3C));
  // The file is still empty, so this also shows that a seek may go past the end. The position
  // 12345h comes back as 1 in DX and 2345h in AX.
  const pc::Registers answer = Seek(handle, 0, 0x12345);
  EXPECT_EQ(answer.dx, 0x0001);
  EXPECT_EQ(answer.ax, 0x2345);
  EXPECT_TRUE(Seek(handle, 3, 0).carry());
}

TEST_F(DosTest, CreateFailsWhereTheDirectoryIsMissing) {
  const pc::Registers answer = WithPath(PathOf("nowhere/new.txt"), 0x3C);
  EXPECT_TRUE(answer.carry());
  EXPECT_EQ(answer.ax, 3);
}

TEST_F(DosTest, HandlesRunOutAfterTheProcessTable) {
  WriteHostFile("text.txt", "x");
  // Fifteen opens take handles 5 to 19, which together with the five standard ones fill the table
  // of 20. The next open fails with 4, too many open files.
  for (int i = 5; i < 20; ++i) Handle(OpenForReading(PathOf("text.txt")));
  const pc::Registers answer = OpenForReading(PathOf("text.txt"));
  EXPECT_TRUE(answer.carry());
  EXPECT_EQ(answer.ax, 4);
  Close(7);
  EXPECT_EQ(Handle(OpenForReading(PathOf("text.txt"))), 7) << "the lowest free handle";
}

TEST_F(DosTest, StandardOutputTakesTheBytesOfHandleOne) {
  testing::internal::CaptureStdout();
  // The bytes pass through unchanged: the carriage return stays and the escape sequence is not
  // acted on. The count is 7 for "usage" and its line end plus 4 for the sequence, 11 in all.
  const pc::Registers answer = Write(1, "usage\r\n\x1B[0m");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage\r\n\x1B[0m");
  EXPECT_FALSE(answer.carry());
  EXPECT_EQ(answer.ax, 11);
}

// Installs `handler` as INT `number` with 25h and gives back the vector it replaced, read with
// 35h: how a program hooks an interrupt.
pc::FarPointer Hook(uint8_t number, pc::FarPointer handler) {
  pc::Registers get;
  get.set_ah(0x35);
  get.set_al(number);
  // The old vector has to be read before the new one is set, or the caller would have nothing to
  // chain to. 35h answers in ES:BX, while 25h takes its pointer in DS:DX.
  pc::Intr(0x21, get);
  pc::Registers set;
  set.set_ah(0x25);
  set.set_al(number);
  set.ds = handler.segment;
  set.dx = handler.offset;
  pc::Intr(0x21, set);
  return {get.es, get.bx};
}

TEST_F(DosTest, HandlersHookedWithSetAndGetVectorChain) {
  std::string calls;
  const pc::FarPointer first =
      pc::RegisterInterruptHandler("first", [&](pc::Registers&) { calls += "first "; });
  // The second handler captures this by reference because its value is known only once Hook has
  // installed that handler, after the lambda is made.
  pc::FarPointer before_second;
  const pc::FarPointer second = pc::RegisterInterruptHandler("second", [&](pc::Registers& r) {
    calls += "second ";
    pc::CallInterruptHandler(before_second, r);
  });
  Hook(0x60, first);
  before_second = Hook(0x60, second);
  EXPECT_EQ(before_second, first);
  EXPECT_EQ(host_.machine().interrupts().Vector(0x60), second);

  pc::Registers regs;
  pc::Intr(0x60, regs);
  EXPECT_EQ(calls, "second first ");
}

TEST_F(DosTest, UnknownFunctionsFailAsInvalidAndAreNoted) {
  const pc::Registers answer = Dos(0x5B);
  EXPECT_TRUE(answer.carry());
  EXPECT_EQ(answer.ax, 1);
  // An ASSERT, since the next line indexes the first warning and must not run on an empty list.
  ASSERT_EQ(host_.machine().log().warnings().size(), 1u);
  EXPECT_EQ(host_.machine().log().warnings()[0], "INT 21h function 5Bh is not supported");
}

TEST_F(DosTest, ReportsDriveCAndTheHostsCurrentDirectory) {
  EXPECT_EQ(Dos(0x19).al(), 2);

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Function 47h counts drives from 1, with 0 for the current one, so 0 and 3 both mean C.
  // Function 19h above counts from 0, which makes C its 2.
  for (uint8_t drive : {0, 3}) {
    pc::Registers regs;
    regs.set_dl(drive);
    regs.si = 0x400;
    // The filler makes sure that the closing zero found below was written by the call and was not
    // there before.
    PutBytes(0x400, std::string(256, '#'));
    const pc::Registers answer = Dos(0x47, regs);
    EXPECT_FALSE(answer.carry());
    // DOS leaves out the leading separator, so a directory "/a/b" of 4 characters comes back as
    // "a/b" and a zero, again 4 bytes.
    EXPECT_EQ(GetBytes(0x400, std::strlen(cwd)), std::string(cwd + 1) + '\0');
  }
  pc::Registers other_drive;
  other_drive.set_dl(1);
  const pc::Registers answer = Dos(0x47, other_drive);
  EXPECT_TRUE(answer.carry());
  EXPECT_EQ(answer.ax, 0x0F);
}

TEST_F(DosTest, HostNamesMeetTheMachineInCodePage437) {
  WriteHostFile("café.txt", "bonjour");
  const uint16_t handle = Handle(OpenForReading(PathOf("caf\x82.txt")));
  EXPECT_EQ(Read(handle, 16).ax, 7);
  Close(handle);
  Close(Handle(WithPath(PathOf("na\x8Bve.txt"), 0x3C)));
  EXPECT_TRUE(std::filesystem::exists(PathOf("naïve.txt")));

  std::filesystem::create_directory(PathOf("niño"));
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(PathOf("niño"));
  pc::Registers regs;
  regs.si = 0x400;
  const pc::Registers answer = Dos(0x47, regs);
  // The current directory belongs to the whole process, so it is put back before any check can
  // leave the test, and before the fixture removes the scratch directory.
  std::filesystem::current_path(saved);
  ASSERT_FALSE(answer.carry());
  // The scratch path depends on the host, so the expected text is made with the name mapping
  // itself; the last check then pins the one byte that matters, A4h for ñ.
  const std::string expected = pc::DosNameOfHostName(PathOf("niño")).substr(1);
  EXPECT_EQ(GetBytes(0x400, expected.size() + 1), expected + '\0');
  EXPECT_TRUE(expected.ends_with("/ni\xA4o"));
}

TEST_F(DosTest, AllocatesConventionalMemoryFirstFit) {
  pc::Registers request;
  request.bx = 0x100;
  const uint16_t first = Dos(0x48, request).ax;
  const uint16_t second = Dos(0x48, request).ax;
  EXPECT_GE(first, 0x1000);
  EXPECT_GE(second, first + 0x100) << "blocks do not overlap";

  pc::Registers release;
  release.es = first;
  EXPECT_FALSE(Dos(0x49, release).carry());
  // First fit searches from the bottom, so the gap left by the first block is taken before the
  // free memory above the second.
  EXPECT_EQ(Dos(0x48, request).ax, first) << "the freed block is used again";

  // One paragraph into a block is not the block's start, so DOS answers 9, an invalid block
  // address.
  release.es = first + 1;
  const pc::Registers not_a_block = Dos(0x49, release);
  EXPECT_TRUE(not_a_block.carry());
  EXPECT_EQ(not_a_block.ax, 9);

  request.bx = 0xFFFF;
  const pc::Registers too_big = Dos(0x48, request);
  EXPECT_TRUE(too_big.carry());
  EXPECT_EQ(too_big.ax, 8);
  // A refused request reports the largest free block in BX. Taking it leaves nothing only because
  // both earlier blocks are held again; a gap between them would still satisfy the request for one
  // paragraph below.
  request.bx = too_big.bx;
  EXPECT_FALSE(Dos(0x48, request).carry()) << "the largest block reported fits";
  request.bx = 1;
  EXPECT_TRUE(Dos(0x48, request).carry()) << "and nothing more";
}

TEST(DosMultiplex, WindowsCheckFollowsWhatTheHostCanShow) {
  for (bool shows_glyphs : {true, false}) {
    host::HeadlessHost host(host::HeadlessHost::Options{.shows_redefined_glyphs = shows_glyphs});
    pc::Registers regs;
    regs.ax = 0x1600;
    pc::Intr(0x2F, regs);
    // AL of 00h or 80h means that no Windows is running. A host that can show redefined glyphs
    // gets that answer, and one that cannot gets an answer that counts as Windows.
    const bool plain_dos = regs.al() == 0x00 || regs.al() == 0x80;
    EXPECT_EQ(plain_dos, shows_glyphs) << "AL " << int{regs.al()};
  }
}

// A multiplex call that nobody serves comes back with its registers as they were, so an unchanged
// AX is itself the answer.
TEST(DosMultiplex, OtherFunctionsAnswerNotInstalled) {
  host::HeadlessHost host;
  pc::Registers regs;
  regs.ax = 0x4300;
  pc::Intr(0x2F, regs);
  EXPECT_EQ(regs.ax, 0x4300);
}

TEST(DosMultiplex, ReleasingTheTimeSliceWaitsForInputWithoutDeadline) {
  host::HeadlessHost host;
  bool input_given = false;
  // The headless host runs a queued action when the program waits for input, so the flag turning
  // true shows that the call did wait.
  host.QueueAction([&] { input_given = true; });
  pc::Registers regs;
  regs.ax = 0x1680;
  pc::Intr(0x2F, regs);
  EXPECT_TRUE(input_given);
  EXPECT_EQ(regs.al(), 0x00) << "supported";
  // With nothing left to give, the wait would block for good.
  EXPECT_THROW(pc::Intr(0x2F, regs = {.ax = 0x1680}), host::ScriptExhausted);
}

// A termination request that comes while a read waits on a pipe that has nothing yet ends the
// process through the run-time, as it does in any other wait.
TEST_F(DosTest, TerminationRequestEndsAReadThatWaitsOnAPipe) {
  // The child keeps the pipe's writing end open and empty, so the read can find neither bytes nor
  // an end, and only the signal can finish it. Each plain way out uses code 1, which cannot pass
  // for the expected code.
  EXPECT_EXIT(
      {
        pc::InstallProcessEndHandlers();
        int ends[2];
        if (pipe(ends) != 0) _exit(1);
        const uint16_t handle = Handle(OpenForReading(PipeName(ends[0])));
        raise(SIGTERM);  // held back until the program waits
        Read(handle, 100);
        _exit(1);
      },
      testing::ExitedWithCode(pc::kSignalExitBase + SIGTERM), "");
}

// Nobody ever opens the named pipe for writing: the program waits, and a termination request
// ends the wait. Should the open itself block, the watchdog ends the child with code 2.
TEST_F(DosTest, TerminationRequestEndsTheWaitOnANamedPipeNobodyWrites) {
  EXPECT_EXIT(
      {
        pc::InstallProcessEndHandlers();
        if (mkfifo(PathOf("fifo").c_str(), 0600) != 0) _exit(1);
        std::thread([] {
          // The watchdog runs on a thread of its own, so it still fires if the main thread is
          // stuck in the open. Ten seconds is only an upper bound; a passing run ends well before.
          std::this_thread::sleep_for(std::chrono::seconds(10));
          _exit(2);
        }).detach();
        raise(SIGTERM);  // held back until the program waits
        const uint16_t handle = Handle(OpenForReading(PathOf("fifo")));
        Read(handle, 100);
        _exit(1);
      },
      testing::ExitedWithCode(pc::kSignalExitBase + SIGTERM), "");
}

// AH is 4Ch, end process, and AL is the exit code, 3. The host is built inside the statement so
// that it exists in the child that ends.
TEST(DosDeathTest, EndProcessHaltsThroughTheRunTimeWithItsCode) {
  EXPECT_EXIT(
      {
        host::HeadlessHost host;
        pc::Registers regs;
        regs.ax = 0x4C03;
        pc::Intr(0x21, regs);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
