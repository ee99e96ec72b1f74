/*
 * Turns a font name and style into a cairo font face, asking fontconfig which installed family
 * fits best. Each descriptor resolves its family and creates its face on first use, then keeps
 * both until its name or style changes. Family lookups are also cached for the whole process,
 * behind a mutex.
 */
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

#include "platform/gui/cgraphics.h"

namespace VSTGUI {

namespace {
std::string resolveFamily(const std::string& name, int32 style) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int32>, std::string> cache;
  std::lock_guard<std::mutex> lock(mutex);
  // Only bold and italic affect the match, so underlined and plain text share an entry.
  auto key = std::make_pair(name, style & (kBoldFace | kItalicFace));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::string family;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
      FcPatternAddInteger(pattern, FC_WEIGHT,
                          (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT,
                          (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      // Fontconfig needs both substitutions before matching; they apply the configured aliases and
      // fill in unset properties.
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      if (match) {
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
          family = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
  }
  // An empty result is cached too, so a failed lookup is not repeated.
  cache.emplace(key, family);
  return family;
}
}  // namespace

CFontDesc::CFontDesc(const UTF8String& name, CCoord size, int32 style)
    : name_(name), size_(size), style_(style) {}

// The face and resolved family are not copied; the new descriptor creates its own, and no face is
// released twice.
CFontDesc::CFontDesc(const CFontDesc& o)
    : CBaseObject(), name_(o.name_), size_(o.size_), style_(o.style_) {}

CFontDesc::~CFontDesc() { reset(); }

// Const because it touches only cached values, which can be rebuilt from name and style.
void CFontDesc::reset() const {
  if (face_) cairo_font_face_destroy(face_);
  face_ = nullptr;
  isResolved_ = false;
  resolved_.clear();
}

void CFontDesc::setName(const UTF8String& name) {
  if (name == name_) return;
  name_ = name;
  reset();
}

void CFontDesc::setStyle(int32 style) {
  if (style == style_) return;
  style_ = style;
  reset();
}

const std::string& CFontDesc::getResolvedFamily() const {
  if (!isResolved_) {
    resolved_ = resolveFamily(name_, style_);
    isResolved_ = true;
  }
  return resolved_;
}

// The face stays owned by the descriptor and is released when name or style changes. Without a
// resolved family the requested name goes to cairo directly.
cairo_font_face_t* CFontDesc::getFontFace() const {
  if (!face_) {
    const std::string& family = getResolvedFamily();
    face_ = cairo_toy_font_face_create(
        family.empty() ? name_.c_str() : family.c_str(),
        (style_ & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        (style_ & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return face_;
}

const SharedPointer<CFontDesc> kNormalFont = makeOwned<CFontDesc>("Arial", 12, 0);
const SharedPointer<CFontDesc> kSystemFont = makeOwned<CFontDesc>("Arial", 12, 0);
const SharedPointer<CFontDesc> kFixedFont = makeOwned<CFontDesc>("Courier New", 12, 0);

}  // namespace VSTGUI

// Cairo and fontconfig keep their font configuration and face caches for the life of the
// process; the leak checker of sanitizer builds is told not to report them.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:cairo_toy_font_face_create\n";
}
