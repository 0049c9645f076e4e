// Drawing: a view's writes go into its owner, cut to the owner's clip rectangle and to what the
// views in front of it leave uncovered (their shadows darken instead of cover); a buffered owner
// keeps the cells, and unless it is locked they travel on up to the program, which is the
// screen.
#include <algorithm>
#include <bit>
#include <span>
#include <vector>

#include "machine/byte_rows.h"
#include "machine/pc.h"
#include "platform/services/video.h"
#include "platform/views/draw_scope.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"
#include "platform/views/tprogram.h"
#include "platform/views/tview.h"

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

// Rows of cells on their way up together: rows [area.A.y, area.B.y), columns [area.A.x,
// area.B.x) of the current level. The cell for (x, y) is cells[(y - at.y) * stride + x - at.x]:
// `stride` is 0 when every row shows the same cells.
struct Rows {
  TRect area;
  const uint16_t* cells;
  int stride;
  TPoint at;
  unsigned uncovered;

  Line LineAt(int y) const {
    return {cells != nullptr ? cells + (y - at.y) * stride : nullptr, at.x, uncovered};
  }
};

Rows OneRow(int y, int x0, int x1, const Line& line) {
  return {TRect(x0, y, x1, y + 1), line.cells, 0, {line.origin, y}, line.uncovered};
}

bool PutToOwner(const TView* view, Rows rows);

// The rows go into text memory in one write, a row at a time from the top one.
void WriteToScreen(TRect area, const Rows& rows) {
  area.Intersect(TRect(0, 0, ScreenWidth, ScreenHeight));
  if (area.Empty()) return;
  // Cells are stored as the PC stores words: character byte, then attribute byte.
  static_assert(std::endian::native == std::endian::little);
  const auto offset = static_cast<uint16_t>(2 * (area.A.y * ScreenWidth + area.A.x));
  const Line first = rows.LineAt(area.A.y);
  const pc::ByteRows bytes{
      reinterpret_cast<const uint8_t*>(first.cells + (area.A.x - first.origin)),
      static_cast<std::size_t>(2 * (area.B.x - area.A.x)),
      static_cast<std::size_t>(2 * rows.stride), static_cast<std::size_t>(area.B.y - area.A.y)};
  pc::PokeRows(ScreenBuffer + offset, static_cast<uint16_t>(2 * ScreenWidth), bytes);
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

// What became of rows that reached a group: they stopped there, having reached a buffer or the
// screen, or having no way on; or they go on up to the group's owner.
enum class Reach { kReached, kLost, kOnward };

// The rows have reached group `g` uncovered: into its buffer, and onto the screen from the top,
// a row at a time from the top one.
Reach Keep(TGroup* g, const Rows& rows) {
  const TRect& r = rows.area;
  if (!g->Buffer.empty()) {
    if (rows.cells == nullptr) return Reach::kReached;
    for (int y = r.A.y; y < r.B.y; ++y) {
      const Line line = rows.LineAt(y);
      CopyCells(line.cells + (r.A.x - line.origin), r.B.x - r.A.x,
                &g->Buffer[y * g->Size.x + r.A.x]);
    }
    if (g->LockFlag != 0) return Reach::kReached;
  }
  if (g->Owner != nullptr) return Reach::kOnward;
  if (g != Application) return Reach::kLost;
  if (rows.cells != nullptr) WriteToScreen(r, rows);
  return Reach::kReached;
}

// The rows as group `g` writes them into its own owner.
void ClimbOutOf(const TGroup* g, Rows& rows) {
  rows.area.Move(g->Origin.x, g->Origin.y);
  rows.at += g->Origin;
  rows.uncovered >>= 1;
}

bool Emit(TGroup* g, int y, int x0, int x1, const Line& line) {
  Rows row = OneRow(y, x0, x1, line);
  const Reach reach = Keep(g, row);
  if (reach != Reach::kOnward) return reach == Reach::kReached;
  ClimbOutOf(g, row);
  return PutToOwner(g, row);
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

// Each row on its own, cut by what lies in front of `view` in `g`; whether any reached.
bool CutEachRow(TGroup* g, const TView* view, const Rows& rows) {
  bool reached = false;
  for (int y = rows.area.A.y; y < rows.area.B.y; ++y) {
    reached |=
        Cut(Occlusion{g, view, y}, g->First(), 0, rows.area.A.x, rows.area.B.x, rows.LineAt(y));
  }
  return reached;
}

// Rows in the coordinates of `view`'s owner, written by `view`; whether any reached a buffer or
// the screen. The levels that pass the rows whole are climbed by all of them together, in one
// loop.
bool PutToOwner(const TView* view, Rows rows) {
  for (;;) {
    TGroup* g = view->Owner;
    if (g == nullptr || (view->State & sfVisible) == 0) return false;
    rows.area.Intersect(g->Clip);
    if (rows.area.Empty()) return false;
    if ((rows.uncovered & 1) == 0) return CutEachRow(g, view, rows);
    const Reach reach = Keep(g, rows);
    if (reach != Reach::kOnward) return reach == Reach::kReached;
    ClimbOutOf(g, rows);
    view = g;
  }
}

// The cells of `view` within `area` (its own coordinates), the cell for (x, y) at
// cells[(y - at.y) * stride + x - at.x].
void WriteRows(const TView* view, TRect area, const uint16_t* cells, int stride, TPoint at) {
  area.Intersect(view->GetExtent());
  if (area.Empty()) return;
  const unsigned uncovered = DrawScope::UncoveredFor(view, area);
  area.Move(view->Origin.x, view->Origin.y);
  PutToOwner(view, Rows{area, cells, stride, at + view->Origin, uncovered});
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
    if (PutToOwner(
            this, OneRow(y + Origin.y, Origin.x, Origin.x + Size.x, Line{nullptr, 0, uncovered}))) {
      return true;
    }
  }
  return false;
}

void TView::WriteBuf(int x, int y, int w, int h, const void* buffer) {
  WriteRows(this, TRect(x, y, x + w, y + h), static_cast<const uint16_t*>(buffer), w, {x, y});
}

// A draw buffer holds one row of the widest view: what is asked past its cells is not written.
void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  if (w <= 0) return;
  w = std::min(w, TDrawBuffer::kCells);
  WriteBuf(x, y, w, std::min(h, TDrawBuffer::kCells / w), buffer.data);
}

void TView::WriteLine(int x, int y, int w, int h, const void* buffer) {
  WriteRows(this, TRect(x, y, x + w, y + h), static_cast<const uint16_t*>(buffer), 0, {x, y});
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
