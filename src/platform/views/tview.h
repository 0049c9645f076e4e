#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/commands.h"
#include "platform/base/tcommandset.h"
#include "platform/base/tdrawbuffer.h"
#include "platform/base/tevent.h"
#include "platform/base/tpalette.h"
#include "platform/base/tpoint.h"
#include "platform/base/trect.h"
#include "platform/views/view_constants.h"

class TGroup;

// The base of everything on the screen: a rectangle owned by a group, drawn through its owners'
// buffers and clipped to what the views in front of it leave exposed, and a receiver of events.
// Destroying a view removes it from its owner first.
class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry.
  TRect GetBounds() const;  // in the owner's coordinates
  TRect GetExtent() const;  // (0, 0) to Size
  TRect GetClipRect() const;
  virtual void CalcBounds(TRect& bounds, TPoint delta);  // new bounds after the owner grew by delta
  virtual void ChangeBounds(const TRect& bounds);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void SetBounds(const TRect& bounds);
  void Locate(TRect& bounds);  // bounds are kept within SizeLimits; redraws what changed
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;

  // Dragging by mouse (while the button is held) or by keyboard (arrows move, Shift and the
  // arrows grow, Enter ends, Esc puts the view back). `mode` holds dmDragMove / dmDragGrow and
  // the dmLimit bits; the view stays within `limits` and its size within min..max.
  void DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);

  // Drawing.
  virtual void Draw();
  void DrawView();
  bool Exposed();
  // Writes from a TDrawBuffer take no more cells than the buffer holds.
  void WriteBuf(int x, int y, int w, int h, const void* buffer);
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteLine(int x, int y, int w, int h, const void* buffer);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);

  // Colours: `color` is an index into this view's palette, mapped through the palettes of its
  // owners up to the application's. GetColor takes two indices (low and high byte).
  virtual TPalette GetPalette() const;
  uint8_t MapColor(uint8_t color) const;
  uint16_t GetColor(uint16_t color) const;

  // The cursor.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();
  void DrawCursor();
  // Puts the hardware cursor where this focused view wants it, or hides it; a group hands this
  // to its current view.
  virtual void ResetCursor();

  // State.
  virtual void SetState(uint16_t state, bool enable);
  bool GetState(uint16_t state) const { return (State & state) == state; }
  void Show();
  void Hide();
  void Select();
  bool Focus();
  void PutInFrontOf(TView* target);
  virtual void Awaken();
  virtual uint16_t GetHelpCtx();
  virtual bool Valid(uint16_t command);

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  bool EventAvail();
  void KeyEvent(TEvent& event);                   // waits for a key
  bool MouseEvent(TEvent& event, uint16_t mask);  // waits for an event in mask; false on mouse up

  // Modal execution.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  TView* TopView();

  // Data records: DataSize bytes copied by GetData and SetData.
  virtual uint16_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(void* rec);

  // Commands: the set of enabled commands is shared by all views; a change is broadcast as
  // cmCommandSetChanged when the program next idles.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);

  // The list of the owner.
  TView* NextView() const;  // nullptr at the end of the owner's list
  TView* Prev() const;      // circular
  TView* PrevView() const;  // nullptr at the front

  TGroup* Owner = nullptr;  // not owned: the group that owns this view, nil outside one
  TView* Next = nullptr;    // not owned: the next subview in the owner's ring
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  static TView* TheTopView;  // the view ExecView runs now; nullptr outside modal runs
  static TCommandSet CurCommandSet;
  static bool CommandSetChanged;
  static uint8_t ErrorAttr;  // what an unmapped colour index draws as

 protected:
  void DrawHide(TView* lastView);
  void DrawShow(TView* lastView);
  void DrawUnderView(bool doShadow, TView* lastView);
  void DrawUnderRect(const TRect& r, TView* lastView);
  TRect ShadowRect() const;

 private:
  void MoveGrow(TPoint origin, TPoint size, const TRect& limits, TPoint minSize, TPoint maxSize,
                uint8_t mode);
  void DragByMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                   TPoint maxSize);
  void DragByKeyboard(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                      TPoint maxSize);
  bool CursorShowsAt(TPoint& where) const;
};

// Sends `receiver` an event of class `what` with `command` and `infoPtr`; returns the InfoPtr
// the receiver left in the event if it handled it (cleared it), else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
