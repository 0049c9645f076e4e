#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using host::FocusEvent;
using host::InputDecoder;
using host::InputEvent;
using host::Key;
using host::KeyAction;
using host::KeyEvent;
using host::MouseEvent;
using host::PasteEvent;
using host::ReplyEvent;
namespace mod = host::modifier;

using Events = std::vector<InputEvent>;

KeyEvent Char(char32_t c, uint8_t modifiers = 0) {
  return {Key::kCharacter, c, modifiers};
}
KeyEvent K(Key key, uint8_t modifiers = 0, KeyAction action = KeyAction::kPress) {
  return {key, 0, modifiers, action};
}
// A numbered key (kitty protocol, fixterms): its character, and the key's own base character.
KeyEvent Kitty(char32_t c, uint8_t modifiers, KeyAction action = KeyAction::kPress,
               char32_t base = 0) {
  return {Key::kCharacter, c, modifiers, action, base != 0 ? base : c};
}
MouseEvent Mouse(MouseEvent::Kind kind, MouseEvent::Button button, int column, int row) {
  return {kind, button, column, row, 0};
}
MouseEvent Wheel(int steps, int column, int row) {
  return {MouseEvent::Kind::kWheel, MouseEvent::Button::kNone, column, row, steps};
}

struct DecoderCase {
  const char* name;
  std::string bytes;
  Events events;
};

void PrintTo(const DecoderCase& c, std::ostream* os) {
  *os << c.name;
}

class CompleteInput : public testing::TestWithParam<DecoderCase> {};

// Every case is complete input: one read decodes all of it, nothing is held for the timeout,
// and the same events come when the bytes arrive one by one.
TEST_P(CompleteInput, DecodesToTheKeysTheTerminalMeant) {
  const DecoderCase& c = GetParam();
  InputDecoder whole;
  EXPECT_EQ(whole.Decode(c.bytes, 0s), c.events);
  EXPECT_EQ(whole.held_bytes(), 0u);
  EXPECT_EQ(whole.timeout_due(), std::nullopt);
  InputDecoder bytewise;
  Events events;
  for (char byte : c.bytes) {
    const Events decoded = bytewise.Decode(std::string_view(&byte, 1), 0s);
    events.insert(events.end(), decoded.begin(), decoded.end());
  }
  EXPECT_EQ(events, c.events) << "byte by byte";
}

using MK = MouseEvent::Kind;
using MB = MouseEvent::Button;

