#include "font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <utility>

#include "file_io.h"
#include "font_stream.h"
#include "text.h"

namespace {

// The em sizes and glyph counts a real font has (FreeType's own bounds for the em).
constexpr int kMinUnitsPerEm = 16;
constexpr int kMaxUnitsPerEm = 16384;
constexpr long kMaxGlyphs = 65535;
// How far, in ems, a glyph's box and advance may reach from its origin, and
// how tall a line may be: real fonts stay within two.
constexpr long kMaxGlyphReachEms = 4;

// Owns a FreeType library handle.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// Owns a FreeType face over bytes that outlive it.
class FreeTypeFace {
public:
    FreeTypeFace(FT_Library library, const std::string& bytes) {
        if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                           static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~FreeTypeFace() {
        if (face_) FT_Done_Face(face_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    FT_Face get() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

// Tells whether `value` font units lie within kMaxGlyphReachEms ems of the origin.
bool withinReach(FT_Pos value, long unitsPerEm) {
    return std::labs(value) <= kMaxGlyphReachEms * unitsPerEm;
}

// The first glyph whose box or advance reaches too far, as a problem ("" when none).
std::string glyphProblem(FT_Face face) {
    const long em = face->units_per_EM;
    for (FT_Long index = 0; index < face->num_glyphs; ++index) {
        // A glyph FreeType cannot load is drawn as nothing by SDL_ttf.
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(index), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        if (m.width < 0 || m.height < 0 || m.horiAdvance < 0 || !withinReach(m.horiBearingX, em) ||
            !withinReach(m.horiBearingX + m.width, em) || !withinReach(m.horiBearingY, em) ||
            !withinReach(m.horiBearingY - m.height, em) || !withinReach(m.horiAdvance, em)) {
            return formatText("glyph %ld reaches more than %ld ems from its place", static_cast<long>(index),
                              kMaxGlyphReachEms);
        }
    }
    return "";
}

// The problem of the line metrics at `points` ("" when they make a line).
std::string lineProblem(FT_Face face, int points) {
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points) * 64, 0, 0) != 0) {
        return formatText("it cannot be sized at %d points", points);
    }
    const long em = face->units_per_EM;
    if (face->ascender <= face->descender || !withinReach(face->ascender, em) || !withinReach(face->descender, em) ||
        !withinReach(face->height, em)) {
        return "its line height is broken";
    }
    // SDL_ttf draws the underline from the row the position gives down: one
    // above the baseline could start above the line's picture.
    if (face->underline_thickness < 0 || !withinReach(face->underline_thickness, em) ||
        face->underline_position > 0 || !withinReach(face->underline_position, em)) {
        return "its underline is broken";
    }
    return "";
}

// The problem of the open face `face` at `points` ("" when SDL_ttf may take it).
std::string faceProblem(FT_Face face, int points) {
    if (!FT_IS_SCALABLE(face)) return "it has no outlines (a bitmap font)";
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return "it has no Unicode character map";
    if (face->units_per_EM < kMinUnitsPerEm || face->units_per_EM > kMaxUnitsPerEm) {
        return formatText("its em of %d units is outside %d to %d", face->units_per_EM, kMinUnitsPerEm,
                          kMaxUnitsPerEm);
    }
    if (face->num_glyphs < 1 || face->num_glyphs > kMaxGlyphs) {
        return formatText("it has %ld glyphs (1 to %ld are taken)", static_cast<long>(face->num_glyphs), kMaxGlyphs);
    }
    if (std::string problem = lineProblem(face, points); !problem.empty()) return problem;
    return glyphProblem(face);
}

}  // namespace

std::string fontBytesProblem(const std::string& bytes, int points) {
    if (points < 1) return formatText("a size of %d points", points);
    const FreeTypeLibrary library;
    if (!library.get()) return "the font library cannot start";
    const FreeTypeFace face(library.get(), bytes);
    if (!face.get()) return "not a font";
    return faceProblem(face.get(), points);
}

OpenedFont openFontBytes(std::string bytes, int points, FontSource source) {
    OpenedFont opened;
    // The player's own font is installed with it and trusted: start-up does not pay for its glyphs' check.
    if (source == FontSource::Game) opened.problem = fontBytesProblem(bytes, points);
    if (!opened.problem.empty()) return opened;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        opened.problem = std::string("the font library cannot start: ") + TTF_GetError();
        return opened;
    }
    SDL_RWops* stream = owningMemoryStream(std::move(bytes));
    if (!stream) {
        opened.problem = "no memory to open it";
        return opened;
    }
    // SDL_ttf closes the stream with the font, and on failure.
    opened.font.reset(TTF_OpenFontRW(stream, 1, points));
    if (!opened.font) {
        opened.problem = std::string("SDL_ttf cannot open it: ") + TTF_GetError();
        return opened;
    }
    if (source == FontSource::Game) TTF_SetFontKerning(opened.font.get(), 0);
    return opened;
}

OpenedFont openFontFile(const std::string& path, int points, FontSource source) {
    std::string bytes;
    const ReadStatus status = readRegularFile(path, bytes, static_cast<std::size_t>(kMaxFontFileBytes));
    if (status != ReadStatus::Ok) {
        OpenedFont failed;
        failed.problem = std::string("cannot read it: ") + readStatusText(status);
        return failed;
    }
    return openFontBytes(std::move(bytes), points, source);
}
