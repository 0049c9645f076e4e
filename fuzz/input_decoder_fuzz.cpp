// The terminal input decoder as the host runs it: reads of random sizes, with random pauses
// that let the Esc timeout pass. Two kinds of input:
// - raw bytes: decoding never crashes, holds a bounded number of bytes, costs a bounded time
//   per byte, and gives the same events however the bytes are split into reads without pauses;
// - a terminal's stream of keys, replies to the host's queries, bracketed pastes, malformed
//   control sequences, mouse reports at and past the screen's top and left edges, and strings
//   left open by a user who typed Alt+P, Alt+] or Alt+_ with a character that begins one, split
//   and paused anywhere a terminal or a user could: it gives exactly the events of its parts, so
//   no reply becomes keys, every paste gives exactly its text, a malformed sequence types
//   nothing, every mouse report counts, and an open string gives back its keys once silent.

#include <fuzzer/FuzzedDataProvider.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/input_decoder.h"

namespace {

using namespace std::chrono_literals;
using host::InputDecoder;
using host::InputEvent;
using Events = std::vector<InputEvent>;

constexpr size_t kLongestRead = 8192;
// Held bytes beyond the open paste's text: the start of the longest unit still kept whole.
constexpr size_t kLongestHeldUnit = 128;
// Decoding time per byte, far above what it takes, far below what rescanning held input takes.
constexpr double kMostSecondsPerByte = 25e-6;
constexpr size_t kFewestBytesTimed = 16 * 1024;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "input decoder fuzz: %s\n", what);
  std::abort();
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The host's loop: each read decoded as it comes at the time it comes, and the bytes held
// taken as they stand once the timeout has passed before the next read; at the end, once more.
class Loop {
 public:
  void Read(std::string_view bytes, InputDecoder::Duration pause_before) {
    now_ += pause_before;
    const auto due = decoder_.timeout_due();
    if (due && now_ >= *due) Add(decoder_.TimeOut());
    Add(decoder_.Decode(bytes, now_));
    read_bytes_ += bytes.size();
    Require(decoder_.held_bytes() <= InputDecoder::kLongestPaste + bytes.size() + kLongestHeldUnit,
            "holds more bytes than any unit needs");
  }
  Events Finish() {
    Add(decoder_.TimeOut());
    return std::move(events_);
  }
  size_t read_bytes() const { return read_bytes_; }

 private:
  void Add(const Events& more) { events_.insert(events_.end(), more.begin(), more.end()); }

  InputDecoder decoder_;
  InputDecoder::Duration now_{};
  Events events_;
  size_t read_bytes_ = 0;
};

// Read sizes: mostly small, sometimes one byte each, sometimes large.
class Splits {
 public:
  explicit Splits(uint32_t seed) : random_(seed), scale_(Pick(0, 3)) {}
  size_t Next() {
    switch (scale_) {
      case 0:
        return 1;
      case 1:
        return Pick(1, 16);
      case 2:
        return Pick(1, 512);
      default:
        return Pick(1, kLongestRead);
    }
  }
  size_t Pick(size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(random_);
  }

 private:
  std::minstd_rand random_;
  size_t scale_;
};

// Where a pause may fall in a stream, before each byte and at the end; a silence is a pause
// long enough to end an open string.
enum Pause : uint8_t { kNoPause, kMayPause, kMustPause, kMustSilence };

// Feeds `bytes` in reads, with pauses (past the Esc timeout or not) where `pauses` allows them,
// if it is given, and past the timeout where it asks for one.
Events Feed(std::string_view bytes, uint32_t seed, bool paused,
            const std::vector<Pause>* pauses = nullptr) {
  Splits splits(seed);
  Loop loop;
  const double start = ThreadSeconds();
  const auto long_pause = [&splits] {
    return 60ms + std::chrono::milliseconds(splits.Pick(0, 500));
  };
  const auto silence = [&splits] {
    return InputDecoder::kStringSilence + std::chrono::milliseconds(splits.Pick(1, 500));
  };
  InputDecoder::Duration pause{};
  for (size_t at = 0; at < bytes.size();) {
    size_t size = std::min(splits.Next(), bytes.size() - at);
    for (size_t end = at + 1; pauses != nullptr && end < at + size; ++end) {
      if ((*pauses)[end] >= kMustPause) {
        size = end - at;
        break;
      }
    }
    loop.Read(bytes.substr(at, size), pause);
    at += size;
    const Pause may = pauses != nullptr ? (*pauses)[at] : kMayPause;
    pause = 0ms;
    if (may == kMustSilence) {
      pause = silence();
    } else if (may == kMustPause) {
      pause = long_pause();
    } else if (paused && may == kMayPause && splits.Pick(0, 3) == 0) {
      // Raw bytes may fall silent anywhere; a terminal's stream only where it says so.
      const size_t kinds = pauses == nullptr ? 2 : 1;
      const size_t kind = splits.Pick(0, kinds);
      pause = kind == 0 ? 10ms : kind == 1 ? long_pause() : silence();
    }
  }
  const double seconds = ThreadSeconds() - start;
  if (loop.read_bytes() >= kFewestBytesTimed) {
    Require(seconds / static_cast<double>(loop.read_bytes()) <= kMostSecondsPerByte,
            "decoding takes more time per byte than it should");
  }
  return loop.Finish();
}

