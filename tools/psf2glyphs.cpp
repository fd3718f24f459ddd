// Build-time converter from a PSF console font to the glyph table of the text
// cells: psf2glyphs <font.psf[.gz]> <out.cpp>
//
// The program indexes its glyphs by the old PC character codes (code page
// 437), while console fonts are ordered however their authors liked and say
// through a Unicode table which characters each glyph shows. The tool reads
// that table and picks, for every code 0..255, the glyph of the character the
// code stands for. Both PSF versions are understood; gzip-compressed fonts
// are unpacked through the gzip program.
//
// The build fails (non-zero exit and a message) when the font cannot be read,
// is not 8 x 16, or lacks any printable ASCII character: a table with holes
// there would show blank labels everywhere.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

// The Unicode character each code page 437 code shows; 0 means the code shows
// nothing (the NUL cell). Codes 32..126 are ASCII and need no entry here.
struct CodeMapping {
    int code;
    uint32_t unicode;
};

constexpr CodeMapping CP437_MAP[] = {
    {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x04, 0x2666}, {0x05, 0x2663},
    {0x06, 0x2660}, {0x07, 0x2022}, {0x08, 0x25D8}, {0x09, 0x25CB}, {0x0A, 0x25D9},
    {0x0B, 0x2642}, {0x0C, 0x2640}, {0x0D, 0x266A}, {0x0E, 0x266B}, {0x0F, 0x263C},
    {0x10, 0x25BA}, {0x11, 0x25C4}, {0x12, 0x2195}, {0x13, 0x203C}, {0x14, 0x00B6},
    {0x15, 0x00A7}, {0x16, 0x25AC}, {0x17, 0x21A8}, {0x18, 0x2191}, {0x19, 0x2193},
    {0x1A, 0x2192}, {0x1B, 0x2190}, {0x1C, 0x221F}, {0x1D, 0x2194}, {0x1E, 0x25B2},
    {0x1F, 0x25BC}, {0x7F, 0x2302},
    {0x80, 0x00C7}, {0x81, 0x00FC}, {0x82, 0x00E9}, {0x83, 0x00E2}, {0x84, 0x00E4},
    {0x85, 0x00E0}, {0x86, 0x00E5}, {0x87, 0x00E7}, {0x88, 0x00EA}, {0x89, 0x00EB},
    {0x8A, 0x00E8}, {0x8B, 0x00EF}, {0x8C, 0x00EE}, {0x8D, 0x00EC}, {0x8E, 0x00C4},
    {0x8F, 0x00C5}, {0x90, 0x00C9}, {0x91, 0x00E6}, {0x92, 0x00C6}, {0x93, 0x00F4},
    {0x94, 0x00F6}, {0x95, 0x00F2}, {0x96, 0x00FB}, {0x97, 0x00F9}, {0x98, 0x00FF},
    {0x99, 0x00D6}, {0x9A, 0x00DC}, {0x9B, 0x00A2}, {0x9C, 0x00A3}, {0x9D, 0x00A5},
    {0x9E, 0x20A7}, {0x9F, 0x0192}, {0xA0, 0x00E1}, {0xA1, 0x00ED}, {0xA2, 0x00F3},
    {0xA3, 0x00FA}, {0xA4, 0x00F1}, {0xA5, 0x00D1}, {0xA6, 0x00AA}, {0xA7, 0x00BA},
    {0xA8, 0x00BF}, {0xA9, 0x2310}, {0xAA, 0x00AC}, {0xAB, 0x00BD}, {0xAC, 0x00BC},
    {0xAD, 0x00A1}, {0xAE, 0x00AB}, {0xAF, 0x00BB}, {0xB0, 0x2591}, {0xB1, 0x2592},
    {0xB2, 0x2593}, {0xB3, 0x2502}, {0xB4, 0x2524}, {0xB5, 0x2561}, {0xB6, 0x2562},
    {0xB7, 0x2556}, {0xB8, 0x2555}, {0xB9, 0x2563}, {0xBA, 0x2551}, {0xBB, 0x2557},
    {0xBC, 0x255D}, {0xBD, 0x255C}, {0xBE, 0x255B}, {0xBF, 0x2510}, {0xC0, 0x2514},
    {0xC1, 0x2534}, {0xC2, 0x252C}, {0xC3, 0x251C}, {0xC4, 0x2500}, {0xC5, 0x253C},
    {0xC6, 0x255E}, {0xC7, 0x255F}, {0xC8, 0x255A}, {0xC9, 0x2554}, {0xCA, 0x2569},
    {0xCB, 0x2566}, {0xCC, 0x2560}, {0xCD, 0x2550}, {0xCE, 0x256C}, {0xCF, 0x2567},
    {0xD0, 0x2568}, {0xD1, 0x2564}, {0xD2, 0x2565}, {0xD3, 0x2559}, {0xD4, 0x2558},
    {0xD5, 0x2552}, {0xD6, 0x2553}, {0xD7, 0x256B}, {0xD8, 0x256A}, {0xD9, 0x2518},
    {0xDA, 0x250C}, {0xDB, 0x2588}, {0xDC, 0x2584}, {0xDD, 0x258C}, {0xDE, 0x2590},
    {0xDF, 0x2580}, {0xE0, 0x03B1}, {0xE1, 0x00DF}, {0xE2, 0x0393}, {0xE3, 0x03C0},
    {0xE4, 0x03A3}, {0xE5, 0x03C3}, {0xE6, 0x00B5}, {0xE7, 0x03C4}, {0xE8, 0x03A6},
    {0xE9, 0x0398}, {0xEA, 0x03A9}, {0xEB, 0x03B4}, {0xEC, 0x221E}, {0xED, 0x03C6},
    {0xEE, 0x03B5}, {0xEF, 0x2229}, {0xF0, 0x2261}, {0xF1, 0x00B1}, {0xF2, 0x2265},
    {0xF3, 0x2264}, {0xF4, 0x2320}, {0xF5, 0x2321}, {0xF6, 0x00F7}, {0xF7, 0x2248},
    {0xF8, 0x00B0}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFB, 0x221A}, {0xFC, 0x207F},
    {0xFD, 0x00B2}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
};

