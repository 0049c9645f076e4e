#pragma once

#include "platform/base/trect.h"

class TView;

// While a view draws itself, what lies in front of it is worked out once for all its writes: a
// scope stands for one view's drawing, and scopes nest as views draw others.
class DrawScope {
 public:
  explicit DrawScope(const TView* view);
  ~DrawScope();
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

  // The uncovered levels (see UncoveredLevels) of a write by `view` within `r`, its own
  // coordinates: those of the view's whole extent while the view draws itself, else of `r`.
  static unsigned UncoveredFor(const TView* view, const TRect& r);

 private:
  static DrawScope* current_;
  const TView* view_;
  DrawScope* outer_;
  unsigned uncovered_ = 0;
  bool uncovered_known_ = false;
};
