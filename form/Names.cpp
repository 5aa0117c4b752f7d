// The one table of control and effect names.

#include "form/Names.h"

#include <array>
#include <utility>

namespace {

// Each control except Control::None is paired with the name its widget and page element carry;
// both lookups below scan this array in order, so a new enumerator needs an entry here and a
// larger array size.
constexpr std::array<std::pair<Control, std::string_view>, 10> ControlNames{{
    {Control::Edit_Anzahl, "Edit_Anzahl"},
    {Control::ScrollBar1, "ScrollBar1"},
    {Control::StringGrid1, "StringGrid1"},
    {Control::Button_Realfeld, "Button_Realfeld"},
    {Control::Button_IntFeld, "Button_IntFeld"},
    {Control::ButtonBerechne_Stat, "ButtonBerechne_Stat"},
    {Control::Edit_bisProz, "Edit_bisProz"},
    {Control::ButtonClipbrd, "ButtonClipbrd"},
    {Control::Button_Link, "Button_Link"},
    {Control::Button_Ergebnisse, "Button_Ergebnisse"},
}};

// The page's script receives these names, which need not match the enumerators: ClipboardPlot is
// sent as "clipboardPicture".
constexpr std::array<std::pair<EffectKind, std::string_view>, 11> EffectNames{{
    {EffectKind::Message, "message"},
    {EffectKind::Error, "error"},
    {EffectKind::Beep, "beep"},
    {EffectKind::Focus, "focus"},
    {EffectKind::FocusNext, "focusNext"},
    {EffectKind::ClipboardText, "clipboardText"},
    {EffectKind::ClipboardLink, "clipboardLink"},
    {EffectKind::ClipboardPlot, "clipboardPicture"},
    {EffectKind::Announce, "announce"},
    {EffectKind::SelectCell, "selectCell"},
    {EffectKind::ClearSelection, "clearSelection"},
}};

} // namespace

std::string_view controlName(Control control) {
    for (const auto& [c, name] : ControlNames) {
        if (c == control) {
            return name;
        }
    }
    // Control::None, which has no entry, ends here with an empty name.
    return {};
}

Control controlNamed(std::string_view name) {
    for (const auto& [control, n] : ControlNames) {
        // The comparison is exact and case-sensitive: "edit_anzahl" matches nothing and gives
        // Control::None.
        if (n == name) {
            return control;
        }
    }
    return Control::None;
}

std::string_view effectName(EffectKind kind) {
    for (const auto& [k, name] : EffectNames) {
        if (k == kind) {
            return name;
        }
    }
    // A kind without an entry gives an empty name.
    return {};
}
