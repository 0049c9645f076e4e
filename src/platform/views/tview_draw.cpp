// Drawing: a view's writes go into its owner, cut to the owner's clip rectangle and to what the
// views in front of it leave uncovered (their shadows darken instead of cover); a buffered owner
// keeps the cells, and unless it is locked they travel on up to the program, which is the
// screen.
#include <algorithm>
#include <bit>
#include <span>
#include <vector>

#include "machine/pc.h"
#include "platform/services/video.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"
#include "platform/views/tprogram.h"
#include "platform/views/tview.h"
#include "platform/views/uncovered_levels.h"

namespace {

// Cells of one row on their way up: the cell for column x (in the coordinates of the current
// level) is cells[x - origin]. `cells` is nullptr when only exposure is asked. Bit 0 of
// `uncovered` says that nothing in front meets the row at the current level, bit 1 at the level
// above, and so on (see UncoveredLevels): such a level passes the row on without cutting it.
struct Line {
  const uint16_t* cells;
  int origin;
  unsigned uncovered;
};

bool PutToOwner(const TView* view, int y, int x0, int x1, Line line);

void WriteToScreen(int y, int x0, int x1, Line line) {
  if (y < 0 || y >= ScreenHeight) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, ScreenWidth);
  if (x0 >= x1) return;
  // Cells are stored as the PC stores words: character byte, then attribute byte.
  static_assert(std::endian::native == std::endian::little);
  const auto offset = static_cast<uint16_t>(2 * (y * ScreenWidth + x0));
  const auto* bytes = reinterpret_cast<const uint8_t*>(line.cells + (x0 - line.origin));
  pc::PokeBlock(ScreenBuffer + offset, std::span(bytes, static_cast<std::size_t>(2 * (x1 - x0))));
}

