#pragma once
// A sample in a link: the page's address with the sample in its fragment,
// after "#", so that it never reaches a web server. The fragment is
// "daten=" and the values as the table shows them, separated by ";"
// ("daten=6;12;7;4,5"); characters other than digits, letters, "," "." "+"
// and "-" are written as %XX. Nothing else is in it.

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view LinkSchluessel = "daten=";

// The fragment for values (without "#").
std::string linkFragment(const std::vector<std::string>& values);

// What a fragment holds: the values, or what is wrong with it (a German
// sentence for the message box). A fragment counts as this program's when
// it starts with LinkSchluessel; an empty fragment is no link.
struct LinkInhalt {
    std::vector<std::string> values;
    std::string fehler;
};
// fragment: the text after "#" (an address before it and the "#" itself are
// allowed, and blanks around it). The values must be 3 to 100 numbers
// that the command reads (isCommandNumber).
LinkInhalt readLink(std::string_view fragment);

// Whether a cell's text is a number that the command reads without a fault.
bool isCommandNumber(const std::string& text);

// Whether a pasted text is one such link: one word (no blank or line
// break) holding "#daten=".
bool isLinkText(std::string_view text);
