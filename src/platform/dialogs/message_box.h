#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/format_str.h"
#include "platform/base/trect.h"

// Message box options: the kind (low three bits) and the buttons.
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
inline constexpr uint16_t mfInsertInApp = 0x0080;
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows `msg` (a FormatStr format over `params`) in a modal 40 by 9 dialog centred in the
// desktop (in the application with mfInsertInApp), with the buttons the options ask for in one
// centred row; gives the command of the button chosen, cmCancel for Esc.
uint16_t MessageBox(std::string_view msg, const TFormatParam* params, int count, uint16_t options);
// The same in the rectangle `bounds`.
uint16_t MessageBoxRect(const TRect& bounds, std::string_view msg, const TFormatParam* params,
                        int count, uint16_t options);
