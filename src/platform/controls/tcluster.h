#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/views/tview.h"

// A list of item titles as a cluster is built from: NewSItem("~O~ne", NewSItem("~T~wo")).
struct TSItem {
  std::string Value;
  TSItem* Next = nullptr;  // owned: the rest of the list; the cluster that takes it frees it
};
TSItem* NewSItem(std::string_view str, TSItem* next = nullptr);

// Cluster colours, into the owner's palette: normal text, selected text, normal hot letter,
// selected hot letter, disabled item.
extern const uint8_t CCluster[];

// Items in columns (filled top to bottom, as many rows as the view is high), each with a box
// and a title. Value holds the state of the items; Sel is the item the cursor is on. Space or a
// click presses an item, the arrows move the cursor, Alt with an item's hot letter (or the
// letter alone in the post-process phase or while focused) moves there and presses it.
// Its data record is the 16-bit Value.
class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, TSItem* strings);  // takes the list and frees it

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  // Draws every item as `icon` with the item's mark (a character of `marker` chosen by
  // MultiMark) on the icon's third character.
  void DrawMultiBox(std::string_view icon, std::string_view marks);
  // The same with two marks: blank for an unmarked item, `marker` for a marked one.
  void DrawBox(std::string_view icon, char marker);

  virtual bool Mark(int item);
  virtual uint8_t MultiMark(int item);
  virtual void MovedTo(int item);
  virtual void Press(int item);
  bool ButtonState(int item) const;
  void SetButtonState(uint32_t mask, bool enable);

  uint32_t Value = 0;
  int Sel = 0;
  uint32_t EnableMask = 0xFFFFFFFF;
  std::vector<std::string> Strings;

 protected:
  int Column(int item) const;
  int Row(int item) const;
  int FindSel(TPoint local) const;

 private:
  int Count() const { return static_cast<int>(Strings.size()); }
  void MoveSel(int item);
  int NextEnabled(int from, int step) const;
  void TrackMouse(TEvent& event);
  bool HandleKey(TEvent& event);
};
