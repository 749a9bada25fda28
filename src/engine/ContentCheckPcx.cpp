#include <cstdint>

#include "ContentCheck.h"
#include "ContentCheckBytes.h"

namespace vorn {

using namespace checkbytes;

std::string ContentCheck::checkPcx(std::FILE* file) {
    const long length = fileLength(file);
    unsigned char h[128];
    if (length < 128 || !readAt(file, 0, h, 128)) return "too short for a PCX header";
    if (h[0] != 10) return "not a PCX";
    if (h[1] > 5 || h[1] == 1) return say("version %u", h[1]);
    if (h[2] != 1) return "not run-length encoded";
    const unsigned bits = h[3], planes = h[65];
    if (bits != 8 || (planes != 1 && planes != 3)) {
        return say("%u planes of %u bits (1 or 3 planes of 8 bits are read)", planes, bits);
    }
    const long xMin = le16(h + 4), yMin = le16(h + 6), xMax = le16(h + 8), yMax = le16(h + 10);
    if (xMax < xMin || yMax < yMin) return "a window that ends before it starts";
    const long width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (outOfBounds(width, height)) return sizeFault(width, height);
    // A line is the width, padded by at most one byte to an even count.
    const long lineBytes = le16(h + 66);
    if (lineBytes < width || lineBytes > width + 1) {
        return say("%ld bytes a line for %ld pixels", lineBytes, width);
    }
    long data = length - 128;
    if (planes == 1) {
        unsigned char mark = 0;
        if (data < 769 || !readAt(file, length - 769, &mark, 1) || mark != 12) {
            return "no 256-colour palette at the end";
        }
        data -= 769;
    }
    // A run (two bytes) stands for at most 63 bytes.
    const long long decoded = static_cast<long long>(height) * planes * lineBytes;
    if (data < 2 * ((decoded + 62) / 63)) return "too little pixel data for its size";
    // The library reads on to the palette: no more than the longest encoding.
    if (data > 2 * decoded) return "more data than its size needs";
    return "";
}

}  // namespace vorn
