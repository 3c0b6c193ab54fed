// wave_codecs.h -- the compressed WAV encodings the kit plays: A-law, mu-law, IMA ADPCM and Microsoft ADPCM.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

constexpr std::uint16_t kTagMsAdpcm = 0x0002;
constexpr std::uint16_t kTagALaw = 0x0006;
constexpr std::uint16_t kTagMuLaw = 0x0007;
constexpr std::uint16_t kTagImaAdpcm = 0x0011;

// One 8-bit G.711 sample on the 16-bit scale.
std::int16_t DecodeALaw(std::uint8_t code);
std::int16_t DecodeMuLaw(std::uint8_t code);

// The layout of an ADPCM stream: blocks of blockAlign bytes, each decoding on its own to
// framesPerBlock frames (the file's last block may be cut short).
struct AdpcmFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int blockAlign = 0;
    int framesPerBlock = 0;
    std::vector<std::array<std::int16_t, 2>> coefficients;  // Microsoft ADPCM's predictors
};

// Reads the ADPCM fields of a format chunk of `length` bytes (the whole chunk at fmt) with the
// channels and block align already read; false with the reason for a layout no encoder writes.
bool ReadAdpcmFormat(std::uint16_t tag, const std::uint8_t* fmt, std::uint32_t length, int channels,
                     int blockAlign, int bitsPerSample, AdpcmFormat& format, std::string& why);

// Frames that `bytes` bytes of sample data hold: whole blocks, then what a cut last block holds.
std::int64_t AdpcmFrames(const AdpcmFormat& format, std::int64_t bytes);

// Decodes one block of `bytes` bytes (blockAlign, or fewer for a cut last block) into
// AdpcmFrames(format, bytes) interleaved frames; false with the reason for a damaged header.
bool DecodeAdpcmBlock(const AdpcmFormat& format, const std::uint8_t* block, std::size_t bytes,
                      std::int16_t* out, std::string& why);

}  // namespace kit
