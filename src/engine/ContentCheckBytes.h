// What the format checks behind ContentCheck.h share, and nothing else uses:
// reading numbers from an open file's header, and wording the faults. One
// file per format (ContentCheckBmp.cpp, ...Pcx, ...Wav, ...Png) checks its
// own; ContentCheck.cpp picks the check by the name, checks fonts, and hands
// the checked file to the library.
#ifndef VORN_CONTENTCHECKBYTES_H
#define VORN_CONTENTCHECKBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vorn {
namespace checkbytes {

// printf into a short fault text (at most 159 characters).
std::string say(const char* format, ...);
// -1 when the file cannot be measured.
long fileLength(std::FILE* file);
// False unless all count bytes at offset `at` were read.
bool readAt(std::FILE* file, long at, unsigned char* out, std::size_t count);
uint32_t le16(const unsigned char* p);
uint32_t le32(const unsigned char* p);
uint32_t be32(const unsigned char* p);
// A chunk name fit to print, whatever bytes it holds.
std::string chunkName(const unsigned char* p);
// "W x H pixels (at most ...)" and whether a picture's size is outside the bounds.
std::string sizeFault(long width, long height);
bool outOfBounds(long width, long height);

// The PNG check, telling also whether the picture has pixels to flatten
// (an alpha channel or a transparency chunk).
std::string pngFault(std::FILE* file, bool* alpha);

}  // namespace checkbytes
}  // namespace vorn

#endif
