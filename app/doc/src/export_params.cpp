// The parameter export output.
#include "doc/export_params.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "doc/export_settings.h"
#include "doc/param_units.h"
#include "mfc/safefile.h"
#include "profilelib/crsectcomp.h"

namespace {

// Turns the lines of a settings file into the parameter text of a section and writes that text to
// a file. ExportParameters looks for settings in up to three places and passes the lines of the
// one it could read to FormatParamExport. That function goes over them twice, first for the
// options and then for the items, so an option line below the parameter block still affects the
// items above it.
constexpr const char* kBegin = "BEGIN PARAMETERS";
constexpr const char* kEnd = "END PARAMETERS";

bool Contains(const CString& line, const char* text) { return line.Find(text) >= 0; }

// The option lines of the export, in the order they are tested. The three decimal-point
// lines set the separator text.
enum class Opt { Format, Name, Comment, Tab, Include, Point, Param };
struct ExportOption {
  const char* text;
  Opt option;
  int value;  // for Point: 0 comma, 1 full stop, 2 the system's
};
// A line sets the option of the first text it contains, matched with case. No text occurs within
// another: "Linebreak after parameter = TRUE" is not part of "Linebreak after parameter name =
// TRUE".
constexpr ExportOption kExportOptions[] = {
    {"Number format = DEFAULT", Opt::Format, 0},
    {"Number format = SCI", Opt::Format, 1},
    {"Number format = FLOAT", Opt::Format, 2},
    {"Linebreak after parameter name = TRUE", Opt::Name, 1},
    {"Linebreak after parameter name = FALSE", Opt::Name, 0},
    {"Linebreak after comment = TRUE", Opt::Comment, 1},
    {"Linebreak after comment = FALSE", Opt::Comment, 0},
    {"Prefix w/tab = TRUE", Opt::Tab, 1},
    {"Prefix w/tab = FALSE", Opt::Tab, 0},
    {"Include Parameter Name = TRUE", Opt::Include, 1},
    {"Include Parameter Name = FALSE", Opt::Include, 0},
    {"Decimal Point = Comma ( , )", Opt::Point, 0},
    {"Decimal Point = Full stop ( . )", Opt::Point, 1},
    {"Decimal Point = MS Default", Opt::Point, 2},
    {"Linebreak after parameter = TRUE", Opt::Param, 1},
    {"Linebreak after parameter = FALSE", Opt::Param, 0},
};

}  // namespace

// For massive sections, 7, 8, 31 and 32 are left out, the same four keys that GetExportChoices
// offers for thin-walled sections only.
bool ExportWritesParam(TvlSectKind kind, int index) {
  if (index < 0 || index >= kParamCount) return false;
  if (kind == TvlSectKind::Massive) return index != 7 && index != 8 && index != 31 && index != 32;
  return true;
}

