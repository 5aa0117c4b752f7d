/*
 * Builds and reads the links that carry the data column. linkFragment joins the values with ";"
 * after LinkSchluessel, escaping every byte other than letters, digits and ",.+-" as %XX. readLink
 * strips surrounding blanks and everything up to "#", checks the key, counts values against
 * MinAnzahl..MaxAnzahl, then decodes and checks each one. It returns either all values or an error
 * text with no values. isLinkText tells whether a pasted text has that shape.
 */
#include "form/Link.h"

#include <cstddef>

#include "form/FormModel.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"

namespace {

bool plain(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ',' ||
           c == '.' || c == '+' || c == '-';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// %XX back to its byte; false for a "%" without two hex digits.
bool decode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A "%" needs two characters after it: "%4" (size 2, i 0) fails because 2 >= 2.
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// A value of a damaged link as the message quotes it: at most 20 bytes,
// cut before a character's continuation bytes.
std::string quoted(const std::string& value) {
    constexpr std::size_t Longest = 20;
    if (value.size() <= Longest) {
        return std::string("\u201E").append(value).append("\u201C");
    }
    std::size_t end = Longest;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, and value[end] is the first byte left
    // out. Stepping back over them moves the cut before that character, so it is not split.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string("\u201E").append(value, 0, end).append("\u2026\u201C");
}

// Without the blanks and line breaks around it, as a copied address often
// comes.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  ab \n", first is 2 and last is 3, giving substr(2, 2), "ab".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// A value counts only if both the field check and the conversion accept it.
bool isCommandNumber(const std::string& text) {
    Extended value = 0;
    std::int32_t position = 0;
    if (!IstRealZahl(text, value, position)) {
        return false;
    }
    // The check lets a point pass where the conversion wants the comma.
    try {
        TextZuReal(text);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

std::string linkFragment(const std::vector<std::string>& values) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string fragment(LinkSchluessel);
    // ";" is not plain, so a ";" inside a value leaves as %3B, and readLink's split on ";" stays
    // unambiguous.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            fragment += ';';
        }
        for (const char c : values[i]) {
            if (plain(c)) {
                fragment += c;
            } else {
                const auto byte = static_cast<unsigned char>(c);
                fragment += '%';
                fragment += Hex[byte >> 4];
                fragment += Hex[byte & 0x0F];
            }
        }
    }
    return fragment;
}

LinkInhalt readLink(std::string_view fragment) {
    fragment = trimmed(fragment);
    // Everything up to and including the first "#" is dropped, so a whole address and a bare
    // fragment both read.
    if (const std::size_t hash = fragment.find('#'); hash != std::string_view::npos) {
        fragment.remove_prefix(hash + 1);
    }
    LinkInhalt inhalt;
    if (fragment.substr(0, LinkSchluessel.size()) != LinkSchluessel) {
        inhalt.fehler = "Der Link enthält keine Daten für dieses Programm.";
        return inhalt;
    }
    fragment.remove_prefix(LinkSchluessel.size());
    // Counted first, so that a link of a million values is not read.
    std::size_t count = 1;
    for (const char c : fragment) {
        count += c == ';' ? 1 : 0;
    }
    if (count < static_cast<std::size_t>(MinAnzahl) ||
        count > static_cast<std::size_t>(MaxAnzahl)) {
        inhalt.fehler = std::string("Der Link enthält ")
                            .append(std::to_string(count))
                            .append(count == 1 ? " Wert" : " Werte")
                            .append("; es müssen ")
                            .append(std::to_string(MinAnzahl))
                            .append(" bis ")
                            .append(std::to_string(MaxAnzahl))
                            .append(" sein.");
        return inhalt;
    }
    std::string value;
    for (std::size_t n = 1; n <= count; ++n) {
        // For the last value find gives npos, substr takes the rest, and remove_prefix empties the
        // fragment.
        const std::size_t end = fragment.find(';');
        const std::string_view part = fragment.substr(0, end);
        fragment.remove_prefix(end == std::string_view::npos ? fragment.size() : end + 1);
        if (!decode(part, value) || !isCommandNumber(value)) {
            inhalt.fehler = std::string("Der Link ist beschädigt: Wert ")
                                .append(std::to_string(n))
                                .append(" (")
                                .append(quoted(std::string(part)))
                                .append(") ist keine Zahl.");
            // On any bad value the list is cleared, so the caller gets an error text or all the
            // values, never some of them.
            inhalt.values.clear();
            return inhalt;
        }
        inhalt.values.push_back(value);
    }
    return inhalt;
}

bool isLinkText(std::string_view text) {
    text = trimmed(text);
    // A blank or line break inside the text means it is not a link. After that, the key must
    // follow the "#" directly.
    if (text.find_first_of(" \t\r\n") != std::string_view::npos) {
        return false;
    }
    const std::size_t hash = text.find('#');
    return hash != std::string_view::npos &&
           text.substr(hash + 1, LinkSchluessel.size()) == LinkSchluessel;
}
