#pragma once

#include <cstdint>

#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"

// The program: the group over the whole screen that holds the desktop, the menu bar and the
// status line, fetches events and runs dialogs.
//
// Constructing a program does not start it: the constructor of the most derived class runs the
// start-up services it wants (InitMemory, InitVideo, InitEvents, InitSysError, InitHistory, in
// the order it chooses) and then calls InitProgram(), which reaches its overrides of InitScreen,
// InitDesktop, InitStatusLine and InitMenuBar. Likewise its destructor calls DoneProgram() first
// and then the shut-down services.
class TProgram : public TGroup {
 public:
  TProgram();
  ~TProgram() override;

  // Sets Application, calls InitScreen, sizes the group to the screen, calls InitDesktop,
  // InitStatusLine and InitMenuBar and inserts the views they made.
  void InitProgram();
  // Destroys desktop, status line and menu bar; Application becomes nullptr. Runs once.
  void DoneProgram();

  virtual void InitScreen();
  virtual void InitDesktop();
  virtual void InitStatusLine();
  virtual void InitMenuBar();

  void GetEvent(TEvent& event) override;
  void PutEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  virtual void Idle();
  virtual void OutOfMemory();
  virtual void Run();
  virtual void SetScreenMode(uint16_t mode);

  // Runs `dialog` modally in the desktop: checked by ValidView, loaded from `data` when given,
  // and read back into it unless cancelled; destroyed afterwards. cmCancel when not valid.
  uint16_t ExecuteDialog(TView* dialog, void* data);
  // Inserts `window` into the desktop when it is valid; nullptr otherwise.
  TView* InsertWindow(TView* window);
  // `view` when it is usable; otherwise destroys it and gives nullptr (out of memory: calls
  // OutOfMemory first).
  TView* ValidView(TView* view);

  // Follows a change of the screen size: the program, the desktop and the background take the
  // new size; the windows keep their places as their grow modes say.
  void FollowScreenSize();

  static TEvent Pending;  // the single pending event; What is evNothing when there is none

 private:
  void WaitForEvent();
  bool started_ = false;
};

// The standard application palettes (161 entries).
extern const uint8_t CAppColor[];
extern const uint8_t CAppBlackWhite[];
extern const uint8_t CAppMonochrome[];