// The character each code stands for, or 0 for none.
uint32_t unicodeOfCode(int code) {
    if (code >= 32 && code <= 126) return static_cast<uint32_t>(code);
    for (const CodeMapping& mapping : CP437_MAP) {
        if (mapping.code == code) return mapping.unicode;
    }
    return 0;
}

struct Font {
    int glyphCount = 0;
    int height = 0;
    int bytesPerGlyph = 0;
    std::vector<uint8_t> glyphData;            // glyphCount * bytesPerGlyph
    std::map<uint32_t, int> glyphOfCharacter;  // from the Unicode table
    bool hasUnicodeTable = false;
};

bool fail(const std::string& message) {
    std::fprintf(stderr, "psf2glyphs: %s\n", message.c_str());
    return false;
}

bool readWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return fail(std::string("cannot open ") + path);
    uint8_t buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) return fail(std::string("cannot read ") + path);
    return true;
}

// Unpacks a gzip file through the gzip program, so the tool needs no
// compression library of its own.
bool readGzipFile(const char* path, std::vector<uint8_t>& bytes) {
    std::string quoted = "'";
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\'') quoted += "'\\''";
        else quoted += *p;
    }
    quoted += "'";
    std::string command = "gzip -dc " + quoted;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return fail("cannot run gzip");
    uint8_t buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (pclose(pipe) != 0) return fail(std::string("gzip could not unpack ") + path);
    return true;
}

bool readFontFile(const char* path, std::vector<uint8_t>& bytes) {
    if (!readWholeFile(path, bytes)) return false;
    if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
        bytes.clear();
        return readGzipFile(path, bytes);
    }
    return true;
}

uint32_t readLe32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The first glyph named for a character wins: fonts list the main glyph of a
// character before any look-alike they also map it to.
void nameGlyph(Font& font, uint32_t character, int glyph) {
    font.glyphOfCharacter.emplace(character, glyph);
}

bool parsePsf1(const std::vector<uint8_t>& bytes, Font& font) {
    constexpr uint8_t MODE_512 = 0x01;
    constexpr uint8_t MODE_HAS_TABLE = 0x02;
    constexpr uint8_t MODE_HAS_SEQUENCES = 0x04;
    constexpr uint16_t SEPARATOR = 0xFFFF;
    constexpr uint16_t SEQUENCE_START = 0xFFFE;

    uint8_t mode = bytes[2];
    font.height = bytes[3];
    font.bytesPerGlyph = font.height;
    font.glyphCount = (mode & MODE_512) ? 512 : 256;
    size_t glyphBytes = static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (bytes.size() < 4 + glyphBytes) return fail("PSF1 font is cut short in its glyphs");
    font.glyphData.assign(bytes.begin() + 4, bytes.begin() + 4 + glyphBytes);

    font.hasUnicodeTable = (mode & (MODE_HAS_TABLE | MODE_HAS_SEQUENCES)) != 0;
    if (!font.hasUnicodeTable) return true;
    size_t at = 4 + glyphBytes;
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) return fail("PSF1 Unicode table is cut short");
            uint16_t value = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
            at += 2;
            if (value == SEPARATOR) break;
            // A sequence (a character with combining marks) never stands for a
            // single code page character, so everything after its start is skipped.
            if (value == SEQUENCE_START) inSequence = true;
            if (!inSequence) nameGlyph(font, value, glyph);
        }
    }
    return true;
}