// A few cells are copied one by one: a call to copy them costs more.
void CopyCells(const uint16_t* from, int count, uint16_t* to) {
  constexpr int kFew = 8;
  if (count > kFew) {
    std::copy_n(from, count, to);
    return;
  }
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

// What became of a row that reached a group: it stopped there, having reached a buffer or the
// screen, or having no way on; or it goes on up to the group's owner.
enum class Reach { kReached, kLost, kOnward };

// Cells [x0, x1) of row y have reached group `g` uncovered: into its buffer, and onto the screen
// from the top.
Reach Keep(TGroup* g, int y, int x0, int x1, const Line& line) {
  if (!g->Buffer.empty()) {
    if (line.cells == nullptr) return Reach::kReached;
    CopyCells(line.cells + (x0 - line.origin), x1 - x0, &g->Buffer[y * g->Size.x + x0]);
    if (g->LockFlag != 0) return Reach::kReached;
  }
  if (g->Owner != nullptr) return Reach::kOnward;
  if (g != Application) return Reach::kLost;
  if (line.cells != nullptr) WriteToScreen(y, x0, x1, line);
  return Reach::kReached;
}

// The row as group `g` writes it into its own owner.
void ClimbOutOf(const TGroup* g, int& y, int& x0, int& x1, Line& line) {
  y += g->Origin.y;
  x0 += g->Origin.x;
  x1 += g->Origin.x;
  line.origin += g->Origin.x;
  line.uncovered >>= 1;
}

bool Emit(TGroup* g, int y, int x0, int x1, Line line) {
  const Reach reach = Keep(g, y, x0, x1, line);
  if (reach != Reach::kOnward) return reach == Reach::kReached;
  ClimbOutOf(g, y, x0, x1, line);
  return PutToOwner(g, y, x0, x1, line);
}

struct Occlusion {
  TGroup* group;
  const TView* target;
  int y;
};

// What a front view does to the row: its bounds cover (stage 0), its shadow darkens (stage 1).
bool Cut(const Occlusion& o, const TView* p, int stage, int x0, int x1, Line line);

bool Darken(const Occlusion& o, const TView* p, int stage, int x0, int x1, Line line) {
  std::vector<uint16_t> shaded(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const uint16_t cell = line.cells != nullptr ? line.cells[x - line.origin] : 0;
    shaded[static_cast<std::size_t>(x - x0)] =
        static_cast<uint16_t>((cell & 0x00FF) | (uint16_t{ShadowAttr} << 8));
  }
  const Line darker{line.cells != nullptr ? shaded.data() : nullptr, x0, line.uncovered};
  return Cut(o, p, stage, x0, x1, darker);
}

bool Cut(const Occlusion& o, const TView* p, int stage, int x0, int x1, Line line) {
  while (p != o.target && p != nullptr) {
    const TView* next = stage == 0 ? p : p->Next;
    const int next_stage = stage == 0 ? 1 : 0;
    const bool applies = (p->State & sfVisible) != 0 && (stage == 0 || (p->State & sfShadow) != 0);
    if (applies) {
      TRect r = p->GetBounds();
      if (stage == 1) r.Move(ShadowSize.x, ShadowSize.y);
      if (o.y >= r.A.y && o.y < r.B.y && x0 < r.B.x && x1 > r.A.x) {
        bool reached = false;
        if (x0 < r.A.x) reached |= Cut(o, next, next_stage, x0, r.A.x, line);
        if (x1 > r.B.x) reached |= Cut(o, next, next_stage, r.B.x, x1, line);
        if (stage == 1) {
          reached |= Darken(o, next, next_stage, std::max(x0, r.A.x), std::min(x1, r.B.x), line);
        }
        return reached;
      }
    }
    p = next;
    stage = next_stage;
  }
  return Emit(o.group, o.y, x0, x1, line);
}

// Cells [x0, x1) of row y, in the coordinates of `view`'s owner, written by `view`. The levels
// that pass the row whole are climbed in one loop.
bool PutToOwner(const TView* view, int y, int x0, int x1, Line line) {
  for (;;) {
    TGroup* g = view->Owner;
    if (g == nullptr || (view->State & sfVisible) == 0) return false;
    if (y < g->Clip.A.y || y >= g->Clip.B.y) return false;
    x0 = std::max(x0, g->Clip.A.x);
    x1 = std::min(x1, g->Clip.B.x);
    if (x0 >= x1) return false;
    if ((line.uncovered & 1) == 0) return Cut(Occlusion{g, view, y}, g->First(), 0, x0, x1, line);
    const Reach reach = Keep(g, y, x0, x1, line);
    if (reach != Reach::kOnward) return reach == Reach::kReached;
    ClimbOutOf(g, y, x0, x1, line);
    view = g;
  }
}

// While a view draws itself, what lies in front of it is worked out once for all its writes.
class DrawScope {
 public:
  explicit DrawScope(const TView* view) : view_(view), outer_(current_) { current_ = this; }
  ~DrawScope() { current_ = outer_; }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

  // The uncovered levels of a write by `view` within `r`, its own coordinates.
  static unsigned UncoveredFor(const TView* view, const TRect& r) {
    for (DrawScope* scope = current_; scope != nullptr; scope = scope->outer_) {
      if (scope->view_ != view) continue;
      if (!scope->uncovered_valid_) {
        scope->uncovered_ = UncoveredLevels(*view, view->GetExtent());
        scope->uncovered_valid_ = true;
      }
      return scope->uncovered_;
    }
    return UncoveredLevels(*view, r);
  }

 private:
  static inline DrawScope* current_ = nullptr;
  const TView* view_;
  DrawScope* outer_;
  unsigned uncovered_ = 0;
  bool uncovered_valid_ = false;
};

// Rows y0 .. y1 - 1 of `view`, row y's `count` cells from (x, y) at row(y), cut to the view's
// extent.
template <typename RowCells>
void WriteRows(const TView* view, int x, int y0, int y1, int count, RowCells row) {
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + count, view->Size.x);
  y0 = std::max(y0, 0);
  y1 = std::min(y1, view->Size.y);
  if (x0 >= x1 || y0 >= y1) return;
  const unsigned uncovered = DrawScope::UncoveredFor(view, TRect(x0, y0, x1, y1));
  for (int y = y0; y < y1; ++y) {
    PutToOwner(view, y + view->Origin.y, x0 + view->Origin.x, x1 + view->Origin.x,
               Line{row(y), x + view->Origin.x, uncovered});
  }
}

}  // namespace

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
  const DrawScope scope(this);
  if (!Exposed()) return;
  Draw();
  DrawCursor();
}

