// Code page 1252 <-> UTF-8.
#include "mfc/codepage.h"

namespace {

// Unicode of the bytes 0x80..0x9F; the five unassigned bytes keep their C1 code points.
const char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80..0x9F the byte value is the code point itself. Byte 0x80 goes through the table and
// gives U+20AC.
char32_t ToUnicode(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c; }

// Three bytes are enough, as the largest code point ToUnicode returns is U+2122. U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80)
    out += (char)cp;
  else if (cp < 0x800) {
    out += (char)(0xC0 | (cp >> 6));
    out += (char)(0x80 | (cp & 0x3F));
  } else {
    out += (char)(0xE0 | (cp >> 12));
    out += (char)(0x80 | ((cp >> 6) & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  }
}

// Byte of a code point, or -1 when code page 1252 has none.
int FromUnicode(char32_t cp) {
  // Code points 0x80..0x9F are left to the table: U+0081 is found there and maps to 0x81, while
  // U+0080 is not and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return (int)cp;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char c : bytes) AppendUtf8(out, ToUnicode(c));
  return out;
}

// A malformed sequence costs one replacement and advances one byte, so decoding resumes at the
// next possible lead byte. C0 80, an overlong zero, thus gives two replacements. A valid character
// that the code page lacks gives one replacement for its whole sequence.
std::string Utf8ToCp1252(std::string_view utf8, char chReplacement) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = (unsigned char)utf8[i];
    // Sequence length and first bits from the lead byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Catches stray continuation bytes, invalid lead bytes and sequences cut off by the end of the
    // input, before the bytes behind the lead are read.
    if (len == 0 || i + len > utf8.size()) {
      out += chReplacement;
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = (unsigned char)utf8[i + k];
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += chReplacement;
      ++i;
      continue;
    }
    int b = FromUnicode(cp);
    out += b < 0 ? chReplacement : (char)b;
    i += len;
  }
  return out;
}
