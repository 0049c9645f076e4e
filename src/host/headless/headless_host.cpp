/*
 * Drives a machine from a queue of closures and a clock held in a variable. The Queue methods only
 * append steps; nothing reaches the machine's input until WaitForInput takes a step off the front
 * and runs it. The inspection methods read the machine's state at the moment of the call, so a
 * check between steps belongs in a queued action.
 */
#include "host/headless/headless_host.h"

#include "host/us_keyboard/key_strokes.h"
#include "machine/machine.h"

namespace host {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

// The machine gets a reference to this host while it is being built. It is the last member
// declared, so the options, clock and script already exist then, and it is destroyed before them.
HeadlessHost::HeadlessHost(Options options)
    : options_(options), machine_(std::make_unique<pc::Machine>(*this)) {
  machine_->input().PowerOn(options_.columns, options_.rows, options_.monochrome);
}

// Defined here because the header only forward-declares Machine, and unique_ptr needs the full
// type to delete it.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::WaitForInput(std::optional<Duration> deadline, WaitKind kind) {
  // A program polling the clock gets its time at once; input waits for the program to go idle,
  // except while a scripted mouse button is held, when the program tracks the mouse in a loop
  // of its own and the rest of the drag must reach it.
  const bool takes_input = kind == WaitKind::kIdle || buttons_held_ != 0;
  if (takes_input && !script_.empty()) {
    auto step = std::move(script_.front());
    // Removed before it runs, so a step that throws is not repeated.
    script_.pop_front();
    step();
    // One step per wait, with the deadline left unused: the clock stands still unless the step
    // itself moves it.
    return;
  }
  // Also reached with steps still queued, when a wait that is not idle has no deadline and no
  // button is held.
  if (!deadline) throw ScriptExhausted();
  // A deadline already past leaves the clock alone, so time never runs backwards here.
  if (*deadline > now_) now_ = *deadline;
}

// A script that names a key no keyboard has is a fault of the test that wrote it.
void HeadlessHost::QueueKey(uint16_t bios_key_code) {
  auto strokes = KeyStrokesFor(bios_key_code);
  if (!strokes) {
    char message[64];
    std::snprintf(message, sizeof message, "no key gives the key code %04Xh", bios_key_code);
    throw std::invalid_argument(message);
  }
  QueueScanCodes(std::move(*strokes));
}

void HeadlessHost::QueueText(std::string_view text) {
  for (char character : text) {
    const auto key_code = KeyCodeForCharacter(character);
    // Characters before the rejected one stay queued.
    if (!key_code) throw std::invalid_argument("character not on a US keyboard");
    QueueKey(*key_code);
  }
}

void HeadlessHost::QueueScanCodes(std::vector<uint8_t> codes) {
  Queue([this, codes = std::move(codes)] { machine_->input().PushScanCodes(codes); });
}

void HeadlessHost::QueueMouse(int column, int row, uint8_t buttons) {
  Queue([this, column, row, buttons] {
    machine_->input().MouseMoveTo(column, row);
    machine_->input().MouseButtons(buttons);
    // Set when the step runs, not when it is queued, so waits see the button state the program has
    // been given.
    buttons_held_ = buttons;
  });
}

void HeadlessHost::QueueMouseMove(int column, int row) {
  Queue([this, column, row] { machine_->input().MouseMoveTo(column, row); });
}

void HeadlessHost::QueueMouseDown(int column, int row, uint8_t buttons) {
  QueueMouse(column, row, buttons);
}

void HeadlessHost::QueueMouseUp(int column, int row) {
  QueueMouse(column, row, 0);
}

void HeadlessHost::QueueClick(int column, int row) {
  QueueMouseDown(column, row);
  QueueMouseUp(column, row);
}

// Neither click moves the clock, so if the program only waits idle between them, both fall at the
// same time.
void HeadlessHost::QueueDoubleClick(int column, int row) {
  QueueClick(column, row);
  QueueClick(column, row);
}

void HeadlessHost::QueueWheel(int column, int row, int steps) {
  Queue([this, column, row, steps] {
    machine_->input().MouseMoveTo(column, row);
    machine_->input().MouseWheel(steps);
  });
}

void HeadlessHost::QueueResize(int columns, int rows) {
  Queue([this, columns, rows] { machine_->input().FollowHostSize(columns, rows); });
}

void HeadlessHost::QueueWait(Duration duration) {
  Queue([this, duration] { now_ += duration; });
}

void HeadlessHost::QueueAction(std::function<void()> action) {
  Queue(std::move(action));
}

std::string HeadlessHost::RowText(int row) const {
  const auto& vga = machine_->display();
  const int columns = vga.geometry().columns;
  std::string text(static_cast<size_t>(columns), ' ');
  for (int column = 0; column < columns; ++column) {
    // Cells are numbered row by row: with 80 columns, row 2, column 5 is cell 165.
    text[static_cast<size_t>(column)] = static_cast<char>(vga.CharacterAt(row * columns + column));
  }
  return text;
}

std::vector<std::string> HeadlessHost::ScreenText() const {
  std::vector<std::string> rows;
  for (int row = 0; row < machine_->display().geometry().rows; ++row) rows.push_back(RowText(row));
  return rows;
}

uint8_t HeadlessHost::CharacterAt(int column, int row) const {
  const auto& vga = machine_->display();
  return vga.CharacterAt(row * vga.geometry().columns + column);
}

uint8_t HeadlessHost::AttributeAt(int column, int row) const {
  const auto& vga = machine_->display();
  return vga.AttributeAt(row * vga.geometry().columns + column);
}

pc::DisplaySource::Cursor HeadlessHost::Cursor() const {
  return machine_->display().cursor();
}

bool HeadlessHost::BlinkEnabled() const {
  return machine_->display().blink_enabled();
}

pc::FarPointer HeadlessHost::Vector(uint8_t number) const {
  return machine_->interrupts().Vector(number);
}

pc::MachineLog& HeadlessHost::Log() {
  return machine_->log();
}

uint8_t HeadlessHost::VideoMode() const {
  // The linear form of 0040:0049: 0x40 * 16 + 0x49 = 0x449.
  return machine_->memory().Read8(0x449);
}

std::string HeadlessHost::VectorName(uint8_t number) const {
  return machine_->interrupts().HandlerName(Vector(number));
}

std::vector<uint8_t> HeadlessHost::GlyphRows(uint8_t code) const {
  const auto slot = machine_->display().GlyphSlot(code);
  const auto height = static_cast<size_t>(machine_->display().geometry().character_height);
  // Keeps only the rows in use at the current character height, copied so that later glyph changes
  // do not alter the result.
  return {slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(height)};
}

}  // namespace host
