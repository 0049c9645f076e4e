/*
 * Edits a single line of text in Data, with CurPos, FirstPos, SelStart and SelEnd as byte
 * positions into it. Position p is drawn at column p - FirstPos + 1, since the first column is
 * kept for the left scroll arrow. HandleKey saves a Snapshot, applies the key, and lets CheckValid
 * restore the old state if the result is too long or the validator refuses it. It then clamps the
 * cursor, updates the selection and scrolls, in that order. SelStart >= SelEnd means nothing is
 * selected.
 */
#include "platform/controls/tinputline.h"

#include <algorithm>
#include <cstring>

#include "platform/services/hot_keys.h"
#include "platform/views/tgroup.h"

const uint8_t CInputLine[] = {4, 19, 19, 20, 21};

namespace {

constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';
constexpr uint8_t kCtrlY = 0x19;

bool IsMovement(uint16_t key) {
  return key == kbLeft || key == kbRight || key == kbHome || key == kbEnd;
}

}  // namespace

// MaxLen is held to 0 to 255 because the data record stores the length in one byte. The validator
// becomes owned by the line.
TInputLine::TInputLine(const TRect& bounds, int maxLen, TValidator* validator)
    : TView(bounds), MaxLen(std::clamp(maxLen, 0, 255)), Validator(validator) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
}

// Leaving the owner moves the focus, and its broadcast lets a history icon record the text:
// that has to happen while the text still exists.
TInputLine::~TInputLine() {
  if (Owner != nullptr) Owner->Delete(this);
}

TPalette TInputLine::GetPalette() const {
  return TPalette(CInputLine);
}

void TInputLine::SetValidator(TValidator* validator) {
  Validator.reset(validator);
}

uint16_t TInputLine::DataSize() {
  // One length byte, then room for MaxLen characters whatever the current text.
  return static_cast<uint16_t>(MaxLen + 1);
}

void TInputLine::GetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  // Clears the unused tail, so equal texts give equal records. The copy below needs Data to be no
  // longer than MaxLen, so code that sets Data directly must keep to that limit.
  std::memset(bytes, 0, DataSize());
  bytes[0] = static_cast<uint8_t>(Length());
  std::memcpy(bytes + 1, Data.data(), Data.size());
}

void TInputLine::SetData(void* rec) {
  const auto* bytes = static_cast<const uint8_t*>(rec);
  int length = std::min<int>(bytes[0], MaxLen);
  Data.assign(reinterpret_cast<const char*>(bytes + 1), static_cast<std::size_t>(length));
  SelectAll(true);
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // The text has Size.x - 2 cells. In a view 10 wide, 8 characters fit (8 + 2 is not above 10) and
  // 9 can scroll.
  if (delta > 0) return Length() - FirstPos + 2 > Size.x;
  return false;
}

void TInputLine::Draw() {
  bool focused = (State & sfFocused) != 0;
  uint8_t color = static_cast<uint8_t>(GetColor(focused ? 2 : 1));
  uint8_t arrows = static_cast<uint8_t>(GetColor(4));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.x);
  if (FirstPos < Length()) {
    b.MoveStr(1, std::string_view(Data).substr(FirstPos, std::max(0, Size.x - 2)), color);
  }
  if (CanScroll(1)) b.MoveChar(Size.x - 1, kRightArrow, arrows, 1);
  if (focused) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, arrows, 1);
    // The selection is cut to the visible cells: FirstPos 3, selection 2 to 6 and width 10 give
    // left 0 and right 3, so columns 1 to 3. Character 0 makes MoveChar change only the colour and
    // keep the text.
    int left = std::max(0, SelStart - FirstPos);
    int right = std::min(Size.x - 2, SelEnd - FirstPos);
    if (left < right) b.MoveChar(left + 1, 0, static_cast<uint8_t>(GetColor(3)), right - left);
  }
  WriteLine(0, 0, Size.x, Size.y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  CurPos = Length();
  SelEnd = enable ? CurPos : 0;
  // Scrolls just far enough to show the end: 20 characters in a view 10 wide give 12, which puts
  // the cursor in column 9, the last one.
  FirstPos = std::max(0, CurPos - Size.x + 2);
  DrawView();
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Gaining the selection marks the whole text, so the first character typed replaces it; losing
  // it removes the mark.
  if (state == sfSelected || (state == sfActive && (State & sfSelected) != 0)) {
    SelectAll(enable);
  } else if (state == sfFocused) {
    DrawView();
  }
}

bool TInputLine::Valid(uint16_t command) {
  if (Validator == nullptr) return true;
  // cmValid asks whether the validator itself is usable and does not look at the text.
  if (command == cmValid) return Validator->Status == vsOk;
  if (command != cmCancel && !Validator->Validate(Data)) {
    // Brings the user back to the line whose text was refused. cmCancel skips the check, so a
    // dialog can be left with bad text.
    Select();
    return false;
  }
  return true;
}

TInputLine::Snapshot TInputLine::Save() const {
  return {Data, CurPos, FirstPos, SelStart, SelEnd};
}

void TInputLine::Restore(const Snapshot& s) {
  Data = s.data;
  CurPos = s.curPos;
  FirstPos = s.firstPos;
  SelStart = s.selStart;
  SelEnd = s.selEnd;
}

int TInputLine::MousePos(const TEvent& event) const {
  TPoint local = MakeLocal(event.Mouse.Where);
  // Column 0 counts as column 1, so a click on the left arrow cell gives FirstPos and not the
  // position before it.
  int pos = std::max(local.x, 1) + FirstPos - 1;
  return std::clamp(pos, 0, Length());
}

