#pragma once
// The parameter export: the parameters of a compound written into a text file in the order,
// with the comments and in the layout that the kind's parameter export settings file gives
// (doc/export_settings.h). The settings are read, and checked, before the output file is
// created: a missing or damaged settings file is reported and nothing is written.
#include <vector>

#include "dimconv/slots.h"
#include "doc/export.h"
#include "doc/param_catalogue.h"
#include "mfc/mfc.h"

class CCrSectComp;

// One export.
struct TVLDOC_API CParamExportJob {
  TvlSectKind kind = TvlSectKind::ThinWalled;
  CString settingsPath;              // the working copy (settings folder + ExportSettingsFileName)
  CString fallbackPath;              // the program folder's copy, used when the working copy is missing
  CString outputPath;                // the text file to write
  CString systemDecimalPoint = ".";  // the separator of "Decimal Point = MS Default"
  // Decodes the escape sequences of comment lines; null: ExportDecodeEscapes.
  CString (*decode)(const CString&) = nullptr;
};

// What an export gave.
enum class ParamExportResult {
  Written,          // the output file holds the export (empty for an empty item list)
  NoSettings,       // neither settings file could be opened: nothing written
  DamagedSettings,  // the settings file was refused: nothing written
  OutputFailed,     // the output file could not be created or written
};

// Writes the export of the compound's parameters; message says what went wrong (empty when
// Written).
TVLDOC_API ParamExportResult ExportParameters(CCrSectComp& comp, const CParamExportJob& job, CString& message,
                                              const CUnitSettings& units = CUnitSettings::Current());

// The export text for settings lines already read: options from the lines outside the
// parameter block, then one entry per item of the block up to its end. Keys that the kind never
// writes (massive: 7, 8, 31, 32) give nothing; other lines are comments.
TVLDOC_API CString FormatParamExport(CCrSectComp& comp, TvlSectKind kind, const std::vector<CString>& settingsLines,
                                     const CString& systemDecimalPoint, CString (*decode)(const CString&) = nullptr,
                                     const CUnitSettings& units = CUnitSettings::Current());

// Whether the kind writes parameter index (massive documents never write the warping and
// polar constants and stiffnesses).
TVLDOC_API bool ExportWritesParam(TvlSectKind kind, int index);

// The proposed output name: the document title with one trailing ".tvm"/".TVM" (massive) or
// ".tvt"/".TVT" (thin-walled) removed, then the export's own extension (".txt", ".dxf"), so
// that an export never proposes the document's own file.
TVLDOC_API CString ExportDefaultFileName(const CString& title, TvlSectKind kind, const char* extension = ".txt");

// The comment decoder: "\t" a tab, "\n" CR LF, "\\" one backslash; other text unchanged.
TVLDOC_API CString ExportDecodeEscapes(const CString& text);

// The decimal separator of the user's numeric locale (LC_NUMERIC / LANG of the environment),
// "." when it cannot be told or is not a single byte. The process locale is not changed.
TVLDOC_API CString SystemDecimalPoint();
