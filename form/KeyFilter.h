#pragma once
// The key filters of the three number inputs: the data table (reals) and the
// count and percentage fields (whole numbers). Each works on one typed
// character (form/Keys.h); ControlCode::Swallowed (0) means the character is
// not typed. Moving the focus on Enter is the fields' key rule
// (FormModel::Edit_AnzahlKeyPress), which calls GanzzahlTastenFilter first.

// "." becomes ","; passes Backspace, Enter, Escape, "#", "$", ",",
// "0".."9"; all else -> 0.
void TabellenTastenFilter(char32_t& key);
// Passes Backspace, Enter, Escape, "#", "$", "0".."9"; all else -> 0.
void GanzzahlTastenFilter(char32_t& key);
