// Whether text is a well-formed XML document, as far as the inspector's SVG
// uses XML: an optional declaration, comments, elements with quoted
// attributes, text, the five named entities and character references; every
// character well-formed UTF-8 and allowed in XML. Enough to hold the SVG to
// what any XML parser takes, without linking one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics_fuzz {

// Judges a text in two passes: characters() first walks the raw bytes, then wellFormed() moves the
// cursor at_ through the text, giving a '<' to markup() and a '&' to reference(). Those helpers
// start with at_ on that character and, when they succeed, leave it just past what they took; a
// false ends the whole check, so nothing is put back. open_ holds the names of the elements still
// open, innermost last, and decides both which closing tag may come and whether text is allowed.
// Neither member is reset, so an object is good for one call of wellFormed().
class XmlCheck {
  public:
    explicit XmlCheck(const std::string& text) : text_(text) {}

    bool wellFormed() {
        // Has to come first: in well-formed UTF-8 the bytes of a longer character are all 0x80 or
        // above, so the byte comparisons below cannot take one for markup, a quote or white space.
        if (!characters()) return false;
        // A declaration counts only at the very start. Anywhere else its "<?" reaches markup(),
        // which fails because '?' cannot begin a name.
        if (text_.compare(0, 5, "<?xml") == 0) {
            const size_t end = text_.find("?>");
            if (end == std::string::npos) return false;
            at_ = end + 2;
        }
        size_t roots = 0;
        while (at_ < text_.size()) {
            if (text_[at_] == '<') {
                // Read before markup(), which may push or pop open_.
                const bool atTop = open_.empty();
                if (!markup()) return false;
                if (atTop && !open_.empty()) ++roots;
            } else if (text_[at_] == '&') {
                if (!reference()) return false;
            } else {
                // Outside the root only white space.
                if (open_.empty() && !isSpace(text_[at_])) return false;
                ++at_;
            }
        }
        return open_.empty() && roots == 1;
    }

  private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == ':' || c == '.';
    }

    // Well-formed UTF-8 throughout, and no control character XML refuses.
    bool characters() const {
        for (size_t i = 0; i < text_.size();) {
            const auto lead = static_cast<uint8_t>(text_[i]);
            if (lead < 0x80) {
                if (lead < 0x20 && !isSpace(static_cast<char>(lead))) return false;
                ++i;
                continue;
            }
            // Length 0 marks a byte that cannot lead: 0x80 to 0xbf continue a character, and 0xc0
            // and 0xc1 could only begin overlong forms.
            const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
            if (length == 0 || lead > 0xf4 || text_.size() - i < length) return false;
            // Keeps the lead's payload bits. For e2 82 ac the mask is 0x0f, and the code grows
            // from 0x2 to 0x82 to 0x20ac.
            uint32_t code = lead & (0x7f >> length);
            for (size_t k = 1; k < length; ++k) {
                const auto next = static_cast<uint8_t>(text_[i + k]);
                if ((next & 0xc0) != 0x80) return false;
                code = (code << 6) | (next & 0x3f);
            }
            // The smallest code that needs each length, indexed by length. It refuses overlong
            // forms: e0 80 80 passes the bit tests but decodes to 0, below 0x800.
            const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
            i += length;
        }
        return true;
    }

    bool name() {
        const size_t start = at_;
        while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
        return at_ > start;
    }
    void spaces() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }

    bool reference() {
        // The search may run past a closing quote or a tag, but what it then takes in matches no
        // name and is not all digits, so a missing ';' still fails.
        const size_t end = text_.find(';', at_);
        if (end == std::string::npos) return false;
        const std::string entity = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        for (const char* named : {"amp", "lt", "gt", "quot", "apos"}) {
            if (entity == named) return true;
        }
        if (entity.size() < 2 || entity[0] != '#') return false;
        // Only a lowercase x means hex; in "&#X41;" the X is left among the digits and refused.
        const bool hex = entity[1] == 'x';
        const std::string digits = entity.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 6) return false;
        for (char c : digits) {
            const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            if (!digit) return false;
        }
        return true;
    }

    bool markup() {
        if (text_.compare(at_, 4, "<!--") == 0) {
            // XML bars "--" inside a comment, so the first one found must already be the end.
            // Starting after the opener keeps "<!-->" from closing with its own dashes.
            const size_t end = text_.find("--", at_ + 4);
            if (end == std::string::npos || text_.compare(end, 3, "-->") != 0) return false;
            at_ = end + 3;
            return true;
        }
        const bool closing = text_.compare(at_, 2, "</") == 0;
        at_ += closing ? 2 : 1;
        const size_t start = at_;
        if (!name()) return false;
        const std::string tag = text_.substr(start, at_ - start);
        if (closing) {
            spaces();
            if (at_ >= text_.size() || text_[at_] != '>' || open_.empty() || open_.back() != tag) return false;
            open_.pop_back();
            ++at_;
            return true;
        }
        std::vector<std::string> attributes;
        for (;;) {
            // Lets the test below tell whether spaces() moved: a="1"b="2" is refused, while '>'
            // and "/>" may follow a value directly.
            const size_t before = at_;
            spaces();
            if (at_ >= text_.size()) return false;
            if (text_.compare(at_, 2, "/>") == 0) {
                at_ += 2;
                return true;
            }
            if (text_[at_] == '>') {
                ++at_;
                open_.push_back(tag);
                return true;
            }
            if (at_ == before) return false;  // attributes are separated by white space
            const size_t nameStart = at_;
            if (!name()) return false;
            const std::string attribute = text_.substr(nameStart, at_ - nameStart);
            for (const std::string& seen : attributes) {
                if (seen == attribute) return false;
            }
            attributes.push_back(attribute);
            spaces();
            if (at_ >= text_.size() || text_[at_] != '=') return false;
            ++at_;
            spaces();
            if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return false;
            const char quote = text_[at_++];
            while (at_ < text_.size() && text_[at_] != quote) {
                if (text_[at_] == '<') return false;
                if (text_[at_] == '&') {
                    // reference() moves at_ past the ';' itself.
                    if (!reference()) return false;
                } else {
                    ++at_;
                }
            }
            if (at_ >= text_.size()) return false;
            ++at_;
        }
    }

    // Held by reference, so the caller's string must outlive the checker and stay unchanged during
    // the check.
    const std::string& text_;
    size_t at_ = 0;
    std::vector<std::string> open_;
};

inline bool wellFormedXml(const std::string& text) { return XmlCheck(text).wellFormed(); }

}  // namespace graphics_fuzz
