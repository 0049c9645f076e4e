#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/controls/tvalidator.h"
#include "platform/views/tview.h"

// Input line colours, into the owner's palette: passive, active (focused), selected text,
// the scroll arrows.
extern const uint8_t CInputLine[];

// A one-row editor for a string of at most MaxLen characters that scrolls when the text is
// wider than the view. Keys: Left, Right, Home, End (with Shift they select), Backspace, Del,
// Ins (insert / overwrite), Ctrl+Y (clear), the WordStar control letters; typed characters
// replace the selection. The mouse places the cursor, drags a selection, double-clicks select
// all, and holding it on an arrow scrolls. Its data record is a length byte and MaxLen
// characters. A validator (owned) may refuse what is typed and refuses to let the dialog end
// while the text is not valid.
class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen, TValidator* validator = nullptr);
  ~TInputLine() override;

  uint16_t DataSize() override;
  void Draw() override;
  void GetData(void* rec) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SelectAll(bool enable);
  void SetData(void* rec) override;
  void SetState(uint16_t state, bool enable) override;
  void SetValidator(TValidator* validator);
  bool Valid(uint16_t command) override;

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;
  std::unique_ptr<TValidator> Validator;

 private:
  struct Snapshot {
    std::string data;
    int curPos, firstPos, selStart, selEnd;
  };
  Snapshot Save() const;
  void Restore(const Snapshot& s);
  int Length() const { return static_cast<int>(Data.size()); }
  bool CanScroll(int delta) const;
  int MousePos(const TEvent& event) const;
  int MouseDelta(const TEvent& event) const;
  void AdjustSelectBlock(int anchor);
  void DeleteSelect();
  void KeepCursorVisible();
  bool CheckValid(const Snapshot& before);
  void InsertChar(char c);
  void TrackMouse(TEvent& event);
  bool HandleKey(const TEvent& event);
};
