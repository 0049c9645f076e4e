// The terminal host's output: random changes to the machine's text memory, attributes, cursor,
// character generator, blink switch, text mode and terminal size are read into frames and
// painted as the host paints them, and the bytes are replayed through libvterm, a terminal's
// own parser and screen, and through the tests' terminal model playing a terminal that fills
// the cells a scroll brings in with the pen's background or one that leaves them in its
// default, with or without side margins, as the painter is told. The bytes may hold no control
// character, DEL or C1 code but the painter's own CSI sequences, and both screens must end
// showing exactly the last frame: its characters, colours, attributes and cursor on libvterm's,
// characters and colours on the model's; the cells of the terminal outside the frame blank in
// the terminal's default colours. The frames are read as the host reads them, each telling how
// it differs from the frame before, and a second painter given them without that must write the
// same bytes.

#include <fuzzer/FuzzedDataProvider.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"
#include "host/terminal/frame.h"
#include "host/terminal/frame_reader.h"
#include "host/terminal/screen_painter.h"
#include "host/terminal/stock_font.h"
#include "machine/bios/video_bios.h"
#include "machine/devices/vga.h"
#include "machine/glyph_renderings.h"
#include "machine/machine.h"
#include "screen/glyph_roles.h"
#include "terminal_model.h"

namespace {

constexpr int kMostOperations = 96;
// Terminals a little taller than the machine's tallest screen, which is cut to fit them.
constexpr int kMostTerminalRows = pc::VideoBios::kMaxRows + 10;
constexpr std::array<int, 3> kCharacterHeights{16, 8, 14};

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "screen fuzz: %s\n", what);
  std::abort();
}

// What the painter wrote around `at`, escaped, for the report of a finding.
void ShowBytes(std::string_view out, size_t at) {
  const size_t from = at > 40 ? at - 40 : 0;
  std::fprintf(stderr, "at byte %zu of %zu: ", at, out.size());
  for (size_t i = from; i < out.size() && i < at + 40; ++i) {
    const auto byte = static_cast<uint8_t>(out[i]);
    if (i == at) std::fprintf(stderr, "[HERE]");
    if (byte >= 0x20 && byte < 0x7F) {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  std::fputc('\n', stderr);
}

// A made-up shape for each rendering, at each character height.
std::vector<uint8_t> ShapeFor(int role, int height) {
  std::vector<uint8_t> rows(static_cast<size_t>(height), static_cast<uint8_t>(role + 1));
  rows[0] = 0xA5;
  return rows;
}

void RegisterRenderings(pc::GlyphRenderings& renderings) {
  for (int role = 0; role < kGlyphRoleCount; ++role) {
    for (int height : kCharacterHeights) {
      renderings.Register(ShapeFor(role, height), DefaultRendering(static_cast<GlyphRole>(role)));
    }
  }
}

// The painter's own sequences are CSI sequences (pen, cursor place and forward moves, erasing,
// scroll region, modes, cursor shape), the two that scroll a band of rows, and line feed and
// backspace, which move the cursor down a row and back a column; everything else it writes is
// UTF-8 text of printable characters.
void CheckBytes(std::string_view out) {
  const auto require = [out](bool condition, size_t at, const char* what) {
    if (!condition) ShowBytes(out, at);
    Require(condition, what);
  };
  for (size_t i = 0; i < out.size();) {
    const auto byte = static_cast<uint8_t>(out[i]);
    if (byte == 0x1B && i + 1 < out.size() && (out[i + 1] == 'D' || out[i + 1] == 'M')) {
      i += 2;  // index and reverse index, which scroll a band of rows
      continue;
    }
    if (byte == '\n' || byte == '\b') {
      ++i;
      continue;
    }
    if (byte == 0x1B) {
      require(i + 1 < out.size() && out[i + 1] == '[', i, "ESC that starts no CSI");
      size_t end = i + 2;
      while (end < out.size() && out[end] >= 0x20 && out[end] <= 0x3F) ++end;
      require(end < out.size() &&
                  std::string_view("mHCJKXrhlqcsP@~}").find(out[end]) != std::string::npos,
              i, "a sequence the painter does not write");
      i = end + 1;
      continue;
    }
    require(byte >= 0x20 && byte != 0x7F, i, "a C0 control or DEL in the text");
    char32_t c = 0;
    const int length = host::DecodeUtf8(out.substr(i), c);
    require(length > 0, i, "invalid UTF-8");
    require(c < 0x80 || c > 0x9F, i, "a C1 control");
    i += static_cast<size_t>(length);
  }
}

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  while (!text.empty()) {
    char32_t c = 0;
    const int length = host::DecodeUtf8(text, c);
    if (length <= 0) return U"?";
    out += c;
    text.remove_prefix(static_cast<size_t>(length));
  }
  return out;
}

struct CursorProperties {
  bool visible = true;
  int shape = VTERM_PROP_CURSORSHAPE_BLOCK;
};

int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* cursor = static_cast<CursorProperties*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) cursor->visible = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) cursor->shape = value->number;
  return 1;
}

