#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/views/tgroup.h"

class TFrame;
class TScrollBar;

// Window flags (TWindow::Flags). The upper four bits are left to the program.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

// Window palettes (TWindow::Palette).
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// Window numbers: a window without one.
inline constexpr int wnNoNumber = 0;

// Options of StandardScrollBar: which edge, and whether the bar takes its keys after the
// focused view (ofPostProcess).
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

// The smallest size a window can be dragged to.
inline constexpr TPoint MinWinSize{16, 6};

// Colour palettes of the three standard window kinds, into the application palette.
extern const uint8_t CBlueWindow[];
extern const uint8_t CCyanWindow[];
extern const uint8_t CGrayWindow[];

// The longest title a window keeps.
inline constexpr std::size_t MaxTitleLength = 255;

// A movable, resizable, closable group with a frame, a title and a number.
class TWindow : public TGroup {
 public:
  // Makes the frame of a window over the window's extent; nullptr for a window without one.
  using FrameFactory = TFrame* (*)(const TRect& extent);

  TWindow(const TRect& bounds, std::string_view title, int number);
  ~TWindow() override;

  virtual void Close();
  virtual std::string GetTitle(int maxSize);
  virtual void InitFrame();  // Frame <- what the window's frame factory makes
  virtual void Zoom();
  // A scroll bar on the frame's bottom edge (between the corners' two cells) or right edge,
  // inserted into the window.
  TScrollBar* StandardScrollBar(uint16_t options);
  // Moves the window, and shrinks it within its size limits where need be, so that it lies
  // within an owner of `owner_size`, as a change of the owner's size would: for a window built
  // at fixed bounds that a small screen cannot hold.
  void FitInto(TPoint owner_size);

  // As the owner's size changes: a zoomed window fills the owner again, and a window that no
  // longer fits is moved, and if need be shrunk within its size limits, so that its frame and
  // its icons stay within the owner; so is the place a zoomed window goes back to. A window
  // shrunk so grows back towards its size, within the owner, as the owner grows again.
  void CalcBounds(TRect& bounds, TPoint delta) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;  // not owned: a subview, the window frees it as one
  std::string Title;

 protected:
  // A window whose frame `initFrame` makes. The constructor builds the frame, and a constructor
  // cannot reach an override of InitFrame: a window with a frame of its own names the factory
  // of that frame here instead.
  TWindow(const TRect& bounds, std::string_view title, int number, FrameFactory initFrame);
  // The factory of the framework's own frame, which the public constructors use.
  static TFrame* NewFrame(const TRect& extent);

 private:
  // The size a rectangle had before an owner too small for it cut it to `fitted`; `before` is
  // nil when no fit has cut it since its size was last chosen.
  struct SizeBeforeFit {
    std::optional<TPoint> before;
    TPoint fitted{};
    // Whether a rectangle now of `size` is the one the last fit cut.
    bool CutTo(TPoint size) const;
    // Moves `bounds` (now of `size`), and if need be shrinks it to no less than `min`, to lie
    // within an owner of size `max`, first growing it back towards the size it was cut from.
    void Fit(TRect& bounds, TPoint size, TPoint min, TPoint max);
  };

  void KeyboardDrag();

  FrameFactory init_frame_;
  SizeBeforeFit fit_;       // of the window's bounds
  SizeBeforeFit zoom_fit_;  // of ZoomRect
};