bool TView::Exposed() {
  if ((State & sfExposed) == 0 || Size.x <= 0 || Size.y <= 0) return false;
  const unsigned uncovered = DrawScope::UncoveredFor(this, GetExtent());
  for (int y = 0; y < Size.y; ++y) {
    if (PutToOwner(this, y + Origin.y, Origin.x, Origin.x + Size.x, Line{nullptr, 0, uncovered})) {
      return true;
    }
  }
  return false;
}

void TView::WriteBuf(int x, int y, int w, int h, const void* buffer) {
  const auto* cells = static_cast<const uint16_t*>(buffer);
  WriteRows(this, x, y, y + h, w, [&](int row) { return cells + (row - y) * w; });
}

// A draw buffer holds one row of the widest view: what is asked past its cells is not written.
void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  if (w <= 0) return;
  w = std::min(w, TDrawBuffer::kCells);
  WriteBuf(x, y, w, std::min(h, TDrawBuffer::kCells / w), buffer.data);
}

void TView::WriteLine(int x, int y, int w, int h, const void* buffer) {
  const auto* cells = static_cast<const uint16_t*>(buffer);
  WriteRows(this, x, y, y + h, w, [cells](int) { return cells; });
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  WriteLine(x, y, std::min(w, TDrawBuffer::kCells), h, buffer.data);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), std::min(count, TDrawBuffer::kCells));
  WriteLine(x, y, std::min(count, TDrawBuffer::kCells), 1, b.data);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  b.MoveStr(0, str, MapColor(color));
  WriteLine(x, y, std::min(static_cast<int>(str.size()), TDrawBuffer::kCells), 1, b.data);
}

void TView::DrawHide(TView* lastView) {
  DrawCursor();
  DrawUnderView((State & sfShadow) != 0, lastView);
}

void TView::DrawShow(TView* lastView) {
  DrawView();
  if ((State & sfShadow) != 0) DrawUnderView(true, lastView);
}

TRect TView::ShadowRect() const {
  TRect r = GetBounds();
  r.B += ShadowSize;
  return r;
}

void TView::DrawUnderView(bool doShadow, TView* lastView) {
  DrawUnderRect(doShadow ? ShadowRect() : GetBounds(), lastView);
}

void TView::DrawUnderRect(const TRect& r, TView* lastView) {
  if (Owner == nullptr) return;
  Owner->Clip.Intersect(r);
  Owner->DrawSubViews(NextView(), lastView);
  Owner->Clip = Owner->GetExtent();
}

// The cursor.

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  DrawCursor();
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}
void TView::HideCursor() {
  SetState(sfCursorVis, false);
}
void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}
void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}

void TView::DrawCursor() {
  if ((State & sfFocused) != 0) ResetCursor();
}

// Whether the cursor cell is uncovered all the way up to the screen; `where` becomes its screen
// position.
bool TView::CursorShowsAt(TPoint& where) const {
  where = Cursor;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    if (!v->GetExtent().Contains(where) || (v->State & sfVisible) == 0) return false;
    if (v->Owner == nullptr) return v == Application;
    where += v->Origin;
    for (const TView* p = v->Owner->First(); p != v; p = p->Next) {
      if ((p->State & sfVisible) != 0 && p->GetBounds().Contains(where)) return false;
    }
  }
  return false;
}

void TView::ResetCursor() {
  // A view taken off the screen (a closed dialog as it is taken apart, still holding the focus it
  // had) has no say about the cursor: that belongs to the view that has the focus now.
  const TView* root = this;
  while (root->Owner != nullptr) root = root->Owner;
  if (root != Application) return;
  constexpr uint16_t kShown = sfVisible | sfCursorVis | sfFocused;
  TPoint where;
  if ((State & kShown) == kShown && CursorShowsAt(where)) {
    SetCursorPosition(where.x, where.y);
    // The insert cursor is a block from the top scan line to the normal cursor's last one.
    const uint16_t shape = (State & sfCursorIns) != 0 ? (CursorLines & 0x00FF) : CursorLines;
    SetCursorShape(shape);
  } else {
    SetCursorShape(0x2000);
  }
}
