// The two formats the icons are written in: PNG for the desktop (through
// libpng), and XPM, the picture as C source that the game compiles in for
// its X11 window.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

class IconError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes an 8-bit RGBA PNG with nothing but the picture in it (no time or
// text chunks), so equal pixels give equal files. Throws IconError.
void write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);

// An XPM3 image as a C array named `name`: a pixel is left out (None) where
// its alpha is under half, else its colour without the alpha. Colours are
// listed in the order they first appear. Throws IconError past 4096 colours.
std::string xpm_text(const std::string& name, int width, int height,
                     const std::vector<std::uint8_t>& rgba);

}  // namespace content