// Decodes one UTF-8 character at `at`; returns false on a malformed one.
bool decodeUtf8(const std::vector<uint8_t>& bytes, size_t& at, size_t end, uint32_t& character) {
    uint8_t lead = bytes[at];
    int extra;
    if (lead < 0x80) {
        character = lead;
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        character = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        character = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        character = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (at + 1 + extra > end) return false;
    for (int i = 1; i <= extra; ++i) {
        uint8_t next = bytes[at + i];
        if ((next & 0xC0) != 0x80) return false;
        character = character << 6 | (next & 0x3F);
    }
    at += 1 + extra;
    return true;
}

bool parsePsf2(const std::vector<uint8_t>& bytes, Font& font) {
    constexpr uint32_t FLAG_HAS_TABLE = 0x01;
    constexpr uint8_t SEPARATOR = 0xFF;
    constexpr uint8_t SEQUENCE_START = 0xFE;

    if (bytes.size() < 32) return fail("PSF2 header is cut short");
    uint32_t headerSize = readLe32(bytes, 8);
    uint32_t flags = readLe32(bytes, 12);
    uint32_t length = readLe32(bytes, 16);
    uint32_t charSize = readLe32(bytes, 20);
    uint32_t height = readLe32(bytes, 24);
    uint32_t width = readLe32(bytes, 28);
    if (width != GLYPH_WIDTH) return fail("font glyphs are " + std::to_string(width) + " pixels wide, not 8");
    if (height > 64 || charSize != height || length == 0 || length > 65536) {
        return fail("PSF2 header is not one of an 8-pixel-wide console font");
    }
    font.height = static_cast<int>(height);
    font.bytesPerGlyph = static_cast<int>(charSize);
    font.glyphCount = static_cast<int>(length);
    size_t glyphBytes = static_cast<size_t>(length) * charSize;
    if (headerSize < 32 || bytes.size() < headerSize + glyphBytes) return fail("PSF2 font is cut short in its glyphs");
    font.glyphData.assign(bytes.begin() + headerSize, bytes.begin() + headerSize + glyphBytes);

    font.hasUnicodeTable = (flags & FLAG_HAS_TABLE) != 0;
    if (!font.hasUnicodeTable) return true;
    size_t at = headerSize + glyphBytes;
    for (int glyph = 0; glyph < font.glyphCount; ++glyph) {
        bool inSequence = false;
        for (;;) {
            if (at >= bytes.size()) return fail("PSF2 Unicode table is cut short");
            uint8_t lead = bytes[at];
            if (lead == SEPARATOR) {
                ++at;
                break;
            }
            if (lead == SEQUENCE_START) {
                inSequence = true;
                ++at;
                continue;
            }
            uint32_t character;
            if (!decodeUtf8(bytes, at, bytes.size(), character)) return fail("PSF2 Unicode table holds malformed UTF-8");
            if (!inSequence) nameGlyph(font, character, glyph);
        }
    }
    return true;
}

bool parseFont(const std::vector<uint8_t>& bytes, Font& font) {
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        if (!parsePsf1(bytes, font)) return false;
    } else if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A && bytes[3] == 0x86) {
        if (!parsePsf2(bytes, font)) return false;
    } else {
        return fail("not a PSF font");
    }
    if (font.height != GLYPH_HEIGHT) {
        return fail("font glyphs are " + std::to_string(font.height) + " pixels high, not 16");
    }
    return true;
}

// Finds the glyph for a code: through the Unicode table when the font has
// one, else by position, since fonts without a table are laid out in the PC
// order. Returns -1 when the font has nothing for it.
int glyphForCode(const Font& font, int code) {
    uint32_t character = unicodeOfCode(code);
    if (character == 0) return -1;
    if (!font.hasUnicodeTable) return code < font.glyphCount ? code : -1;
    auto found = font.glyphOfCharacter.find(character);
    return found == font.glyphOfCharacter.end() ? -1 : found->second;
}

bool writeTable(const Font& font, const char* fontPath, const char* outPath) {
    std::string text;
    text += "// Generated by psf2glyphs from ";
    text += fontPath;
    text += ". Do not edit.\n#include \"ui/font.h\"\n\nconst uint8_t fontGlyphs[256][16] = {\n";
    for (int code = 0; code < 256; ++code) {
        int glyph = glyphForCode(font, code);
        if (glyph < 0 && code >= 32 && code <= 126) {
            char message[64];
            std::snprintf(message, sizeof message, "font has no glyph for ASCII character %d", code);
            return fail(message);
        }
        text += "    {";
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            unsigned bits = glyph < 0 ? 0 : font.glyphData[static_cast<size_t>(glyph) * font.bytesPerGlyph + row];
            char cell[8];
            std::snprintf(cell, sizeof cell, "0x%02X%s", bits, row + 1 < GLYPH_HEIGHT ? ", " : "");
            text += cell;
        }
        char comment[24];
        std::snprintf(comment, sizeof comment, "},  // %d\n", code);
        text += comment;
    }
    text += "};\n";

    // Written under a temporary name first, so a failed run never leaves a
    // half table behind that a later build would take as up to date.
    std::string temporary = std::string(outPath) + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) return fail("cannot create " + temporary);
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fclose(out) == 0 && written;
    if (!written || std::rename(temporary.c_str(), outPath) != 0) {
        std::remove(temporary.c_str());
        return fail(std::string("cannot write ") + outPath);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: psf2glyphs <font.psf[.gz]> <out.cpp>\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    Font font;
    if (!readFontFile(argv[1], bytes) || !parseFont(bytes, font) || !writeTable(font, argv[1], argv[2])) {
        std::fprintf(stderr, "psf2glyphs: no glyph table made from %s\n", argv[1]);
        return 1;
    }
    return 0;
}