void RawBytes(FuzzedDataProvider& data) {
  const auto seed = data.ConsumeIntegral<uint32_t>();
  const bool pauses = data.ConsumeBool();
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  Loop whole;
  whole.Read(bytes, 0ms);
  const Events expected = whole.Finish();
  Require(Feed(bytes, seed, false) == expected, "another split gives other events");
  if (pauses) Feed(bytes, seed ^ 0x5bd1e995u, true);
}

// A terminal's stream made of parts, each with the events it stands for and where in it a
// pause may fall.
struct Stream {
  std::string bytes;
  Events events;
  std::vector<Pause> pauses{kMayPause};  // before each byte, and at the end

  // A pause may fall after the part and, once the part is `begun_after` bytes long, inside it.
  void Add(std::string_view part, const Events& part_events, size_t begun_after) {
    for (size_t i = 1; i <= part.size(); ++i) {
      pauses.push_back(i == part.size() || i >= begun_after ? kMayPause : kNoPause);
    }
    bytes += part;
    events.insert(events.end(), part_events.begin(), part_events.end());
  }
  // The user paused past the timeout before the part that comes next.
  void MustPause() { pauses.back() = std::max(pauses.back(), kMustPause); }
  // The input fell silent for long enough to end an open string before the part that comes next.
  void MustFallSilent() { pauses.back() = kMustSilence; }
};

std::string Number(FuzzedDataProvider& data, int low, int high) {
  return std::to_string(data.ConsumeIntegralInRange(low, high));
}

// Replies to the host's queries and strings a terminal sends, with the event each gives.
std::pair<std::string, Events> Reply(FuzzedDataProvider& data) {
  using host::ReplyEvent;
  const std::string terminator = data.ConsumeBool() ? "\a" : "\x1b\\";
  switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:  // cursor position; row 1 would read as F3 with modifiers, and is never asked for
      return {"\x1b[" + Number(data, 2, 300) + ";" + Number(data, 1, 300) + "R",
              {ReplyEvent{ReplyEvent::Kind::kCursorPosition}}};
    case 1:
      return {"\x1b[?" + Number(data, 1, 70) + ";" + Number(data, 0, 30) + ";22c",
              {ReplyEvent{ReplyEvent::Kind::kDeviceAttributes}}};
    case 2:
      return {"\x1b[>" + Number(data, 0, 99) + ";" + Number(data, 0, 9999) + ";0c",
              {ReplyEvent{ReplyEvent::Kind::kOther}}};
    case 3: {
      const int flags = data.ConsumeIntegralInRange(0, 31);
      return {"\x1b[?" + std::to_string(flags) + "u",
              {ReplyEvent{ReplyEvent::Kind::kKeyboardFlags, flags}}};
    }
    case 4:
      return {"\x1b]" + Number(data, 10, 11) + ";rgb:" + Number(data, 1000, 9999) + "/0000/ffff" +
                  terminator,
              {}};
    case 5: {
      const int mode = data.ConsumeIntegralInRange(1, 9999);
      const int state = data.ConsumeIntegralInRange(0, 4);
      return {"\x1b[?" + std::to_string(mode) + ";" + std::to_string(state) + "$y",
              {ReplyEvent{ReplyEvent::Kind::kModeReport, state, mode}}};
    }
    case 6:
      return {"\x1bP>|term(" + Number(data, 1, 999) + ")\x1b\\", {}};
    default:
      return {"\x1bP1$r" + Number(data, 0, 9) + " q\x1b\\", {}};
  }
}

// Keys as terminals send them, each complete on its own.
constexpr std::array<std::string_view, 20> kKeys{
    "a",
    "Z",
    "\xc3\xa9",
    "\xe2\x82\xac",
    "\r",
    "\t",
    "\x7f",
    "\x01",
    "\x1b[A",
    "\x1b[1;5C",
    "\x1bOP",
    "\x1b[3~",
    "\x1b[97;5u",
    "\x1b[97;1:3u",
    "\x1b[<0;5;5M",
    "\x1b[<35;80;24M",
    "\x1b[I",
    "\x1bx",
    "\x1b[[A",
    "\x1b[M !!",
};

Events EventsOf(std::string_view bytes) {
  Loop loop;
  loop.Read(bytes, 0ms);
  return loop.Finish();
}

std::string PasteText(FuzzedDataProvider& data) {
  std::string text = data.ConsumeRandomLengthString(200);
  if (data.ConsumeIntegralInRange(0, 15) == 0) {
    const size_t copies = data.ConsumeIntegralInRange<size_t>(2, 400);
    std::string long_text;
    for (size_t i = 0; i < copies; ++i) long_text += text;
    text = long_text;
  }
  for (size_t end; (end = text.find("\x1b[201~")) != std::string::npos;) text.erase(end, 1);
  return text;
}

