#pragma once

// The keys the viewer turns into commands itself, as tables, so that the code that acts on them
// and the manual's check read the same keys.

#include <array>
#include <cstdint>

#include "platform/base/commands.h"
#include "platform/base/tevent.h"
#include "screen/keyboard_hook.h"
#include "viewer/viewer_commands.h"

struct KeyCommand {
  uint16_t KeyCode;
  uint16_t Command;
};

// The keys the window turns into posted commands before anything else sees them.
inline constexpr std::array<KeyCommand, 4> ViewerWindowKeys{{
    {kbAltTap, cmMenu},    // a lone tap of Alt: the menu bar enters menu selection
    {kbAltX, cmClose},     // ends the program, as Close does
    {kbCtrlF5, cmResize},  // the keyboard move
    {kbF5, cmZoom},
}};

// The interior's control characters: Ctrl+L searches again, Ctrl+Q starts a pair whose second
// key names the command.
inline constexpr uint8_t CtrlLChar = 0x0C;
inline constexpr uint8_t CtrlQChar = 0x11;

struct CharCommand {
  char Character;
  uint16_t Command;
};

// The second keys of the Ctrl+Q pairs, by their upper-cased characters.
inline constexpr std::array<CharCommand, 5> CtrlQPairs{{
    {'C', cmFileBottom},
    {'D', cmScrollRightEnd},
    {'F', cmFindText},
    {'R', cmFileTop},
    {'S', cmScrollLeftEnd},
}};