INSTANTIATE_TEST_SUITE_P(
    Terminals, CompleteInput,
    testing::Values(
        // Characters and control keys, as every terminal sends them.
        DecoderCase{"Ascii", "aZ ~", {Char('a'), Char('Z'), Char(' '), Char('~')}},
        DecoderCase{"Utf8", "é€😀", {Char(U'é'), Char(U'€'), Char(U'😀')}},
        DecoderCase{"InvalidUtf8Dropped",
                    "a\x80\xff"
                    "b",
                    {Char('a'), Char('b')}},
        DecoderCase{"C1CsiByteDropped",
                    "\x9b"
                    "A",
                    {Char('A')}},
        DecoderCase{"Enter", "\r", {K(Key::kEnter)}}, DecoderCase{"Tab", "\t", {K(Key::kTab)}},
        DecoderCase{"BackspaceDel", "\x7f", {K(Key::kBackspace)}},
        DecoderCase{"BackspaceBs", "\b", {K(Key::kBackspace)}},
        DecoderCase{"CtrlLetters", "\x01\x18", {Char('a', mod::kCtrl), Char('x', mod::kCtrl)}},
        DecoderCase{"CtrlSpace", std::string("\0", 1), {Char(' ', mod::kCtrl)}},
        DecoderCase{"CtrlBackslash", "\x1c", {Char('\\', mod::kCtrl)}},
        // Alt as an Esc prefix.
        DecoderCase{"AltLetter", "\x1bx", {Char('x', mod::kAlt)}},
        DecoderCase{"AltUtf8", "\x1b\xc3\xa9", {Char(U'é', mod::kAlt)}},
        DecoderCase{"AltBackspace", "\x1b\x7f", {K(Key::kBackspace, mod::kAlt)}},
        DecoderCase{"AltUpRxvtStyle", "\x1b\x1b[A", {K(Key::kUp, mod::kAlt)}},
        DecoderCase{"AltEscThenKey", "\x1b\x1bq", {K(Key::kEscape, mod::kAlt), Char('q')}},
        DecoderCase{"AltCloseBracketThenLetter", "\x1b]a", {Char(']', mod::kAlt), Char('a')}},
        // xterm and VTE.
        DecoderCase{"Arrows",
                    "\x1b[A\x1b[B\x1b[C\x1b[D",
                    {K(Key::kUp), K(Key::kDown), K(Key::kRight), K(Key::kLeft)}},
        DecoderCase{"ApplicationArrows", "\x1bOA\x1bOD", {K(Key::kUp), K(Key::kLeft)}},
        DecoderCase{"HomeEndVte",
                    "\x1b[H\x1b[F\x1bOH\x1bOF",
                    {K(Key::kHome), K(Key::kEnd), K(Key::kHome), K(Key::kEnd)}},
        DecoderCase{"CtrlRight", "\x1b[1;5C", {K(Key::kRight, mod::kCtrl)}},
        DecoderCase{
            "ShiftAltCtrlHome", "\x1b[1;8H", {K(Key::kHome, mod::kShift | mod::kAlt | mod::kCtrl)}},
        DecoderCase{"EditingBlock",
                    "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                    {K(Key::kInsert), K(Key::kDelete), K(Key::kPageUp), K(Key::kPageDown)}},
        DecoderCase{"ShiftDelete", "\x1b[3;2~", {K(Key::kDelete, mod::kShift)}},
        DecoderCase{"F1ToF4",
                    "\x1bOP\x1bOQ\x1bOR\x1bOS",
                    {K(Key::kF1), K(Key::kF2), K(Key::kF3), K(Key::kF4)}},
        DecoderCase{"ShiftF1Xterm", "\x1b[1;2P", {K(Key::kF1, mod::kShift)}},
        DecoderCase{"CtrlF3Xterm", "\x1b[1;5R", {K(Key::kF3, mod::kCtrl)}},
        DecoderCase{"CtrlF1OldXterm", "\x1bO5P", {K(Key::kF1, mod::kCtrl)}},
        DecoderCase{"F5ToF12",
                    "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
                    {K(Key::kF5), K(Key::kF6), K(Key::kF10), K(Key::kF11), K(Key::kF12)}},
        DecoderCase{"AltF10", "\x1b[21;3~", {K(Key::kF10, mod::kAlt)}},
        DecoderCase{"ShiftTab", "\x1b[Z", {K(Key::kTab, mod::kShift)}},
        DecoderCase{"ModifyOtherKeys", "\x1b[27;5;9~", {K(Key::kTab, mod::kCtrl)}},
        DecoderCase{"KeypadEnterApplication", "\x1bOM", {K(Key::kKeypadEnter)}},
        // tmux (TERM=screen or tmux) sends Home and End as ESC [ 1 ~ and ESC [ 4 ~.
        DecoderCase{"TmuxHomeEnd", "\x1b[1~\x1b[4~", {K(Key::kHome), K(Key::kEnd)}},
        DecoderCase{"TmuxExtendedKeys", "\x1b[105;5u", {Kitty('i', mod::kCtrl)}},
        // The Linux console.
        DecoderCase{"LinuxF1ToF5", "\x1b[[A\x1b[[E", {K(Key::kF1), K(Key::kF5)}},
        DecoderCase{"LinuxShiftF1", "\x1b[25~", {K(Key::kF1, mod::kShift)}},
        DecoderCase{"LinuxShiftF8", "\x1b[34~", {K(Key::kF8, mod::kShift)}},
        // The kitty keyboard protocol: flags 1, 2, 4 and 8.
        DecoderCase{"KittyLetterPressRelease",
                    "\x1b[97u\x1b[97;1:3u",
                    {Kitty('a', 0, KeyAction::kPress), Kitty('a', 0, KeyAction::kRelease)}},
        DecoderCase{"KittyShiftedAlternate",
                    "\x1b[49:33;2u",
                    {Kitty('!', mod::kShift, KeyAction::kPress, '1')}},
        DecoderCase{"KittyShiftWithoutAlternate", "\x1b[97;2u", {Kitty('a', mod::kShift)}},
        DecoderCase{"KittyRepeat", "\x1b[120;1:2u", {Kitty('x', 0, KeyAction::kRepeat)}},
        DecoderCase{"KittyLoneAltTap",
                    "\x1b[57443;3u\x1b[57443;1:3u",
                    {K(Key::kLeftAlt, mod::kAlt), K(Key::kLeftAlt, 0, KeyAction::kRelease)}},
        DecoderCase{"KittyRightCtrl", "\x1b[57448;5u", {K(Key::kRightCtrl, mod::kCtrl)}},
        DecoderCase{"KittyShiftKeys",
                    "\x1b[57441;2u\x1b[57447;2u",
                    {K(Key::kLeftShift, mod::kShift), K(Key::kRightShift, mod::kShift)}},
        DecoderCase{"KittyF11Release", "\x1b[23;1:3~", {K(Key::kF11, 0, KeyAction::kRelease)}},
        DecoderCase{"KittyF1Release", "\x1b[1;1:3P", {K(Key::kF1, 0, KeyAction::kRelease)}},
        DecoderCase{"KittyEnterEscTabBackspace",
                    "\x1b[13u\x1b[27u\x1b[9u\x1b[127u",
                    {K(Key::kEnter), K(Key::kEscape), K(Key::kTab), K(Key::kBackspace)}},
        DecoderCase{"KittyKeypadWithNumLockTypesItsText",
                    "\x1b[57400;129;49u",
                    {Kitty('1', 0, KeyAction::kPress, 57400)}},
        DecoderCase{"KittyKeypadRelease",
                    "\x1b[57400;129:3u",
                    {KeyEvent{Key::kKeypad1, 0, 0, KeyAction::kRelease, 57400}}},
        DecoderCase{"KittyKeypad",
                    "\x1b[57399u\x1b[57414u\x1b[57417u",
                    {KeyEvent{Key::kKeypad0, 0, 0, KeyAction::kPress, 57399}, K(Key::kKeypadEnter),
                     KeyEvent{Key::kKeypad4, 0, 0, KeyAction::kPress, 57417}}},
        DecoderCase{"KittyCapsLockModifierIgnored", "\x1b[97;65u", {Kitty('a', 0)}},
        DecoderCase{"KittySuperKeyDropped", "\x1b[57444;9u", {}},
        DecoderCase{
            "KittyAssociatedText", "\x1b[113;1;64u", {Kitty('@', 0, KeyAction::kPress, 'q')}},
        DecoderCase{"KittyTextOverShiftedKey",
                    "\x1b[55:47;2;47u",
                    {Kitty('/', mod::kShift, KeyAction::kPress, '7')}},
        // Mouse: SGR with button-event tracking, and the X10 form.
        DecoderCase{"SgrLeftPressRelease",
                    "\x1b[<0;10;5M\x1b[<0;10;5m",
                    {Mouse(MK::kPress, MB::kLeft, 9, 4), Mouse(MK::kRelease, MB::kLeft, 9, 4)}},
        DecoderCase{"SgrRightPress", "\x1b[<2;1;1M", {Mouse(MK::kPress, MB::kRight, 0, 0)}},
        DecoderCase{"SgrDrag", "\x1b[<32;11;5M", {Mouse(MK::kMotion, MB::kLeft, 10, 4)}},
        DecoderCase{"SgrMoveNoButton", "\x1b[<35;3;4M", {Mouse(MK::kMotion, MB::kNone, 2, 3)}},
        DecoderCase{"SgrPressWithCtrl", "\x1b[<16;2;2M", {Mouse(MK::kPress, MB::kLeft, 1, 1)}},
        DecoderCase{"SgrWheel", "\x1b[<64;5;6M\x1b[<65;5;6M", {Wheel(-1, 4, 5), Wheel(1, 4, 5)}},
        DecoderCase{"SgrHorizontalWheelDropped", "\x1b[<66;5;6M", {}},
        DecoderCase{
            "SgrLargeCoordinates", "\x1b[<0;300;120M", {Mouse(MK::kPress, MB::kLeft, 299, 119)}},
        DecoderCase{"X10Press", "\x1b[M !!", {Mouse(MK::kPress, MB::kLeft, 0, 0)}},
        DecoderCase{"X10Release", "\x1b[M#*%", {Mouse(MK::kRelease, MB::kNone, 9, 4)}},
        // Focus, paste, replies to the host's queries, and what is dropped.
        DecoderCase{"Focus", "\x1b[I\x1b[O", {FocusEvent{true}, FocusEvent{false}}},
        DecoderCase{"PasteKeepsEscapesAsText",
                    "\x1b[200~a\x1b[Ab\r\x1b[201~x",
                    {PasteEvent{"a\x1b[Ab\r"}, Char('x')}},
        DecoderCase{"DeviceAttributes",
                    "\x1b[?62;22;52c",
                    {ReplyEvent{ReplyEvent::Kind::kDeviceAttributes}}},
        DecoderCase{
            "KeyboardFlags", "\x1b[?15u", {ReplyEvent{ReplyEvent::Kind::kKeyboardFlags, 15}}},
        DecoderCase{
            "CursorPosition", "\x1b[12;40R", {ReplyEvent{ReplyEvent::Kind::kCursorPosition}}},
        DecoderCase{
            "SecondaryAttributes", "\x1b[>1;4000;0c", {ReplyEvent{ReplyEvent::Kind::kOther}}},
        DecoderCase{
            "ModeReport", "\x1b[?69;2$y", {ReplyEvent{ReplyEvent::Kind::kModeReport, 2, 69}}},
        DecoderCase{"OscReplyWithBel",
                    "\x1b]11;rgb:0000/0000/0000\a"
                    "a",
                    {Char('a')}},
        DecoderCase{"OscReplyWithSt", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\a", {Char('a')}},
        DecoderCase{"DcsReply", "\x1bP>|xterm(390)\x1b\\", {}},
        DecoderCase{"ApcReply", "\x1b_Gi=1;OK\x1b\\", {}},
        DecoderCase{"UnknownCsiDropped",
                    "\x1b[99;99y"
                    "a",
                    {Char('a')}},
        DecoderCase{"UnknownTildeDropped", "\x1b[99~", {}},
        DecoderCase{"CsiBrokenByControlByte", "\x1b[1;5\rq", {K(Key::kEnter), Char('q')}},
        DecoderCase{"CsiBrokenByEscape", "\x1b[12\x1b[B", {K(Key::kDown)}},
        DecoderCase{"OverlongCsiDropped", "\x1b[" + std::string(80, '1') + "A", {}},
        DecoderCase{"OverlongCsiWithIntermediatesDropped",
                    "\x1b[" + std::string(70, '1') + "$$A" + "q",
                    {Char('q')}},
        DecoderCase{"OverlongCsiBrokenByAByteOutsideIt",
                    "\x1b[" + std::string(70, '1') + "\rq",
                    {K(Key::kEnter), Char('q')}},
        // Regressions: an Esc right before a terminal's reply, string or paste once took the
        // next sequence's introducer as a key with Alt, or dropped what came after.
        DecoderCase{"EscBeforeColourReply",
                    "\x1b\x1b]11;rgb:0000/0000/0000\a"
                    "q",
                    {K(Key::kEscape), Char('q')}},
        DecoderCase{"EscBeforeDcsReply", "\x1b\x1bP>|xterm(390)\x1b\\", {K(Key::kEscape)}},
        DecoderCase{"EscBeforeKeyboardFlagsReply",
                    "\x1b\x1b[?31u",
                    {K(Key::kEscape), ReplyEvent{ReplyEvent::Kind::kKeyboardFlags, 31}}},
        DecoderCase{"EscBeforeCursorReport",
                    "\x1b\x1b[12;40R",
                    {K(Key::kEscape), ReplyEvent{ReplyEvent::Kind::kCursorPosition}}},
        DecoderCase{"EscBeforePaste",
                    "\x1b\x1b[200~hello\x1b[201~",
                    {K(Key::kEscape), PasteEvent{"hello"}}},
        DecoderCase{"EscBeforeMouseReport",
                    "\x1b\x1b[<0;1;1M",
                    {K(Key::kEscape), Mouse(MK::kPress, MB::kLeft, 0, 0)}},
        DecoderCase{"EscBeforeFocusReport", "\x1b\x1b[I", {K(Key::kEscape), FocusEvent{true}}},
        // Regression: found by fuzzing; an over-long CSI after an Esc was dropped with the Esc
        // when its end came in the same read, and left the Esc key when it came later.
        DecoderCase{"EscBeforeAnOverlongCsi",
                    "\x1b\x1b[>" + std::string(70, '>') + "269~q",
                    {K(Key::kEscape), Char('q')}},
        // Regressions: a report's bytes are never control bytes, so the Esc of the next
        // sequence breaks a report off rather than being eaten by it.
        DecoderCase{"X10ReportBrokenByEsc", "\x1b[M \x1b[A", {K(Key::kUp)}},
        DecoderCase{"LinuxKeyBrokenByEsc", "\x1b[[\x1b[A", {K(Key::kUp)}},
        DecoderCase{"StringBrokenByEsc", "\x1b]0;title\x1b[A", {K(Key::kUp)}},
        // Regressions: a parameter byte after an intermediate byte broke the sequence off there,
        // and its tail was typed ("1u", "5~", "2c", "1q"); a malformed sequence is dropped whole.
        DecoderCase{"ParameterAfterIntermediateInKittyQuery", "\x1b[?-1ux", {Char('x')}},
        DecoderCase{"ParameterAfterIntermediateInTildeKey", "\x1b[1$5~x", {Char('x')}},
        DecoderCase{"ParameterAfterIntermediateInAttributes", "\x1b[?6 2cx", {Char('x')}},
        DecoderCase{"ParameterAfterIntermediateInCursorStyle", "\x1b[ 1qx", {Char('x')}},
        DecoderCase{"ParameterAfterIntermediateInAnOverlongCsi",
                    "\x1b[" + std::string(70, '1') + "$5A" + "q",
                    {Char('q')}},
        // Regressions: a report left of or above the screen (0, or a blank in the X10 form) was
        // dropped, and with it a release, so the button stayed held; it counts at the edge.
        DecoderCase{
            "SgrReleaseAtColumnAndRowZero", "\x1b[<0;0;0m", {Mouse(MK::kRelease, MB::kLeft, 0, 0)}},
        DecoderCase{
            "SgrDragLeftOfTheScreen", "\x1b[<32;0;7M", {Mouse(MK::kMotion, MB::kLeft, 0, 6)}},
        DecoderCase{
            "X10ReleaseAboveTheScreen", "\x1b[M#' ", {Mouse(MK::kRelease, MB::kNone, 6, 0)}}),
    [](const testing::TestParamInfo<DecoderCase>& case_info) {
      return std::string(case_info.param.name);
    });

struct PendingCase {
  const char* name;
  std::string bytes;
  Events at_timeout;  // what the bytes mean once no more come
};

void PrintTo(const PendingCase& c, std::ostream* os) {
  *os << c.name;
}

class UnfinishedInput : public testing::TestWithParam<PendingCase> {};

// Bytes that may begin a longer sequence wait for more; at the timeout they are taken as keys
// where they can be, and dropped where they were cut off.
TEST_P(UnfinishedInput, WaitsThenResolvesAtTheTimeout) {
  const PendingCase& c = GetParam();
  InputDecoder decoder;
  EXPECT_EQ(decoder.Decode("a" + c.bytes, 1s), Events{Char('a')});
  EXPECT_EQ(decoder.held_bytes(), c.bytes.size());
  EXPECT_EQ(decoder.timeout_due(), 1s + InputDecoder::kEscapeTimeout);
  EXPECT_EQ(decoder.TimeOut(), c.at_timeout);
  EXPECT_EQ(decoder.held_bytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Timeouts, UnfinishedInput,
    testing::Values(
        PendingCase{"LoneEsc", "\x1b", {K(Key::kEscape)}},
        PendingCase{"AltOpenBracket", "\x1b[", {Char('[', mod::kAlt)}},
        PendingCase{"AltShiftO", "\x1bO", {Char('O', mod::kAlt)}},
        PendingCase{"AltShiftP", "\x1bP", {Char('P', mod::kAlt)}},
        PendingCase{"AltCloseBracket", "\x1b]", {Char(']', mod::kAlt)}},
        PendingCase{"AltEsc", "\x1b\x1b", {K(Key::kEscape, mod::kAlt)}},
        PendingCase{"EscThenAltOpenBracket", "\x1b\x1b[", {K(Key::kEscape), Char('[', mod::kAlt)}},
        PendingCase{"CutOffUtf8", "\xe2\x82", {}},
        PendingCase{"AltCutOffUtf8", "\x1b\xe2\x82", {}}),
    [](const testing::TestParamInfo<PendingCase>& case_info) {
      return std::string(case_info.param.name);
    });

// A terminal pauses inside a string only briefly: the silence that ends it counts from its last
// byte, however long the string has been open.
TEST(StringSilence, CountsFromTheLastByteOfTheString) {
  InputDecoder decoder;
  EXPECT_EQ(decoder.Decode("\x1bP>|", 0s), Events{});
  EXPECT_EQ(decoder.Decode("term", 900ms), Events{});
  EXPECT_EQ(decoder.timeout_due(), 900ms + InputDecoder::kStringSilence);
  EXPECT_EQ(decoder.Decode("(1)\x1b\\q", 1800ms), Events{Char('q')});
  EXPECT_EQ(decoder.held_bytes(), 0u);
  EXPECT_EQ(decoder.timeout_due(), std::nullopt);
}

// Input as it arrives: reads, and pauses longer than the Esc timeout between them, or longer
// than the silence that ends a string.
struct Read {
  std::string bytes;
  bool pause_after = false;
  bool silence_after = false;
};

struct ReadsCase {
  const char* name;
  std::vector<Read> reads;
  Events events;
};

void PrintTo(const ReadsCase& c, std::ostream* os) {
  *os << c.name;
}

// Runs the reads as the host does: each read decoded when it comes, the held bytes taken as
// they stand when a pause lets the timeout pass, and once more at the end.
Events Decoded(const std::vector<Read>& reads) {
  InputDecoder decoder;
  Events events;
  auto add = [&events](const Events& more) {
    events.insert(events.end(), more.begin(), more.end());
  };
  InputDecoder::Duration now{};
  for (const Read& read : reads) {
    add(decoder.Decode(read.bytes, now));
    now += read.silence_after ? InputDecoder::kStringSilence + 1ms : read.pause_after ? 100ms : 1ms;
    const auto due = decoder.timeout_due();
    if (due && now >= *due) add(decoder.TimeOut());
  }
  add(decoder.TimeOut());
  EXPECT_EQ(decoder.held_bytes(), 0u);
  return events;
}

// `bytes` in reads of `size`.
std::vector<Read> InReads(const std::string& bytes, size_t size) {
  std::vector<Read> reads;
  for (size_t at = 0; at < bytes.size(); at += size) reads.push_back({bytes.substr(at, size)});
  return reads;
}

std::vector<Read> Then(std::vector<Read> reads, const std::vector<Read>& more) {
  reads.insert(reads.end(), more.begin(), more.end());
  return reads;
}

std::string Pasted(const std::string& text) {
  return "\x1b[200~" + text + "\x1b[201~";
}

const std::string kFullPaste(InputDecoder::kLongestPaste, 'a');
const std::string kAlmostFullPaste(InputDecoder::kLongestPaste - 1, 'a');

class ReadsAndPauses : public testing::TestWithParam<ReadsCase> {};

TEST_P(ReadsAndPauses, DecodeAsTheTerminalMeantThem) {
  EXPECT_EQ(Decoded(GetParam().reads), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Decoder, ReadsAndPauses,
    testing::Values(
        ReadsCase{"SequenceSplitAcrossReads",
                  {{"\x1b"}, {"[1;"}, {"5C"}, {"z"}},
                  {K(Key::kRight, mod::kCtrl), Char('z')}},
        ReadsCase{
            "EscThenAPause", {{"\x1b", true}, {"[A"}}, {K(Key::kEscape), Char('['), Char('A')}},
        // Regression: a paste whose end was slow to come once ended at the timeout, and the
        // rest of it (escape sequences included) was taken as keys.
        ReadsCase{"PasteStaysOpenAcrossAPause",
                  {{"\x1b[200~ab", true}, {"\x1b[Ac\x1b[20", true}, {"1~x"}},
                  {PasteEvent{"ab\x1b[Ac"}, Char('x')}},
        ReadsCase{"EscBeforeAPasteCutByAPause",
                  {{"\x1b\x1b[200~echo ", true}, {"rm -rf x\r\x1b[201~"}},
                  {K(Key::kEscape), PasteEvent{"echo rm -rf x\r"}}},
        ReadsCase{"EscThenAPauseThenAReply",
                  {{"\x1b", true}, {"\x1b[?31u"}},
                  {K(Key::kEscape), ReplyEvent{ReplyEvent::Kind::kKeyboardFlags, 31}}},
        // Regressions: a sequence cut off by a pause once had its tail typed as keys. Once
        // past its introducer it waits for its end.
        ReadsCase{"MouseReportCutByAPause",
                  {{"\x1b[<35;1", true}, {"2;5M"}},
                  {Mouse(MK::kMotion, MB::kNone, 11, 4)}},
        ReadsCase{"KeyCutByAPause", {{"\x1b[1;5", true}, {"C"}}, {K(Key::kRight, mod::kCtrl)}},
        ReadsCase{"X10ReportCutByAPause",
                  {{"\x1b[M !", true}, {"!"}},
                  {Mouse(MK::kPress, MB::kLeft, 0, 0)}},
        ReadsCase{"LinuxKeyCutByAPause", {{"\x1b[[", true}, {"A"}}, {K(Key::kF1)}},
        ReadsCase{"ReplyCutByAPause",
                  {{"\x1b[?6", true}, {"2;22c"}},
                  {ReplyEvent{ReplyEvent::Kind::kDeviceAttributes}}},
        ReadsCase{
            "StringCutByAPause", {{"\x1b]11;rgb:00", true}, {"00/0000/0000\ax"}}, {Char('x')}},
        ReadsCase{"StringTerminatorCutByAPause", {{"\x1b]11;?\x1b", true}, {"\\y"}}, {Char('y')}},
        ReadsCase{"StringPausedOftenWithinItsSilence",
                  {{"\x1bP>|te", true}, {"rm", true}, {"(1)", true}, {"\x1b\\y"}},
                  {Char('y')}},
        // Regressions: a string that never ended (Alt+P, Alt+] or Alt+_ with a character that
        // can open one, or a cut reply) swallowed every key, Ctrl+Z too, until an Esc came. Once
        // silent it gives back what was typed, or drops a longer string, and keys work again.
        ReadsCase{"UnfinishedDcsGivesItsKeysBack",
                  {{"\x1bP1ab\x1a", false, true}, {"c"}},
                  {Char('P', mod::kAlt), Char('1'), Char('a'), Char('b'), Char('z', mod::kCtrl),
                   Char('c')}},
        ReadsCase{"UnfinishedOscGivesItsKeysBack",
                  {{"\x1b]1", false, true}, {"\x1b]1x", false, true}, {"y"}},
                  {Char(']', mod::kAlt), Char('1'), Char(']', mod::kAlt), Char('1'), Char('x'),
                   Char('y')}},
        ReadsCase{"UnfinishedApcGivesItsKeysBack",
                  {{"\x1b\x1b_a", false, true}},
                  {K(Key::kEscape), Char('_', mod::kAlt), Char('a')}},
        ReadsCase{"UnfinishedStringBeforeAnEsc",
                  {{"\x1bP1a\x1b", false, true}, {"q"}},
                  {Char('P', mod::kAlt), Char('1'), Char('a'), K(Key::kEscape), Char('q')}},
        ReadsCase{"CutLongReplyDropped",
                  {{"\x1bP1$r" + std::string(InputDecoder::kLongestTypedString, '0'), false, true},
                   {"q"}},
                  {Char('q')}},
        // Regressions: the length limits once dropped only what was buffered, and the rest of
        // an over-long sequence was typed.
        ReadsCase{"OverlongCsiInReads",
                  Then(InReads("\x1b[" + std::string(10'000, '1'), 4000), {{"Aq"}}),
                  {Char('q')}},
        ReadsCase{"OverlongOscInReads",
                  Then(InReads("\x1b]52;c;" + std::string(5000, 'Q'), 1000), {{"\aq"}}),
                  {Char('q')}},
        // A paste is cut at its limit, before a character the limit would split and never
        // between CR and LF; the rest is left out, up to the end marker.
        ReadsCase{"PasteOfTheLimitStaysWhole",
                  InReads(Pasted(kFullPaste) + "x", 4000),
                  {PasteEvent{kFullPaste}, Char('x')}},
        ReadsCase{"LongPasteCutBeforeASplitCharacter",
                  InReads(Pasted(kAlmostFullPaste + "é" + "b\x1b[Ab") + "x", 4000),
                  {PasteEvent{kAlmostFullPaste}, Char('x')}},
        ReadsCase{"LongPasteCutBeforeCrLf",
                  InReads(Pasted(kAlmostFullPaste + "\r\nb") + "x", 4000),
                  {PasteEvent{kAlmostFullPaste}, Char('x')}},
        ReadsCase{"EscBeforeAVeryLongPaste",
                  InReads("\x1b" + Pasted(std::string(1 << 20, 'a') + "\x1b[A") + "x", 4096),
                  {K(Key::kEscape), PasteEvent{kFullPaste}, Char('x')}}),
    [](const testing::TestParamInfo<ReadsCase>& case_info) {
      return std::string(case_info.param.name);
    });

}  // namespace
