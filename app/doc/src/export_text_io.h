#pragma once
// Whole-file reading for the text files of the exports (parameter export settings,
// parameter text, DXF drawings); they are written with WriteFileSafely (mfc/safefile.h).
#include <string>
#include <vector>

#include "mfc/mfc.h"

namespace tvldoc {

enum class FileRead { Ok, NotOpened, TooLarge };

// Reads at most maxBytes bytes of the file into bytes; TooLarge when it holds more. Any
// failure to open or read (a folder, a missing file, an I/O error) is NotOpened.
FileRead ReadWholeFile(const CString& path, size_t maxBytes, std::string& bytes);

// Lines of a text: ended by LF, CR LF, or the end of the text (a last line without its end
// counts when it is not empty); the line ends are removed.
std::vector<CString> SplitLines(const std::string& bytes);

}  // namespace tvldoc