// A CSI with a parameter byte after its intermediate bytes, which is dropped whole.
std::string MalformedSequence(FuzzedDataProvider& data) {
  constexpr std::string_view kParameters = "0123456789;:<=>?";
  constexpr std::string_view kIntermediates = " !\"#$%&'()*+,-./";
  const auto some = [&data](std::string_view from, size_t fewest) {
    std::string bytes;
    for (size_t n = data.ConsumeIntegralInRange<size_t>(fewest, 6); n > 0; --n) {
      bytes += from[data.ConsumeIntegralInRange<size_t>(0, from.size() - 1)];
    }
    return bytes;
  };
  std::string bytes = "\x1b[" + some(kParameters, 0) + some(kIntermediates, 1);
  bytes += some(kParameters, 1) + some(kIntermediates, 0);
  return bytes + static_cast<char>(data.ConsumeIntegralInRange('@', '~'));
}

// An SGR mouse report at or past the screen's top or left edge, which counts at the edge.
std::pair<std::string, Events> EdgeMouseReport(FuzzedDataProvider& data) {
  using host::MouseEvent;
  const int button = data.ConsumeIntegralInRange(0, 2);
  const int column = data.ConsumeIntegralInRange(0, 2);
  const int row = data.ConsumeIntegralInRange(0, 2);
  const bool press = data.ConsumeBool();
  MouseEvent event{press ? MouseEvent::Kind::kPress : MouseEvent::Kind::kRelease,
                   static_cast<MouseEvent::Button>(button), std::max(column - 1, 0),
                   std::max(row - 1, 0), 0};
  return {"\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
              std::to_string(row) + (press ? "M" : "m"),
          {event}};
}

// Alt with ], P or _ and a character that begins a string, then a few more keys: a string that
// never ends, which gives back exactly those keys once the input falls silent.
std::pair<std::string, Events> TypedOpenString(FuzzedDataProvider& data) {
  const char introducer = data.PickValueInArray({']', 'P', '_'});
  std::string typed(1, static_cast<char>(data.ConsumeIntegralInRange('0', '?')));
  constexpr std::string_view kTyped = "abcxyz0123456789 ;\r\x1a";
  for (size_t n = data.ConsumeIntegralInRange<size_t>(0, 20); n > 0; --n) {
    typed += kTyped[data.ConsumeIntegralInRange<size_t>(0, kTyped.size() - 1)];
  }
  Events events{host::KeyEvent{host::Key::kCharacter, static_cast<char32_t>(introducer),
                               host::modifier::kAlt}};
  const Events keys = EventsOf(typed);
  events.insert(events.end(), keys.begin(), keys.end());
  return {std::string("\x1b") + introducer + typed, events};
}

void TerminalStream(FuzzedDataProvider& data) {
  const auto seed = data.ConsumeIntegral<uint32_t>();
  Stream stream;
  bool esc_before = false;  // the part before was a lone Esc
  while (data.remaining_bytes() > 0) {
    const int kind = data.ConsumeIntegralInRange(0, 12);
    bool lone_esc = false;
    if (kind == 10) {
      // Right after an Esc a sequence that means nothing is taken with it, as Alt with a key
      // the host does not know.
      if (esc_before) stream.MustPause();
      stream.Add(MalformedSequence(data), {}, 3);
    } else if (kind == 11) {
      auto [bytes, events] = EdgeMouseReport(data);
      stream.Add(bytes, events, 3);
    } else if (kind == 12) {
      // A user who types Alt with the introducer after a lone Esc paused between them.
      if (esc_before) stream.MustPause();
      auto [bytes, events] = TypedOpenString(data);
      stream.Add(bytes, events, 3);
      stream.MustFallSilent();
    } else if (kind <= 2) {
      // Right after an Esc, with or without a pause, a reply or a paste leaves it the Esc key.
      auto [bytes, events] = Reply(data);
      stream.Add(bytes, events, 3);
    } else if (kind == 3) {
      const std::string text = PasteText(data);
      if (text.size() > InputDecoder::kLongestPaste) continue;
      stream.Add("\x1b[200~" + text + "\x1b[201~", {host::PasteEvent{text}}, 3);
    } else {
      // After a lone Esc a key would be that key with Alt: the user paused between them.
      if (esc_before) stream.MustPause();
      lone_esc = kind == 4;
      const std::string_view key = lone_esc ? "\x1b" : data.PickValueInArray(kKeys);
      stream.Add(key, EventsOf(key), 3);
    }
    esc_before = lone_esc;
  }
  Require(Feed(stream.bytes, seed, true, &stream.pauses) == stream.events,
          "a terminal's stream gives other events than its parts");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    RawBytes(data);
  } else {
    TerminalStream(data);
  }
  return 0;
}
