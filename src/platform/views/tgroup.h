#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/views/tview.h"

// A view made of subviews. The subviews form a circular list in Z order: First() (that is
// Last->Next) is the frontmost, Last the backmost. A group routes events to its subviews, draws
// them (into its own buffer when ofBuffered is set), and can run one of them modally.
class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // The subview list.
  void Insert(TView* p);                       // in front of all others
  void InsertBefore(TView* p, TView* target);  // target nullptr: at the back
  void Delete(TView* p);                       // removes without destroying
  TView* First() const;
  TView* At(int index) const;                                       // 0 is the frontmost
  int IndexOf(TView* p) const;                                      // -1 when not a subview
  TView* FirstThat(const std::function<bool(TView*)>& test) const;  // front to back
  void ForEach(const std::function<void(TView*)>& action) const;    // front to back, safe to
                                                                    // delete the visited view
  void RemoveView(TView* p);                                        // unlinks without redrawing

  // Focus.
  void SetCurrent(TView* p, uint8_t mode);
  void ResetCurrent();
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);
  TView* FindNext(bool forwards) const;

  // Drawing.
  void Draw() override;
  void ResetCursor() override;
  void DrawSubViews(TView* p, TView* bottom);
  void Redraw();
  void Lock();
  void Unlock();

  // Events.
  void HandleEvent(TEvent& event) override;
  virtual void EventError(TEvent& event);

  // Modal execution.
  uint16_t ExecView(TView* p);  // runs p modally (inserting it first if it has no owner)
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  // The rest of the view's operations, over the subviews.
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t state, bool enable) override;
  bool Valid(uint16_t command) override;
  void Awaken() override;
  uint16_t GetHelpCtx() override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;

  TView* Last = nullptr;     // owned with the ring it closes: the group frees its subviews
  TView* Current = nullptr;  // not owned: one of the subviews, or nil
  uint8_t Phase = phFocused;
  std::vector<uint16_t> Buffer;  // the cells of a buffered group; empty when not buffered
  TRect Clip;                    // while drawing: the part being drawn, in the group's coordinates
  uint8_t LockFlag = 0;
  uint16_t EndState = 0;

 private:
  friend class TView;
  void FreeBuffer();
  void GetBuffer();
  void InsertView(TView* p, TView* target);
  void RouteFocused(TEvent& event);
  void RoutePositional(TEvent& event);
  void RouteToAll(TEvent& event);
  void DoHandleEvent(TView* p, TEvent& event);
};
