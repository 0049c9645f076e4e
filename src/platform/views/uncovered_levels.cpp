#include "platform/views/uncovered_levels.h"

#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"

namespace {

constexpr int kTrackedLevels = 32;

bool Meets(TRect a, const TRect& b) {
  a.Intersect(b);
  return !a.Empty();
}

// Whether a view in front of `target` in `owner`, or its shadow, meets `r`.
bool AnythingInFront(const TGroup& owner, const TView& target, const TRect& r) {
  for (const TView* p = owner.First(); p != &target && p != nullptr; p = p->Next) {
    if ((p->State & sfVisible) == 0) continue;
    TRect bounds = p->GetBounds();
    if (Meets(bounds, r)) return true;
    bounds.Move(ShadowSize.x, ShadowSize.y);
    if ((p->State & sfShadow) != 0 && Meets(bounds, r)) return true;
  }
  return false;
}

}  // namespace

unsigned UncoveredLevels(const TView& view, TRect r) {
  unsigned levels = 0;
  const TView* writer = &view;
  for (int level = 0; level < kTrackedLevels && writer->Owner != nullptr; ++level) {
    const TGroup& owner = *writer->Owner;
    r.Move(writer->Origin.x, writer->Origin.y);
    r.Intersect(owner.Clip);
    if (r.Empty()) break;  // nothing gets past this level's clip to meet anything above
    if (!AnythingInFront(owner, *writer, r)) levels |= 1u << level;
    writer = &owner;
  }
  return levels;
}
