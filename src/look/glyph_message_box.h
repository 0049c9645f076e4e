#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/format_str.h"
#include "platform/base/trect.h"
#include "platform/dialogs/message_box.h"

// The kind beside the framework's four (mfWarning to mfConfirmation): a message without a
// title, in a plain frame without a close icon.
inline constexpr uint16_t mfPlain = 0x0004;

// The program's message box: `msg` (a FormatStr format over `params`) in a modal 40 by 9
// TGlyphDialog centred in the desktop (in the application with mfInsertInApp), with the
// framework's option bits; warnings and errors in their own colours, the desktop's windows
// drawn inactive while it is up. Gives the command of the button chosen, cmCancel for Esc or
// Close. A kind of 5 to 7 is refused with std::invalid_argument before anything is shown.
// `literal` (a host file name, say) follows the message on rows of its own, shown as it is, with
// no mark or line end of the message's taking effect in it.
uint16_t GlyphMessageBox(std::string_view msg, const TFormatParam* params, int count,
                         uint16_t options, std::string_view literal = {});
// The same in the rectangle `bounds` of the desktop (or of the application).
uint16_t GlyphMessageBoxRect(const TRect& bounds, std::string_view msg, const TFormatParam* params,
                             int count, uint16_t options, std::string_view literal = {});
