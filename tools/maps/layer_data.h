// The cells of one Tiled tile layer as the .tmx file stores them: CSV text, base64 of
// little-endian 32-bit gids (plain, zlib, gzip or zstd), or one <tile gid> element per cell.
// Every decoder is told the exact cell count first, so nothing grows past width x height gids:
// a decompressor gets an output buffer one byte larger than the layer needs and no more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Throw MapError saying what is wrong with the data (the caller adds the file and layer).
std::vector<std::uint32_t> decode_csv(const std::string& text, std::size_t cells);
std::vector<std::uint8_t> decode_base64(const std::string& text);
// zlib and gzip streams alike; the result is exactly `size` bytes or an error.
std::vector<std::uint8_t> inflate_exact(const std::vector<std::uint8_t>& packed, std::size_t size);
std::vector<std::uint8_t> unzstd_exact(const std::vector<std::uint8_t>& packed, std::size_t size);

// `encoding` and `compression` as the <data> element names them ("" when absent).
std::vector<std::uint32_t> decode_base64_gids(const std::string& text,
                                              const std::string& compression, std::size_t cells);

// Rows of comma-separated gids as Tiled writes them: a comma after every cell but the last.
std::string encode_csv(const std::vector<std::uint32_t>& gids, int width);

}  // namespace content