// Both characters of an escape are consumed together, so two backslashes followed by n give one
// backslash and the letter n, not a line break. An unknown escape or a backslash at the end stays
// as written.
CString ExportDecodeEscapes(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.GetLength()) {
      const char n = text[i + 1];
      if (n == 't' || n == 'n' || n == '\\') {
        out += n == 't' ? "\t" : n == 'n' ? "\r\n" : "\\";
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Uses a locale object of its own, so the process locale stays unchanged. The result is "." when
// that locale cannot be created or its separator is not exactly one byte.
CString SystemDecimalPoint() {
  CString point = ".";
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", (locale_t)0);
  if (loc == (locale_t)0) return point;
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  // The character is copied before freelocale, because radix points to data of loc.
  if (radix && radix[0] != 0 && radix[1] == 0) point = CString(radix[0], 1);
  freelocale(loc);
  return point;
}

// Only the extension of the given kind is cut, in all lower or all upper case: for a massive
// section and ".txt", "beam.tvm" becomes "beam.txt", but "beam.Tvm" becomes "beam.Tvm.txt".
CString ExportDefaultFileName(const CString& title, TvlSectKind kind, const char* extension) {
  const char* lower = kind == TvlSectKind::Massive ? ".tvm" : ".tvt";
  const char* upper = kind == TvlSectKind::Massive ? ".TVM" : ".TVT";
  CString name = title;
  const CString tail = name.Right(4);
  if (name.GetLength() >= 4 && (tail == lower || tail == upper)) name = name.Left(name.GetLength() - 4);
  return name + extension;
}

CString FormatParamExport(CCrSectComp& comp, TvlSectKind kind, const std::vector<CString>& settingsLines,
                          const CString& systemDecimalPoint, CString (*decode)(const CString&),
                          const CUnitSettings& units) {
  if (!decode) decode = ExportDecodeEscapes;
  // First pass: the options of the lines outside the parameter block. Without a decimal-point
  // line the system's separator is used, as a page's default.
  int numberFormat = 0, breakAfterName = 1, breakAfterParam = 1, breakAfterComment = 1, prefixTab = 0, includeName = 1;
  CString separator = systemDecimalPoint;
  enum { Outside, Inside, After } state = Outside;
  for (const CString& line : settingsLines) {
    if (state == Inside) {
      if (Contains(line, kEnd)) state = After;
      continue;
    }
    // This also holds after the first block: the lines of a later block set no options, and the
    // second pass ends before reaching them.
    if (Contains(line, kBegin)) {
      state = Inside;
      continue;
    }
    if (Contains(line, kEnd)) continue;
    for (const ExportOption& o : kExportOptions) {
      if (!Contains(line, o.text)) continue;
      switch (o.option) {
        case Opt::Format:
          numberFormat = o.value;
          break;
        case Opt::Name:
          breakAfterName = o.value;
          break;
        case Opt::Comment:
          breakAfterComment = o.value;
          break;
        case Opt::Tab:
          prefixTab = o.value;
          break;
        case Opt::Include:
          includeName = o.value;
          break;
        case Opt::Param:
          breakAfterParam = o.value;
          break;
        case Opt::Point:
          // As with the other options, the last matching line in the file wins.
          separator = o.value == 0 ? CString(",") : o.value == 1 ? CString(".") : systemDecimalPoint;
          break;
      }
      break;
    }
  }

  // Second pass: the items of the first parameter block.
  CString out;
  state = Outside;
  for (const CString& raw : settingsLines) {
    // The trimmed copy serves for recognising keys; a comment is decoded from raw and so keeps its
    // indentation.
    CString key = raw;
    key.TrimLeft(" \t");
    key.TrimRight(" \t");
    if (state != Inside) {
      if (Contains(key, kBegin)) state = Inside;
      continue;
    }
    if (Contains(key, kEnd)) break;
    const int index = GetParamIndex(key);
    if (index < 0) {
      // A comment.
      CString text = decode(raw);
      // An empty line gets its line break even when breaks after comments are off, so it still
      // separates items.
      if (breakAfterComment == 1 || key.IsEmpty()) text += "\r\n";
      out += text;
      continue;
    }
    // Skipped before anything is appended, so neither name nor unit of such a parameter appears.
    if (!ExportWritesParam(kind, index)) continue;
    CString value;
    FormatParamValue(comp, index, value, numberFormat, false, units);
    // Done while value holds just the number, so points in the name or unit are not replaced.
    value.Replace(".", separator);
    CString unit;
    AppendParamUnit(index, unit, units);
    unit = " [" + unit + "]";
    CString valuePart = prefixTab == 1 ? CString("\t") : CString();
    valuePart += value;
    valuePart += breakAfterParam == 1 ? "\r\n" : "  ";
    if (includeName == 1) {
      CString name = key;
      name.TrimLeft('\xA7');
      // With value 1.5, unit mm, a comma as separator and no tab, key "§A" gives "A [mm]:", a line
      // break and "1,5"; without the break after the name it gives "A [mm]:  1,5".
      out += name + unit + (breakAfterName == 1 ? ":\r\n" : ":  ");
    }
    out += valuePart;
  }
  return out;
}

ParamExportResult ExportParameters(CCrSectComp& comp, const CParamExportJob& job, CString& message,
                                   const CUnitSettings& units) {
  message.Empty();
  // The settings first: the working copy, else the program folder's copy.
  std::vector<CString> lines;
  CString why;
  ExportSettingsRead read = ReadExportSettingsLines(job.settingsPath, lines, why);
  // Then the program's defaults beside that copy (a fresh installation has nothing else).
  const CString defaultsPath = job.fallbackPath.IsEmpty() ? CString() : ExportDefaultsPath(job.fallbackPath);
  for (const CString& next : {job.fallbackPath, defaultsPath}) {
    // Only a file that could not be opened leads on to the next one; a damaged file ends the
    // search and is reported.
    if (read != ExportSettingsRead::NotOpened || next.IsEmpty()) continue;
    CString nextWhy;
    read = ReadExportSettingsLines(next, lines, nextWhy);
    if (read == ExportSettingsRead::Damaged) why = nextWhy;
  }
  if (read == ExportSettingsRead::NotOpened) {
    message.Format(
        "The parameters were not exported: no parameter export settings file could be opened (\"%s\", \"%s\", \"%s\").",
        job.settingsPath.GetString(), job.fallbackPath.GetString(), defaultsPath.GetString());
    return ParamExportResult::NoSettings;
  }
  if (read == ExportSettingsRead::Damaged) {
    message = "The parameters were not exported. " + why;
    return ParamExportResult::DamagedSettings;
  }
  const CString text = FormatParamExport(comp, job.kind, lines, job.systemDecimalPoint, job.decode, units);
  if (!WriteFileSafely(job.outputPath, text.str(), message)) return ParamExportResult::OutputFailed;
  return ParamExportResult::Written;
}