// A libvterm terminal in UTF-8, without automatic wrap as the host sets it when it takes the
// terminal.
class Terminal {
 public:
  Terminal(int rows, int columns) : vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = SetTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, &cursor_);
    vterm_screen_reset(screen_, 1);
    Write("\x1b[?7l");
  }
  ~Terminal() { vterm_free(vt_); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Write(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  void Resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }

  VTermScreenCell Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  VTermPos CursorPosition() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  const CursorProperties& cursor() const { return cursor_; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  CursorProperties cursor_;
};

std::u32string CellText(const VTermScreenCell& cell) {
  std::u32string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) text += cell.chars[i];
  return text.empty() ? U" " : text;
}

bool SameColour(const VTermColor& a, const VTermColor& b) {
  if (VTERM_COLOR_IS_INDEXED(&a) != VTERM_COLOR_IS_INDEXED(&b)) return false;
  if (VTERM_COLOR_IS_INDEXED(&a)) return a.indexed.idx == b.indexed.idx;
  return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

// What a pen looks like on a terminal: the VGA's colours by their numbers, for the terminal's
// colour depth (bits 0-3 foreground, 4-6 background, bit 7 blink or a bright background).
struct Look {
  VTermColor foreground{};
  VTermColor background{};
  bool blink = false;
};

VTermColor TerminalColour(uint8_t vga_colour, host::ColourDepth depth) {
  VTermColor colour{};
  if (depth == host::ColourDepth::kTrueColour) {
    const host::Rgb rgb = host::VgaColours()[vga_colour];
    vterm_color_rgb(&colour, rgb.red, rgb.green, rgb.blue);
  } else {
    const int ansi = ((vga_colour & 1) << 2) | (vga_colour & 2) | ((vga_colour & 4) >> 2);
    vterm_color_indexed(&colour, static_cast<uint8_t>(ansi + (vga_colour & 8)));
  }
  return colour;
}

Look LookOf(const host::Pen& pen, const host::ColourSettings& colours) {
  uint8_t foreground = pen.attribute & 0x0F;
  uint8_t background = pen.attribute >> 4;
  Look look;
  if (colours.blink_enabled) {
    look.blink = (background & 8) != 0;
    background &= 7;
  }
  if (pen.reverse) std::swap(foreground, background);
  look.foreground = TerminalColour(foreground, colours.depth);
  look.background = TerminalColour(background, colours.depth);
  return look;
}

// Without colours the pen is shown with attributes only: the cell must carry those that the
// pen's own SGR sequence gives on a fresh terminal.
bool SameAttributes(const VTermScreenCell& cell, const host::Pen& pen,
                    const host::ColourSettings& colours) {
  Terminal reference(1, 2);
  reference.Write(host::SgrFor(pen, colours) + "x");
  const VTermScreenCell expected = reference.Cell(0, 0);
  return cell.attrs.bold == expected.attrs.bold &&
         cell.attrs.underline == expected.attrs.underline &&
         cell.attrs.blink == expected.attrs.blink && cell.attrs.reverse == expected.attrs.reverse;
}

void CheckCell(const Terminal& terminal, const host::Frame& frame, int column, int row) {
  const host::TerminalCell& wanted = frame.At(column, row);
  const VTermScreenCell cell = terminal.Cell(row, column);
  Require(CellText(cell) == CodePoints(wanted.text()), "a cell shows another character");
  Require(cell.width == 1, "a cell is not one column wide");
  const bool coloured =
      frame.colours.depth != host::ColourDepth::kNone && !frame.colours.monochrome_attributes;
  if (!coloured) {
    Require(SameAttributes(cell, wanted.pen(), frame.colours), "a cell has other attributes");
    return;
  }
  const Look look = LookOf(wanted.pen(), frame.colours);
  // A blank in colour shows its background alone: the painter may leave one whose foreground
  // alone changed as it was.
  const bool blank = wanted.text() == " " && !wanted.pen().reverse;
  Require(blank || SameColour(cell.fg, look.foreground), "a cell has another foreground");
  Require(SameColour(cell.bg, look.background), "a cell has another background");
  Require(cell.attrs.blink == look.blink, "a cell blinks or does not as it should not");
}

void CheckScreen(const Terminal& terminal, const host::Frame& frame, int rows, int columns,
                 host::ScreenPainter::CursorShapes shapes) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (row < frame.rows && column < frame.columns) {
        CheckCell(terminal, frame, column, row);
      } else {
        const VTermScreenCell cell = terminal.Cell(row, column);
        Require(CellText(cell) == U" ", "the area past the frame shows text");
        Require(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg), "the area past the frame is coloured");
      }
    }
  }
  Require(terminal.cursor().visible == frame.cursor.visible, "the cursor's visibility differs");
  if (!frame.cursor.visible) return;
  const VTermPos pos = terminal.CursorPosition();
  Require(pos.row == frame.cursor.row && pos.col == frame.cursor.column,
          "the cursor is somewhere else");
  if (shapes == host::ScreenPainter::CursorShapes::kDecscusr) {
    const int shape =
        frame.cursor.underline ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
    Require(terminal.cursor().shape == shape, "the cursor has another shape");
  }
}

