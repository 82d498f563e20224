/*
 * Judges a name a player asks for and, when it passes, works out the skeleton that look-alike
 * names share. CheckName stops at the first test that fails, so a verdict carries either a code
 * and message or a skeleton, not both. After the game's own rules, the tests look at the
 * NFKC-normalised text and not at the bytes as sent.
 */
#include "platform/server/NameRules.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>

#include "platform/session/DisplayName.hpp"

namespace platform::server {
namespace {

NameVerdict Refused(const char* code, std::string message) { return {code, std::move(message), {}}; }

// Letters, digits, punctuation and symbols leave ink.
bool LeavesInk(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK)) != 0; }

// Characters drawn as nothing, though some count as letters or symbols: the Hangul fillers, the
// braille blank, and whatever Unicode says a font may leave out.
bool Invisible(UChar32 c) {
  constexpr UChar32 kDrawnAsNothing[] = {0x2800, 0x3164, 0xFFA0, 0x115F, 0x1160};
  for (const UChar32 nothing : kDrawnAsNothing) {
    if (c == nothing) return true;
  }
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_charType(c) == U_FORMAT_CHAR;
}

}  // namespace

NameVerdict CheckName(std::string_view name) {
  if (const auto problem = session::DisplayName::Problem(name)) return Refused("name-rules", *problem);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return Refused("name-unchecked", "names cannot be checked on this server just now");
  const icu::UnicodeString text = nfkc->normalize(
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))), status);
  bool ink = false;
  bool invisible = false;
  // Steps by code point and not by UTF-16 unit, so a character stored as a surrogate pair is
  // tested whole.
  for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
    const UChar32 c = text.char32At(at);
    // Tested before ink, because the Hangul fillers count as letters and would otherwise make a
    // blank name pass.
    if (Invisible(c)) {
      invisible = true;
    } else {
      ink = ink || LeavesInk(c);
    }
  }
  // Blank comes first: a name of nothing but invisible characters is refused here, and
  // "name-invisible" is left for those that also show something.
  if (!ink) return Refused("name-blank", "a name must show something: this one looks blank");
  if (invisible) return Refused("name-invisible", "a name must not hold characters that do not show");

  // ICU calls do nothing once status holds a failure, so the one test after the check also covers
  // normalising and opening.
  const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker(uspoof_open(&status), uspoof_close);
  uspoof_setChecks(checker.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_SCRIPT_CONFUSABLE | USPOOF_MIXED_NUMBERS,
                   &status);
  uspoof_setRestrictionLevel(checker.get(), USPOOF_MODERATELY_RESTRICTIVE);
  const int32_t failed = uspoof_check2(checker.get(), text.getBuffer(), text.length(), nullptr, &status);
  if (U_FAILURE(status)) return Refused("name-unchecked", "names cannot be checked on this server just now");
  if (failed != 0) {
    return Refused("name-mixed-script", "a name must not mix letters of scripts that pass for one another");
  }
  // Folded first, so names that differ only in case get the same skeleton.
  icu::UnicodeString folded = text;
  folded.foldCase();
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(checker.get(), 0, folded, skeleton, &status);
  if (U_FAILURE(status)) return Refused("name-unchecked", "names cannot be checked on this server just now");
  NameVerdict verdict;
  skeleton.toUTF8String(verdict.skeleton);
  return verdict;
}

}  // namespace platform::server
