// The program's start-up services on the machine: the keyboard handler of the system-error
// service and the framework's exit procedure.
#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "platform/services/event_manager.h"
#include "platform/services/platform_startup.h"
#include "platform/services/sys_error.h"
#include "runtime/runtime.h"

namespace {

class SysErrorTest : public ::testing::Test {
 protected:
  pc::FarPointer KeyboardVector() { return host_.machine().interrupts().Vector(0x09); }
  host::HeadlessHost host_;
};

TEST_F(SysErrorTest, TheHandlerGoesOnTheKeyboardVectorAndComesOffAgain) {
  const pc::FarPointer bios = KeyboardVector();
  InitSysError();
  EXPECT_TRUE(SysErrorActive());
  EXPECT_NE(KeyboardVector(), bios);
  DoneSysError();
  EXPECT_FALSE(SysErrorActive());
  EXPECT_EQ(KeyboardVector(), bios);
}

TEST_F(SysErrorTest, KeysStillReachTheBiosAndCtrlBreakIsNoted) {
  InitSysError();
  CtrlBreakHit = false;
  host_.QueueKey(kbF1);
  host_.QueueScanCodes({0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D});  // Ctrl+Pause
  host_.QueueKey(kbF2);
  pc::Registers idle;
  for (int i = 0; i < 3; ++i) {
    idle.ax = 0x1680;
    pc::Intr(0x2F, idle);
  }
  TEvent e;
  GetKeyEvent(e);
  EXPECT_EQ(e.KeyDown.KeyCode, kbF2);  // Ctrl+Break emptied the BIOS buffer before it
  EXPECT_TRUE(CtrlBreakHit);
  DoneSysError();
}

TEST_F(SysErrorTest, TheFrameworksExitProcedureTakesTheHandlerOffAtTheEndOfTheProcess) {
  const pc::FarPointer bios = KeyboardVector();
  InitPlatform();
  InitPlatform();  // chained once only
  InitSysError();
  pc::RunExitChain();
  EXPECT_FALSE(SysErrorActive());
  EXPECT_EQ(KeyboardVector(), bios);
  EXPECT_EQ(pc::ExitProc, nullptr);  // the chain went on to its end
}

}  // namespace