// The background a model cell shows, which is all a blank shows.
int ShownBackground(const terminal_model::Rendition& rendition) {
  return rendition.reverse ? rendition.foreground : rendition.background;
}

void CheckModel(const terminal_model::Screen& model, const host::Frame& frame) {
  for (int row = 0; row < model.rows(); ++row) {
    for (int column = 0; column < model.columns(); ++column) {
      const terminal_model::Cell& shown = model.At(column, row);
      if (row >= frame.rows || column >= frame.columns) {
        Require(shown == terminal_model::Cell{}, "the model's area past the frame is not blank");
        continue;
      }
      const host::TerminalCell& cell = frame.At(column, row);
      const auto meant = terminal_model::RenditionOf(host::SgrFor(cell.pen(), frame.colours));
      Require(shown.text == cell.text(), "a model cell shows another character");
      Require(ShownBackground(shown.rendition) == ShownBackground(meant),
              "a model cell has another background");
    }
  }
}

// The machine's screen as the fuzz data changes it, painted as the host paints it.
class PaintedScreen {
 public:
  explicit PaintedScreen(FuzzedDataProvider& data)
      : data_(data),
        depth_(data.PickValueInArray({host::ColourDepth::kAnsi16, host::ColourDepth::kTrueColour,
                                      host::ColourDepth::kNone})),
        shapes_(data.ConsumeBool() ? host::ScreenPainter::CursorShapes::kDecscusr
                                   : host::ScreenPainter::CursorShapes::kLinuxConsole),
        behaviour_{data.ConsumeBool(), data.ConsumeBool()},
        painter_(shapes_, behaviour_.moved_in_cells_take_pen
                              ? host::ScreenPainter::MovedInCells::kPenBackground
                              : host::ScreenPainter::MovedInCells::kUnknown),
        untold_painter_(painter_),
        rows_(data.ConsumeIntegralInRange(1, kMostTerminalRows)),
        columns_(data.ConsumeIntegralInRange(1, 140)),
        terminal_(rows_, columns_),
        model_(columns_, rows_, behaviour_) {
    RegisterRenderings(host_.machine().glyph_renderings());
    if (behaviour_.side_margins) {
      painter_.SetSideMargins(host::SideMargins::kAvailable);
      untold_painter_.SetSideMargins(host::SideMargins::kAvailable);
    }
    model_.Feed("\x1b[?7l");
    SetMode();
  }

