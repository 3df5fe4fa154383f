#pragma once
// Code page 1252 <-> UTF-8 at the edges that show text. The model and the files hold
// code-page-1252 bytes ("§" is 0xA7).
#include <string>
#include <string_view>

#include "mfc/types.h"

// Every byte maps (the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to U+0081...).
MFC_API std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a code-page-1252 byte, and malformed UTF-8, become chReplacement.
MFC_API std::string Utf8ToCp1252(std::string_view utf8, char chReplacement = '?');
