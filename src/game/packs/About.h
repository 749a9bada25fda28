// about.txt, what a course pack says of its course: its reader and its
// writer side by side. Plain text, one "key: value" a line:
//   title: Canyon of Doom   what the course is called, 1..kMaxTitleChars
//   author: Anna            who made it, 0..kMaxAuthorChars; the line may be left out
//   par: 2                  the course checker's fewest crashes, 0..9
//   hash: 1a2b3c4d          the course's content hash, eight lowercase hex digits
// Values are printable ASCII (what the game's font draws), spaces around
// them dropped. Lines end in "\n", a "\r" before it dropped; blank lines
// are skipped, and so is a key the game does not know, so that a pack made
// by a newer game opens in an older one. A key given twice is a fault. At
// most kMaxAboutBytes.
#ifndef PACKS_ABOUT_H
#define PACKS_ABOUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace packs {

const std::size_t kMaxAboutBytes = 4096;
const std::size_t kMaxTitleChars = 40;
const std::size_t kMaxAuthorChars = 32;

struct About {
    std::string title;
    std::string author;      // empty: not said
    int par = 0;             // fewest crashes, 0..kStartHealth - 1
    std::uint32_t hash = 0;  // CourseCells::contentHash
};

// False with *fault ("line 3: ...", "no title line", without the file's
// name) unless text is a whole about.txt.
bool parseAbout(const std::string& text, About& out, std::string* fault);
// The file for about; its title and author must pass textFault.
std::string formatAbout(const About& about);

// Why value cannot be a title or an author of at most most characters
// ("the title is longer than 40 characters"); empty when it can. what
// names it: "the title".
std::string textFault(const std::string& what, const std::string& value, std::size_t most);
// text made fit: unprintable characters become '?', spaces around it
// dropped, cut to most characters.
std::string fitText(const std::string& text, std::size_t most);

}  // namespace packs

#endif