  void Run() {
    for (int step = 0; step < kMostOperations && data_.remaining_bytes() > 0; ++step) {
      switch (data_.ConsumeIntegralInRange(0, 8)) {
        case 0:
        case 1:
          WriteCells();
          break;
        case 8:
          MoveBlock();
          break;
        case 2:
          MoveCursor();
          break;
        case 3:
          ChangeGlyph();
          break;
        case 4:
          SetBlink(data_.ConsumeBool());
          break;
        case 5:
          ResizeTerminal();
          break;
        case 6:
          SetMode();
          break;
        default:
          Paint();
          break;
      }
    }
    const host::Frame frame = Paint();
    CheckScreen(terminal_, frame, rows_, columns_, shapes_);
    CheckModel(model_, frame);
  }

 private:
  pc::Vga& vga() { return host_.machine().vga(); }
  int cells() { return vga().geometry().columns * vga().geometry().rows; }

  void SetMode() {
    pc::Vga::TextGeometry geometry;
    geometry.columns = data_.ConsumeIntegralInRange(1, pc::VideoBios::kMaxColumns);
    geometry.rows = data_.ConsumeIntegralInRange(1, pc::VideoBios::MaxRows(geometry.columns));
    geometry.character_height = data_.PickValueInArray(kCharacterHeights);
    geometry.monochrome = data_.ConsumeIntegralInRange(0, 7) == 0;
    vga().SetGeometry(geometry);
  }

  void WriteCells() {
    const int first = data_.ConsumeIntegralInRange(0, cells() - 1);
    const int count = data_.ConsumeIntegralInRange(1, 200);
    const bool attributes = data_.ConsumeBool();
    for (int cell = first; cell < first + count && cell < cells(); ++cell) {
      const auto offset = static_cast<size_t>(cell * 2);
      vga().MutablePlane(0)[offset] = data_.ConsumeIntegral<uint8_t>();
      if (attributes) vga().MutablePlane(1)[offset] = data_.ConsumeIntegral<uint8_t>();
    }
  }

