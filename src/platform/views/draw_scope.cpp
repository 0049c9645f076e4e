/*
 * Links the scopes of nested drawing into a stack through outer_, so that a view's writes share
 * one result.
 */
#include "platform/views/draw_scope.h"

#include "platform/views/tview.h"
#include "platform/views/uncovered_levels.h"

DrawScope* DrawScope::current_ = nullptr;

DrawScope::DrawScope(const TView* view) : view_(view), outer_(current_) {
  current_ = this;
}

DrawScope::~DrawScope() {
  current_ = outer_;
}

unsigned DrawScope::UncoveredFor(const TView* view, const TRect& r) {
  for (DrawScope* scope = current_; scope != nullptr; scope = scope->outer_) {
    if (scope->view_ != view) continue;
    if (!scope->uncovered_known_) {
      // Covers the whole extent, not just r, because later writes reuse it.
      scope->uncovered_ = UncoveredLevels(*view, view->GetExtent());
      scope->uncovered_known_ = true;
    }
    return scope->uncovered_;
  }
  return UncoveredLevels(*view, r);
}