int TInputLine::MouseDelta(const TEvent& event) const {
  TPoint local = MakeLocal(event.Mouse.Where);
  if (local.x <= 0) return -1;
  if (local.x >= Size.x - 1) return 1;
  return 0;
}

void TInputLine::AdjustSelectBlock(int anchor) {
  SelStart = std::min(CurPos, anchor);
  SelEnd = std::max(CurPos, anchor);
}

void TInputLine::DeleteSelect() {
  if (SelStart >= SelEnd) return;
  Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
  CurPos = SelStart;
  SelStart = SelEnd = 0;
}

// The cursor's cell in view, and no more of the text scrolled out on the left than it takes to
// show its end: a text cut shorter (a long selection typed over, say) shows from further left.
void TInputLine::KeepCursorVisible() {
  CurPos = std::clamp(CurPos, 0, Length());
  // The upper limits come first and the floor of 0 last, because a short text makes them negative:
  // 5 characters in a view 10 wide give 5 - 10 + 2 = -3, which must end as 0.
  FirstPos = std::min({FirstPos, CurPos, Length() - Size.x + 2});
  FirstPos = std::max({FirstPos, CurPos - Size.x + 2, 0});
}

bool TInputLine::CheckValid(const Snapshot& before) {
  if (Length() > MaxLen || (Validator != nullptr && !Validator->IsValidInput(Data, false))) {
    // The positions go back together with the text, since they index into it.
    Restore(before);
    return false;
  }
  return true;
}

void TInputLine::InsertChar(char c) {
  DeleteSelect();
  bool overwrite = (State & sfCursorIns) != 0;
  // At the end of the text there is nothing to overwrite, so the character is added in either
  // mode.
  if (overwrite && CurPos < Length()) {
    Data[static_cast<std::size_t>(CurPos)] = c;
  } else {
    Data.insert(Data.begin() + CurPos, c);
  }
  ++CurPos;
}

void TInputLine::TrackMouse(TEvent& event) {
  int delta = MouseDelta(event);
  // A press on an edge that can scroll keeps scrolling until the release and leaves the cursor and
  // selection alone.
  if (delta != 0 && CanScroll(delta)) {
    do {
      if (CanScroll(delta)) {
        FirstPos += delta;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto));
    return;
  }
  if (event.Mouse.Double) {
    SelectAll(true);
    return;
  }
  int anchor = MousePos(event);
  do {
    // Only the timed repeat events scroll during a drag, so the speed does not depend on how much
    // the mouse moves.
    if (event.What == evMouseAuto) {
      int d = MouseDelta(event);
      if (CanScroll(d)) FirstPos += d;
    }
    CurPos = MousePos(event);
    AdjustSelectBlock(anchor);
    DrawView();
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

bool TInputLine::HandleKey(const TEvent& event) {
  Snapshot before = Save();
  uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
  bool extend = IsMovement(key) && (event.KeyDown.ShiftState & kbShift) != 0;
  // The end that stays put while Shift extends the block is the one opposite the cursor. With 2 to
  // 6 selected and the cursor at 6 the anchor is 2, so Shift+Left leaves 2 to 5.
  int anchor = SelStart < SelEnd ? (CurPos == SelStart ? SelEnd : SelStart) : CurPos;
  switch (key) {
    case kbLeft:
      --CurPos;
      break;
    case kbRight:
      ++CurPos;
      break;
    case kbHome:
      CurPos = 0;
      break;
    case kbEnd:
      CurPos = Length();
      break;
    case kbBack:
      if (SelStart < SelEnd) {
        DeleteSelect();
      } else if (CurPos > 0) {
        Data.erase(static_cast<std::size_t>(--CurPos), 1);
      }
      CheckValid(before);
      break;
    case kbDel:
      if (SelStart < SelEnd) {
        DeleteSelect();
      } else if (CurPos < Length()) {
        Data.erase(static_cast<std::size_t>(CurPos), 1);
      }
      CheckValid(before);
      break;
    case kbIns:
      SetState(sfCursorIns, (State & sfCursorIns) == 0);
      break;
    default: {
      uint8_t c = event.KeyDown.CharCode();
      if (c == kCtrlY) {
        Data.clear();
        CurPos = 0;
      } else if (c >= ' ' && key == event.KeyDown.KeyCode) {
        InsertChar(static_cast<char>(c));
        CheckValid(before);
      } else {
        // Returned unhandled, so the event stays alive for other views: Down, for one, reaches a
        // history icon this way. Control letters that CtrlToArrow turned into another key end up
        // in this branch too.
        return false;
      }
      SelStart = SelEnd = 0;
    }
  }
  // Left at position 0 or Right at the end steps one too far; this has to be put right before the
  // selection is computed from CurPos.
  CurPos = std::clamp(CurPos, 0, Length());
  if (IsMovement(key)) {
    if (extend) {
      AdjustSelectBlock(anchor);
    } else {
      SelStart = SelEnd = 0;
    }
  }
  KeepCursorVisible();
  DrawView();
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Tested after the base class has run, since a click can select the line there and should then
  // place the cursor as well.
  if ((State & sfSelected) == 0) return;
  if (event.What == evMouseDown) {
    TrackMouse(event);
    ClearEvent(event);
  } else if (event.What == evKeyDown && HandleKey(event)) {
    ClearEvent(event);
  }
}
