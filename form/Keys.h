#pragma once
// The codes of typed characters and of keys, named once for every front end.
//
// A typed character is a Unicode code point (char32_t). The control
// characters below are what the keys Backspace, Enter and Escape type, and
// what Ctrl with a letter types on a desktop; code 0 is no character: a
// filter that sets a character to 0 swallows it.
//
// A key (as the table's key hook sees it, whether or not it types anything)
// is a virtual-key code of the Windows keyboard layout: the arrows, Home,
// End, Delete and F2 type nothing but move or edit.

#include <cstdint>

namespace ControlCode {
inline constexpr char32_t Swallowed = 0;
inline constexpr char32_t CtrlC = 3;
inline constexpr char32_t Backspace = 8;
inline constexpr char32_t Tab = 9;
inline constexpr char32_t Enter = 13;
inline constexpr char32_t CtrlV = 22;
inline constexpr char32_t CtrlX = 24;
inline constexpr char32_t CtrlZ = 26;
inline constexpr char32_t Escape = 27;
// The first printable character (the blank); below it lie the control codes.
inline constexpr char32_t FirstPrintable = 32;
} // namespace ControlCode

namespace VirtualKey {
inline constexpr std::uint16_t Back = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Prior = 33;
inline constexpr std::uint16_t Next = 34;
inline constexpr std::uint16_t End = 35;
inline constexpr std::uint16_t Home = 36;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Insert = 45;
inline constexpr std::uint16_t Delete = 46;
inline constexpr std::uint16_t F1 = 112;
inline constexpr std::uint16_t F2 = 113;
} // namespace VirtualKey
