/*
 * Checks XML text, then hands TinyXML a padded copy of it. The size limit comes first, so it
 * bounds the work of the later scans and the copy. The first check to fail sets the message and
 * returns before the document is touched. The scans walk the raw bytes in loops, so measuring deep
 * nesting uses no stack of its own.
 */
#include "XmlGuard.h"

#include <algorithm>
#include <cstring>

namespace vorn {

namespace {

// More than the longest step the parser takes over one character (4 bytes).
const std::size_t kPadding = 8;

bool fail(std::string* fault, const std::string& text) {
    if (fault != nullptr) *fault = text;
    return false;
}

// An unterminated construct gives the text's size, from which the caller's next search finds
// nothing and its loop ends.
std::size_t skipPast(const std::string& text, std::size_t from, const char* end) {
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::strlen(end);
}

// Where the tag starting at `from` ends, honouring quoted attribute values.
std::size_t tagEnd(const std::string& text, std::size_t from) {
    // Holds the quote character that is open, or 0. In <a b="x>y"> the first '>' is part of the
    // value and the last one ends the tag.
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (quote != 0) {
            if (text[i] == quote) quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        } else if (text[i] == '>') {
            return i;
        }
    }
    return text.size();
}

// Bytes of the UTF-8 character that `lead` begins; 0 when it begins none.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x06) return 2;
    if ((lead >> 4) == 0x0E) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

std::string foldLineEnds(const std::string& text) {
    std::string folded;
    // Folding never lengthens the text, so this also leaves room for the padding added later.
    folded.reserve(text.size() + kPadding);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            folded += text[i];
        } else {
            folded += '\n';
            // Skips the LF of a CR LF pair, so the pair gives one line end, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return folded;
}

}  // namespace

bool XmlGuard::parse(const std::string& text, const XmlLimits& limits, TiXmlEncoding encoding,
                     TiXmlDocument& document, std::string* fault) {
    if (text.size() > limits.maxBytes) {
        return fail(fault, "is larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        return fail(fault, "has a NUL byte at offset " + std::to_string(nul) +
                               ": it is not an XML text file");
    }
    if (!nestingWithin(text, limits.maxDepth)) {
        return fail(fault,
                    "nests elements more than " + std::to_string(limits.maxDepth) + " levels deep");
    }
    const std::size_t broken = brokenUtf8At(text);
    if (broken != std::string::npos) {
        return fail(fault, "is not UTF-8 text (a broken character at offset " +
                               std::to_string(broken) + ")");
    }
    std::string padded = foldLineEnds(text);
    padded.append(kPadding, '\0');
    document.Parse(padded.c_str(), nullptr, encoding);
    return true;
}

std::size_t XmlGuard::brokenUtf8At(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(static_cast<unsigned char>(text[i]));
        // The length is tested before the following bytes are read, which keeps the loop below in
        // range. The offset returned is that of the character's first byte, even when a later byte
        // is the wrong one.
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        }
        i += length;
    }
    return std::string::npos;
}

bool XmlGuard::nestingWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    for (std::size_t i = 0; (i = text.find('<', i)) != std::string::npos;) {
        // Comments and CDATA must be tested before the plain "<!" case, which matches them too and
        // would stop at the first '>' inside them, counting any tags that follow there.
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            i = skipPast(text, i + 2, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            // Stray closing tags cannot take the depth below zero and so make room for deeper
            // nesting later: "</a></a><b>" ends at depth 1.
            depth = std::max(depth - 1, 0);
            i = tagEnd(text, i + 2);
        } else {
            const std::size_t end = tagEnd(text, i + 1);
            const bool selfClosing = end < text.size() && text[end - 1] == '/';
            // With maxDepth 2, "<a><b><c>" fails at <c>, where the depth becomes 3; a self-closing
            // tag leaves the depth as it is.
            if (!selfClosing && ++depth > maxDepth) return false;
            i = end;
        }
    }
    return true;
}

}  // namespace vorn
