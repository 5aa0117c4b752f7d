#pragma once
// The names at the boundary between the model and its views, in one table:
// the window's controls as the window names its widgets and the page its
// elements, and the effects as the page's script receives them.

#include <string_view>

#include "form/Reaction.h"

// "Edit_Anzahl", "StringGrid1", ...; "" for Control::None.
std::string_view controlName(Control control);
// The control of that name; Control::None for any other name.
Control controlNamed(std::string_view name);

// "message", "error", "beep", "focus", "focusNext", "clipboardText",
// "clipboardPicture", "announce", "selectCell", "clearSelection".
std::string_view effectName(EffectKind kind);
