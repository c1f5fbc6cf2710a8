/*
 * Finds the font files, bakes them into single-channel atlases with a quad per glyph, and decodes
 * UTF-8 text into the characters that index them. The first call of FontLibrary::face() does the
 * searching and loading, through loadNamed(), find() and FontFace::load(); later calls return the
 * faces it kept. Loading turns stb_truetype's y-down rows and offsets into the canvas's y-up ones,
 * so users of a glyph need no flipping of their own.
 */
#include "engine/ui/font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "engine/core/log.h"
#include "engine/core/posix_file.h"

namespace scurry {

namespace {

// Large enough that phone-sized labels are drawn scaled down (mipmapped), never blown up.
constexpr float kBakeSize = 72.0f;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
// Codes 32 to 255 make 224 slots, and a glyph's slot is its code minus kFirst: 'A' (65) is in slot
// 33.
constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 255;
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

// DejaVu Sans is 740 KB; no font the game would bake is near this.
constexpr std::size_t kMaxFontBytes = 32 * 1024 * 1024;

std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    const FileText contents = readFileText(file, kMaxFontBytes);
    return {contents.text.begin(), contents.text.end()};
}

}  // namespace

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& file, std::string& error) {
    // stb_truetype keeps pointers into these bytes, so they must outlive the packing below. The
    // finished face needs only its atlas and glyph table.
    const std::vector<unsigned char> data = readFile(file);
    stbtt_fontinfo info;
    // Emptiness is tested first because the offset lookup reads the file's header; a negative
    // offset means that there is no font at index 0.
    if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    auto face = std::unique_ptr<FontFace>(new FontFace());
    face->bakeSize_ = kBakeSize;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale makes ascent minus descent 72 pixels high. With an ascent of 1900 and a descent of
    // -500 font units it is 72 / 2400 = 0.03, and the ascent becomes 57 pixels.
    face->ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeSize);

    CanvasTexture& atlas = face->atlas_;
    atlas.id = CanvasTexture::newId();
    atlas.version = 1;
    atlas.width = kAtlasWidth;
    atlas.height = kAtlasHeight;
    atlas.format = CanvasTexture::Format::Alpha;
    atlas.pixels.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);

    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep filtering from picking up a
    // neighbouring glyph.
    if (!stbtt_PackBegin(&pack, atlas.pixels.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) {
        error = "cannot bake the font " + file.string();
        return nullptr;
    }
    const int baked = stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, static_cast<int>(kFirst),
                                          static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    // Zero means that at least one character found no room, and a partly baked font is rejected as
    // a whole.
    if (!baked) {
        error = "the font " + file.string() + " does not fit its atlas";
        return nullptr;
    }

    // The atlas rows run top-down in memory; canvas texture coordinates have v up, so flip the rows.
    for (int row = 0; row < kAtlasHeight / 2; ++row) {
        // Row 0 trades places with row 1023, and so on to 511 with 512. Going past half the height
        // would swap the rows back.
        auto top = atlas.pixels.begin() + static_cast<std::ptrdiff_t>(row) * kAtlasWidth;
        auto bottom =
            atlas.pixels.begin() + static_cast<std::ptrdiff_t>(kAtlasHeight - 1 - row) * kAtlasWidth;
        std::swap_ranges(top, top + kAtlasWidth, bottom);
    }
    const Vec2 texel(1.0f / static_cast<float>(kAtlasWidth), 1.0f / static_cast<float>(kAtlasHeight));
    face->glyphs_.resize(packed.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = face->glyphs_[i];
        // The offsets count downwards from the baseline, so the signs turn and the ends swap: yoff
        // -50 and yoff2 10 give min.y -10 and max.y 50.
        g.min = Vec2(p.xoff, -p.yoff2);
        g.max = Vec2(p.xoff2, -p.yoff);
        // Matches the flipped rows: a glyph packed from y0 256 to y1 320 has its top at v 0.75 and
        // its bottom at 0.6875.
        g.uvMin = Vec2(static_cast<float>(p.x0) * texel.x, 1.0f - static_cast<float>(p.y1) * texel.y);
        g.uvMax = Vec2(static_cast<float>(p.x1) * texel.x, 1.0f - static_cast<float>(p.y0) * texel.y);
        g.advance = p.xadvance;
    }
    return face;
}

const FontFace::Glyph& FontFace::glyph(char32_t character) const {
    // Tests the range, not what the font holds. Anything outside it, including the U+FFFD that
    // decodeUtf8() gives, shows as '?'.
    if (character < kFirst || character > kLast) {
        character = U'?';
    }
    return glyphs_[character - kFirst];
}

float FontFace::advance(std::u32string_view characters, float scale) const {
    float width = 0.0f;
    for (char32_t c : characters) {
        // The same steps as CanvasPainter::glyphs() takes, so a measured width matches the drawn
        // one.
        width += glyph(c).advance * scale;
    }
    return width;
}

std::vector<std::filesystem::path> FontLibrary::defaultFolders(const std::filesystem::path& assets) {
    return {assets / "fonts",       "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
            "/usr/share/fonts/TTF", "/usr/local/share/fonts",           "/usr/share/fonts"};
}

std::filesystem::path FontLibrary::find(const std::string& fileName) const {
    // With an error code, a missing or unreadable folder counts as holding nothing instead of
    // throwing.
    std::error_code ignored;
    for (const auto& folder : folders_) {
        if (std::filesystem::is_regular_file(folder / fileName, ignored)) {
            return folder / fileName;
        }
    }
    // Distributions file fonts in folders of their own naming; look one level down as well.
    for (const auto& folder : folders_) {
        for (auto it = std::filesystem::directory_iterator(folder, ignored);
             it != std::filesystem::directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) &&
                std::filesystem::is_regular_file(it->path() / fileName, ignored)) {
                return it->path() / fileName;
            }
        }
    }
    return {};
}

std::unique_ptr<FontFace> FontLibrary::loadNamed(const std::string& fileName) {
    const std::filesystem::path file = find(fileName);
    // Not logged here: a missing bold face is no error as long as there is a regular one, and
    // face() reports when both are missing.
    if (file.empty()) {
        return nullptr;
    }
    std::string error;
    auto face = FontFace::load(file, error);
    if (!face) {
        log_.error("text: " + error);
    }
    return face;
}

const FontFace* FontLibrary::face(bool bold) {
    if (!looked_) {
        // Set before loading, so a failed search is neither repeated nor logged again for each
        // label.
        looked_ = true;
        regular_ = loadNamed(kRegular);
        bold_ = loadNamed(kBold);
        if (!regular_ && !bold_) {
            std::string places;
            for (const auto& folder : folders_) {
                places += (places.empty() ? "" : ", ") + folder.string();
            }
            log_.error(std::string("text: no ") + kRegular + " found (looked in " + places +
                       "); labels are not drawn. Install fonts-dejavu-core or put the font in assets/fonts.");
        }
    }
    if (bold && bold_) {
        return bold_.get();
    }
    return regular_ ? regular_.get() : bold_.get();
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The sum is the index of the character's last byte, so this also catches a sequence cut
        // off by the end of the text.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, and each continuation byte adds six more: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a good character after a broken sequence survives: C3 41
            // gives U+FFFD and 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace scurry
