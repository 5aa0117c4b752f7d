#pragma once
// The texts of the boxes a fault shows: a user's text quoted on one line and
// cut, the standard error box's full stop, and the application title that
// every box has as its caption.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "input/UZahlText.h"

// A user's text quoted in a message box: on one line, each line break, tab or
// other control character shown as a blank, and cut after QuotedCharacters
// characters with "…" added when it is longer. A text that fits is whole.
// Reads no further into the text than it shows.
inline constexpr std::size_t QuotedCharacters = 40;
std::string quotedForBox(std::string_view text);

// The message of a conversion fault as a box shows it: the refused text as
// quotedForBox gives it, the rest unchanged.
std::string boxMessage(const EConvertError& fault);

// The text of the standard error box: the message with "." appended when its
// last character's code is above 46.
std::string errorBoxText(const std::string& message);
// The application title derived from the program's file path: folder dropped,
// cut at the first ".", first character kept, every further letter lower case
// ("/usr/bin/BorvikP" gives "Borvikp").
std::string applicationTitle(const std::string& programPath);

// The text of the standard error box for a fault: errorBoxText of its
// message, of boxMessage for a conversion fault.
std::string faultBoxText(const std::exception& fault);