  // A rectangle of cells moves by a row or a column, as a window's text does when it scrolls,
  // and the cells it leaves take a blank in one attribute.
  void MoveBlock() {
    const pc::Vga::TextGeometry& geometry = vga().geometry();
    const int top = data_.ConsumeIntegralInRange(0, geometry.rows - 1);
    const int bottom = data_.ConsumeIntegralInRange(top, geometry.rows - 1);
    // Whole rows as often as not: the scrolls a terminal makes without side margins.
    const bool whole_rows = data_.ConsumeBool();
    const int left = whole_rows ? 0 : data_.ConsumeIntegralInRange(0, geometry.columns - 1);
    const int right = whole_rows ? geometry.columns - 1
                                 : data_.ConsumeIntegralInRange(left, geometry.columns - 1);
    const int row_step = data_.PickValueInArray({-1, 0, 1});
    const int column_step = row_step != 0 ? 0 : data_.PickValueInArray({-1, 1});
    // The attribute the screen's first cell has as often as not, which is the common one.
    const auto attribute =
        data_.ConsumeBool() ? vga().MutablePlane(1)[0] : data_.ConsumeIntegral<uint8_t>();
    const auto offset = [&geometry](int column, int row) {
      return static_cast<size_t>((row * geometry.columns + column) * 2);
    };
    std::vector<std::pair<uint8_t, uint8_t>> moved;
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        const int from_row = row - row_step, from_column = column - column_step;
        const bool inside =
            from_row >= top && from_row <= bottom && from_column >= left && from_column <= right;
        moved.emplace_back(
            inside ? vga().MutablePlane(0)[offset(from_column, from_row)] : ' ',
            inside ? vga().MutablePlane(1)[offset(from_column, from_row)] : attribute);
      }
    }
    size_t next = 0;
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column, ++next) {
        vga().MutablePlane(0)[offset(column, row)] = moved[next].first;
        vga().MutablePlane(1)[offset(column, row)] = moved[next].second;
      }
    }
  }

  void MoveCursor() {
    const auto place = static_cast<uint16_t>(data_.ConsumeIntegralInRange(0, cells() + 80));
    const std::array<std::pair<uint8_t, uint8_t>, 4> registers{{
        {0x0E, static_cast<uint8_t>(place >> 8)},
        {0x0F, static_cast<uint8_t>(place & 0xFF)},
        {0x0A, data_.ConsumeIntegral<uint8_t>()},
        {0x0B, data_.ConsumeIntegral<uint8_t>()},
    }};
    for (const auto& [index, value] : registers) {
      vga().Out(0x3D4, index);
      vga().Out(0x3D5, value);
    }
  }

  // A code's shape becomes one with a rendering, the stock one, or random rows.
  void ChangeGlyph() {
    const auto code = data_.ConsumeIntegral<uint8_t>();
    const int height = vga().geometry().character_height;
    auto slot = vga().MutablePlane(2).subspan(static_cast<size_t>(code) * pc::Vga::kGlyphSlotBytes,
                                              static_cast<size_t>(height));
    const auto stock = host::StockFont(height);
    switch (data_.ConsumeIntegralInRange(0, 2)) {
      case 0: {
        const auto shape = ShapeFor(data_.ConsumeIntegralInRange(0, kGlyphRoleCount - 1), height);
        std::copy(shape.begin(), shape.end(), slot.begin());
        break;
      }
      case 1:
        if (!stock.empty()) {
          std::copy_n(stock.begin() + static_cast<long>(code) * height, height, slot.begin());
        }
        break;
      default:
        for (uint8_t& row : slot) row = data_.ConsumeIntegral<uint8_t>();
        break;
    }
  }

  // Attribute controller register 10h, bit 3; reading the input status register first sets
  // the controller's flip-flop to take an index.
  void SetBlink(bool enabled) {
    vga().In(0x3DA);
    vga().Out(0x3C0, 0x10);
    vga().Out(0x3C0, enabled ? 0x08 : 0x00);
  }

  // As the host follows a resized terminal: the painter forgets what the terminal shows.
  void ResizeTerminal() {
    rows_ = data_.ConsumeIntegralInRange(1, kMostTerminalRows);
    columns_ = data_.ConsumeIntegralInRange(1, 140);
    terminal_.Resize(rows_, columns_);
    model_ = terminal_model::Screen(columns_, rows_, behaviour_);
    // A terminal keeps its modes through a resize: the margins' too, once the painter set it.
    model_.Feed(painter_.side_margins_set() ? "\x1b[?7l\x1b[?69h" : "\x1b[?7l");
    painter_.Forget();
    untold_painter_.Forget();
  }

  host::Frame Paint() {
    const int height = vga().geometry().character_height;
    const host::Frame frame = host::CroppedFrame(
        reader_.Read(vga(), host_.machine().glyph_renderings(), host::StockFont(height), depth_,
                     /*legacy_symbols=*/true),
        columns_, rows_);
    painter_.SetTerminalSize(columns_, rows_);
    const std::string out = painter_.Paint(frame);
    host::Frame untold = frame;
    untold.number = 0;
    untold.changes = {};
    untold_painter_.SetTerminalSize(columns_, rows_);
    Require(untold_painter_.Paint(untold) == out, "a frame's told changes changed the bytes");
    CheckBytes(out);
    terminal_.Write(out);
    model_.Feed(out);
    return frame;
  }

  FuzzedDataProvider& data_;
  host::HeadlessHost host_;
  host::ColourDepth depth_;
  host::ScreenPainter::CursorShapes shapes_;
  terminal_model::Behaviour behaviour_;
  host::ScreenPainter painter_;
  host::ScreenPainter untold_painter_;  // given the frames without their changes
  host::FrameReader reader_;
  int rows_;
  int columns_;
  Terminal terminal_;
  terminal_model::Screen model_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  PaintedScreen(data).Run();
  return 0;
}
