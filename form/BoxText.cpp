#include "form/BoxText.h"

std::string boxMessage(const EConvertError& fault) {
    std::string shown(1, '\'');
    shown += quotedForBox(fault.refusedText());
    shown += fault.afterText();
    return shown;
}

std::string quotedForBox(std::string_view text) {
    std::string shown;
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < QuotedCharacters; ++count) {
        const Utf8Char c = charAt(text, i);
        // Line breaks (also U+0085, U+2028 and U+2029), tabs and the other
        // control characters would make the box taller or show as boxes.
        const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F) ||
                             c.code == 0x2028 || c.code == 0x2029;
        if (control) {
            shown.push_back(' ');
        } else {
            shown.append(text.substr(i, c.bytes));
        }
        i += c.bytes;
    }
    if (i < text.size()) {
        shown += "…";
    }
    return shown;
}

std::string errorBoxText(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // Find the start of the last character: step back over continuation bytes.
    std::size_t start = message.size() - 1;
    for (int back = 0;
         back < 3 && start > 0 && (static_cast<unsigned char>(message[start]) & 0xC0u) == 0x80u;
         ++back) {
        --start;
    }
    Utf8Char last = charAt(message, start);
    if (start + last.bytes != message.size()) {
        last.code = ReplacementChar; // the final bytes do not form one character
    }
    return last.code > U'.' ? message + "." : message;
}

std::string applicationTitle(const std::string& programPath) {
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    // Lower case for the letters A-Z and the capitals of Latin-1 (À..Þ but
    // not ×), which as UTF-8 differ from their small letters in one bit of
    // their last byte. Every other byte is kept as it is.
    std::size_t i = name.empty() ? 0 : charAt(name, 0).bytes;
    while (i < name.size()) {
        const Utf8Char c = charAt(name, i);
        if (c.code >= U'A' && c.code <= U'Z') {
            name[i] = static_cast<char>(name[i] + ('a' - 'A'));
        } else if (c.code >= 0xC0 && c.code <= 0xDE && c.code != 0xD7) {
            name[i + 1] = static_cast<char>(static_cast<unsigned char>(name[i + 1]) | 0x20u);
        }
        i += c.bytes;
    }
    return name;
}

std::string faultBoxText(const std::exception& fault) {
    // A conversion fault's message quotes the user's text, which may be a
    // pasted column of megabytes: the box shows it on one line and cut, so it
    // fits the screen.
    if (const auto* conversion = dynamic_cast<const EConvertError*>(&fault)) {
        return errorBoxText(boxMessage(*conversion));
    }
    return errorBoxText(fault.what());
}
